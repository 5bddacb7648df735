#include "reports/KTReport_WhoDoesWhatThen.h"

#include "app/KTFormatManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTResource.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRText.h"

namespace {
constexpr int kRed = 255;
// As the kernel tells over-allocation.
constexpr double kLoadTolerance = 1e-6;
} // namespace

CKTReport_WhoDoesWhatThen::CKTReport_WhoDoesWhatThen()
    : CKTReportBaseResTask({14, 902, 900, 901, 403}) {}

bool CKTReport_WhoDoesWhatThen::IncludeResource(IKTResource* resource) {
    return resource->GetType() == krtWorker;
}

double CKTReport_WhoDoesWhatThen::TaskValue(IKTResource* resource, IKTTask* task, double from,
                                            double to) {
    return resource->GetWorkInPeriodOfTask(from, to, task);
}

std::wstring CKTReport_WhoDoesWhatThen::ValueText(double work) {
    if (work == 0) {
        return L" ";
    }
    const double hours = GetKernel()->GetCalendarManager()->DurationToUnit(work, kduHour);
    return GetFormatManager()->FormatDuration(hours, kduHour);
}

// The worker's row is red in the buckets where it is over-allocated.
void CKTReport_WhoDoesWhatThen::WriteResourceCell(ReportPeriod& period, IKTRTableCell* cell, int id,
                                                  IKTResource* resource,
                                                  const std::vector<IKTTask*>& tasks) {
    CKTReportBaseResTask::WriteResourceCell(period, cell, id, resource, tasks);
    if (IsOverloaded(resource, period.start, LimitOf(period))) {
        cell->GetTextObject()->SetColor(kRed);
    }
}

void CKTReport_WhoDoesWhatThen::Build(CKTReportStoreManager* store) {
    m_loads.clear();
    CKTReportBaseResTask::Build(store);
}

// Over 100 units at some moment of [from, to): read from the worker's load profile, taken once
// a run, since the kernel walks every assignment of the workspace for each question.
bool CKTReport_WhoDoesWhatThen::IsOverloaded(IKTResource* resource, double from, double to) {
    auto found = m_loads.find(resource);
    if (found == m_loads.end()) {
        std::vector<LoadStep> steps;
        resource->GetLoadProfile(steps);
        found = m_loads.emplace(resource, std::move(steps)).first;
    }
    for (const LoadStep& step : found->second) {
        if (step.load - 100 > kLoadTolerance && step.from < to && step.to > from) {
            return true;
        }
    }
    return false;
}
