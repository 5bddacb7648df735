#pragma once
// The outline of one project: its root item and every item below it, the mirror items that
// stand for other projects placed under its tasks included. The outline manager carries out
// every structural change of the outline: creating and deleting items, repeating changes of a
// master's children on all its mirrors, moving items among their siblings, indenting and
// outdenting, and placing mirrors of a whole project. At the end of each flush that added,
// removed or moved its items it numbers them in pre-order. Positions are clamped, never
// refused; null items and moves between projects are ignored.

#include "kernel/IteratorT.h"
#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTTreeItem.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class CKTProject;
class CKTKernelEventTreeItem;

class IKTTreeItemManager {
public:
    virtual ~IKTTreeItemManager() = default;
    virtual IKTTreeItem* GetRoot() = 0;
    virtual IKTProject* GetProject() = 0;
    // Pre-order from the item after `start` (null: the root) through its subtree. Items that
    // stand for inserted projects, and all below them, only when `includeProjectItems` is set.
    virtual IteratorT<IKTTreeItem*> GetItems(IKTTreeItem* start, bool includeProjectItems) = 0;
    // There is no reverse outline order: done at once.
    virtual IteratorT<IKTTreeItem*> GetItemsReverse(IKTTreeItem* start,
                                                    bool includeProjectItems) = 0;
    // As GetItems, leaving out the items that show phases.
    virtual IteratorT<IKTTreeItem*> GetTaskItems(IKTTreeItem* start, bool includeProjectItems) = 0;
    virtual IteratorT<IKTTreeItem*> GetTaskItemsReverse(IKTTreeItem* start,
                                                        bool includeProjectItems) = 0;
    // The root and every item below it in pre-order, project items included: what a view of
    // the whole outline shows a row for.
    virtual std::vector<IKTTreeItem*> ListItems() = 0;
    // The items the last undo or redo put at other places among the same siblings, which it
    // does not report among the objects it changed; empty after any other change.
    virtual std::vector<IKTTreeItem*> GetItemsPlacedByRestore() const = 0;
};

struct CKTTreeItemManagerProp : CSUPropT<CKTTreeItemManagerProp> {
    CKTObjectPtrT<CKTTreeItem> root;
    bool operator==(const CKTTreeItemManagerProp& other) const { return root == other.root; }
};

class CKTTreeItemManager : public CKTObject, public CSUUndoObjectBase, public IKTTreeItemManager {
public:
    // The tasks an outline change added or removed, collected for the link bookkeeping.
    using ObjectSet = std::set<CKTTreeItemObject*>;

    explicit CKTTreeItemManager(CKTKernel** kernelCell);
    ~CKTTreeItemManager() override;

    kt_classid GetClassId() const override { return kt_cid_tree_item_manager; }
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // Takes up the project the record named; an outline needs its project and its root.
    bool EndRead(const IKTKernelStreamBase& stream) override;
    // Joins the kernel bus.
    void InitNew() override;

    IKTTreeItem* GetRoot() override;
    IKTProject* GetProject() override;
    IteratorT<IKTTreeItem*> GetItems(IKTTreeItem* start, bool includeProjectItems) override;
    IteratorT<IKTTreeItem*> GetItemsReverse(IKTTreeItem* start, bool includeProjectItems) override;
    IteratorT<IKTTreeItem*> GetTaskItems(IKTTreeItem* start, bool includeProjectItems) override;
    IteratorT<IKTTreeItem*> GetTaskItemsReverse(IKTTreeItem* start,
                                                bool includeProjectItems) override;
    std::vector<IKTTreeItem*> ListItems() override;
    // The list ListItems answers, as a walk over the whole outline just found it: the load's
    // check of the outline walks it anyway, and the first view of a large outline then shows
    // it without a walk of its own. Kept for the first ListItems only, and only while nothing
    // changes an outline's structure or puts back another state.
    void KeepListedItems(std::vector<IKTTreeItem*> items);
    // The same walks over the kernel's classes.
    IteratorT<CKTTreeItem*> GetItemsOf(CKTTreeItem* start, bool includeProjectItems, bool taskOnly);

    void SetProject(CKTProject* project) { m_project = project; }
    CKTProject* GetOwnerProject() const { return m_project; }
    // Creates the root item (position 0) and stores it; the caller holds a bracket.
    void CreateRoot();
    CKTTreeItem* GetRootItem();

    // A new item under the parent at the clamped position, bound to `master` when given (its
    // object then goes into `set`). Null for a null parent. The caller holds a bracket.
    CKTTreeItem* CreateChild(CKTTreeItem* parent, int position, CKTTreeItem* master,
                             ObjectSet& set);
    // Moves the item from its parent to the new parent (null detaches it) at the position
    // (-1 appends). Nothing when the new parent is the current one or the item itself.
    void SetParent(CKTTreeItem* item, CKTTreeItem* newParent, int position);
    // A new child of the parent and of every mirror of it; for a mirror parent, the request
    // goes to its master and the answer is the mirror parent's own new child.
    CKTTreeItem* InsertChild(CKTTreeItem* parent, int position);
    // The child at the index of a master and its counterparts under every mirror.
    void DeleteChild(CKTTreeItem* parent, int index);
    // The item, its subtree and, for a master, its mirrors with theirs.
    void DeleteItem(CKTTreeItem* item);
    // The item and its subtree, bottom up; the caller holds a bracket.
    void DeleteSubtree(CKTTreeItem* item, ObjectSet& set);
    // Places a mirror of a project's root item, with its whole subtree, under the parent (a
    // mirror parent is replaced by its master) and under every mirror of it; answers the one
    // under the parent. Null when an argument is missing, `root` is not a project's root, or
    // the placement would put a project inside itself.
    CKTTreeItem* InsertMirror(CKTTreeItem* parent, int position, CKTTreeItem* root);
    void MirrorChildren(CKTTreeItem* item, CKTTreeItem* master, ObjectSet& set);
    // DeleteChild, only when the item is a master.
    void DeleteChildOfMaster(CKTTreeItem* item, int index);
    // Moves the item (and its mirrors) under the new parent at the position. Null when the
    // old and new parents belong to different projects, when the item is a root, or when the
    // new parent is the item or lies below it.
    CKTTreeItem* MoveItem(CKTTreeItem* item, CKTTreeItem* newParent, int position);
    // Outdent and indent; both keep the pre-order of the items.
    void ShiftLeft(CKTTreeItem* item);
    void ShiftRight(CKTTreeItem* item);
    void MoveUp(CKTTreeItem* item);
    void MoveDown(CKTTreeItem* item);
    void MoveUpAt(CKTTreeItem* parent, int index);
    void MoveDownAt(CKTTreeItem* parent, int index);
    // Brackets the outline changes whose added and removed tasks are collected together: the
    // link bookkeeping announces the links lying wholly inside what one change removed or
    // added.
    void BeginBatch();
    void EndBatch();
    // Numbers the items below the root 1, 2, 3 ... in pre-order, project items included,
    // announcing each number that changes unless `announce` is false.
    void Renumber(bool announce = true);
    // Notes that the parent's children changed from `first` to `last` (in the list as it is
    // now; `first` - 1 when children only went); the numbering at the end of the flush starts
    // at the first place so noted.
    void NoteChildrenChanged(CKTTreeItem* parent, int first, int last);
    // Notes an item whose record undo, redo or a cancelled group put back: its children from
    // `first` to `last`, and with them the numbers from there, may have changed.
    void NoteRestored(CKTTreeItem* item, int first, int last);
    // Notes an item that undo or redo put at another place among the same siblings.
    void NotePlacedByRestore(CKTTreeItem* item);
    std::vector<IKTTreeItem*> GetItemsPlacedByRestore() const override;
    // Numbers the items anew from the first place records were put back since the numbering,
    // unannounced, as undo fires no events: when a number is next asked for, or before the
    // outline next changes.
    void NumberRestoredItems() {
        if (!m_restoredChildren.empty()) {
            NumberRestoredItemsNow();
        }
    }
    // The item's number in the outline's numbering as it stands: the one last written, moved
    // by the shifts of the items after a change that numberings since then recorded instead of
    // writing them.
    LONG TreePosOf(CKTTreeItem& item);

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    // Numbers this outline at the end of each flush that changed it.
    friend class CKTOutlineNumbering;

    // SetParent once the old parent is known and differs from the new one.
    void MoveItem(CKTTreeItem* item, CKTTreeItem* oldParent, CKTTreeItem* newParent, int position);

    void ForgetChangedChildren();
    // The mirror of `item` that stands below the same insertion of its project as `place`.
    static CKTTreeItem* FindMirrorBeside(CKTTreeItem* item, CKTTreeItem* place);
    // Whether placing a mirror of the root's project under the parent would nest a project in
    // itself.
    static bool WouldContainItself(CKTTreeItem* parent, CKTTreeItem* root);
    // The children of a parent that may have changed: from `first` on, and all but the last
    // `unchanged`, which are the same items in the same order as before.
    struct ChangedChildren {
        int first;
        int unchanged;
    };
    using ChangedParents = std::unordered_map<LONG, ChangedChildren>;
    // Where the numbering walk must look below an item on the way from a changed parent up to
    // the root: from its child `first` to its child `last`. `noted` is the last child of its
    // own noted changes (INT_MIN for none), `below` the last child with a changed parent below
    // it (-1 for none).
    struct ChangedPlace {
        int first;
        int noted;
        int below;
    };
    using ChangedPlaces = std::unordered_map<CKTTreeItem*, ChangedPlace>;
    static void NoteChanged(ChangedParents& parents, LONG id, ChangedChildren children);
    static void NoteChanged(ChangedParents& parents, CKTTreeItem* parent, int first, int last);
    // Renumber's numbers and announcements, walking only from the first changed place: the
    // items before it, and every subtree nothing changed in whose first number is still right,
    // keep their numbers. Announced only when some listener hears changed numbers.
    void RenumberChanged();
    // The same from the places noted, announced or not. Unannounced, the walk ends after the
    // last changed place and records the one shift of every item after it; the records put
    // back by undo, redo or a cancelled group (`restored`) may bring back items whose numbers
    // are those of another numbering, and the changed children are numbered whole.
    void RenumberFrom(const ChangedParents& changed, bool announce, bool restored);
    void NumberRestoredItemsNow();
    // For every item on the way from a changed parent up to the root, the children whose
    // subtree or place may have changed; empty when a changed parent lies outside the outline.
    ChangedPlaces FindChangedPlaces(const ChangedParents& changed);

    // Not part of the record: set once by the project that owns the outline.
    CKTProject* m_project = nullptr;
    // The project named by the record read last.
    CKTObjectPtrT<CKTProject> m_readProject;
    int m_batchDepth = 0;
    ObjectSet m_removedObjects;
    ObjectSet m_addedObjects;
    // Made as a new outline: numbered at the end of each flush that changed it.
    bool m_numberedOnFlush = false;
    // An event of the flush changed it.
    bool m_renumber = false;
    // It noted changed children since the last flush ended.
    bool m_touched = false;
    // Parents whose children changed since the last numbering, by id. Ids, because a
    // cancelled group takes its new items with it unheard.
    ChangedParents m_changedChildren;
    // Whether the items were numbered whole since the outline was made or read: numbers read
    // from a file are not trusted to guide a partial numbering.
    bool m_numbered = false;
    // Items whose records were put back since the numbering, by id.
    ChangedParents m_restoredChildren;
    // A numbering that ended before the end of the outline moved every item after its last
    // change by the same amount: the items whose number in the numbering `numbering` was at
    // least `from` moved by `by`. The current numbering is `m_numbering`; an item written in
    // an earlier one takes the shifts recorded since. A walk over the whole outline clears
    // them once there are more than a few.
    struct Shift {
        std::uint32_t numbering;
        LONG from;
        LONG by;
    };
    std::vector<Shift> m_shifts;
    std::uint32_t m_numbering = 1;
    // The items moved among their siblings by the undo or redo of the restore count kept.
    std::vector<CKTTreeItem*> m_placedByRestore;
    unsigned long m_placedAtRestore = 0;
    // KeepListedItems' list, and the kernel's outline stamp when it was kept.
    std::vector<IKTTreeItem*> m_listedItems;
    CKTKernel::OutlineStamp m_listedAt;
};
