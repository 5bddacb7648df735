/*
 * Carries out the structural changes of one project's outline and keeps its position numbers
 * right. Inserts and moves asked for on a mirror go to its master, whose manager repeats them in
 * the outlines holding mirrors. Inserts and deletes run between BeginBatch and EndBatch, which
 * gather the objects concerned and announce the links among them. Numbering is separate: changed
 * parents are noted by id, FindChangedPlaces turns the notes into ways down from the root, and
 * RenumberFrom writes numbers along them and may record one shift for all items behind. TreePosOf
 * applies those shifts, so a written number has to be read through it.
 */
#include "kernel/KTTreeItemManager.h"

#include "kernel/ClearHashed.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTOutlineNumbering.h"
#include "kernel/KTProject.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "kernel/TreeItemAlgorithm.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

namespace {

CKTProject* ProjectOf(CKTTreeItem* item) {
    return item != nullptr && item->GetManager() != nullptr ? item->GetManager()->GetOwnerProject()
                                                            : nullptr;
}

// The project whose outline holds the master of the item (or the item, when it is a master).
CKTProject* MasterProjectOf(CKTTreeItem* item) {
    return item != nullptr ? ProjectOf(item->GetMasterOrSelf()) : nullptr;
}

// Null for an item that is not of the kernel's own class, as for a null item.
CKTTreeItem* AsItem(IKTTreeItem* item) {
    return dynamic_cast<CKTTreeItem*>(item);
}

// The mirrors of an item, taken before a change that may alter the list.
std::vector<CKTTreeItem*> MirrorsOf(CKTTreeItem* item) {
    std::vector<CKTTreeItem*> mirrors;
    for (int i = 0; i < item->GetMirrorCount(); ++i) {
        mirrors.push_back(item->GetMirror(i));
    }
    return mirrors;
}

// More shifts than this and the whole outline is numbered anew: a number written long ago takes
// every shift recorded since, and a save asks for every number.
constexpr std::size_t kMostShifts = 64;

} // namespace

CKTTreeItemManager::CKTTreeItemManager(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

CKTTreeItemManager::~CKTTreeItemManager() = default;

// The record holds the root reference. The numbering, the shifts and the notes of changed children
// are plain members, so undo does not bring them back with a record; restored places are noted
// through NoteRestored instead.
std::unique_ptr<ISUProp> CKTTreeItemManager::CreateProp() const {
    return std::make_unique<CKTTreeItemManagerProp>();
}

// Read takes the two references in this same order, project first.
void CKTTreeItemManager::Write(IKTKernelStreamWrite& stream) {
    CKTObjectPtrT<CKTProject>(m_project).Write(stream);
    CKTObjectPtrT<CKTTreeItem>(GetRootItem()).Write(stream);
}

// The root goes into a temporary record and reaches the current one when the stream has not
// failed, so a broken stream leaves the old root in place. The project is kept aside until
// EndRead.
void CKTTreeItemManager::Read(IKTKernelStreamRead& stream) {
    CKTTreeItemManagerProp* prop = static_cast<CKTTreeItemManagerProp*>(GetCurrentProp());
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    m_readProject.Read(stream);
    CKTTreeItemManagerProp read;
    read.root.Read(stream);
    if (!stream.IsFailed()) {
        *prop = read;
    }
    // No number written before the read can be trusted now: this makes the next RenumberFrom
    // number the whole outline instead of starting from the noted places.
    m_numbered = false;
}

// Binds the project here and not in Read, because references are resolved only after the objects
// of the stream have been read. An outline without a project or a root item is refused.
bool CKTTreeItemManager::EndRead(const IKTKernelStreamBase& /*stream*/) {
    if (m_readProject.IsNull() || GetRootItem() == nullptr) {
        return false;
    }
    SetProject(m_readProject.Get());
    return true;
}

// Joins the kernel's outline numbering, the same object that NoteChildrenChanged later tells that
// this outline was touched.
void CKTTreeItemManager::InitNew() {
    GetKernel()->GetOutlineNumbering()->Join(*this, *GetKernel()->GetKernelEventManager());
}

IKTTreeItem* CKTTreeItemManager::GetRoot() {
    return GetRootItem();
}

IKTProject* CKTTreeItemManager::GetProject() {
    return m_project;
}

// Null when the outline has no live record at the current version or no root yet; callers check
// for both with the one test.
CKTTreeItem* CKTTreeItemManager::GetRootItem() {
    const auto* prop = static_cast<const CKTTreeItemManagerProp*>(ReadCurrentProp());
    return prop != nullptr ? prop->root.Get() : nullptr;
}

// A null start means the root. The walk does not yield the start item itself: ListItems adds the
// root by hand before it, and Renumber counts from 1 at its first item.
IteratorT<CKTTreeItem*> CKTTreeItemManager::GetItemsOf(CKTTreeItem* start, bool includeProjectItems,
                                                       bool taskOnly) {
    if (start == nullptr) {
        start = GetRootItem();
    }
    return IteratorT<CKTTreeItem*>(
        std::make_unique<CTreeItemAlgorithm>(start, includeProjectItems, taskOnly));
}

IteratorT<IKTTreeItem*> CKTTreeItemManager::GetItems(IKTTreeItem* start, bool includeProjectItems) {
    CKTTreeItem* from = start != nullptr ? AsItem(start) : GetRootItem();
    return IteratorT<IKTTreeItem*>(
        std::make_unique<CTreeItemAlgorithm>(from, includeProjectItems, false));
}

// Hands out the list kept by KeepListedItems when the outline stamp has not moved since, and
// builds a new one otherwise. The kept list is moved out, not copied, so a caller that wants it
// reused has to give it back; a second call without that walks the outline again.
std::vector<IKTTreeItem*> CKTTreeItemManager::ListItems() {
    const CKTKernel* kernel = GetKernel();
    std::vector<IKTTreeItem*> items = std::move(m_listedItems);
    m_listedItems.clear();
    if (!items.empty() && kernel != nullptr && kernel->GetOutlineStamp() == m_listedAt)
        return items;
    // A stale list is emptied but keeps its memory for the new one.
    items.clear();
    CKTTreeItem* root = GetRootItem();
    if (root == nullptr)
        return items;
    // The last item in pre-order, reached from the root by last children, holds the count less
    // one; numbers not yet right only size the list wrong.
    CKTTreeItem* last = root;
    // With three items below the root the last one has number 3, so room for 4 is reserved, the
    // root included. An item not numbered yet may say -1, which the clamp below turns into room
    // for the root alone.
    while (last->GetChildCount() > 0)
        last = last->GetChild(last->GetChildCount() - 1);
    items.reserve(static_cast<std::size_t>(std::max(last->GetTreePos(), 0)) + 1);
    items.push_back(root);
    for (IteratorT<CKTTreeItem*> it = GetItemsOf(root, true, false); !it.IsDone(); ++it)
        items.push_back(it.GetCurrent());
    return items;
}

// The stamp is taken now, not when the list was made, so a list must come back before the outline
// changes again; otherwise an outdated list would pass as current.
void CKTTreeItemManager::KeepListedItems(std::vector<IKTTreeItem*> items) {
    const CKTKernel* kernel = GetKernel();
    m_listedItems = std::move(items);
    m_listedAt = kernel != nullptr ? kernel->GetOutlineStamp() : CKTKernel::OutlineStamp{};
}

IteratorT<IKTTreeItem*> CKTTreeItemManager::GetItemsReverse(IKTTreeItem* /*start*/,
                                                            bool /*includeProjectItems*/) {
    return IteratorT<IKTTreeItem*>();
}

// Same walk as GetItems, with the task filter of the algorithm switched on.
IteratorT<IKTTreeItem*> CKTTreeItemManager::GetTaskItems(IKTTreeItem* start,
                                                         bool includeProjectItems) {
    CKTTreeItem* from = start != nullptr ? AsItem(start) : GetRootItem();
    return IteratorT<IKTTreeItem*>(
        std::make_unique<CTreeItemAlgorithm>(from, includeProjectItems, true));
}

IteratorT<IKTTreeItem*> CKTTreeItemManager::GetTaskItemsReverse(IKTTreeItem* /*start*/,
                                                                bool /*includeProjectItems*/) {
    return IteratorT<IKTTreeItem*>();
}

// Gives the root its number 0 for good: Renumber and RenumberFrom hand out numbers to the items
// below it, never to the root. Without a live record the new item is not attached to the outline.
void CKTTreeItemManager::CreateRoot() {
    auto* root = dynamic_cast<CKTTreeItem*>(GetObjectManager()->GetObject(kt_cid_tree_item));
    if (root == nullptr) {
        return;
    }
    root->SetManager(this);
    root->SetTreePos(0, m_numbering);
    if (auto* prop = static_cast<CKTTreeItemManagerProp*>(GetCurrentProp())) {
        prop->root = CKTObjectPtrT<CKTTreeItem>(root);
    }
}

// Makes an item in this outline, so for a mirror it has to be called on the manager of the
// mirror's outline. The position is clamped, so -1 means the front here, whereas MoveItem takes a
// negative position as the end. With a master, the object shown is added to the set for the link
// events of EndBatch.
CKTTreeItem* CKTTreeItemManager::CreateChild(CKTTreeItem* parent, int position, CKTTreeItem* master,
                                             ObjectSet& set) {
    if (parent == nullptr || parent->IsDead()) {
        return nullptr;
    }
    position = std::clamp(position, 0, parent->GetChildCount());
    auto* item = dynamic_cast<CKTTreeItem*>(GetObjectManager()->GetObject(kt_cid_tree_item));
    if (item == nullptr) {
        return nullptr;
    }
    // Comes before the events and the placing, since the item's structural changes are reported to
    // the manager it belongs to.
    item->SetManager(this);
    // The item has no parent at this moment; the change of parent is announced as a second event
    // by MoveItem below.
    GetKernel()->GetKernelEventManager()->FireTreeItemAdd(item);
    // A new item hangs nowhere yet.
    MoveItem(item, nullptr, parent, position);
    // When the master given is itself a mirror, as for a project placed inside the inserted one,
    // SetMaster binds to that mirror's own master, so chains of mirrors never form.
    item->SetMaster(master);
    if (master != nullptr && item->GetTreeItemObject() != nullptr) {
        set.insert(item->GetTreeItemObject());
    }
    return item;
}

// Does nothing when the parent stays the same, whatever the position: order among siblings is
// changed by MoveUpAt and MoveDownAt. A null new parent takes the item out of its parent's
// children and leaves it hanging free.
void CKTTreeItemManager::SetParent(CKTTreeItem* item, CKTTreeItem* newParent, int position) {
    if (item == nullptr || newParent == item) {
        return;
    }
    CKTTreeItem* oldParent = item->GetParent();
    if (newParent != oldParent) {
        MoveItem(item, oldParent, newParent, position);
    }
}

// The bare step under all placing and removing, without a check and without regard to mirrors. A
// negative position appends.
void CKTTreeItemManager::MoveItem(CKTTreeItem* item, CKTTreeItem* oldParent, CKTTreeItem* newParent,
                                  int position) {
    if (oldParent != nullptr) {
        oldParent->RemoveChild(item);
    }
    if (newParent != nullptr) {
        if (position < 0) {
            newParent->AppendChild(item);
        } else {
            newParent->InsertChildAt(item, position);
        }
    }
    // Fired when both lists of children are already changed but the item still names its old
    // parent; AssignParent comes last.
    GetKernel()->GetKernelEventManager()->FireTreeItemChangeParent(item, oldParent, newParent);
    item->AssignParent(newParent);
}

// Adds an empty item under the parent and a mirror of it at the same position under each of the
// parent's mirrors. This relies on a mirror having its children in the order of its master's.
CKTTreeItem* CKTTreeItemManager::InsertChild(CKTTreeItem* parent, int position) {
    if (parent == nullptr || parent->IsDead()) {
        return nullptr;
    }
    position = std::clamp(position, 0, parent->GetChildCount());
    if (!parent->IsMaster()) {
        CKTTreeItem* master = parent->GetMaster();
        master->GetManager()->InsertChild(master, position);
        // The master's manager has by now put a mirror of the new item under this parent too; the
        // caller gets that one, from the outline it asked about, not the master.
        return parent->GetChild(position);
    }
    CKTUpdateGuard update(*GetKernel());
    BeginBatch();
    // The master item is made first because the copies below are bound to it.
    CKTTreeItem* item = CreateChild(parent, position, nullptr, m_addedObjects);
    for (CKTTreeItem* mirror : MirrorsOf(parent)) {
        mirror->GetManager()->CreateChild(mirror, position, item, m_addedObjects);
    }
    EndBatch();
    return item;
}

// Example: A has children B and C, and B has child D. The path grows to A, B, D; then D goes, B
// goes, C is pushed and goes, and A goes last. Mirrors of the items are not looked for here;
// DeleteChild and DeleteItem take them first.
void CKTTreeItemManager::DeleteSubtree(CKTTreeItem* item, ObjectSet& set) {
    if (item == nullptr || item->IsDead()) {
        return;
    }
    // Deepest first, always through the first child, over an explicit stack so that no
    // outline depth can exhaust the call stack: an item goes once it has no children left.
    std::vector<CKTTreeItem*> path = {item};
    while (!path.empty()) {
        CKTTreeItem* top = path.back();
        if (top->GetChildCount() > 0) {
            path.push_back(top->GetChild(0));
            continue;
        }
        path.pop_back();
        // Read before the item is unbound and marked deleted, because a dead item shows no object.
        CKTTreeItemObject* object = top->GetTreeItemObject();
        // Has to come before the detaching, so that the event can still name the object and the
        // parent.
        GetKernel()->GetKernelEventManager()->FireTreeItemDel(top, top->GetObject(),
                                                              top->GetParent());
        // This is what makes the loop advance: the parent loses its first child, so its next look
        // at child 0 finds another one or none.
        SetParent(top, nullptr, -1);
        // Takes the item off its master's list of mirrors. DeleteItem's loop over the first mirror
        // ends because of this.
        top->SetMaster(nullptr);
        if (object != nullptr) {
            set.insert(object);
        }
        top->MarkDeleted();
    }
}

// For a master parent the child at the same index goes under every mirror as well, mirrors first,
// so that no mirror outlives its master. For a mirror parent just its own child goes. An index
// outside the children is ignored.
void CKTTreeItemManager::DeleteChild(CKTTreeItem* parent, int index) {
    if (parent == nullptr || parent->IsDead() || index < 0) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    BeginBatch();
    if (parent->IsMaster()) {
        for (CKTTreeItem* mirror : MirrorsOf(parent)) {
            if (mirror->GetChildCount() > index) {
                // The mirror's manager deletes in its own outline, but the objects are gathered in
                // this manager's set, since the batch was begun here.
                mirror->GetManager()->DeleteSubtree(mirror->GetChild(index), m_removedObjects);
            }
        }
    }
    if (index < parent->GetChildCount()) {
        DeleteSubtree(parent->GetChild(index), m_removedObjects);
    }
    EndBatch();
}

// Takes a master's mirrors before the item itself. Called on a mirror, it removes that mirror's
// subtree and leaves the master alone.
void CKTTreeItemManager::DeleteItem(CKTTreeItem* item) {
    if (item == nullptr || item->IsDead()) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    BeginBatch();
    if (item->IsMaster()) {
        // The list is read afresh on each round, as every deleted mirror removes itself from it.
        while (item->GetMirrorCount() > 0) {
            CKTTreeItem* mirror = item->GetMirror(0);
            mirror->GetManager()->DeleteSubtree(mirror, m_removedObjects);
        }
    }
    DeleteSubtree(item, m_removedObjects);
    EndBatch();
}

// Does nothing on a mirror, whereas DeleteChild would remove the mirror's child there.
void CKTTreeItemManager::DeleteChildOfMaster(CKTTreeItem* item, int index) {
    if (item != nullptr && item->IsMaster()) {
        DeleteChild(item, index);
    }
}

// Example: project B is placed in A, so B's root has a mirror in A's outline. Placing A under a
// task of B would then put B inside itself: the loop finds that mirror, whose manager is A's, and
// answers true. Placing a project in its own outline is caught by the first test.
bool CKTTreeItemManager::WouldContainItself(CKTTreeItem* parent, CKTTreeItem* root) {
    CKTTreeItemManager* receiving = parent->GetManager();
    CKTTreeItemManager* inserted = root->GetManager();
    if (receiving == inserted) {
        return true;
    }
    // Every project placed inside another, however deep, has a mirror of its root item in
    // that other outline, so one look at the receiving root's mirrors finds them all.
    CKTTreeItem* receivingRoot = receiving->GetRootItem();
    for (int i = 0; receivingRoot != nullptr && i < receivingRoot->GetMirrorCount(); ++i) {
        if (receivingRoot->GetMirror(i)->GetManager() == inserted) {
            return true;
        }
    }
    return false;
}

// Returns the new item under the master parent, also when the parent given was a mirror, and null
// when refused. The root must be alive, without a parent and without a master, which rules out
// passing a mirror of a root.
CKTTreeItem* CKTTreeItemManager::InsertMirror(CKTTreeItem* parent, int position,
                                              CKTTreeItem* root) {
    if (parent == nullptr || root == nullptr || parent->IsDead() || root->IsDead() ||
        !root->IsMaster() || !root->IsRoot()) {
        return nullptr;
    }
    if (!parent->IsMaster()) {
        CKTTreeItem* master = parent->GetMaster();
        return master->GetManager()->InsertMirror(master, position, root);
    }
    if (parent->GetManager() != this) {
        return parent->GetManager()->InsertMirror(parent, position, root);
    }
    // Checked once the parent is a master in this outline, and before any change, so a refusal
    // leaves nothing half done.
    if (WouldContainItself(parent, root)) {
        return nullptr;
    }
    CKTUpdateGuard update(*GetKernel());
    BeginBatch();
    CKTTreeItem* item = CreateChild(parent, position, root, m_addedObjects);
    MirrorChildren(item, root, m_addedObjects);
    // The copies under the parent's mirrors are bound to the inserted root itself, not to the item
    // just made, which is a mirror and can have no mirrors of its own.
    for (CKTTreeItem* mirror : MirrorsOf(parent)) {
        CKTTreeItemManager* other = mirror->GetManager();
        CKTTreeItem* copy = other->CreateChild(mirror, position, root, m_addedObjects);
        other->MirrorChildren(copy, root, m_addedObjects);
    }
    EndBatch();
    return item;
}

// Example: a master with children X and Y, where X has child X1, gives copies in the order X, X1,
// Y. The item must belong to this manager's outline, because CreateChild makes the copies here.
void CKTTreeItemManager::MirrorChildren(CKTTreeItem* item, CKTTreeItem* master, ObjectSet& set) {
    if (item == nullptr || master == nullptr) {
        return;
    }
    // In pre-order, as a recursion would make them, over an explicit stack: each frame is a
    // copy being filled from its master and the master's next child to copy.
    struct Frame {
        CKTTreeItem* item;
        CKTTreeItem* master;
        int next;
    };
    std::vector<Frame> frames = {{item, master, 0}};
    while (!frames.empty()) {
        // This reference is no longer valid once a frame is pushed, so the push below is the last
        // step of the round.
        Frame& top = frames.back();
        if (top.next >= top.master->GetChildCount()) {
            frames.pop_back();
            continue;
        }
        // Advanced before the copy is made, so a child that could not be copied is passed over
        // instead of tried again without end.
        const int index = top.next++;
        CKTTreeItem* child = top.master->GetChild(index);
        CKTTreeItem* copy = CreateChild(top.item, index, child, set);
        if (copy == nullptr) {
            continue;
        }
        copy->SetObject(child->GetTreeItemObject());
        if (child->GetChildCount() > 0) {
            frames.push_back({copy, child, 0});
        }
    }
}

// Example: a project placed twice in one outline gives each of its items two mirrors there. For a
// place under the second insertion, the mirror under the first would be wrong; the climb stops at
// the second insertion, and the mirror below that one is returned. Null when the place lies under
// no insertion of the project.
CKTTreeItem* CKTTreeItemManager::FindMirrorBeside(CKTTreeItem* item, CKTTreeItem* place) {
    // The mirror that stands for the same insertion of the item's project as `place`: both lie
    // below the one mirror of that project's root that holds `place`.
    CKTTreeItem* projectRoot = item->GetManager()->GetRootItem();
    CKTTreeItem* insertion = place;
    while (insertion != nullptr && insertion->GetMaster() != projectRoot) {
        insertion = insertion->GetParent();
    }
    for (int i = 0; insertion != nullptr && i < item->GetMirrorCount(); ++i) {
        CKTTreeItem* mirror = item->GetMirror(i);
        if (mirror->IsDescendantOf(insertion)) {
            return mirror;
        }
    }
    return nullptr;
}

// Moves an item to another parent of the same project, with its mirrors. Null means refused. For
// an ordinary item the same item is returned; for a placed project a newly made one, as the item
// passed in is deleted on the way.
CKTTreeItem* CKTTreeItemManager::MoveItem(CKTTreeItem* item, CKTTreeItem* newParent, int position) {
    if (item == nullptr || newParent == nullptr || item->IsDead() || newParent->IsDead()) {
        return nullptr;
    }
    CKTTreeItem* parent = item->GetParent();
    // A root cannot be moved, and an item cannot leave its project. The same test refuses a target
    // inside a placed project that is being moved, since items in there have their masters in the
    // other project.
    if (parent == nullptr || MasterProjectOf(parent) != MasterProjectOf(newParent)) {
        return nullptr;
    }
    if (item->IsProjectItem()) {
        // A placed project moves as a whole: it is taken out where it stood (under the master
        // and every mirror of its parent) and placed anew.
        CKTTreeItem* root = item->GetMaster();
        CKTTreeItem* parentMaster = parent->GetMasterOrSelf();
        const int index = item->GetIndexInParent();
        CKTUpdateGuard update(*GetKernel());
        parentMaster->GetManager()->DeleteChild(parentMaster, index);
        // The position counts among the children left after the delete: with A, P, B, C under one
        // parent, moving P to position 2 there gives A, B, P, C.
        return newParent->GetManager()->InsertMirror(newParent, position, root);
    }
    if (!item->IsMaster()) {
        // The move is made on the masters, which carries this mirror along, so the caller gets its
        // own item back.
        CKTTreeItem* master = item->GetMaster();
        return master->GetManager()->MoveItem(master, newParent->GetMasterOrSelf(), position) !=
                       nullptr
                   ? item
                   : nullptr;
    }
    if (newParent->GetManager() != this) {
        return nullptr;
    }
    // An item cannot become its own descendant.
    if (newParent == item || newParent->IsDescendantOf(item)) {
        return nullptr;
    }
    CKTUpdateGuard update(*GetKernel());
    SetParent(item, newParent, position);
    for (CKTTreeItem* mirrorParent : MirrorsOf(newParent)) {
        // A mirror of the new parent takes the mirror belonging to the same insertion, so two
        // insertions in one outline never exchange items.
        if (CKTTreeItem* mirror = FindMirrorBeside(item, mirrorParent)) {
            mirror->GetManager()->SetParent(mirror, mirrorParent, position);
        }
    }
    return item;
}

// Makes the item the last child of the sibling before it: of A, B, C, shifting C puts it at the
// end of B's children. A first child has no such sibling and stays.
void CKTTreeItemManager::ShiftRight(CKTTreeItem* item) {
    if (item == nullptr || item->IsDead()) {
        return;
    }
    CKTTreeItem* parent = item->GetParent();
    const int index = item->GetIndexInParent();
    if (parent == nullptr || index <= 0) {
        return;
    }
    CKTTreeItem* previous = parent->GetChild(index - 1);
    // The sibling before it is a placed project, or the like, whose content belongs to another
    // project; nothing of this one can go under it.
    if (MasterProjectOf(previous) != MasterProjectOf(parent)) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    if (item->IsProjectItem()) {
        CKTTreeItem* root = item->GetMaster();
        CKTTreeItem* parentMaster = parent->GetMasterOrSelf();
        // A placed project is deleted and inserted anew, under the masters so that all mirrors
        // follow. The root is fetched first, because the item is dead after this call.
        parentMaster->GetManager()->DeleteChildOfMaster(parentMaster, index);
        CKTTreeItem* target = previous->GetMasterOrSelf();
        target->GetManager()->InsertMirror(target, target->GetChildCount(), root);
        return;
    }
    // The shift events below are fired only after the move has been accepted.
    if (MoveItem(item, previous, previous->GetChildCount()) == nullptr) {
        return;
    }
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    for (CKTTreeItem* mirror : MirrorsOf(item)) {
        bus->FireTreeItemShiftRight(mirror);
    }
    bus->FireTreeItemShiftRight(item);
}

// Moves the item to just behind its parent and gives it the siblings that followed it. Example: P
// has children A, X, C, D and X has child X1. Shifting X leaves P with A, and X, now next to P,
// has X1, C, D.
void CKTTreeItemManager::ShiftLeft(CKTTreeItem* item) {
    if (item == nullptr || item->IsDead()) {
        return;
    }
    CKTTreeItem* parent = item->GetParent();
    // A level below 0 means that the parent is a root or, seen through its master, a mirror of
    // one. The item is then at the top of its project and cannot go further out.
    if (parent == nullptr || parent->GetMasterOrSelf()->GetLevel() < 0) {
        return;
    }
    CKTTreeItem* grandparent = parent->GetParent();
    if (grandparent == nullptr || MasterProjectOf(grandparent) != MasterProjectOf(parent)) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    // All three are taken before the move changes the lists they are counted in.
    const int parentIndex = parent->GetIndexInParent();
    const int index = item->GetIndexInParent();
    const int childCount = item->GetChildCount();
    if (item->IsProjectItem()) {
        CKTTreeItem* root = item->GetMaster();
        CKTTreeItem* parentMaster = parent->GetMasterOrSelf();
        // A placed project takes no following siblings along, as they would land inside another
        // project's content.
        parentMaster->GetManager()->DeleteChildOfMaster(parentMaster, index);
        CKTTreeItem* target = grandparent->GetMasterOrSelf();
        target->GetManager()->InsertMirror(target, parentIndex + 1, root);
        return;
    }
    if (MoveItem(item, grandparent, parentIndex + 1) == nullptr) {
        return;
    }
    // The siblings that followed become its children, after its own, in their order.
    for (int i = parent->GetChildCount() - 1; i >= index; --i) {
        // With the item gone, the following siblings begin at its old index. They are taken from
        // the last to the first and all put at the same place, so each pushes the earlier ones
        // back: D at 1, then C at 1, gives X1, C, D.
        MoveItem(parent->GetChild(i), item, childCount);
    }
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    for (CKTTreeItem* mirror : MirrorsOf(item)) {
        bus->FireTreeItemShiftLeft(mirror);
    }
    bus->FireTreeItemShiftLeft(item);
}

void CKTTreeItemManager::MoveUp(CKTTreeItem* item) {
    if (item != nullptr && item->GetParent() != nullptr) {
        MoveUpAt(item->GetParent(), item->GetIndexInParent());
    }
}

void CKTTreeItemManager::MoveDown(CKTTreeItem* item) {
    if (item != nullptr && item->GetParent() != nullptr) {
        MoveDownAt(item->GetParent(), item->GetIndexInParent());
    }
}

// Exchanges the child with the one before it under the master parent and under all its mirrors.
// The index may come from a mirror, as it means the same child in the master's list.
void CKTTreeItemManager::MoveUpAt(CKTTreeItem* parent, int index) {
    if (parent == nullptr || index <= 0) {
        return;
    }
    parent = parent->GetMasterOrSelf();
    if (index >= parent->GetChildCount()) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    std::vector<CKTTreeItem*> places = MirrorsOf(parent);
    places.insert(places.begin(), parent);
    for (CKTTreeItem* place : places) {
        // Both are fetched before the exchange, after which the two indexes name the other item.
        CKTTreeItem* moved = place->GetChild(index);
        CKTTreeItem* passed = place->GetChild(index - 1);
        place->SwapChildren(index, index - 1);
        bus->FireTreeItemMoveUp(moved);
        bus->FireTreeItemMoveDown(passed);
    }
}

// The counterpart of MoveUpAt. With three children, index 2 is refused, as nothing follows it.
void CKTTreeItemManager::MoveDownAt(CKTTreeItem* parent, int index) {
    if (parent == nullptr || index < 0) {
        return;
    }
    parent = parent->GetMasterOrSelf();
    if (index >= parent->GetChildCount() - 1) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    std::vector<CKTTreeItem*> places = MirrorsOf(parent);
    places.insert(places.begin(), parent);
    for (CKTTreeItem* place : places) {
        CKTTreeItem* moved = place->GetChild(index);
        CKTTreeItem* passed = place->GetChild(index + 1);
        place->SwapChildren(index, index + 1);
        bus->FireTreeItemMoveDown(moved);
        bus->FireTreeItemMoveUp(passed);
    }
}

// Batches may nest: the sets are emptied on entering the outermost one, so inner changes add to
// what it gathers.
void CKTTreeItemManager::BeginBatch() {
    if (m_batchDepth++ == 0) {
        m_removedObjects.clear();
        m_addedObjects.clear();
    }
}

// Acts when the outermost batch ends, and then only when objects were gathered. A call without a
// matching BeginBatch returns before the depth is lowered.
void CKTTreeItemManager::EndBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0 ||
        (m_removedObjects.empty() && m_addedObjects.empty())) {
        return;
    }
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    if (links == nullptr) {
        return;
    }
    // The links lying wholly inside what the change removed or added, in list order: those
    // leaving a task of the set for another of it.
    auto linksInside = [links](const ObjectSet& set) {
        // Example: the set holds tasks A and B, with link 7 from A to B and link 9 from B to C.
        // Link 7 is listed; 9 is not, since C is outside. Asking each task for its outgoing links
        // lists a link once, not once per end.
        std::vector<LONG> ids;
        for (CKTTreeItemObject* object : set) {
            auto* task = dynamic_cast<CKTTask*>(object);
            if (task == nullptr) {
                continue;
            }
            for (CKTLink* link : links->CollectLinksOf(task, CKTLinkManager::kEndFrom)) {
                if (set.count(link->GetTo()) != 0) {
                    ids.push_back(link->GetId());
                }
            }
        }
        // The set has no order of links, so the ids are sorted before they are announced.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Both lists are complete before either event goes out.
    std::vector<LONG> removed = linksInside(m_removedObjects);
    std::vector<LONG> added = linksInside(m_addedObjects);
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    if (!removed.empty()) {
        bus->FireTreeItemLinksForDelTreeItems(std::move(removed));
    }
    if (!added.empty()) {
        bus->FireTreeItemLinksForAddTreeItems(std::move(added));
    }
}

// Writes every number from 1 on in pre-order, placed projects included. It needs no notes and no
// earlier number, so it is the way back whenever those cannot be used.
void CKTTreeItemManager::Renumber(bool announce) {
    m_restoredChildren.clear();
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    // The member is raised only after the walk, because TreePosOf judges the age of the old
    // numbers by it.
    const std::uint32_t numbering = m_numbering + 1;
    LONG position = 0;
    for (IteratorT<CKTTreeItem*> it = GetItemsOf(nullptr, true, false); !it.IsDone(); ++it) {
        CKTTreeItem* item = it.GetCurrent();
        ++position;
        if (announce) {
            const LONG previous = TreePosOf(*item);
            if (previous != position) {
                bus->FireTreeItemChangeTreePos(item, previous);
            }
        }
        item->SetTreePos(position, numbering);
    }
    // The walk has rewritten the items, so the old shifts have nothing left to act on.
    m_shifts.clear();
    m_numbering = numbering;
}

// Brings a number up to date when it is asked for. Example: 12 was written in numbering 5, and the
// shifts since are by 2 from 10 on (numbering 5) and by -1 from 20 on (numbering 6). The first
// gives 14, the second does not reach it, and 14 is stored as current. The order matters: a
// shift's start is counted in the numbers the shifts before it left.
LONG CKTTreeItemManager::TreePosOf(CKTTreeItem& item) {
    const std::uint32_t written = item.GetTreePosNumbering();
    LONG treePos = item.GetTreePosWritten();
    // A number of no numbering of this outline is returned as it stands, and so is one already
    // current or written by the pass now running.
    if (written == 0 || written >= m_numbering) {
        return treePos;
    }
    // Mostly the number was written lately: the shifts since are the last few.
    auto shift = m_shifts.end();
    // A shift carries the numbering in force before its pass, and items written in that pass carry
    // the next one, so they are not shifted a second time.
    while (shift != m_shifts.begin() && std::prev(shift)->numbering >= written) {
        --shift;
    }
    for (; shift != m_shifts.end(); ++shift) {
        if (treePos >= shift->from) {
            treePos += shift->by;
        }
    }
    // Stored with the current numbering, so the next call returns at once until a newer one
    // exists.
    item.SetTreePos(treePos, m_numbering);
    return treePos;
}

// Widens an earlier note of the same parent to cover both changes: first 4 with 2 unchanged at the
// back and first 2 with 5 unchanged become first 2 with 2 unchanged. The back is counted from the
// end since later inserts and removals move the indexes there.
void CKTTreeItemManager::NoteChanged(ChangedParents& parents, LONG id, ChangedChildren children) {
    auto [noted, fresh] = parents.emplace(id, children);
    if (!fresh) {
        noted->second.first = std::min(noted->second.first, children.first);
        noted->second.unchanged = std::min(noted->second.unchanged, children.unchanged);
    }
}

// With 10 children and a last changed index of 6, 3 stay untouched at the back. A last index at or
// past the end, as after removing the last child, gives 0.
void CKTTreeItemManager::NoteChanged(ChangedParents& parents, CKTTreeItem* parent, int first,
                                     int last) {
    NoteChanged(parents, parent->GetId(),
                ChangedChildren{first, std::max(parent->GetChildCount() - 1 - last, 0)});
}

// Kept apart from ordinary changes because children in a restored range are numbered with
// everything below them.
void CKTTreeItemManager::NoteRestored(CKTTreeItem* item, int first, int last) {
    NoteChanged(m_restoredChildren, item, first, last);
}

// The list belongs to one restore: the first item noted under a new restore count empties what an
// earlier one left.
void CKTTreeItemManager::NotePlacedByRestore(CKTTreeItem* item) {
    const CSUUndoManager* undo = GetKernel()->GetUndoManager();
    const unsigned long restore = undo != nullptr ? undo->GetRestoreCount() : 0;
    if (m_placedAtRestore != restore) {
        m_placedByRestore.clear();
        m_placedAtRestore = restore;
    }
    m_placedByRestore.push_back(item);
}

// Empty when another restore has happened since the items were noted. Items that are dead by now
// are left out.
std::vector<IKTTreeItem*> CKTTreeItemManager::GetItemsPlacedByRestore() const {
    const CSUUndoManager* undo = GetKernel()->GetUndoManager();
    std::vector<IKTTreeItem*> placed;
    if (undo == nullptr || undo->GetRestoreCount() != m_placedAtRestore) {
        return placed;
    }
    for (CKTTreeItem* item : m_placedByRestore) {
        if (!item->IsDead()) {
            placed.push_back(item);
        }
    }
    return placed;
}

// Numbers what undo, redo or a cancelled group put back, without announcing it. The notes are
// swapped into a local first, because a full Renumber clears the member while they are in use. For
// a dead outline they are simply dropped.
void CKTTreeItemManager::NumberRestoredItemsNow() {
    ChangedParents restored;
    restored.swap(m_restoredChildren);
    // The walk trusts every number outside the places it is given: changes whose flush has not
    // ended yet are numbered with what was put back.
    for (const auto& [id, children] : m_changedChildren) {
        NoteChanged(restored, id, children);
    }
    if (!IsDead()) {
        RenumberFrom(restored, false, true);
    }
}

// RenumberChanged leaves the notes in place, so they last until this call.
void CKTTreeItemManager::ForgetChangedChildren() {
    m_touched = false;
    ClearHashed(m_changedChildren);
}

// The range is in indexes of the parent's list after the change, because the untouched children at
// the back are counted from its present length.
void CKTTreeItemManager::NoteChildrenChanged(CKTTreeItem* parent, int first, int last) {
    if (CKTKernel* kernel = GetKernel()) {
        kernel->GetOutlineNumbering()->NoteTouched(*this);
    }
    NoteChanged(m_changedChildren, parent, first, last);
}

CKTTreeItemManager::ChangedPlaces
CKTTreeItemManager::FindChangedPlaces(const ChangedParents& changed) {
    // A change at an index leaves the children before it in place, and a later change before
    // it is noted itself, so the least index noted is a safe start.
    ChangedPlaces places;
    // The result maps each changed parent and all its ancestors to the range of children to visit.
    // An empty result tells RenumberFrom to number the whole outline.
    CKTTreeItem* root = GetRootItem();
    CKTObjectManager* objects = GetObjectManager();
    for (const auto& [id, children] : changed) {
        // Ids are never reused: an id names its item or nothing.
        CKTObject* object = objects != nullptr ? objects->FindRegistered(id) : nullptr;
        // The class id is compared before the cast, since the id is looked up among objects of all
        // kinds.
        auto* parent = object != nullptr && object->GetClassId() == kt_cid_tree_item
                           ? static_cast<CKTTreeItem*>(object)
                           : nullptr;
        if (parent == nullptr || parent->IsDead() || parent->GetManager() != this) {
            continue;
        }
        // The last child that may have changed, as an index in today's list: 10 children with 3
        // unchanged give 6. It can lie before the first index when children were removed at the
        // end.
        const int noted = parent->GetChildCount() - 1 - children.unchanged;
        auto [entry, fresh] = places.emplace(parent, ChangedPlace{children.first, noted, -1});
        if (!fresh) {
            // An item met before had its way up to the root walked then.
            entry->second.first = std::min(entry->second.first, children.first);
            entry->second.noted = std::max(entry->second.noted, noted);
            continue;
        }
        CKTTreeItem* item = parent;
        bool reachedRoot = false;
        for (;;) {
            CKTTreeItem* up = item->GetParent();
            if (up == nullptr) {
                reachedRoot = item == root;
                break;
            }
            // The index is stored as the place hint, so that the next search for this item among
            // many siblings can start with the right guess.
            const int at = up->FindChild(item);
            item->SetPlaceHint(at);
            // INT_MIN says that no child of this ancestor was itself noted as changed, just
            // something below one; any real index noted later wins over it.
            auto [above, met] = places.emplace(up, ChangedPlace{at, INT_MIN, at});
            if (!met) {
                // What lies above an item met before does not depend on where below it the
                // change was: a deep outline changed at every level is walked once, not once a
                // level.
                above->second.first = std::min(above->second.first, at);
                above->second.below = std::max(above->second.below, at);
                reachedRoot = true;
                break;
            }
            item = up;
        }
        // A way up that ends elsewhere than at the root leaves no dependable start, so the partial
        // result is thrown away in favour of a full numbering.
        if (!reachedRoot) {
            return {};
        }
    }
    return places;
}

void CKTTreeItemManager::RenumberChanged() {
    NumberRestoredItems();
    // The numbers are announced at the end of the kernel bus's flush, after its last pass:
    // only the client bus delivers them.
    const bool announce =
        GetKernel()->GetKernelEventManager()->IsHeardByClients(keTreeItemChangeTreePos);
    RenumberFrom(m_changedChildren, announce, false);
}

// Example: A, B, C, D have 1 to 4, and a leaf X is inserted at index 1. The walk starts behind A
// with 1 and writes 2 into X. Nothing after it changed, so one shift by 1 from 2 on is recorded,
// and B, C, D read as 3, 4, 5 when asked.
void CKTTreeItemManager::RenumberFrom(const ChangedParents& changed, bool announce, bool restored) {
    const ChangedPlaces places = m_numbered ? FindChangedPlaces(changed) : ChangedPlaces();
    CKTTreeItem* root = GetRootItem();
    if (root == nullptr || places.find(root) == places.end()) {
        Renumber(announce);
        m_numbered = true;
        return;
    }
    // Kept local until the end, so that TreePosOf still treats old numbers as old during the walk.
    const std::uint32_t numbering = m_numbering + 1;
    // The number of the last item of a subtree whose numbers are all right.
    auto lastNumberIn = [this](CKTTreeItem* item) {
        while (item->GetChildCount() > 0) {
            item = item->GetChild(item->GetChildCount() - 1);
        }
        return TreePosOf(*item);
    };
    // An item whose own number was right when reached guides its walk by the changed places
    // below it (`place`): the children before the first changed one keep their numbers, and
    // those after the last stand as they stood. `kept`: so does everything after the item's
    // subtree, in the same order as before.
    struct Frame {
        CKTTreeItem* item;
        int next;
        const ChangedPlace* place;
        int last;
        bool kept;
    };
    auto enter = [&](CKTTreeItem* item, LONG& position, bool kept) {
        const ChangedPlace& place = places.at(item);
        // After removals at the end the first changed index may equal the number of children left;
        // the walk then starts behind the last of them.
        const int start = std::min(place.first, item->GetChildCount());
        // With a start of 0 the position stays the item's own number, and its first child gets the
        // next one.
        if (start > 0) {
            position = lastNumberIn(item->GetChild(start - 1));
        }
        return Frame{item, start, &place, std::max(place.noted, place.below), kept};
    };
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    LONG position = TreePosOf(*root);
    std::vector<Frame> stack{enter(root, position, true)};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        // Not taken when numbers are announced, since each moved item then needs its own event
        // with its previous number. The test stands before the frame is dropped, so that a
        // finished frame can still end the walk.
        if (!announce && frame.kept && frame.next > frame.last) {
            // Past the last change, every item still to come moves by as much as the first of
            // them: recorded once instead of written into each.
            const auto following = std::find_if(stack.rbegin(), stack.rend(), [](const Frame& f) {
                return f.next < f.item->GetChildCount();
            });
            if (following != stack.rend()) {
                // The next item in pre-order is the next child of the innermost frame that has
                // one. It has not been written in this pass, so it still gives its old number, the
                // start of the shift. When that number already fits, as after two leaves were
                // exchanged, no shift is needed.
                const LONG from = TreePosOf(*following->item->GetChild(following->next));
                if (position + 1 != from) {
                    m_shifts.push_back({m_numbering, from, position + 1 - from});
                }
            }
            break;
        }
        if (frame.next >= frame.item->GetChildCount()) {
            stack.pop_back();
            continue;
        }
        const int index = frame.next++;
        CKTTreeItem* child = frame.item->GetChild(index);
        const ChangedPlace* place = frame.place;
        // Children put back may have come back from the dead with numbers of another numbering:
        // they and all below them are numbered.
        const bool whole =
            place == nullptr || (restored && index >= place->first && index <= place->noted);
        // Read before the new number is written over it.
        const LONG previous = TreePosOf(*child);
        const bool changedBelow = !whole && places.count(child) != 0;
        // Nothing changed in this subtree and its own number fits, so all numbers below fit too:
        // the walk jumps to the last of them.
        if (!whole && !changedBelow && previous == position + 1) {
            position = lastNumberIn(child);
            continue;
        }
        // The position is advanced in the first operand, so it moves on whether or not the change
        // is announced; swapping the operands would break the count.
        if (previous != ++position && announce) {
            bus->FireTreeItemChangeTreePos(child, previous);
        }
        child->SetTreePos(position, numbering);
        if (changedBelow && previous == position) {
            // What follows the child's subtree stood after it before only when the child stands
            // after every change among its siblings.
            const bool kept = frame.kept && index == frame.last && place->below > place->noted;
            stack.push_back(enter(child, position, kept));
        } else {
            // The child itself moved or was put back, so its subtree is numbered item by item: a
            // null place gives no range to skip by.
            stack.push_back(Frame{child, 0, nullptr, -1, false});
        }
    }
    // Raised after the walk; from here on a shift recorded above applies to the items the walk
    // left unwritten.
    m_numbering = numbering;
    if (m_shifts.size() > kMostShifts) {
        // The 65th shift leads here. The items keep the numbers they already stand for, now
        // written out, so there is nothing to announce.
        Renumber(false);
    }
}
