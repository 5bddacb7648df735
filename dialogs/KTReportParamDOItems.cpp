/*
 * Copies report parameters into wizard items and back, with one item class per parameter kind.
 * LoadIfKind and StoreIfKind check the kind and then call the class's own Load or Store, which
 * casts the parameter to its specific interface and does nothing with it when the cast fails.
 * Setters mark an item changed, and StoreIfKind skips unchanged items. Object lists and date
 * periods mark themselves changed while loading, so they are stored even if the user edits
 * nothing.
 */
#include "dialogs/KTReportParamDOItems.h"

#include "dialogs/KTBaseDlgDataObject.h"

#include "reports/KTRParamColums.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamLevelTasks.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRParamResources.h"
#include "reports/KTRParamTimeInterval.h"

#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <cmath>

// True means that the kind matched, not that Load found anything to copy.
bool CKTReportParamDOItem::LoadIfKind(IKTRParam* param, CKTKernel* kernel) {
    if (param == nullptr || param->GetKind() != GetKind())
        return false;
    Load(param, kernel);
    return true;
}

// An unchanged item of the right kind still returns true, so the result says that the parameter
// was recognised, not that it was written. The changed flag is not cleared, so a later call stores
// again.
bool CKTReportParamDOItem::StoreIfKind(IKTRParam* param) {
    if (param == nullptr || param->GetKind() != GetKind())
        return false;
    if (m_changed)
        Store(param);
    return true;
}

// The item's own flag decides whether it is stored, while the owner's flag tells the data object;
// an item without an owner is allowed.
void CKTReportParamDOItem::MarkChanged() {
    m_changed = true;
    if (m_owner != nullptr)
        m_owner->SetChanged();
}

// ---- Columns

int CKTReportParamDOColumns::GetKind() const {
    return kParamColums;
}

void CKTReportParamDOColumns::Load(IKTRParam* param, CKTKernel*) {
    auto* columns = dynamic_cast<IKTRParamColums*>(param);
    if (columns == nullptr)
        return;
    // The loaded values are assigned directly rather than through Set, so loading columns does not
    // mark the item changed.
    m_columns.clear();
    for (int i = 0; i < columns->GetColumnCount(); ++i) {
        const IKTRColumnInfo* column = columns->GetColumn(i);
        m_columns.push_back({column->GetName(), column->IsVisible(), column->IsSortable()});
    }
    m_sortColumn = columns->GetSortColumn();
    m_descending = columns->IsSortDescending();
}

// An index out of range is ignored, and setting the visibility a column already has marks nothing.
void CKTReportParamDOColumns::SetVisible(int index, bool visible) {
    if (index >= 0 && index < static_cast<int>(m_columns.size()))
        Set(m_columns[index].visible, visible);
}

void CKTReportParamDOColumns::Store(IKTRParam* param) {
    auto* columns = dynamic_cast<IKTRParamColums*>(param);
    if (columns == nullptr)
        return;
    const int count = columns->GetColumnCount();
    // Columns are paired by position, so with differing counts a flag could land on the wrong
    // column. Names are not compared.
    if (count > 0 && count == static_cast<int>(m_columns.size()))
        for (int i = 0; i < count; ++i)
            columns->GetColumn(i)->SetVisible(m_columns[i].visible);
    columns->SetSortColumn(m_sortColumn);
    columns->SetSortDescending(m_descending);
}

// ---- Projects and resources

bool CKTReportParamDOObjSelectItem::IsSelected(int id) const {
    return std::find(m_selected.begin(), m_selected.end(), id) != m_selected.end();
}

// The selection is the part of the parameter's list that still exists among the entries, in entry
// order and without duplicates. If the parameter holds 9, 7, 3 and the entries are 3, 9, 12, the
// selection becomes 3, 9. Storing it then drops 7 from the parameter.
void CKTReportParamDOObjSelectItem::LoadEntries(IKTRParam* param,
                                                std::vector<ReportObjectEntry> entries) {
    MarkChanged();
    m_entries = std::move(entries);
    m_selected.clear();
    auto* list = dynamic_cast<IKTRParamObjectList*>(param);
    for (const ReportObjectEntry& entry : m_entries)
        if (list != nullptr && list->IndexOf(entry.id) >= 0 && !IsSelected(entry.id))
            m_selected.push_back(entry.id);
}

void CKTReportParamDOObjSelectItem::StoreSelected(IKTRParam* param) const {
    auto* list = dynamic_cast<IKTRParamObjectList*>(param);
    if (list == nullptr)
        return;
    // The list is emptied first, so ids no longer chosen disappear; an empty selection leaves an
    // empty list.
    list->Clear();
    for (int id : m_selected)
        list->Add(id);
}

int CKTReportParamDOProjects::GetKind() const {
    return kParamProjects;
}

void CKTReportParamDOProjects::Load(IKTRParam* param, CKTKernel* kernel) {
    std::vector<ReportObjectEntry> entries;
    // Without a kernel there are no entries and therefore no selection, and a following Store
    // would empty the parameter's list.
    if (kernel != nullptr)
        for (auto it = kernel->GetProjectManager()->GetProjects(); !it.IsDone(); ++it)
            entries.push_back(
                {static_cast<int>(it.GetCurrent()->GetId()), it.GetCurrent()->GetName()});
    LoadEntries(param, std::move(entries));
    if (auto* projects = dynamic_cast<IKTRParamProjects*>(param)) {
        m_divideOffered = projects->IsDivideOffered();
        m_undivided = projects->IsUndivided();
    }
}

// The undivided choice is written back, but whether dividing is offered is only read from the
// parameter.
void CKTReportParamDOProjects::Store(IKTRParam* param) {
    StoreSelected(param);
    if (auto* projects = dynamic_cast<IKTRParamProjects*>(param))
        projects->SetUndivided(m_undivided);
}

int CKTReportParamDOResources::GetKind() const {
    return kParamResources;
}

// Works as for projects, with the kernel's resources as entries and no further settings.
void CKTReportParamDOResources::Load(IKTRParam* param, CKTKernel* kernel) {
    std::vector<ReportObjectEntry> entries;
    if (kernel != nullptr)
        for (auto it = kernel->GetResourceManager()->GetResources(); !it.IsDone(); ++it)
            entries.push_back(
                {static_cast<int>(it.GetCurrent()->GetId()), it.GetCurrent()->GetName()});
    LoadEntries(param, std::move(entries));
}

// ---- Date period

int CKTReportParamDODatePeriod::GetKind() const {
    return kParamDatePeriod;
}

void CKTReportParamDODatePeriod::Load(IKTRParam* param, CKTKernel* kernel) {
    auto* period = dynamic_cast<IKTRParamDatePeriod*>(param);
    if (period == nullptr)
        return;
    m_start = period->GetStart();
    m_finish = period->GetFinish();
    // The period counts as not chosen when both dates have day number 0, whatever their time of
    // day: 0.0 and 0.5 are replaced, while 0.0 and 100.0 are kept.
    if (std::floor(m_start) == 0.0 && std::floor(m_finish) == 0.0 && kernel != nullptr) {
        bool first = true;
        for (auto it = kernel->GetProjectManager()->GetProjects(); !it.IsDone(); ++it) {
            IKTTask* root = it.GetCurrent()->GetTreeItemManager()->GetRoot()->GetObject();
            const double start = root->GetDesignStartDate();
            const double finish = root->GetDesignFinishDate();
            // The first project sets both ends, since the starting 0 would otherwise win the
            // minimum. Projects from 100 to 120 and from 90 to 110 give 90 to 120. With no
            // projects the dates stay as they were read.
            m_start = first ? start : std::min(m_start, start);
            m_finish = first ? finish : std::max(m_finish, finish);
            first = false;
        }
        period->SetStart(m_start);
        period->SetFinish(m_finish);
    }
    // The dates above were assigned directly, so the item is marked here; StoreIfKind will then
    // write the period even when the user leaves it alone.
    MarkChanged();
}

void CKTReportParamDODatePeriod::Store(IKTRParam* param) {
    if (auto* period = dynamic_cast<IKTRParamDatePeriod*>(param)) {
        period->SetStart(m_start);
        period->SetFinish(m_finish);
    }
}

// ---- Time interval and level

int CKTReportParamDOTimeInterval::GetKind() const {
    return kParamTimeInterval;
}

// Loading leaves the changed flag alone, so an interval the user does not alter is not written
// back by StoreIfKind.
void CKTReportParamDOTimeInterval::Load(IKTRParam* param, CKTKernel*) {
    if (auto* interval = dynamic_cast<IKTRParamTimeInterval*>(param))
        m_interval = interval->GetInterval();
}

void CKTReportParamDOTimeInterval::Store(IKTRParam* param) {
    if (auto* interval = dynamic_cast<IKTRParamTimeInterval*>(param))
        interval->SetInterval(m_interval);
}

int CKTReportParamDOLevelTask::GetKind() const {
    return kParamLevelTasks;
}

void CKTReportParamDOLevelTask::Load(IKTRParam* param, CKTKernel*) {
    if (auto* level = dynamic_cast<IKTRParamLevelTasks*>(param))
        m_level = level->GetLevel();
}

// Through StoreIfKind this is reached once SetLevel has changed the value, because Load does not
// mark the item.
void CKTReportParamDOLevelTask::Store(IKTRParam* param) {
    if (auto* level = dynamic_cast<IKTRParamLevelTasks*>(param))
        level->SetLevel(m_level);
}
