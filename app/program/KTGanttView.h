/*
 * Joins the placeholder's painting and printing to the Gantt interface, with the project pointer
 * as its one piece of state. SetProject changes it, and TitleSuffix feeds its name into the title
 * that the base class draws, prints and returns. The editing commands have empty bodies, so
 * callers may invoke them without first testing for a selection.
 */
#pragma once
// The Gantt chart's stand-in: its title and the project it shows; no rows, so nothing is
// selected and every task command finds nothing to act on.

#include "app/IKTGanttView.h"
#include "app/program/KTPlaceholderView.h"

class CKTGanttView : public CKTPlaceholderFor<IKTGanttView> {
    DECLARE_DYNCREATE(CKTGanttView)

public:
    CKTGanttView();

    bool HasProject() const override { return m_project != nullptr; }
    IKTProject* GetProject() const override { return m_project; }
    void SetProject(IKTProject* project) override;
    IKTTreeItem* GetSelectedTreeItem() const override { return nullptr; }
    std::vector<IKTTreeItem*> GetSelectedTreeItems() const override { return {}; }
    void InsertItem() override {}
    void AddSubtask() override {}
    void AppendTask() override {}
    void DeleteItem() override {}
    void MoveTaskUp() override {}
    void MoveTaskDown() override {}
    void IndentTask() override {}
    void OutdentTask() override {}
    // Answers true for any item, null included, as the argument is not looked at.
    bool AreSubtasksVisible(IKTTreeItem*) const override { return true; }
    void ShowSubtasks() override {}
    void HideSubtasks() override {}
    void ShowAllSubtasks() override {}
    void HideAllSubtasks() override {}
    void GoToTask(IKTTreeItem*) override {}
    void ToggleMilestone() override {}
    void ToggleDeadline() override {}
    void LinkTasks() override {}
    void UnlinkTasks() override {}

protected:
    std::wstring TitleSuffix() const override;

private:
    // Null when no project is shown. The view does not delete it but reads its name at each paint,
    // so it must be replaced through SetProject before the project goes away.
    IKTProject* m_project = nullptr;
};
