#pragma once
// The resource sheet's controller: one row per resource of the workspace's pool, numbered,
// following kernel events and undo, adding, changing and deleting resources in one kernel
// update each.

#include "grid/KTBaseViewGridController.h"
#include "grid/KTResourceDlgData.h"

#include "kernel/Event.h"
#include "kernel/KTKernelEventEnum.h"

#include <map>
#include <set>
#include <vector>

class IKTResource;

class CKTResourceViewController : public CKTBaseViewGridController {
public:
    enum EColumnId {
        kColNumber = 0,
        kColName = 1,
        kColType = 2,
        kColCost = 3,
        kColEMail = 4,
        kColNote = 6
    };

    explicit CKTResourceViewController(CSUUndoManager* undoManager);

    void GetColumnIds(std::vector<int>& ids) override;
    void FillRows() override;
    void OnBatchBegin(const Batch& batch) override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;
    void OnBatchEnd(const Batch& batch) override;
    void OnFormatChanged() override;

    void OnChangesBegin(const SUChangeList& changes) override;
    void OnChangesEnd(const SUChangeList& changes) override;
    void OnObjectChanged(ISUUndoObject* object) override;
    void OnObjectVanished(ISUUndoObject* object) override;
    void OnObjectReappeared(ISUUndoObject* object) override;

    void AddResource(const CKTResourceDlgData& record);
    // Nothing without a current resource.
    void ApplyToCurrentResource(const CKTResourceDlgData& record);
    void LoadCurrentResource(CKTResourceDlgData& record);
    void DeleteSelectedResources();
    // Null outside the grid or when no resource has the row's id.
    IKTResource* GetResourceOfRow(int row);
    int FindRowOfResource(const IKTResource* resource);
    // The resources of the selected rows, in row order.
    bool GetSelectedResources(std::vector<IKTResource*>& resources);

private:
    using Handler = void (CKTResourceViewController::*)(const CEvent<CKTKernelEventEnum>&);
    void OnResourceAdded(const CEvent<CKTKernelEventEnum>& event);
    void OnResourceDeleted(const CEvent<CKTKernelEventEnum>& event);
    void OnResourceChanged(const CEvent<CKTKernelEventEnum>& event);
    void FillRow(int row, IKTResource* resource);
    static void WriteRecord(IKTResource* resource, const CKTResourceDlgData& record);

    std::map<CKTKernelEventEnum, Handler> m_handlers;
    std::set<int> m_vanishedRows;
    std::map<int, IKTResource*> m_reappeared;
};
