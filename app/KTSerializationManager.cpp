/*
 * Frames the payloads of registered items with a header and ids, and on reading sends each payload
 * to the item whose id precedes it. Saving and copying walk a sorted copy of the item list, while
 * loading and pasting follow the order in the data and look items up by id. A whole-file pass is
 * bracketed by BeginSerialize and EndSerialize; the clipboard paths call neither. Loading and
 * pasting both record the version they read.
 */
#include "app/KTSerializationManager.h"

#include "app/KTSerializationItem.h"
#include "app/KTSerializationStream.h"

#include <algorithm>
#include <set>

IKTSerializationManager::~IKTSerializationManager() {
    for (IKTSerializationItem* item : m_items) {
        // Items are not deleted here. Clearing the back pointer keeps an item that outlives the
        // manager from reaching a destroyed object.
        item->m_manager = nullptr;
    }
    m_items.clear();
}

// Adding the same pointer twice has no effect. Two different items must not share an id: FindItem
// would find just the first registered, and a file holding both would be refused at the second.
void IKTSerializationManager::Register(IKTSerializationItem* item) {
    if (std::find(m_items.begin(), m_items.end(), item) == m_items.end()) {
        m_items.push_back(item);
    }
}

void IKTSerializationManager::Unregister(IKTSerializationItem* item) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
}

IKTSerializationItem* IKTSerializationManager::FindItem(LONG id) const {
    for (IKTSerializationItem* item : m_items) {
        if (item->GetId() == id) {
            return item;
        }
    }
    return nullptr;
}

std::vector<IKTSerializationItem*> IKTSerializationManager::GetSortedItems() const {
    std::vector<IKTSerializationItem*> sorted = m_items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->GetId() < b->GetId(); });
    return sorted;
}

bool IKTSerializationManager::Serialize(IKTSerializationStream& stream) {
    const std::vector<IKTSerializationItem*> sorted = GetSortedItems();
    // Runs before the magic is checked, so items also get this call for a load that is then
    // refused.
    for (IKTSerializationItem* item : sorted) {
        item->BeginSerialize(stream);
    }
    if (stream.IsStoring()) {
        // Magic, version and count take 4 bytes each, so the first item's id starts at byte 12.
        stream.WriteInt32(GetMagic()).WriteInt32(GetVersion());
        stream.WriteInt32(static_cast<LONG>(sorted.size()));
        for (IKTSerializationItem* item : sorted) {
            stream.WriteInt32(item->GetId());
            item->Serialize(stream);
        }
    } else {
        // A failed read leaves the 0 in place, which differs from the container's magic, so an
        // empty file is refused here.
        LONG magic = 0;
        stream.ReadInt32(&magic);
        if (magic != GetMagic()) {
            return false;
        }
        stream.ReadInt32(&m_readVersion);
        LONG count = 0;
        stream.ReadInt32(&count);
        // Every item is at least its id.
        if (stream.IsFailed() || !stream.CanHold(count, 4)) {
            return false;
        }
        std::set<LONG> read;
        for (LONG i = 0; i < count; ++i) {
            LONG id = 0;
            stream.ReadInt32(&id);
            IKTSerializationItem* item = FindItem(id);
            // The failure test comes first because a failed read leaves id at 0. Registered items
            // that the file lacks are no error; they are not read but still get EndSerialize.
            if (stream.IsFailed() || item == nullptr || !read.insert(id).second) {
                return false;
            }
            item->Serialize(stream);
            if (stream.IsFailed()) {
                return false;
            }
        }
    }
    // The kernel item (the lowest id) ends last: the others translate kernel ids through the
    // table it keeps until its end.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        (*it)->EndSerialize(stream);
    }
    return !stream.IsFailed();
}

// Calls copy once per registered item, right after its id. As payloads have no length, copy must
// write exactly what that item's Paste will read, even if that is nothing.
template <class Copy>
void IKTSerializationManager::WriteClipboard(IKTSerializationStream& stream, Copy copy) {
    const std::vector<IKTSerializationItem*> sorted = GetSortedItems();
    stream.WriteInt32(GetMagic()).WriteInt32(GetVersion());
    stream.WriteInt32(static_cast<LONG>(sorted.size()));
    for (IKTSerializationItem* item : sorted) {
        stream.WriteInt32(item->GetId());
        copy(*item);
    }
}

void IKTSerializationManager::CopyProjects(IKTSerializationStream& stream,
                                           const std::vector<IKTProject*>& projects, LONG a, LONG b,
                                           LONG c) {
    WriteClipboard(
        stream, [&](IKTSerializationItem& item) { item.CopyProjects(stream, projects, a, b, c); });
}

void IKTSerializationManager::CopyResources(IKTSerializationStream& stream,
                                            const std::vector<IKTResource*>& resources) {
    WriteClipboard(stream,
                   [&](IKTSerializationItem& item) { item.CopyResources(stream, resources); });
}

void IKTSerializationManager::CopyTasks(IKTSerializationStream& stream,
                                        const std::vector<IKTTreeItem*>& items, LONG a, LONG b,
                                        LONG c) {
    WriteClipboard(stream,
                   [&](IKTSerializationItem& item) { item.CopyTasks(stream, items, a, b, c); });
}

bool IKTSerializationManager::Paste(IKTSerializationStream& stream, const PasteTarget& target) {
    LONG magic = 0;
    stream.ReadInt32(&magic);
    if (magic != GetMagic()) {
        return true;
    }
    stream.ReadInt32(&m_readVersion);
    LONG count = 0;
    stream.ReadInt32(&count);
    if (stream.IsFailed() || !stream.CanHold(count, 4)) {
        return false;
    }
    for (LONG i = 0; i < count; ++i) {
        LONG id = 0;
        stream.ReadInt32(&id);
        IKTSerializationItem* item = FindItem(id);
        // The stream is tested again after Paste because an item may return true although one of
        // its reads failed; the next id would then be read from the wrong place.
        if (stream.IsFailed() || item == nullptr || !item->Paste(stream, target) ||
            stream.IsFailed()) {
            return false;
        }
    }
    return true;
}
