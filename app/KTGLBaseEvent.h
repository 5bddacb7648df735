#pragma once
// The row events of the Gantt row model: a row shown or hidden, a node expanded or collapsed, a
// row height changed. Each carries the outline node and its row entry; every event also counts
// as glAny.

#include "kernel/Event.h"

#include <memory>

class CKTGanttListItem;
class IKTTreeItem;

enum EKTGanttListEvents : int {
    glAny = 0,
    glChangeItemVisible = 1,
    glChangeVisibleSubItems = 2,
    glChangeItemHeight = 3,
};

class CKTGLBaseEvent : public CEvent<EKTGanttListEvents> {
public:
    CKTGLBaseEvent(IKTTreeItem* treeItem, CKTGanttListItem* listItem)
        : m_treeItem(treeItem), m_listItem(listItem) {}

    IKTTreeItem* GetTreeItem() const { return m_treeItem; }
    CKTGanttListItem* GetListItem() const { return m_listItem; }
    bool IsKindOf(EKTGanttListEvents kind) const override {
        return kind == glAny || kind == GetType();
    }

private:
    IKTTreeItem* m_treeItem;
    CKTGanttListItem* m_listItem;
};

template <class TEvent, EKTGanttListEvents Kind> class CKTGLEventT : public CKTGLBaseEvent {
public:
    using CKTGLBaseEvent::CKTGLBaseEvent;
    EKTGanttListEvents GetType() const override { return Kind; }
    std::unique_ptr<CEvent<EKTGanttListEvents>> Clone() const override {
        return std::make_unique<TEvent>(static_cast<const TEvent&>(*this));
    }
};

class CKTGLEventChangeItemVisible
    : public CKTGLEventT<CKTGLEventChangeItemVisible, glChangeItemVisible> {
public:
    using CKTGLEventT::CKTGLEventT;
};

class CKTGLEventChangeVisibleSubItems
    : public CKTGLEventT<CKTGLEventChangeVisibleSubItems, glChangeVisibleSubItems> {
public:
    using CKTGLEventT::CKTGLEventT;
};

class CKTGLEventChangeItemHeight
    : public CKTGLEventT<CKTGLEventChangeItemHeight, glChangeItemHeight> {
public:
    using CKTGLEventT::CKTGLEventT;
};
