#pragma once
// The Gantt view as the shell sees it: the project it shows, the selected rows and the task
// commands of the Tasks menu, which the view carries out on its project.

#include "app/IKTBaseView.h"
#include "kernel/KTInterfacesFwd.h"

#include <cstddef>
#include <vector>

class IKTGanttView : public virtual IKTBaseView {
public:
    virtual bool HasProject() const = 0;
    virtual IKTProject* GetProject() const = 0;
    virtual void SetProject(IKTProject* project) = 0;
    // The tree item of the current row; null without one.
    virtual IKTTreeItem* GetSelectedTreeItem() const = 0;
    virtual std::vector<IKTTreeItem*> GetSelectedTreeItems() const = 0;
    // Whether at least `count` selected rows hold tasks, asked without listing them all.
    virtual bool HasSelectedTreeItems(std::size_t count) const = 0;

    virtual void InsertItem() = 0;
    virtual void AddSubtask() = 0;
    virtual void AppendTask() = 0;
    virtual void DeleteItem() = 0;
    virtual void MoveTaskUp() = 0;
    virtual void MoveTaskDown() = 0;
    virtual void IndentTask() = 0;
    virtual void OutdentTask() = 0;
    virtual bool AreSubtasksVisible(IKTTreeItem* item) const = 0;
    virtual void ShowSubtasks() = 0;
    virtual void HideSubtasks() = 0;
    virtual void ShowAllSubtasks() = 0;
    virtual void HideAllSubtasks() = 0;
    virtual void GoToTask(IKTTreeItem* item) = 0;
    virtual void ToggleMilestone() = 0;
    virtual void ToggleDeadline() = 0;
    virtual void LinkTasks() = 0;
    virtual void UnlinkTasks() = 0;
};
