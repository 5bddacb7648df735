#pragma once
// A listener of the row model: one hook around each delivered batch and one handler per row
// event kind, all doing nothing unless overridden.

#include "app/KTGLBaseEvent.h"
#include "kernel/EventListener.h"

class CKTGanttListManager;

class CKTGanttListListener : public CEventListener<EKTGanttListEvents> {
public:
    void OnBatchBegin(const Batch& /*batch*/) override { OnBeginHook(); }
    void OnBatchEnd(const Batch& /*batch*/) override { OnEndHook(); }
    void OnEvent(const CEvent<EKTGanttListEvents>& event) override {
        const auto& row = static_cast<const CKTGLBaseEvent&>(event);
        switch (event.GetType()) {
        case glChangeItemVisible:
            OnItemVisible(row.GetTreeItem(), row.GetListItem());
            break;
        case glChangeVisibleSubItems:
            OnVisibleSubItems(row.GetTreeItem(), row.GetListItem());
            break;
        case glChangeItemHeight:
            OnItemHeight(row.GetTreeItem(), row.GetListItem());
            break;
        default:
            break;
        }
    }

    virtual void OnBeginHook() {}
    virtual void OnEndHook() {}
    virtual void OnItemVisible(IKTTreeItem* /*treeItem*/, CKTGanttListItem* /*listItem*/) {}
    virtual void OnVisibleSubItems(IKTTreeItem* /*treeItem*/, CKTGanttListItem* /*listItem*/) {}
    virtual void OnItemHeight(IKTTreeItem* /*treeItem*/, CKTGanttListItem* /*listItem*/) {}

    CKTGanttListManager* GetGanttListManager() const { return m_manager; }

private:
    friend class CKTGanttListManager;
    CKTGanttListManager* m_manager = nullptr;
};
