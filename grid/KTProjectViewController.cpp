/*
 * Keeps a grid of projects in step with the kernel. Event batches and undo steps take the same
 * path: the start clears three collections, the events or object callbacks only note deleted rows,
 * added projects and updated projects, and the end applies them all in one pass. No row moves
 * while changes are being noted, so row numbers found along the way hold until that pass. A row is
 * tied to its project by the project id stored in it.
 */
#include "grid/KTProjectViewController.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"

#include "kernel/DateTimeParts.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventProject.h"
#include "kernel/KTKernelEventTask.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItemObject.h"

#include <algorithm>
#include <string>

namespace {
// The system's short date form.
constexpr int kShortDate = 1;

// The project whose row shows the object: the project itself, or the project whose summary
// task it is, for the project's name is that task's name; null for any other object.
IKTProject* ShownProject(CKTTreeItemObject* object) {
    return object != nullptr ? object->GetProject() : nullptr;
}
} // namespace

CKTProjectViewController::CKTProjectViewController(CSUUndoManager* undoManager)
    : CKTBaseViewGridController(undoManager) {
    // Each handler casts the event without a check, so a kind may be registered only with a
    // handler whose cast fits it: OnProjectDeleted expects a CKTKernelEventProjectDel,
    // OnTaskRenamed a CKTKernelEventTask, the other two a CKTKernelEventProject.
    m_handlers[keProjectAdd] = &CKTProjectViewController::OnProjectAdded;
    m_handlers[keProjectDel] = &CKTProjectViewController::OnProjectDeleted;
    for (CKTKernelEventEnum kind :
         {keProjectUpdateName, keProjectUpdateStartDate, keProjectUpdateFinishDate,
          keProjectUpdateAutor, keProjectUpdateCompany})
        m_handlers[kind] = &CKTProjectViewController::OnProjectChanged;
    // A rename in the summary task's own row (the Gantt view's) announces only the task.
    m_handlers[keTaskUpdateName] = &CKTProjectViewController::OnTaskRenamed;
}

void CKTProjectViewController::GetColumnIds(std::vector<int>& ids) {
    ids = {kColNumber, kColName, kColStartDate, kColCompany, kColAuthor};
}

IKTProject* CKTProjectViewController::GetProjectOfRow(int row) {
    CKTKernel* kernel = GetKernel();
    if (m_grid == nullptr || kernel == nullptr || row < 1 || row >= m_grid->GetRowCount())
        return nullptr;
    const LONG id = IdOfRow(row);
    // The row holds only an id, so the project is found by walking the manager's list; one that
    // has left the list gives null even while its row still stands.
    for (auto it = kernel->GetProjectManager()->GetProjects(); !it.IsDone(); ++it)
        if (it.GetCurrent()->GetId() == id)
            return it.GetCurrent();
    return nullptr;
}

int CKTProjectViewController::FindRowOfProject(const IKTProject* project) {
    return project != nullptr ? FindRowOfId(project->GetId()) : -1;
}

IKTProject* CKTProjectViewController::GetCurrentProject() {
    return m_grid != nullptr && m_grid->GetCurrentRow() > 0
               ? GetProjectOfRow(m_grid->GetCurrentRow())
               : nullptr;
}

void CKTProjectViewController::FillRow(int row, IKTProject* project) {
    if (project == nullptr || m_grid == nullptr || row < 1 || row >= m_grid->GetRowCount())
        return;
    // A row just appended or inserted gets its id here; without it FindRowOfProject and
    // GetProjectOfRow could not tie the row to its project.
    m_grid->GetRow(row)->SetItem(ItemOfId(project->GetId()));
    SetColumnText(row, kColNumber, std::to_wstring(row));
    SetColumnText(row, kColName, project->GetName());
    std::wstring start;
    FormatOleDate(start, kShortDate, project->GetStartDate());
    SetColumnText(row, kColStartDate, start);
    SetColumnText(row, kColAuthor, project->GetAutor());
    SetColumnText(row, kColCompany, project->GetCompany());
    m_grid->InvalidateRow(row);
}

void CKTProjectViewController::FillRows() {
    if (m_grid == nullptr || GetKernel() == nullptr)
        return;
    m_grid->BeginDeferredPaint();
    for (auto it = GetKernel()->GetProjectManager()->GetProjects(); !it.IsDone(); ++it)
        FillRow(m_grid->AppendRow(), it.GetCurrent());
    m_grid->SetCurrentRow(1);
    m_grid->EndDeferredPaint();
}

void CKTProjectViewController::Reset() {
    if (m_grid != nullptr)
        m_grid->CancelEdit();
    m_deletedRows.clear();
    m_addedProjects.clear();
    m_updatedProjects.clear();
}

void CKTProjectViewController::OnBatchBegin(const Batch&) {
    Reset();
}

void CKTProjectViewController::OnChangesBegin(const SUChangeList&) {
    Reset();
}

void CKTProjectViewController::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    const auto handler = m_handlers.find(event.GetType());
    if (handler != m_handlers.end())
        (this->*handler->second)(event);
}

void CKTProjectViewController::OnBatchEnd(const Batch&) {
    ApplyChanges();
}

void CKTProjectViewController::OnChangesEnd(const SUChangeList&) {
    ApplyChanges();
}

void CKTProjectViewController::OnProjectAdded(const CEvent<CKTKernelEventEnum>& event) {
    if (IKTProject* project = static_cast<const CKTKernelEventProject&>(event).GetProject())
        m_addedProjects[project->GetIndex()] = project;
}

void CKTProjectViewController::OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event) {
    // The event gives the project's id, and the row is looked up now, while the rows still stand
    // as they did before the batch.
    const int row = FindRowOfId(static_cast<const CKTKernelEventProjectDel&>(event).GetProjectId());
    if (row >= 0)
        m_deletedRows.insert(row);
}

void CKTProjectViewController::OnProjectChanged(const CEvent<CKTKernelEventEnum>& event) {
    // Keyed by id, so several changes to one project in a batch lead to a single refill.
    if (IKTProject* project = static_cast<const CKTKernelEventProject&>(event).GetProject())
        m_updatedProjects[project->GetId()] = project;
}

void CKTProjectViewController::OnTaskRenamed(const CEvent<CKTKernelEventEnum>& event) {
    IKTTask* task = static_cast<const CKTKernelEventTask&>(event).GetTask();
    if (IKTProject* project = ShownProject(dynamic_cast<CKTTreeItemObject*>(task)))
        m_updatedProjects[project->GetId()] = project;
}

void CKTProjectViewController::OnObjectChanged(ISUUndoObject* object) {
    // A changed summary task counts as a change of its project, since the name column shows that
    // task's name. OnObjectVanished and OnObjectReappeared accept only projects themselves, so a
    // task coming or going adds or removes no row.
    if (IKTProject* project = ShownProject(dynamic_cast<CKTTreeItemObject*>(object)))
        m_updatedProjects[project->GetId()] = project;
}

void CKTProjectViewController::OnObjectVanished(ISUUndoObject* object) {
    if (const int row = FindRowOfProject(dynamic_cast<IKTProject*>(object)); row >= 0)
        m_deletedRows.insert(row);
}

void CKTProjectViewController::OnObjectReappeared(ISUUndoObject* object) {
    if (auto* project = dynamic_cast<IKTProject*>(object))
        m_addedProjects[project->GetIndex()] = project;
}

void CKTProjectViewController::ApplyChanges() {
    if (m_grid == nullptr)
        return;
    m_grid->BeginDeferredPaint();
    int lowestChanged = m_grid->GetRowCount();
    // Highest row first, so the rows still to go keep their numbers: with 2 and 5 noted, deleting
    // 2 first would move 5 up to 4 and the wrong row would go.
    for (auto it = m_deletedRows.rbegin(); it != m_deletedRows.rend(); ++it) {
        m_grid->DeleteRow(*it);
        lowestChanged = std::min(lowestChanged, *it);
    }
    int inserted = -1;
    // The map runs in ascending project index, so each row finds those of lower index already in
    // place. The header takes row 0, hence index + 1: projects at index 0 and 2 go into rows 1 and
    // 3.
    for (const auto& [index, project] : m_addedProjects) {
        inserted = m_grid->InsertRow(index + 1);
        FillRow(inserted, project);
        lowestChanged = std::min(lowestChanged, inserted);
    }
    // Refills look the row up again, since the steps above may have moved it. A project both
    // changed and deleted in the batch has no row by now, and its pointer is not used.
    for (const auto& [id, project] : m_updatedProjects)
        if (const int row = FindRowOfId(id); row >= 0)
            FillRow(row, project);
    // Rows below a deleted or inserted one move, so their numbers are written again.
    RenumberRows(lowestChanged);
    if (inserted >= 0)
        m_grid->SetCurrentRow(inserted);
    m_grid->EndDeferredPaint();
    m_grid->UpdateScrollBars();
}

void CKTProjectViewController::DeleteSelectedProjects() {
    CKTKernel* kernel = GetKernel();
    std::vector<IKTProject*> projects;
    if (kernel == nullptr || !GetSelectedProjects(projects))
        return;
    // The projects are collected before the first deletion, so no row lookup runs against a list
    // that is shrinking.
    kernel->BeginUpdate();
    for (IKTProject* project : projects)
        kernel->GetProjectManager()->DeleteProject(project);
    kernel->EndUpdate();
}

bool CKTProjectViewController::GetSelectedProjects(std::vector<IKTProject*>& projects) {
    projects.clear();
    std::vector<int> rows;
    if (m_grid != nullptr && m_grid->GetSelectManager()->GetSelectedRows(rows))
        for (int row : rows)
            if (IKTProject* project = GetProjectOfRow(row))
                projects.push_back(project);
    return !projects.empty();
}
