#include "reports/KTReport_WhoDoesWhatThen.h"

#include "app/KTFormatManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTResource.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRText.h"

namespace {
constexpr int kRed = 255;
}

CKTReport_WhoDoesWhatThen::CKTReport_WhoDoesWhatThen()
    : CKTReportBaseResTask({14, 902, 900, 901, 403}) {}

bool CKTReport_WhoDoesWhatThen::IncludeResource(IKTResource* resource) {
    return resource->GetType() == krtWorker;
}

std::wstring CKTReport_WhoDoesWhatThen::WorkText(double work) const {
    if (work == 0) {
        return L" ";
    }
    const double hours = GetKernel()->GetCalendarManager()->DurationToUnit(work, kduHour);
    return GetFormatManager()->FormatDuration(hours, kduHour);
}

void CKTReport_WhoDoesWhatThen::WriteResourceCell(ReportPeriod& period, IKTRTableCell* cell, int id,
                                                  IKTResource* resource,
                                                  const std::vector<IKTTask*>& tasks) {
    const double limit = LimitOf(period);
    double work = 0;
    for (IKTTask* task : tasks) {
        work += resource->GetWorkInPeriodOfTask(period.start, limit, task);
    }
    period.values[id] += work;
    cell->SetText(WorkText(work));
    if (resource->IsOverloaded(period.start, limit)) {
        cell->GetTextObject()->SetColor(kRed);
    }
}

void CKTReport_WhoDoesWhatThen::WriteTaskCell(ReportPeriod& period, IKTRTableCell* cell,
                                              IKTResource* resource, IKTTask* task) {
    cell->SetText(WorkText(resource->GetWorkInPeriodOfTask(period.start, LimitOf(period), task)));
}

void CKTReport_WhoDoesWhatThen::WriteTotalCell(ReportPeriod& period, int id, IKTRTableCell* cell) {
    cell->SetText(WorkText(period.values[id]));
}
