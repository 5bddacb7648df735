#pragma once
// The projects view's controller: one row per project, the changes of a whole event batch or
// undo step collected and applied to the rows once at its end.

#include "grid/KTBaseViewGridController.h"

#include "kernel/Event.h"
#include "kernel/KTKernelEventEnum.h"

#include <map>
#include <set>
#include <vector>

class IKTProject;

class CKTProjectViewController : public CKTBaseViewGridController {
public:
    enum EColumnId {
        kColNumber = 0,
        kColName = 1,
        kColStartDate = 2,
        kColCompany = 4,
        kColAuthor = 5
    };

    explicit CKTProjectViewController(CSUUndoManager* undoManager);

    void GetColumnIds(std::vector<int>& ids) override;
    void FillRows() override;
    void OnBatchBegin(const Batch& batch) override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;
    void OnBatchEnd(const Batch& batch) override;
    void OnChangesBegin(const SUChangeList& changes) override;
    void OnChangesEnd(const SUChangeList& changes) override;
    void OnObjectChanged(ISUUndoObject* object) override;
    void OnObjectVanished(ISUUndoObject* object) override;
    void OnObjectReappeared(ISUUndoObject* object) override;

    // The project of the current row; null on the header row or without one.
    IKTProject* GetCurrentProject();
    IKTProject* GetProjectOfRow(int row);
    int FindRowOfProject(const IKTProject* project);
    void DeleteSelectedProjects();
    bool GetSelectedProjects(std::vector<IKTProject*>& projects);

private:
    using Handler = void (CKTProjectViewController::*)(const CEvent<CKTKernelEventEnum>&);
    void OnProjectAdded(const CEvent<CKTKernelEventEnum>& event);
    void OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event);
    void OnProjectChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnTaskRenamed(const CEvent<CKTKernelEventEnum>& event);
    void Reset();
    // Deletions, insertions, refills, then the numbers from the lowest changed row on.
    void ApplyChanges();
    void FillRow(int row, IKTProject* project);

    std::map<CKTKernelEventEnum, Handler> m_handlers;
    std::set<int> m_deletedRows;
    std::map<int, IKTProject*> m_addedProjects;
    std::map<LONG, IKTProject*> m_updatedProjects;
};
