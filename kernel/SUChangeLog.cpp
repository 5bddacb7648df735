/*
 * Keeps each version's entries in a chain of fixed-size blocks, found through a map ordered by
 * version number. Append places an entry in the version's last block, and AppendRecord also hands
 * the log a whole record. The drop calls, Clear and the destructor all free through Release, and
 * m_bytes follows the blocks and the records together.
 */
#include "kernel/SUChangeLog.h"

#include "kernel/SUBlockPool.h"
#include "kernel/SUProp.h"

#include <cstring>
#include <iterator>

namespace {

constexpr std::size_t kAlign = 8;

// 13 bytes become 16; 0 and multiples of 8 stay as they are.
std::size_t RoundUp(std::size_t bytes) {
    return (bytes + kAlign - 1) / kAlign * kAlign;
}

} // namespace

ISUProp* CSUChangeLog::Entry::GetRecord() {
    ISUProp* record = nullptr;
    std::memcpy(&record, Values(), sizeof(record));
    return record;
}

void CSUChangeLog::Entry::SetRecord(ISUProp* record) {
    std::memcpy(Values(), &record, sizeof(record));
}

CSUChangeLog::~CSUChangeLog() {
    Clear();
}

CSUChangeLog::Entry& CSUChangeLog::Append(int version, ISUUndoObject* object, std::uint32_t fields,
                                          std::size_t valueBytes) {
    static_assert(sizeof(Block) == kBlockBytes);
    static_assert(sizeof(Entry) % kAlign == 0);
    static_assert(sizeof(Entry) + kMaxValueBytes <= sizeof(Block::data));
    // An entry never spans two blocks. With 20 value bytes it takes 16 + 24 = 40, so twelve fill
    // 480 of a block's 496 bytes and the next one opens a new block.
    const std::size_t size = sizeof(Entry) + RoundUp(valueBytes);
    // Entries go to the newest version, one after the other: it is found at the end without a
    // search.
    Version* newest = m_versions.empty() ? nullptr : &m_versions.rbegin()->second;
    if (newest == nullptr || m_versions.rbegin()->first != version) {
        // A number above the last goes in at the map's end; a lower one finds its version or makes
        // it in place.
        newest = m_versions.empty() || m_versions.rbegin()->first < version
                     ? &m_versions.emplace_hint(m_versions.end(), version, Version{})->second
                     : &m_versions.try_emplace(version).first->second;
    }
    Version& list = *newest;
    if (list.last == nullptr || sizeof(Block::data) - list.last->used < size) {
        auto* block = static_cast<Block*>(CSUBlockPool::Allocate(sizeof(Block)));
        block->next = nullptr;
        block->used = 0;
        (list.last != nullptr ? list.last->next : list.first) = block;
        list.last = block;
        m_bytes += sizeof(Block);
    }
    auto* entry = reinterpret_cast<Entry*>(list.last->data + list.last->used);
    list.last->used += static_cast<std::uint32_t>(size);
    entry->object = object;
    entry->fields = fields;
    entry->size = static_cast<std::uint32_t>(size);
    return *entry;
}

void CSUChangeLog::AppendRecord(int version, ISUUndoObject* object, ISUProp* record) {
    Append(version, object, 0, sizeof(record)).SetRecord(record);
    m_bytes += record->GetRecordSize();
}

void CSUChangeLog::DeleteRecord(Entry& entry) {
    // An entry without an object has already lost its record in ForgetObjects, so its stale
    // pointer must not be deleted again.
    if (entry.HoldsWholeRecord() && entry.object != nullptr) {
        ISUProp* record = entry.GetRecord();
        m_bytes -= record->GetRecordSize();
        delete record;
    }
}

void CSUChangeLog::Release(Version& version) {
    // Records go first, as the pointers to them lie in the blocks freed below.
    ForEachEntry(version, [this](Entry& entry) { DeleteRecord(entry); });
    for (Block* block = version.first; block != nullptr;) {
        // Read before the release, since the pool writes its own link into a freed block.
        Block* next = block->next;
        CSUBlockPool::Release(block, sizeof(Block));
        m_bytes -= sizeof(Block);
        block = next;
    }
    version = Version{};
}

void CSUChangeLog::DropThrough(int version) {
    while (!m_versions.empty() && m_versions.begin()->first <= version) {
        Release(m_versions.begin()->second);
        m_versions.erase(m_versions.begin());
    }
}

void CSUChangeLog::DropAbove(int version) {
    // With versions 3, 5 and 8, DropAbove(5) leaves 3 and 5, while DropThrough(5) leaves 8.
    while (!m_versions.empty() && m_versions.rbegin()->first > version) {
        Release(std::prev(m_versions.end())->second);
        m_versions.erase(std::prev(m_versions.end()));
    }
}

void CSUChangeLog::Clear() {
    for (auto& [number, version] : m_versions) {
        Release(version);
    }
    m_versions.clear();
}

void CSUChangeLog::ForgetObjects(const std::unordered_set<const ISUUndoObject*>& gone) {
    for (auto& [number, version] : m_versions) {
        ForEachEntry(version, [&](Entry& entry) {
            if (entry.object != nullptr && gone.count(entry.object) != 0) {
                // Comes before the object is cleared, because DeleteRecord skips entries without
                // one. The entry keeps its place and size, by which ForEachEntry steps to the
                // next.
                DeleteRecord(entry);
                entry.object = nullptr;
            }
        });
    }
}
