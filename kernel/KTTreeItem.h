#pragma once
// One item of a project's outline: it shows a task, has a parent, ordered children and a
// position number in its outline. An item can mirror an item of another project: when a
// project is placed under a task of another project, its root item and every item below it get
// mirror items in the other outline; a mirror shows the same task as its master. The outline
// manager carries out every structural change; the record-only operations below are its tools.
//
// Invariants the outline manager keeps: an item with a master has no mirrors of its own, and
// its master has no master; every item listed in an item's mirrors names that item as its
// master; a mirror shows the same task as its master; an item is in its parent's children
// exactly once.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTTreeItemObject.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CKTTask;
class CKTTreeItemManager;
class IKTTreeItemManager;

class IKTTreeItem : public virtual IKTObject {
public:
    // True for every item: items show tasks.
    virtual bool IsOutlineObject() = 0;
    // True for a project's root item and every mirror of one (where a project is inserted).
    virtual bool IsProjectItem() = 0;
    // The task shown; null when the item is not alive at the current version.
    virtual IKTTask* GetObject() = 0;
    // The project a root item or its mirror stands for; null for other items and dead ones.
    virtual IKTProject* GetProject() = 0;
    // -1 without a parent.
    virtual int GetIndexInParent() = 0;
    // -1 for a root, 0 directly under a root.
    virtual int GetLevel() = 0;
    // 0 for the root, 1 upwards in pre-order for the others once a change has been flushed.
    virtual int GetTreePos() = 0;
    // Outdent, indent and moves among siblings, carried out by the outline manager.
    virtual void ShiftLeft() = 0;
    virtual void ShiftRight() = 0;
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
    // True when the item is this item's parent or a further ancestor; false for itself.
    virtual bool IsDescendantOf(IKTTreeItem* item) = 0;
    virtual IKTTreeItem* GetParent() = 0;
    virtual int GetChildCount() = 0;
    // Null outside 0 to count - 1.
    virtual IKTTreeItem* GetChild(int index) = 0;
    virtual int GetMirrorCount() = 0;
    virtual IKTTreeItem* GetMirror(int index) = 0;
    virtual IKTTreeItemManager* GetTreeItemManager() = 0;
};

struct CKTTreeItemProp;

class CKTTreeItem : public IKTTreeItem, public CKTObject, public CSUUndoObjectBase {
public:
    explicit CKTTreeItem(CKTKernel** kernelCell);
    ~CKTTreeItem() override;

    kt_classid GetClassId() const override { return kt_cid_tree_item; }
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // An item needs the object it shows.
    bool EndRead(const IKTKernelStreamBase& stream) override;
    // The outline manager the item's record named; the load checks that the outline it was
    // found in is that one.
    CKTTreeItemManager* GetReadManager() const;

    bool IsOutlineObject() override { return true; }
    bool IsProjectItem() override;
    IKTTask* GetObject() override;
    IKTProject* GetProject() override;
    int GetIndexInParent() override;
    int GetLevel() override;
    int GetTreePos() override;
    void ShiftLeft() override;
    void ShiftRight() override;
    void MoveUp() override;
    void MoveDown() override;
    bool IsDescendantOf(IKTTreeItem* item) override;
    CKTTreeItem* GetParent() override;
    int GetChildCount() override;
    CKTTreeItem* GetChild(int index) override;
    int GetMirrorCount() override;
    CKTTreeItem* GetMirror(int index) override;
    IKTTreeItemManager* GetTreeItemManager() override;

    // The outline manager the item belongs to; set once by the manager that creates it.
    CKTTreeItemManager* GetManager() const { return m_manager; }
    // The shown task as the kernel's classes; null when none is bound yet or the item is dead.
    CKTTreeItemObject* GetTreeItemObject();
    CKTTask* GetTask();
    // The shown task is a phase: its own item has children.
    bool ShowsPhase();
    // Asks the processor, ahead of a walk that stands on the child at `index`, for what the walk
    // will read of the children after it: the items some places on, their records once the items
    // have arrived, then the objects they show and those objects' records. Items, records and
    // objects lie all over the heap, and a walk over a large outline is bound by fetching them.
    void PrefetchChildrenAfter(int index);

    // Structural changes, carried out by the outline manager.
    CKTTreeItem* InsertChild(int position);
    void DeleteChild(int index);
    // The item with its subtree and, for a master, its mirrors.
    void Delete();
    // Only on a master item.
    void DeleteChildOfMaster(int index);
    // Places under this item (or its master), at the position, a mirror of a project's root
    // item with mirrors of its whole subtree; null when `root` is not a project's root.
    CKTTreeItem* InsertMirror(int position, CKTTreeItem* root);

    // Record-only operations, used by the outline manager.
    void SetManager(CKTTreeItemManager* manager) { m_manager = manager; }
    // The number as the outline manager last wrote it, which it keeps outside the record, and
    // the numbering of its outline it was written in (0: none of this outline's, as for a new
    // item or one read from a stream).
    LONG GetTreePosWritten() const { return m_treePos; }
    std::uint32_t GetTreePosNumbering() const { return m_treePosNumbering; }
    void SetTreePos(LONG treePos, std::uint32_t numbering) {
        m_treePos = treePos;
        m_treePosNumbering = numbering;
    }
    void AssignParent(CKTTreeItem* parent);
    void AppendChild(CKTTreeItem* item);
    // The position is clamped to 0 ... child count.
    void InsertChildAt(CKTTreeItem* item, int position);
    void RemoveChild(CKTTreeItem* item);
    // Exchanges two children when both indexes lie within the list.
    void SwapChildren(int first, int second);
    // This item's object only.
    void SetObject(CKTTreeItemObject* object);
    // The object of the master (or of this item when it is one) and of all its mirrors.
    void SetObjectOfAll(CKTTreeItemObject* object);
    CKTTreeItem* GetMaster();
    bool IsMaster();
    CKTTreeItem* GetMasterOrSelf();
    bool IsRoot();
    // Lists the item as a mirror of this one unless it is listed already.
    void AddMirror(CKTTreeItem* item);
    void RemoveMirror(CKTTreeItem* item);
    // Unbinds the item from its master, then, unless null, binds it to the given item's
    // master (or the item itself when it is a master) and shows that master's object.
    void SetMaster(CKTTreeItem* item);
    // The item's task changed in a value its parent phase rolls up.
    void NoteChildRolledUpValuesChanged();
    // Where the item was last seen among its parent's children, or -1: a guess to check, not
    // part of the record (siblings come and go without telling it).
    int GetPlaceHint() const { return m_placeHint; }
    void SetPlaceHint(int place) { m_placeHint = place; }
    // Whether the child stands among the children where its place hint says.
    bool HoldsAtPlaceHint(const CKTTreeItem& child);
    // The index of the child among the children, or -1: where its place hint says when that
    // holds, so that a child in the middle of a long list is found without a search.
    int FindChild(const CKTTreeItem* child);

    // Undo, redo and a cancelled group put records back: the outline numbers its items again.
    void ExchangeChange(CSUChangeLog::Entry& entry) override;
    void RevertChanges() override;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    // Null when the item is not alive at the current version.
    const CKTTreeItemProp* Prop();
    CKTTreeItemProp* EditProp();
    // The record's children are about to change at `index`: `removed` of them go and others may
    // come in their place; those before and after stay.
    void NoteChildrenEdited(CKTTreeItemProp& prop, std::size_t index, std::size_t removed);
    // Tells the kernel the outline's structure changed and, for a change of the children from
    // `childIndex` on (-1: none), the outline manager, which numbers the items anew from there.
    // The roll-ups of the item's phase and its parent's phase are told too, except while the
    // item is read: its references are not resolved yet, and a read item is new to its phases.
    // `removed` children went at the index and `inserted` came, when the change says so;
    // `swapped` is the other index of two children exchanged.
    void NoteStructureChanged(int childIndex, bool reading = false, int removed = -1,
                              int inserted = -1, int swapped = -1);
    // The roll-up of the phase this item is the own item of learns of a splice of its children;
    // a mirror's phase folds over other children and refolds them all.
    void NoteChildrenSpliced(int index, int removed, int inserted);

    // Not part of the record: an item belongs to one outline for its whole life.
    CKTTreeItemManager* m_manager = nullptr;
    // The outline manager named by the record read last.
    CKTObjectPtrT<CKTTreeItemManager> m_readManager;
    int m_placeHint = -1;
    // The item's position number, kept outside the record: a change near the top of a large
    // outline numbers every item after it anew, and as part of the record each of those would
    // be a record logged for undo, and an object undo reports changed, for every such change.
    // The outline manager numbers its items at the end of each flush that changed them, and
    // again when undo, redo or a cancelled group has put records back; the items after the
    // last change it leaves as they are, and their numbers are moved when next asked for.
    LONG m_treePos = -1;
    std::uint32_t m_treePosNumbering = 0;
};

struct CKTTreeItemProp : CSUPropT<CKTTreeItemProp> {
    CKTObjectPtrT<CKTTreeItemObject> object;
    CKTObjectPtrT<CKTTreeItem> parent;
    std::vector<CKTObjectPtrT<CKTTreeItem>> children;
    std::vector<CKTObjectPtrT<CKTTreeItem>> mirrors;
    CKTObjectPtrT<CKTTreeItem> master;
    // Not part of the state: how many children at the front and at the back, at least, the
    // changes made in version `editVersion` left where they were. Undo and redo of that version
    // compare the two lists of children only between them, not over a whole plan's top level.
    int editVersion = 0;
    std::size_t keptFront = 0;
    std::size_t keptBack = 0;

    // References compare by id.
    bool operator==(const CKTTreeItemProp& other) const {
        return object == other.object && parent == other.parent && master == other.master &&
               children == other.children && mirrors == other.mirrors;
    }
};
