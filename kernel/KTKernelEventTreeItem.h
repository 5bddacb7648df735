/*
 * Defines the events about outline items, built around one item pointer in CKTKernelEventTreeItem.
 * Plain events such as adding, moving and shifting inherit their constructors and carry just the
 * item; others add the state a handler could no longer read afterwards, such as a former parent or
 * position. The pointers are borrowed, whereas the link id lists are held by value and so travel
 * with each copy of the event.
 */
#pragma once
// Outline item events. The two link-list events carry no item (always null) but the ids of the
// links whose both ends were deleted or added by one outline operation.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventBase.h"
#include "platform/base/WinTypes.h"

#include <utility>
#include <vector>

class CKTKernelEventTreeItem : public CKTKernelEventBase {
public:
    // Null is a legal argument here: the two link-list events pass it, so code that handles events
    // through this base must check GetTreeItem before using it.
    explicit CKTKernelEventTreeItem(IKTTreeItem* item) : m_item(item) {}
    IKTTreeItem* GetTreeItem() const { return m_item; }

    CKTKernelEventEnum GetType() const override { return keTreeItem; }
    // Copies as the base type alone; a derived event without its own override would lose its extra
    // fields and its kind in the clone.
    std::unique_ptr<CEvent<CKTKernelEventEnum>> Clone() const override {
        return std::make_unique<CKTKernelEventTreeItem>(*this);
    }

private:
    // Borrowed, as are the object and parent pointers in the derived events: copying an event
    // copies the addresses and does not extend the life of what they point at.
    IKTTreeItem* m_item;
};

class CKTKernelEventTreeItemAdd
    : public CKTKernelEventT<CKTKernelEventTreeItemAdd, CKTKernelEventTreeItem, keTreeItemAdd> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// Carries the task or project the item showed and its parent, since the item no longer does.
class CKTKernelEventTreeItemDel
    : public CKTKernelEventT<CKTKernelEventTreeItemDel, CKTKernelEventTreeItem, keTreeItemDel> {
public:
    // The caller has to gather the object and the parent before it detaches the item, then pass
    // them in; nothing is looked up here.
    CKTKernelEventTreeItemDel(IKTTreeItem* item, IKTObject* object, IKTTreeItem* parent)
        : CKTKernelEventT(item), m_object(object), m_parent(parent) {}
    IKTObject* GetObject() const { return m_object; }
    IKTTreeItem* GetParent() const { return m_parent; }

private:
    IKTObject* m_object;
    IKTTreeItem* m_parent;
};

class CKTKernelEventTreeItemChangeParent
    : public CKTKernelEventT<CKTKernelEventTreeItemChangeParent, CKTKernelEventTreeItem,
                             keTreeItemChangeParent> {
public:
    // Both parents are stored as given, old one first. They have the same type, so the compiler
    // would not notice swapped arguments.
    CKTKernelEventTreeItemChangeParent(IKTTreeItem* item, IKTTreeItem* oldParent,
                                       IKTTreeItem* newParent)
        : CKTKernelEventT(item), m_oldParent(oldParent), m_newParent(newParent) {}
    IKTTreeItem* GetOldParent() const { return m_oldParent; }
    IKTTreeItem* GetNewParent() const { return m_newParent; }

private:
    IKTTreeItem* m_oldParent;
    IKTTreeItem* m_newParent;
};

class CKTKernelEventTreeItemMoveUp
    : public CKTKernelEventT<CKTKernelEventTreeItemMoveUp, CKTKernelEventTreeItem,
                             keTreeItemMoveUp> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTreeItemMoveDown
    : public CKTKernelEventT<CKTKernelEventTreeItemMoveDown, CKTKernelEventTreeItem,
                             keTreeItemMoveDown> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTreeItemShiftLeft
    : public CKTKernelEventT<CKTKernelEventTreeItemShiftLeft, CKTKernelEventTreeItem,
                             keTreeItemShiftLeft> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTreeItemShiftRight
    : public CKTKernelEventT<CKTKernelEventTreeItemShiftRight, CKTKernelEventTreeItem,
                             keTreeItemShiftRight> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTreeItemChangeTreePos
    : public CKTKernelEventT<CKTKernelEventTreeItemChangeTreePos, CKTKernelEventTreeItem,
                             keTreeItemChangeTreePos> {
public:
    // Holds just the position before the change; the new one is not in the event.
    CKTKernelEventTreeItemChangeTreePos(IKTTreeItem* item, LONG prevTreePos)
        : CKTKernelEventT(item), m_prevTreePos(prevTreePos) {}
    LONG GetPrevTreePos() const { return m_prevTreePos; }

private:
    LONG m_prevTreePos;
};

class CKTKernelEventTreeItemLinksForDelTreeItems
    : public CKTKernelEventT<CKTKernelEventTreeItemLinksForDelTreeItems, CKTKernelEventTreeItem,
                             keTreeItemLinksForDelTreeItems> {
public:
    // Takes the list by value and moves it into the member, so a caller that passes a temporary or
    // a moved vector avoids copying the ids.
    explicit CKTKernelEventTreeItemLinksForDelTreeItems(std::vector<LONG> linkIds)
        : CKTKernelEventT(nullptr), m_linkIds(std::move(linkIds)) {}
    // The reference points into this event and is valid only while the event lives; copy the list
    // to keep it longer.
    const std::vector<LONG>& GetLinkIds() const { return m_linkIds; }

private:
    std::vector<LONG> m_linkIds;
};

// Same layout as the deletion event above, but a distinct type and kind, so handlers can tell the
// two lists apart.
class CKTKernelEventTreeItemLinksForAddTreeItems
    : public CKTKernelEventT<CKTKernelEventTreeItemLinksForAddTreeItems, CKTKernelEventTreeItem,
                             keTreeItemLinksForAddTreeItems> {
public:
    explicit CKTKernelEventTreeItemLinksForAddTreeItems(std::vector<LONG> linkIds)
        : CKTKernelEventT(nullptr), m_linkIds(std::move(linkIds)) {}
    const std::vector<LONG>& GetLinkIds() const { return m_linkIds; }

private:
    std::vector<LONG> m_linkIds;
};
