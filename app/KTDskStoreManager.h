#pragma once
// The column layouts of the grids, kept in the workspace (item 210) rather than the registry:
// one record for the projects view, one for the resource sheet and one per project for its
// Gantt view. A deleted project's record stays but is not written; undo and redo of the
// deletion clear and set that mark again.
//
// Gantt records are keyed by project id. A file's ids are those of the workspace that wrote
// it: a load reads them aside and translates them through the kernel's table of the load once
// every item is read, so a layout stays with its project; records of ids that name no project
// are dropped.

#include "app/KTDskStore_GridViewBase.h"
#include "app/KTSerializationItem.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/SUUndoManagerListener.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CKTKernel;
class CSUUndoManager;

class CKTDskStoreManager : public CKTKernelEventListenerBase,
                           public ISUUndoManagerListener,
                           public IKTSerializationItem {
public:
    static constexpr LONG kId = 210;

    CKTDskStoreManager(IKTSerializationManager* manager, CKTKernel* kernel,
                       CSUUndoManager* undoManager);
    ~CKTDskStoreManager() override;

    CKTDskStore_ProjectsItem* GetProjectsItem();
    CKTDskStore_ResourceItem* GetResourceItem();
    // Made empty (default, not deleted) for a project id seen the first time.
    CKTDskStore_GanttItem* GetGanttItem(LONG projectId);
    // The record of that project id, or null.
    CKTDskStore_GanttItem* FindGanttItem(LONG projectId) const;

    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;
    void OnUndo(const SUChangeList& changes) override;
    void OnRedo(const SUChangeList& changes) override;

    // The projects-view record, the resource-sheet record, the number of Gantt records not
    // marked deleted, then each of those as its project id and its record, by ascending id.
    void Serialize(IKTSerializationStream& stream) override;
    void EndSerialize(IKTSerializationStream& stream) override;
    LONG GetId() const override { return kId; }

private:
    using Handler = void (CKTDskStoreManager::*)(const CEvent<CKTKernelEventEnum>&);

    void OnProjectAdded(const CEvent<CKTKernelEventEnum>& event);
    void OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event);
    void FollowUndo(const SUChangeList& changes);

    std::map<CKTKernelEventEnum, Handler> m_handlers;
    std::map<LONG, std::unique_ptr<CKTDskStore_GanttItem>> m_ganttItems;
    std::unique_ptr<CKTDskStore_ProjectsItem> m_projectsItem;
    std::unique_ptr<CKTDskStore_ResourceItem> m_resourceItem;
    // Gantt records read from a file, under the file's project ids, until the load ends.
    std::vector<std::pair<LONG, std::unique_ptr<CKTDskStore_GanttItem>>> m_readGanttItems;
    CKTKernel* m_kernel;
};
