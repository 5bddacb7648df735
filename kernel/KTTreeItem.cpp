/*
 * Implements one node of the task outline as a record under undo control, holding its parent,
 * shown object, master, children and mirrors. Getters read through Prop and edits go through
 * EditProp. A change to the child list follows a fixed order: NoteChildrenEdited while the list
 * still has its old size, then the change, then NoteStructureChanged, which tells the kernel, the
 * item manager and the phase's roll-up what is affected. ExchangeChange reaches the same listeners
 * on undo and redo by comparing the two records. Outline commands such as moving or deleting are
 * forwarded to the item manager and do nothing without one.
 */
#include "kernel/KTTreeItem.h"

#include "kernel/KTKernel.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

using ItemList = std::vector<CKTObjectPtrT<CKTTreeItem>>;

// The position of the item in the list by id, -1 when absent. The list is searched from both
// ends at once: commands on many siblings take them from the first on or from the last on, and
// a plan may hold a hundred thousand tasks at its top level.
int IndexIn(const ItemList& list, const CKTTreeItem* item) {
    if (item == nullptr) {
        return -1;
    }
    const LONG id = item->GetId();
    // Five items are tested in the order 0, 4, 1, 3, 2, the middle one twice. An empty list never
    // enters the loop, and since front is below back, the decrement cannot pass zero.
    for (std::size_t front = 0, back = list.size(); front < back; ++front) {
        if (list[front].GetId() == id) {
            return static_cast<int>(front);
        }
        if (list[--back].GetId() == id) {
            return static_cast<int>(back);
        }
    }
    return -1;
}

// Any index outside the list answers null, so callers may pass an unchecked one, such as a place
// hint or -1.
CKTTreeItem* At(const ItemList& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)].Get();
}

} // namespace

CKTTreeItem::CKTTreeItem(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

CKTTreeItem::~CKTTreeItem() = default;

// The casts in Prop, EditProp and ExchangeChange rely on this record type.
std::unique_ptr<ISUProp> CKTTreeItem::CreateProp() const {
    return std::make_unique<CKTTreeItemProp>();
}

// May be null; the getters then answer as for an item without parent, object or children.
const CKTTreeItemProp* CKTTreeItem::Prop() {
    return static_cast<const CKTTreeItemProp*>(ReadCurrentProp());
}

CKTTreeItemProp* CKTTreeItem::EditProp() {
    // Numbers owed since an undo are given for the outline as it stood, before it changes.
    if (m_manager != nullptr) {
        m_manager->NumberRestoredItems();
    }
    return static_cast<CKTTreeItemProp*>(GetCurrentProp());
}

// Keeps how many children at either end the current version has left alone, and must run before
// the list changes because it uses the old size. Removing index 4 of 10 gives 4 in front and 5 at
// the back; inserting at 2 in the remaining 9 then lowers the front to 2 and leaves the back at 5.
void CKTTreeItem::NoteChildrenEdited(CKTTreeItemProp& prop, std::size_t index,
                                     std::size_t removed) {
    const int version = GetUndoManager()->GetCurrentVersion();
    // The first edit in a version starts from a list kept whole; later ones can only lower the
    // counts.
    if (prop.editVersion != version) {
        prop.editVersion = version;
        prop.keptFront = prop.children.size();
        prop.keptBack = prop.children.size();
    }
    prop.keptFront = std::min(prop.keptFront, index);
    prop.keptBack = std::min(prop.keptBack, prop.children.size() - index - removed);
}

void CKTTreeItem::ExchangeChange(CSUChangeLog::Entry& entry) {
    // Numbers move only where some item's children changed: the children both records hold
    // alike, from the first on, keep their numbers, and a child put back in the middle of a long
    // list of them is numbered from its place. Only the lists of children are not plain fields,
    // kept in whole records.
    const auto* incoming =
        entry.HoldsWholeRecord() ? static_cast<const CKTTreeItemProp*>(entry.GetRecord()) : nullptr;
    // Before this call the entry holds the record coming in, after it the one going out, so each
    // has to be fetched on its own side of the call.
    CSUUndoObjectBase::ExchangeChange(entry);
    const auto* outgoing =
        entry.HoldsWholeRecord() ? static_cast<const CKTTreeItemProp*>(entry.GetRecord()) : nullptr;
    if (m_manager == nullptr) {
        return;
    }
    // The task it shows may be another, and its phase folds it anew.
    NoteChildRolledUpValuesChanged();
    if (!entry.HoldsWholeRecord()) {
        return;
    }
    // Stands in for a missing record, so its side is compared as an item without children.
    static const ItemList kNone;
    const ItemList& now = incoming != nullptr ? incoming->children : kNone;
    const ItemList& before = outgoing != nullptr ? outgoing->children : kNone;
    const std::size_t shorter = std::min(now.size(), before.size());
    // The record changed in the version crossed says how many children at either end its changes
    // left alone; the two lists are compared from there on.
    const int version = GetUndoManager()->GetExchangedVersion();
    const CKTTreeItemProp* edited = nullptr;
    // The kept counts describe this step only if the record was edited in the very version
    // crossed. Otherwise the comparison starts from both ends at zero.
    for (const CKTTreeItemProp* record : {incoming, outgoing}) {
        if (record != nullptr && version != 0 && record->editVersion == version) {
            edited = record;
        }
    }
    // Capped by the shorter list, as the count may come from the longer one. The loop then extends
    // it, because the count is only a lower limit on what is alike.
    std::size_t same = edited != nullptr ? std::min(edited->keptFront, shorter) : 0;
    while (same < shorter && now[same] == before[same]) {
        ++same;
    }
    if (same == now.size() && same == before.size()) {
        return;
    }
    // The cap of what is left after the front stretch keeps the two stretches from overlapping;
    // otherwise a child could count twice and the spliced counts turn negative.
    std::size_t end = edited != nullptr ? std::min(edited->keptBack, shorter - same) : 0;
    while (end < shorter - same && now[now.size() - 1 - end] == before[before.size() - 1 - end]) {
        ++end;
    }
    // Going from A B C D to A B X C D gives 2 alike at either end, so the range noted is 2 to 2
    // and the splice is 0 removed and 1 inserted at 2.
    m_manager->NoteRestored(this, static_cast<int>(same), static_cast<int>(now.size() - end) - 1);
    NoteChildrenSpliced(static_cast<int>(same), static_cast<int>(before.size() - same - end),
                        static_cast<int>(now.size() - same - end));
    // Between the children both hold alike at the front and at the back, those in both
    // records stand at other places among their siblings: undo reports the objects whose
    // records it put back, and a child moved among its siblings is not one of them.
    std::unordered_set<LONG> left;
    for (std::size_t i = same; i < before.size() - end; ++i) {
        left.insert(before[i].GetId());
    }
    for (std::size_t i = same; i < now.size() - end; ++i) {
        // A child missing from the old stretch was inserted by this step rather than moved, and is
        // passed over. Going from A B C to B A C notes A and B.
        if (left.count(now[i].GetId()) != 0) {
            m_manager->NotePlacedByRestore(now[i].Get());
        }
    }
}

void CKTTreeItem::RevertChanges() {
    CSUUndoObjectBase::RevertChanges();
    if (m_manager != nullptr) {
        // Nothing is compared here, so the whole list is handed on: 0 to 3 for four children, and
        // 0 to -1, an empty range, for none.
        m_manager->NoteRestored(this, 0, GetChildCount() - 1);
    }
    if (CKTTask* phase = GetTask()) {
        phase->GetRollup().NoteStaleFrom(0);
    }
}

// A childIndex of -1 says that the item itself changed and not its list of children. Counts of
// removed and inserted children, both from 0 up, describe a splice; otherwise swapped, when given,
// is the higher of two exchanged places.
void CKTTreeItem::NoteStructureChanged(int childIndex, bool reading, int removed, int inserted,
                                       int swapped) {
    if (CKTKernel* kernel = GetKernel()) {
        kernel->NoteOutlineChanged();
    }
    if (childIndex >= 0 && m_manager != nullptr) {
        // The last child directly affected. An insertion at 3 gives 3, a removal at 3 gives 2 and
        // so an empty range, a swap of 2 and 5 gives 5, and a change of unknown extent runs to the
        // end of the list.
        const int last = removed >= 0 && inserted >= 0 ? childIndex + inserted - 1
                         : swapped >= 0                ? swapped
                                                       : GetChildCount() - 1;
        m_manager->NoteChildrenChanged(this, childIndex, last);
    }
    // A read from a stream stops here: the kernel has heard of the change, but no roll-up is
    // touched.
    if (reading) {
        return;
    }
    if (removed >= 0 && inserted >= 0) {
        NoteChildrenSpliced(childIndex, removed, inserted);
    } else if (CKTTask* phase = GetTask()) {
        // A mirror's children are not the ones the phase folds over; refold them all.
        phase->GetRollup().NoteStaleFrom(phase->GetTreeItem() == this ? childIndex : 0);
    }
    if (childIndex < 0) {
        // The item itself changed (what it shows, where it hangs).
        NoteChildRolledUpValuesChanged();
    }
}

// Serves both edits and undo. The exact splice is of use only to the item the phase names as its
// own, since the index refers to this item's list.
void CKTTreeItem::NoteChildrenSpliced(int index, int removed, int inserted) {
    if (CKTTask* phase = GetTask()) {
        if (phase->GetTreeItem() == this) {
            phase->GetRollup().NoteSpliced(index, removed, inserted);
        } else {
            phase->GetRollup().NoteStaleFrom(0);
        }
    }
}

// Goes one level up, to the phase the parent shows; a parent that shows no task has nothing to
// refold.
void CKTTreeItem::NoteChildRolledUpValuesChanged() {
    CKTTreeItem* parent = GetParent();
    CKTTask* phase = parent != nullptr ? parent->GetTask() : nullptr;
    if (phase == nullptr) {
        return;
    }
    if (phase->GetTreeItem() == parent) {
        phase->GetRollup().NoteChildChanged(*parent, *this);
    } else {
        phase->GetRollup().NoteStaleFrom(0);
    }
}

namespace {

// The count comes first and then one reference per item, the layout ReadList expects.
void WriteList(IKTKernelStreamWrite& stream, const ItemList& list) {
    stream.WriteLong(static_cast<LONG>(list.size()));
    for (const CKTObjectPtrT<CKTTreeItem>& item : list) {
        item.Write(stream);
    }
}

bool ReadList(IKTKernelStreamRead& stream, ItemList& list) {
    LONG count = 0;
    // The list is sized only after the count has been accepted; a refusal leaves it untouched.
    if (!KTReadCount(stream, kStreamReferenceBytes, count)) {
        return false;
    }
    list.resize(static_cast<std::size_t>(count));
    for (CKTObjectPtrT<CKTTreeItem>& item : list) {
        item.Read(stream);
    }
    // Reading a reference gives no result of its own, so the stream is asked once after the loop.
    return !stream.IsFailed();
}

} // namespace

// The order of the fields is the stream format and must match Read: manager, parent, object,
// master, children, mirrors, position. An item without a record writes an empty one, which keeps
// the layout intact.
void CKTTreeItem::Write(IKTKernelStreamWrite& stream) {
    // The record as it stands, not a copy of it: a save writes every item.
    static const CKTTreeItemProp kNone;
    const CKTTreeItemProp* prop = Prop();
    const CKTTreeItemProp& record = prop != nullptr ? *prop : kNone;
    CKTObjectPtrT<CKTTreeItemManager>(m_manager).Write(stream);
    record.parent.Write(stream);
    record.object.Write(stream);
    record.master.Write(stream);
    WriteList(stream, record.children);
    WriteList(stream, record.mirrors);
    stream.WriteLong(prop != nullptr ? GetTreePos() : -1);
}

void CKTTreeItem::Read(IKTKernelStreamRead& stream) {
    CKTTreeItemProp* prop = EditProp();
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    // Kept apart from m_manager, which this read does not set; GetReadManager hands it out and
    // EndRead requires it.
    m_readManager.Read(stream);
    // Filled on the side and moved into the record only after both lists and the position were
    // read, so a stream that breaks off leaves no half-read links in the record.
    CKTTreeItemProp read;
    read.parent.Read(stream);
    read.object.Read(stream);
    read.master.Read(stream);
    LONG treePos = -1;
    if (!ReadList(stream, read.children) || !ReadList(stream, read.mirrors) ||
        !stream.ReadLong(treePos)) {
        return;
    }
    *prop = std::move(read);
    m_treePos = treePos;
    NoteStructureChanged(-1, true);
}

CKTTreeItemManager* CKTTreeItem::GetReadManager() const {
    return m_readManager.Get();
}

// An item read from a stream must name a manager and show a task; otherwise the answer is false.
bool CKTTreeItem::EndRead(const IKTKernelStreamBase& /*stream*/) {
    return !m_readManager.IsNull() && GetTask() != nullptr;
}

CKTTreeItemObject* CKTTreeItem::GetTreeItemObject() {
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr ? prop->object.Get() : nullptr;
}

CKTTask* CKTTreeItem::GetTask() {
    CKTTreeItemObject* object = GetTreeItemObject();
    return object != nullptr ? object->AsTask() : nullptr;
}

bool CKTTreeItem::ShowsPhase() {
    CKTTask* task = GetTask();
    return task != nullptr && task->IsPhase();
}

// Asks the processor to load what a walk over the children will need soon, and changes nothing. At
// index 10 it asks for item 18, the record of 16, the object shown by 14 and that object's record
// for 12. It pays off when called for one index after another in rising order.
void CKTTreeItem::PrefetchChildrenAfter(int index) {
    // How many places ahead each stage is asked for; each stage needs what the one before it
    // asked for two steps earlier.
    constexpr std::size_t kItemAhead = 8;
    constexpr std::size_t kRecordAhead = 6;
    constexpr std::size_t kObjectAhead = 4;
    constexpr std::size_t kObjectRecordAhead = 2;
    const CKTTreeItemProp* prop = Prop();
    if (prop == nullptr || index < 0) {
        return;
    }
    const ItemList& children = prop->children;
    const auto child = [&](std::size_t ahead) -> CKTTreeItem* {
        const std::size_t at = static_cast<std::size_t>(index) + ahead;
        // Near the end of the list the farther stages find no child and are skipped.
        return at < children.size() ? children[at].Get() : nullptr;
    };
    const auto shown = [&](std::size_t ahead) -> CKTTreeItemObject* {
        CKTTreeItem* item = child(ahead);
        const CKTTreeItemProp* record = item != nullptr ? item->Prop() : nullptr;
        return record != nullptr ? record->object.Get() : nullptr;
    };
    if (CKTTreeItem* item = child(kItemAhead)) {
        __builtin_prefetch(item);
        // The undo base lies at another address within the same object, so it may need a cache
        // line of its own.
        __builtin_prefetch(static_cast<CSUUndoObjectBase*>(item));
    }
    if (CKTTreeItem* item = child(kRecordAhead)) {
        item->PrefetchRecord();
    }
    if (CKTTreeItemObject* object = shown(kObjectAhead)) {
        __builtin_prefetch(object);
        __builtin_prefetch(static_cast<CSUUndoObjectBase*>(object));
    }
    if (CKTTreeItemObject* object = shown(kObjectRecordAhead)) {
        object->PrefetchRecord();
    }
}

bool CKTTreeItem::IsProjectItem() {
    CKTTreeItemObject* object = GetTreeItemObject();
    return object != nullptr && object->IsProjectItem();
}

IKTTask* CKTTreeItem::GetObject() {
    CKTTreeItemObject* object = GetTreeItemObject();
    return object != nullptr ? object->GetObject() : nullptr;
}

IKTProject* CKTTreeItem::GetProject() {
    CKTTreeItemObject* object = GetTreeItemObject();
    return object != nullptr ? object->GetProject() : nullptr;
}

int CKTTreeItem::GetIndexInParent() {
    CKTTreeItem* parent = GetParent();
    if (parent == nullptr) {
        return -1;
    }
    return parent->FindChild(this);
}

// The hint may be out of date, so it counts only when the very same item stands at that place. A
// stale or out-of-range hint answers false, never a wrong position.
bool CKTTreeItem::HoldsAtPlaceHint(const CKTTreeItem& child) {
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr && At(prop->children, child.GetPlaceHint()) == &child;
}

int CKTTreeItem::FindChild(const CKTTreeItem* child) {
    if (child == nullptr) {
        return -1;
    }
    // Tries the hint first, which costs the same for a list of any length, and searches by id only
    // when it fails.
    if (HoldsAtPlaceHint(*child)) {
        return child->GetPlaceHint();
    }
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr ? IndexIn(prop->children, child) : -1;
}

// An item without a parent has level -1, its children 0 and their children 1.
int CKTTreeItem::GetLevel() {
    int level = -1;
    for (CKTTreeItem* item = GetParent(); item != nullptr; item = item->GetParent()) {
        ++level;
    }
    return level;
}

int CKTTreeItem::GetTreePos() {
    if (Prop() == nullptr) {
        return -1;
    }
    // Until a manager is attached, the position read from the stream is the answer.
    if (m_manager == nullptr) {
        return m_treePos;
    }
    m_manager->NumberRestoredItems();
    return m_manager->TreePosOf(*this);
}

void CKTTreeItem::ShiftLeft() {
    if (m_manager != nullptr) {
        m_manager->ShiftLeft(this);
    }
}

void CKTTreeItem::ShiftRight() {
    if (m_manager != nullptr) {
        m_manager->ShiftRight(this);
    }
}

void CKTTreeItem::MoveUp() {
    if (m_manager != nullptr) {
        m_manager->MoveUp(this);
    }
}

void CKTTreeItem::MoveDown() {
    if (m_manager != nullptr) {
        m_manager->MoveDown(this);
    }
}

// The walk starts at the parent, so an item is not its own descendant.
bool CKTTreeItem::IsDescendantOf(IKTTreeItem* item) {
    if (item == nullptr) {
        return false;
    }
    for (CKTTreeItem* ancestor = GetParent(); ancestor != nullptr;
         ancestor = ancestor->GetParent()) {
        if (static_cast<IKTTreeItem*>(ancestor) == item) {
            return true;
        }
    }
    return false;
}

CKTTreeItem* CKTTreeItem::GetParent() {
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr ? prop->parent.Get() : nullptr;
}

int CKTTreeItem::GetChildCount() {
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr ? static_cast<int>(prop->children.size()) : 0;
}

CKTTreeItem* CKTTreeItem::GetChild(int index) {
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr ? At(prop->children, index) : nullptr;
}

int CKTTreeItem::GetMirrorCount() {
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr ? static_cast<int>(prop->mirrors.size()) : 0;
}

CKTTreeItem* CKTTreeItem::GetMirror(int index) {
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr ? At(prop->mirrors, index) : nullptr;
}

IKTTreeItemManager* CKTTreeItem::GetTreeItemManager() {
    return m_manager;
}

CKTTreeItem* CKTTreeItem::InsertChild(int position) {
    return m_manager != nullptr ? m_manager->InsertChild(this, position) : nullptr;
}

void CKTTreeItem::DeleteChild(int index) {
    if (m_manager != nullptr) {
        m_manager->DeleteChild(this, index);
    }
}

void CKTTreeItem::Delete() {
    if (m_manager != nullptr) {
        m_manager->DeleteItem(this);
    }
}

void CKTTreeItem::DeleteChildOfMaster(int index) {
    if (m_manager != nullptr) {
        m_manager->DeleteChildOfMaster(this, index);
    }
}

CKTTreeItem* CKTTreeItem::InsertMirror(int position, CKTTreeItem* root) {
    // Only an item without a parent that mirrors nothing itself can be mirrored; anything else
    // answers null.
    if (m_manager == nullptr || root == nullptr || !root->IsRoot() || !root->IsMaster()) {
        return nullptr;
    }
    return m_manager->InsertMirror(this, position, root);
}

// Sets the child's side of the link alone. The parent's list is changed by InsertChildAt and
// RemoveChild, and a caller has to keep the two in step.
void CKTTreeItem::AssignParent(CKTTreeItem* parent) {
    if (CKTTreeItemProp* prop = EditProp()) {
        prop->parent = CKTObjectPtrT<CKTTreeItem>(parent);
        NoteStructureChanged(-1);
    }
}

void CKTTreeItem::AppendChild(CKTTreeItem* item) {
    InsertChildAt(item, GetChildCount());
}

void CKTTreeItem::InsertChildAt(CKTTreeItem* item, int position) {
    CKTTreeItemProp* prop = EditProp();
    if (prop == nullptr || item == nullptr) {
        return;
    }
    const int count = static_cast<int>(prop->children.size());
    // A position of -3 becomes 0, and one past the end appends.
    position = std::clamp(position, 0, count);
    NoteChildrenEdited(*prop, static_cast<std::size_t>(position), 0);
    prop->children.insert(prop->children.begin() + position, CKTObjectPtrT<CKTTreeItem>(item));
    NoteStructureChanged(position, false, 0, 1);
}

// An item that is not a child changes nothing. The removed child still refers to its old parent
// until AssignParent is called.
void CKTTreeItem::RemoveChild(CKTTreeItem* item) {
    // A phase's roll-up leaves each child its place: a child taken from the middle of a long
    // list is found there without a search.
    const int index = FindChild(item);
    if (index >= 0) {
        CKTTreeItemProp* edit = EditProp();
        NoteChildrenEdited(*edit, static_cast<std::size_t>(index), 1);
        edit->children.erase(edit->children.begin() + index);
        NoteStructureChanged(index, false, 1, 0);
    }
}

void CKTTreeItem::SwapChildren(int first, int second) {
    const int count = GetChildCount();
    if (first < 0 || second < 0 || first >= count || second >= count) {
        return;
    }
    CKTTreeItemProp* prop = EditProp();
    const auto low = static_cast<std::size_t>(std::min(first, second));
    // The whole stretch between the two places counts as edited. Swapping 2 and 5 of 8 children
    // marks 4 from place 2 on, which leaves 2 alike at either end.
    NoteChildrenEdited(*prop, low, static_cast<std::size_t>(std::max(first, second)) - low + 1);
    std::swap(prop->children[static_cast<std::size_t>(first)],
              prop->children[static_cast<std::size_t>(second)]);
    // Counts of -1 keep the swap from being taken for a splice, so the roll-up goes stale from the
    // lower place on.
    NoteStructureChanged(std::min(first, second), false, -1, -1, std::max(first, second));
}

void CKTTreeItem::SetObject(CKTTreeItemObject* object) {
    if (CKTTreeItemProp* prop = EditProp()) {
        prop->object = CKTObjectPtrT<CKTTreeItemObject>(object);
        NoteStructureChanged(-1);
    }
}

// May be called on the master or on any of its mirrors. It starts from the master in both cases,
// so all of them end up showing the same object.
void CKTTreeItem::SetObjectOfAll(CKTTreeItemObject* object) {
    CKTTreeItem* master = GetMasterOrSelf();
    master->SetObject(object);
    for (int i = 0; i < master->GetMirrorCount(); ++i) {
        master->GetMirror(i)->SetObject(object);
    }
}

CKTTreeItem* CKTTreeItem::GetMaster() {
    const CKTTreeItemProp* prop = Prop();
    return prop != nullptr ? prop->master.Get() : nullptr;
}

// No master reference means that the item is a master, even if it has no mirrors.
bool CKTTreeItem::IsMaster() {
    return GetMaster() == nullptr;
}

CKTTreeItem* CKTTreeItem::GetMasterOrSelf() {
    CKTTreeItem* master = GetMaster();
    return master != nullptr ? master : this;
}

bool CKTTreeItem::IsRoot() {
    return GetParent() == nullptr;
}

void CKTTreeItem::AddMirror(CKTTreeItem* item) {
    const CKTTreeItemProp* prop = Prop();
    // Refuses the item itself and one already listed, so no mirror is entered twice. EditProp
    // comes after these tests, and a refused call opens no edit.
    if (prop == nullptr || item == nullptr || item == this || IndexIn(prop->mirrors, item) >= 0) {
        return;
    }
    EditProp()->mirrors.emplace_back(item);
    if (CKTTreeItemProp* itemProp = item->EditProp()) {
        // The list on the master and this reference on the mirror are two sides of one link and
        // change together. An earlier master is not detached here; SetMaster does that first.
        itemProp->master = CKTObjectPtrT<CKTTreeItem>(this);
    }
    NoteStructureChanged(-1);
}

void CKTTreeItem::RemoveMirror(CKTTreeItem* item) {
    const CKTTreeItemProp* prop = Prop();
    const int index = prop != nullptr ? IndexIn(prop->mirrors, item) : -1;
    // Also covers a null item, for which IndexIn answers -1, so the item can be dereferenced
    // below.
    if (index < 0) {
        return;
    }
    CKTTreeItemProp* edit = EditProp();
    edit->mirrors.erase(edit->mirrors.begin() + index);
    if (CKTTreeItemProp* itemProp = item->EditProp()) {
        itemProp->master = CKTObjectPtrT<CKTTreeItem>();
    }
    NoteStructureChanged(-1);
}

void CKTTreeItem::SetMaster(CKTTreeItem* item) {
    // Leaves the old master before anything else, so a null item simply makes this one stand
    // alone.
    if (CKTTreeItem* master = GetMaster()) {
        master->RemoveMirror(this);
    }
    if (item == nullptr) {
        return;
    }
    // Given a mirror, its master is taken instead, which keeps the links one level deep: if B
    // mirrors A, then C set to B becomes a mirror of A.
    CKTTreeItem* master = item->GetMasterOrSelf();
    // A master never mirrors anything, itself included.
    if (master == this || GetMirrorCount() > 0) {
        return;
    }
    master->AddMirror(this);
    // The link alone does not change what the item shows, so the master's object is taken over
    // here.
    SetObject(master->GetTreeItemObject());
}
