/*
 * Builds one table per selected project on a five-position grid: label, value, gap, label, value.
 * CollectFigures first gathers all numbers and names from the project's root task, outline and
 * assignments, and Build then writes them row by row. AddCell, LabelValue and FinishRow share the
 * current table, row and grid position, so Build must set these before any of them is called. One
 * row is always open: FinishRow closes it and opens the next, and the last open row is deleted at
 * the end of each table.
 */
#include "reports/KTReportOverviewPrj.h"

#include "app/KTFormatManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"
#include "reports/KTReportStrings.h"
#include "reports/Utf16Order.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// One width per grid position, 660 in all; AddCell adds up the entries a cell covers.
constexpr int kWidths[] = {200, 120, 20, 200, 120};
constexpr int kGap = 2;
constexpr int kRight = 0;
constexpr int kLeft = 1;
constexpr int kCenter = 2;
// Completion is a fraction from 0 to 1, so values this close to either end count as not started or
// completed despite rounding.
constexpr double kTolerance = 1e-6;
constexpr wchar_t kNone[] = L"--";

// Each resource is listed once (two resources may share a name).
void SortNames(std::vector<std::wstring>& names) {
    std::stable_sort(names.begin(), names.end(), reports::LessUtf16);
}

} // namespace

// The leading 13 matches this report's case in the factory.
CKTReportOverviewPrj::CKTReportOverviewPrj() : CKTReport({13, 274, 275, 276, 402}) {}

void CKTReportOverviewPrj::GetParamKinds(std::vector<int>& kinds) const {
    kinds = {kParamProjects};
}

void CKTReportOverviewPrj::GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const {
    // The sheet has a fixed layout, so there are no columns to choose.
    columns.clear();
}

ProjectOverviewFigures CKTReportOverviewPrj::CollectFigures(IKTProject* project) {
    ProjectOverviewFigures figures;
    IKTTreeItemManager* outline = project->GetTreeItemManager();
    IKTTask* root = outline->GetRoot()->GetObject();
    figures.start = root->GetDesignStartDate();
    figures.finish = root->GetDesignFinishDate();
    figures.duration = root->GetDesignDurationInUnit(kduDay);
    // The root's fraction becomes a percentage here, 0.5 giving 50, while daysComplete below uses
    // the fraction itself.
    figures.complete = root->GetComplete() * 100;
    // Rescales the duration from 24-hour days to working days: a design duration of 2 at 8 hours
    // per day gives 2 * 24 / 8 = 6, and at half complete daysComplete is 3.
    figures.totalDays =
        root->GetDesignDuration() * 24 / GetKernel()->GetKernelProperty()->GetHoursPerDay();
    figures.daysComplete = figures.totalDays * root->GetComplete();
    figures.cost = root->GetCost();
    for (IteratorT<IKTTreeItem*> it = outline->GetItems(nullptr, true); !it.IsDone(); ++it) {
        IKTTreeItem* item = it.GetCurrent();
        IKTTask* task = item->GetObject();
        // First-level items and inserted projects are counted before phases and milestones are
        // skipped, so firstLevel may include items that the task total leaves out.
        if (item->GetLevel() == 0) {
            ++figures.firstLevel;
        }
        if (item->IsProjectItem() && item->GetProject() != nullptr) {
            figures.inserted.push_back(item->GetProject());
        }
        if (task->IsPhase() || task->IsMilestone()) {
            continue;
        }
        // Each task counted here falls into exactly one of the three states below, so notStarted,
        // inProgress and completed add up to tasks.
        ++figures.tasks;
        const double complete = task->GetComplete();
        if (std::fabs(complete) <= kTolerance) {
            ++figures.notStarted;
        } else if (std::fabs(complete - 1) <= kTolerance) {
            ++figures.completed;
        } else {
            ++figures.inProgress;
        }
        // The base cost is summed over the counted tasks, unlike the cost above, which is read
        // from the root.
        figures.baseCost += task->GetBaseCost();
    }
    std::set<IKTResource*> seen;
    for (IteratorT<IKTAssignment*> it =
             GetKernel()->GetAssignmentManager()->GetAssignmentsByProject(project, true);
         !it.IsDone(); ++it) {
        IKTResource* resource = it.GetCurrent()->GetResource();
        // A resource assigned to several tasks is taken once. The set compares pointers, not
        // names, so two resources with the same name both stay. Whatever is not a worker goes to
        // the materials.
        if (seen.insert(resource).second) {
            (resource->GetType() == krtWorker ? figures.workers : figures.materials)
                .push_back(resource->GetName());
        }
    }
    SortNames(figures.workers);
    SortNames(figures.materials);
    return figures;
}

void CKTReportOverviewPrj::AddCell(const std::wstring& text, int span, int align, bool bold) {
    // Spans count content positions without the gap, so a cell that crosses it covers one more.
    // From position 0, span 4 covers five positions and is 660 wide; from position 1, span 3
    // covers four and is 120 + 20 + 200 + 120 = 460 wide.
    const int covered = span + (m_position < kGap && m_position + span > kGap ? 1 : 0);
    int width = 0;
    for (int i = m_position; i < m_position + covered && i < 5; ++i) {
        width += kWidths[i];
    }
    IKTRTableCell* cell = m_row->AddCell(-1);
    cell->SetText(text);
    cell->SetColSpan(span);
    cell->SetWidth(width);
    cell->SetAlign(align);
    cell->GetTextObject()->SetBold(bold);
    m_position += covered;
    // A cell ending just before the gap brings the gap cell with it, so the next cell starts at
    // position 3. Callers therefore never add the gap themselves.
    if (m_position == kGap) {
        m_row->AddCell(-1)->SetWidth(kWidths[kGap]);
        ++m_position;
    }
}

void CKTReportOverviewPrj::FinishRow() {
    // An empty row gets one blank cell across the sheet, which is why a second FinishRow in a row
    // produces a spacer line.
    if (m_row->GetCellCount() == 0) {
        AddCell(L"", 4, kLeft, false);
    }
    m_row = m_table->AddRow(-1);
    m_position = 0;
}

// Fills one half of a row, so two calls in succession fill positions 0, 1, 3 and 4.
void CKTReportOverviewPrj::LabelValue(int labelId, const std::wstring& value) {
    AddCell(Text(labelId), 1, kLeft, false);
    AddCell(value, 1, kRight, false);
}

// Writes two full rows and leaves a fresh one open; it must start on an empty row, or the grid
// positions would be off.
void CKTReportOverviewPrj::WriteDateBlock(const ProjectOverviewFigures& figures) {
    CKTFormatManager* format = GetFormatManager();
    LabelValue(ktrstr::kStartDate, format->FormatDate(figures.start));
    LabelValue(ktrstr::kFinishDate, format->FormatDate(figures.finish));
    FinishRow();
    LabelValue(ktrstr::kDurationComplete, format->FormatDuration(figures.duration, kduDay) +
                                              L" / " + format->FormatPercent(figures.complete));
    LabelValue(ktrstr::kTotalDurationDaysComplete,
               format->FormatDuration(figures.totalDays, kduDay) + L" / " +
                   format->FormatDuration(figures.daysComplete, kduDay));
    FinishRow();
}

void CKTReportOverviewPrj::Build(CKTReportStoreManager* store) {
    auto* projects = Param<IKTRParamProjects>(kParamProjects);
    if (projects == nullptr) {
        return;
    }
    CKTFormatManager* format = GetFormatManager();
    for (int p = 0; p < projects->GetCount(); ++p) {
        IKTProject* project = FindProject(projects->GetAt(p));
        // A selected project that cannot be found is skipped before its table is created, so it
        // leaves no empty table behind.
        if (project == nullptr) {
            continue;
        }
        const ProjectOverviewFigures figures = CollectFigures(project);
        m_table = store->GetRoot()->AddTable(-1);
        m_table->SetCellSpacing(0);
        m_row = m_table->AddRow(-1);
        m_position = 0;

        AddCell(project->GetName(), 4, kCenter, true);
        FinishRow();
        FinishRow();
        AddCell(Text(ktrstr::kAuthor), 2, kLeft, false);
        AddCell(Text(ktrstr::kCompany), 2, kLeft, false);
        FinishRow();
        const std::wstring author = project->GetAutor();
        const std::wstring company = project->GetCompany();
        AddCell(author.empty() ? kNone : author, 2, kLeft, false);
        AddCell(company.empty() ? kNone : company, 2, kLeft, false);
        FinishRow();
        FinishRow();
        WriteDateBlock(figures);
        FinishRow();
        AddCell(Text(ktrstr::kInsertedProjects), 4, kLeft, true);
        FinishRow();
        if (figures.inserted.empty()) {
            AddCell(kNone, 4, kLeft, false);
            FinishRow();
        }
        for (IKTProject* inserted : figures.inserted) {
            AddCell(Text(ktrstr::kProjectName), 1, kLeft, true);
            AddCell(inserted->GetName(), 3, kLeft, false);
            FinishRow();
            // Only the dates and durations of the inserted project are shown; projects inserted
            // into it are collected but not listed, so the sheet goes one level deep.
            WriteDateBlock(CollectFigures(inserted));
        }
        FinishRow();
        AddCell(Text(ktrstr::kCosts), 4, kLeft, true);
        FinishRow();
        LabelValue(ktrstr::kCost, format->FormatCost(figures.cost));
        LabelValue(ktrstr::kBaseCost, format->FormatCost(figures.baseCost));
        FinishRow();
        FinishRow();
        AddCell(Text(ktrstr::kTasksStatus), 2, kLeft, true);
        AddCell(Text(ktrstr::kResourcesStatus), 2, kLeft, true);
        FinishRow();
        const auto count = [](std::size_t n) { return std::to_wstring(n); };
        LabelValue(ktrstr::kStatusTotal, count(figures.tasks));
        LabelValue(ktrstr::kStatusTotal, count(figures.workers.size() + figures.materials.size()));
        FinishRow();
        LabelValue(ktrstr::kNotYetStarted, count(figures.notStarted));
        // From here the halves differ: task states on the left, resource counts by type on the
        // right.
        AddCell(format->FormatResourceType(krtWorker), 1, kLeft, false);
        AddCell(count(figures.workers.size()), 1, kRight, false);
        FinishRow();
        LabelValue(ktrstr::kInProgress, count(figures.inProgress));
        AddCell(format->FormatResourceType(krtMaterial), 1, kLeft, false);
        AddCell(count(figures.materials.size()), 1, kRight, false);
        FinishRow();
        // This row and the next fill only the left half, as there are no further resource types to
        // set beside them.
        LabelValue(ktrstr::kCompleted, count(figures.completed));
        FinishRow();
        LabelValue(ktrstr::kFirstLevel, count(figures.firstLevel));
        FinishRow();
        FinishRow();
        AddCell(Text(ktrstr::kWorkers), 2, kLeft, true);
        AddCell(Text(ktrstr::kMaterials), 2, kLeft, true);
        FinishRow();
        // At least one row is written, so that an empty list can show its dashes. With no workers
        // and two materials there are two rows: dashes beside the first material, then a blank
        // left cell beside the second.
        const std::size_t rows =
            std::max<std::size_t>({figures.workers.size(), figures.materials.size(), 1});
        for (std::size_t i = 0; i < rows; ++i) {
            const auto name = [&](const std::vector<std::wstring>& names) -> std::wstring {
                if (i < names.size()) {
                    return names[i];
                }
                return i == 0 ? kNone : L"";
            };
            const bool right = i < figures.materials.size() || i == 0;
            // The left cell is written even when blank, because it moves the position past the gap
            // to where the material belongs. The right cell can be left out, as nothing follows
            // it.
            AddCell(name(figures.workers), 2, kLeft, false);
            if (right) {
                AddCell(name(figures.materials), 2, kLeft, false);
            }
            FinishRow();
        }
        // The row opened by the last FinishRow stays unused.
        m_table->DeleteRow(m_table->GetRowCount() - 1);
    }
}
