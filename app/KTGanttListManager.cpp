#include "app/KTGanttListManager.h"

#include "app/KTSerializationStream.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventTreeItem.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_set>
#include <vector>

// The heights a stored row can be shown at.
constexpr double kMinStoredRowHeight = 6.0;
constexpr double kMaxStoredRowHeight = 10000.0;

CKTGanttListManager::CKTGanttListManager(CKTKernel* kernel, CSUUndoManager* undoManager,
                                         IKTSerializationManager* manager)
    : CSUUndoObjectBase(undoManager), ISUUndoManagerListener(undoManager),
      IKTSerializationItem(manager), m_kernel(kernel) {}

CKTGanttListManager::~CKTGanttListManager() = default;

namespace {

bool IdBelow(const CKTGanttListManagerProp::Entry& entry, LONG wanted) {
    return entry.first < wanted;
}

} // namespace

CKTGanttListManagerProp::Items::const_iterator CKTGanttListManagerProp::LowerBound(LONG id) const {
    return std::lower_bound(m_items->begin(), m_items->end(), id, IdBelow);
}

CKTGanttListManagerProp::Items::const_iterator
CKTGanttListManagerProp::SeekFrom(Items::const_iterator from, LONG id) const {
    constexpr int kSteps = 4;
    for (int step = 0; step < kSteps; ++step, ++from) {
        if (from == m_items->cend() || from->first >= id) {
            return from;
        }
    }
    return std::lower_bound(from, m_items->cend(), id, IdBelow);
}

CKTGanttListItem* CKTGanttListManagerProp::Find(LONG id) const {
    return ItemAt(LowerBound(id), id);
}

CKTGanttListItem* CKTGanttListManagerProp::ItemAt(Items::const_iterator at, LONG id) const {
    return at != m_items->cend() && at->first == id ? at->second : nullptr;
}

CKTGanttListManagerProp::Items& CKTGanttListManagerProp::EditItems() {
    if (m_items.use_count() > 1) {
        m_items = std::make_shared<Items>(*m_items);
    }
    return *m_items;
}

std::unique_ptr<ISUProp> CKTGanttListManager::CreateProp() const {
    return std::make_unique<CKTGanttListManagerProp>();
}

CKTGanttListManagerProp* CKTGanttListManager::Prop() {
    return static_cast<CKTGanttListManagerProp*>(GetCurrentProp());
}

CKTGanttListItem* CKTGanttListManager::FindItem(IKTTreeItem* item) {
    if (item == nullptr) {
        return nullptr;
    }
    return FindItemById(item->GetId());
}

CKTGanttListItem* CKTGanttListManager::FindItemById(LONG id) {
    const auto* prop = static_cast<const CKTGanttListManagerProp*>(ReadCurrentProp());
    if (prop == nullptr) {
        return nullptr;
    }
    // Views ask for every row in outline order as they fill, and rows mostly follow in the
    // order of their ids: an id not below the one found last is sought from there on.
    const CKTGanttListManagerProp::Items& items = prop->GetItems();
    const auto last =
        items.begin() + static_cast<std::ptrdiff_t>(std::min(m_lastFound, items.size()));
    const auto at =
        last != items.end() && last->first <= id ? prop->SeekFrom(last, id) : prop->LowerBound(id);
    m_lastFound = static_cast<std::size_t>(at - items.begin());
    return prop->ItemAt(at, id);
}

bool CKTGanttListManager::AreSubItemsVisible(IKTTreeItem* item) {
    const CKTGanttListItem* entry = FindItem(item);
    return entry == nullptr || entry->subItemsVisible;
}

bool CKTGanttListManager::SetSubItemsVisible(IKTTreeItem* item, bool visible) {
    BeginEvents();
    const bool changed = ChangeSubItemsVisible(item, visible);
    EndEvents();
    return changed;
}

bool CKTGanttListManager::SetOutlineSubItemsVisible(IKTTreeItem* item, bool visible) {
    if (item == nullptr || item->GetTreeItemManager() == nullptr) {
        return false;
    }
    bool changed = false;
    BeginEvents();
    for (auto below = item->GetTreeItemManager()->GetItems(item, true); !below.IsDone();
         below.Next()) {
        changed = ChangeSubItemsVisible(below.GetCurrent(), visible) || changed;
    }
    EndEvents();
    return changed;
}

void CKTGanttListManager::SetItemHeight(IKTTreeItem* item, double height) {
    BeginEvents();
    ChangeItemHeight(item, height);
    EndEvents();
}

void CKTGanttListManager::AttachListener(CKTGanttListListener* listener) {
    if (listener == nullptr) {
        return;
    }
    listener->m_manager = this;
    AddListener(listener);
}

CKTGanttListItem* CKTGanttListManager::GetOrCreateItem(IKTTreeItem* item) {
    const LONG id = item->GetId();
    CKTGanttListManagerProp& prop = *Prop();
    // Rows mostly arrive in the order of their ids (a file being read, tasks added at the
    // end): such a row goes last without a search, any other after one search. Finding a row
    // leaves a block shared with the history as it is.
    const bool last = prop.GetItems().empty() || prop.GetItems().back().first < id;
    if (!last) {
        if (CKTGanttListItem* found = prop.Find(id)) {
            return found;
        }
    }
    const std::ptrdiff_t place = last ? static_cast<std::ptrdiff_t>(prop.GetItems().size())
                                      : prop.LowerBound(id) - prop.GetItems().begin();
    auto& items = prop.EditItems();
    auto entry = std::make_unique<CKTGanttListItem>(CSUUndoObjectBase::GetUndoManager());
    CKTGanttListItem* made = entry.get();
    if (CSUUndoObjectBase::GetUndoManager()->IsInGroup()) {
        // Registered: the undo manager deletes it with the version that made it.
        entry.release();
    } else {
        m_unregistered.push_back(std::move(entry));
    }
    items.emplace(items.begin() + place, id, made);
    return made;
}

void CKTGanttListManager::DeleteItem(IKTTreeItem* item) {
    if (CKTGanttListItem* entry = FindItem(item)) {
        entry->MarkDeleted();
        m_deleted.push_back(item->GetId());
    }
}

void CKTGanttListManager::DropDeletedItems() {
    if (m_deleted.empty()) {
        return;
    }
    // All at once, in one pass over the entries: a phase deleted in a large plan takes its rows
    // out of every entry after them once, not once a row.
    std::sort(m_deleted.begin(), m_deleted.end());
    auto& items = Prop()->EditItems();
    auto doomed = m_deleted.begin();
    const auto gone = [&](const CKTGanttListManagerProp::Entry& entry) {
        while (doomed != m_deleted.end() && *doomed < entry.first) {
            ++doomed;
        }
        return doomed != m_deleted.end() && *doomed == entry.first;
    };
    // The entries before the first deleted one stay where they are.
    const auto from = std::lower_bound(items.begin(), items.end(), m_deleted.front(), IdBelow);
    items.erase(std::remove_if(from, items.end(), gone), items.end());
    m_deleted.clear();
    m_lastFound = 0;
}

void CKTGanttListManager::ChangeItemVisible(IKTTreeItem* item, bool visible) {
    if (item != nullptr) {
        ChangeItemVisible(item, FindItem(item), visible);
    }
}

void CKTGanttListManager::ChangeItemVisible(IKTTreeItem* item, CKTGanttListItem* entry,
                                            bool visible) {
    // Over an explicit stack, so that no outline depth can exhaust the call stack; each item
    // is visited once. A row already as it should be, as most are, costs no stack.
    std::vector<IKTTreeItem*> pending;
    for (;;) {
        if (entry != nullptr && entry->visible != visible) {
            entry->visible = visible;
            ++m_visibilityChanges;
            Post(std::make_unique<CKTGLEventChangeItemVisible>(item, entry), false);
            if (entry->subItemsVisible) {
                for (int child = item->GetChildCount() - 1; child >= 0; --child) {
                    pending.push_back(item->GetChild(child));
                }
            }
        }
        if (pending.empty()) {
            return;
        }
        item = pending.back();
        pending.pop_back();
        entry = FindItem(item);
    }
}

bool CKTGanttListManager::ChangeSubItemsVisible(IKTTreeItem* item, bool visible) {
    CKTGanttListItem* entry = FindItem(item);
    if (entry == nullptr || entry->subItemsVisible == visible) {
        return false;
    }
    entry->subItemsVisible = visible;
    ++m_visibilityChanges;
    Post(std::make_unique<CKTGLEventChangeVisibleSubItems>(item, entry), false);
    for (int child = 0; child < item->GetChildCount(); ++child) {
        ChangeItemVisible(item->GetChild(child), visible);
    }
    return true;
}

void CKTGanttListManager::ChangeItemHeight(IKTTreeItem* item, double height) {
    CKTGanttListItem* entry = FindItem(item);
    if (entry == nullptr || std::fabs(entry->height - height) <= 1e-6) {
        return;
    }
    entry->height = height;
    Post(std::make_unique<CKTGLEventChangeItemHeight>(item, entry), false);
}

void CKTGanttListManager::AddPending(IKTTreeItem* item) {
    // A node is mostly noted twice in a row, added and then placed under its parent. Whether it
    // has a parent is asked once it is revealed: nothing moves nodes before that.
    if (item == nullptr) {
        return;
    }
    const LONG id = item->GetId();
    if (m_pending.empty() || m_pending.back().first != id) {
        m_pending.emplace_back(id, item);
    }
}

void CKTGanttListManager::RevealPendingItems() {
    // A plan's rows are noted in about the order of their ids: sorting them costs a look.
    auto pending = std::move(m_pending);
    m_pending.clear();
    const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(pending.begin(), pending.end(), byId)) {
        std::sort(pending.begin(), pending.end(), byId);
    }
    pending.erase(std::unique(pending.begin(), pending.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  pending.end());
    if (!pending.empty()) {
        Reveal(pending);
    }
    // Listeners learn of what was revealed from the kernel's own events.
    DiscardOpenBatch();
}

void CKTGanttListManager::Reveal(const Pending& pending) {
    // Parents whose sub-items were shown in this pass, with all their own parents: the walk
    // up from a later item stops at the first of them, so a deep chain of pending items
    // costs its length, not its length squared. Rows mostly follow their siblings, so the
    // parent met last is asked first.
    std::unordered_set<IKTTreeItem*> opened;
    IKTTreeItem* lastOpened = nullptr;
    // Revealing moves no entry: the entries of the pending nodes, both lists by ascending id,
    // are found walking forward, mostly a step or two from the one found before.
    const CKTGanttListManagerProp& prop = *Prop();
    auto next = prop.GetItems().begin();
    for (const auto& [id, item] : pending) {
        // The root of the outline is never touched.
        IKTTreeItem* parent = item->GetParent();
        if (parent == nullptr) {
            continue;
        }
        next = prop.SeekFrom(next, id);
        ChangeItemVisible(item, prop.ItemAt(next, id), true);
        if (parent == lastOpened) {
            continue;
        }
        lastOpened = parent;
        for (; parent != nullptr && parent->GetParent() != nullptr && opened.insert(parent).second;
             parent = parent->GetParent()) {
            const CKTGanttListItem* entry = FindItem(parent);
            if (entry != nullptr && !entry->subItemsVisible) {
                ChangeSubItemsVisible(parent, true);
            }
        }
    }
}

void CKTGanttListManager::OnBatchBegin(const CKTKernelEventListenerBase::Batch& /*batch*/) {
    m_pending.clear();
    m_deleted.clear();
}

const CKTGanttListManager::Kinds* CKTGanttListManager::GetHeardKinds() const {
    static const Kinds heard{keTreeItemAdd, keTreeItemDel, keTreeItemChangeParent};
    return &heard;
}

void CKTGanttListManager::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    // These three kinds have no kinds below them: the kind itself tells.
    switch (event.GetType()) {
    case keTreeItemAdd: {
        IKTTreeItem* item = static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem();
        GetOrCreateItem(item);
        AddPending(item);
        break;
    }
    case keTreeItemDel:
        DeleteItem(static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem());
        break;
    case keTreeItemChangeParent: {
        const auto& moved = static_cast<const CKTKernelEventTreeItemChangeParent&>(event);
        if (moved.GetNewParent() != nullptr) {
            AddPending(moved.GetTreeItem());
        }
        break;
    }
    default:
        break;
    }
}

void CKTGanttListManager::OnBatchEnd(const CKTKernelEventListenerBase::Batch& /*batch*/) {
    DropDeletedItems();
    RevealPendingItems();
}

void CKTGanttListManager::OnUndo(const SUChangeList& changes) {
    FollowUndo(changes);
}

void CKTGanttListManager::OnRedo(const SUChangeList& changes) {
    FollowUndo(changes);
}

void CKTGanttListManager::FollowUndo(const SUChangeList& changes) {
    m_pending.clear();
    for (const auto& [kind, object] : changes) {
        if (kind == suChangeVanishes) {
            continue;
        }
        if (auto* item = dynamic_cast<IKTTreeItem*>(object)) {
            AddPending(item);
        } else if (auto* task = dynamic_cast<IKTTask*>(object)) {
            IKTTreeItem* item = task->GetTreeItem();
            if (item == nullptr) {
                continue;
            }
            AddPending(item);
            for (int mirror = 0; mirror < item->GetMirrorCount(); ++mirror) {
                AddPending(item->GetMirror(mirror));
            }
        }
    }
    RevealPendingItems();
}

namespace {

// Known by its class id: a cast for every row of a large plan costs more than the row itself.
CKTTreeItem* AsTreeItem(CKTObject* object) {
    return object != nullptr && object->GetClassId() == kt_cid_tree_item
               ? static_cast<CKTTreeItem*>(object)
               : nullptr;
}

} // namespace

void CKTGanttListManager::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        // One block for all rows: a plan has a row per task, and a call per value would cost
        // more than the value.
        // The rows' items and entries lie all over memory: all are looked up first, with a hint
        // to fetch them, and read after, so the fetches overlap instead of waiting one by one.
        struct Row {
            LONG id;
            const CKTGanttListItem* entry;
            CKTObject* object;
        };
        std::vector<Row> candidates;
        const CKTGanttListManagerProp::Items& items = Prop()->GetItems();
        candidates.reserve(items.size());
        for (const auto& [id, entry] : items) {
            CKTObject* object = m_kernel->GetObjectManager()->FindById(id);
            __builtin_prefetch(object);
            __builtin_prefetch(entry);
            candidates.push_back({id, entry, object});
        }
        std::vector<BYTE> rows;
        rows.reserve(candidates.size() * kEntryBytes);
        LONG count = 0;
        for (const auto& [id, entry, object] : candidates) {
            CKTTreeItem* item = AsTreeItem(object);
            if (item == nullptr || item->IsDead()) {
                continue;
            }
            rows.resize(rows.size() + kEntryBytes);
            BYTE* at = rows.data() + rows.size() - kEntryBytes;
            at = PutLittleEndian(at, static_cast<std::uint32_t>(id), 4);
            at = PutLittleEndian(at, entry->visible ? 1 : 0, 1);
            at = PutLittleEndian(at, entry->subItemsVisible ? 1 : 0, 1);
            PutLittleEndian(at, std::bit_cast<std::uint64_t>(entry->height), 8);
            ++count;
        }
        stream.WriteInt32(count).WriteBytes(rows.data(), rows.size());
        return;
    }
    LONG count = 0;
    stream.ReadInt32(&count);
    if (stream.IsFailed() || !stream.CanHold(count, kEntryBytes)) {
        stream.SetFailed();
        return;
    }
    m_read.clear();
    m_read.reserve(static_cast<std::size_t>(count));
    const auto wanted = static_cast<std::size_t>(count);
    while (m_read.size() < wanted && !stream.IsFailed()) {
        // Whole rows already in memory are decoded here, as the save wrote them in one block; a
        // row the stream's buffer cuts, or a stream without one, goes value by value.
        std::size_t ready = 0;
        const BYTE* ahead = stream.PeekReadBytes(ready);
        const std::size_t rows = std::min(ready / kEntryBytes, wanted - m_read.size());
        if (rows == 0) {
            ReadEntry entry;
            stream.ReadInt32(&entry.id)
                .ReadByte(&entry.visible)
                .ReadByte(&entry.subItemsVisible)
                .ReadDouble(&entry.height);
            m_read.push_back(entry);
            continue;
        }
        for (std::size_t row = 0; row < rows; ++row, ahead += kEntryBytes) {
            ReadEntry entry;
            entry.id = static_cast<LONG>(static_cast<std::uint32_t>(GetLittleEndian(ahead, 4)));
            entry.visible = ahead[4];
            entry.subItemsVisible = ahead[5];
            entry.height = std::bit_cast<double>(GetLittleEndian(ahead + 6, 8));
            m_read.push_back(entry);
        }
        stream.SkipReadBytes(rows * kEntryBytes);
    }
}

void CKTGanttListManager::EndSerialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        return;
    }
    // The rows were written by ascending id and the load made their nodes in that order, so
    // their entries follow each other: one walk along the entries finds those there are, and an
    // entry still to make mostly goes last. Room for every row read is made at once.
    CKTGanttListManagerProp& prop = *Prop();
    prop.EditItems().reserve(prop.GetItems().size() + m_read.size());
    std::size_t next = 0;
    for (const ReadEntry& read : m_read) {
        CKTTreeItem* item = AsTreeItem(m_kernel->GetObjectManager()->FindRemapped(read.id));
        if (item == nullptr) {
            continue;
        }
        const LONG id = item->GetId();
        const CKTGanttListManagerProp::Items& items = prop.GetItems();
        while (next < items.size() && items[next].first < id) {
            ++next;
        }
        CKTGanttListItem* entry = nullptr;
        if (next < items.size() && items[next].first == id) {
            entry = items[next].second;
        } else {
            entry = GetOrCreateItem(item);
            const CKTGanttListManagerProp::Items& after = prop.GetItems();
            next = after.back().first == id
                       ? after.size() - 1
                       : static_cast<std::size_t>(prop.LowerBound(id) - after.begin());
        }
        ++next;
        entry->visible = read.visible != 0;
        entry->subItemsVisible = read.subItemsVisible != 0;
        // Files hold 0.0 for rows that were hidden when saved, and a huge height would overflow
        // the sums of row positions: anything outside what a row can be shown at loads as the
        // default height.
        const bool usable = std::isfinite(read.height) && read.height >= kMinStoredRowHeight &&
                            read.height <= kMaxStoredRowHeight;
        entry->height = usable ? read.height : CKTGanttListItem::kDefaultHeight;
    }
    m_read.clear();
}
