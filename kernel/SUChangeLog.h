#pragma once
// What each version of the undo history changed: per version, one entry per object whose data
// changed in it, holding the values on the other side of the change. The objects themselves
// show the state of one version; stepping across a version trades the values of its entries
// with the objects' records, so the same entries serve undo and redo, and a version keeps each
// changed value once. An entry holds only the plain fields that changed (a date, a flag), or,
// for a record whose other fields changed, the whole record as it was.
//
// Entries lie one after the other in blocks of the undo block pool: a change reaching every
// task of a large plan costs a few dozen bytes per task and no allocation of its own.

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_set>

class ISUProp;
class ISUUndoObject;

class CSUChangeLog {
public:
    struct Entry {
        // Null once the object is gone.
        ISUUndoObject* object;
        // The record's plain fields held, by their place in its list of them; 0 for a whole
        // record.
        std::uint32_t fields;
        // Of the entry with its values, a multiple of 8.
        std::uint32_t size;

        char* Values() { return reinterpret_cast<char*>(this + 1); }
        bool HoldsWholeRecord() const { return fields == 0; }
        // The record a whole-record entry holds.
        ISUProp* GetRecord();
        void SetRecord(ISUProp* record);
    };
    // The most value bytes an entry holds; a change with more is kept as a whole record.
    static constexpr std::size_t kMaxValueBytes = 256;

    CSUChangeLog() = default;
    CSUChangeLog(const CSUChangeLog&) = delete;
    CSUChangeLog& operator=(const CSUChangeLog&) = delete;
    ~CSUChangeLog();

    // A new entry of the version for the object with room for the values, which the caller
    // writes.
    Entry& Append(int version, ISUUndoObject* object, std::uint32_t fields, std::size_t valueBytes);
    // A new entry of the version holding the whole record, which the log then owns.
    void AppendRecord(int version, ISUUndoObject* object, ISUProp* record);

    // Calls visit(entry) for each entry of the version whose object still exists.
    template <class Visit> void ForEach(int version, Visit visit) const {
        const auto found = m_versions.find(version);
        if (found == m_versions.end()) {
            return;
        }
        ForEachEntry(found->second, [&](Entry& entry) {
            if (entry.object != nullptr) {
                visit(entry);
            }
        });
    }

    // Drops every version up to and including `version`, or above it.
    void DropThrough(int version);
    void DropAbove(int version);
    void Clear();
    // Entries of the objects named lose their object; records they hold go.
    void ForgetObjects(const std::unordered_set<const ISUUndoObject*>& gone);

    bool IsEmpty() const { return m_versions.empty(); }
    // Valid when not empty.
    int GetFirstVersion() const { return m_versions.begin()->first; }
    int GetLastVersion() const { return m_versions.rbegin()->first; }
    // The memory the log holds: its blocks and the whole records kept.
    std::size_t GetBytes() const { return m_bytes; }

private:
    static constexpr std::size_t kBlockBytes = 512;
    struct Block {
        Block* next;
        std::uint32_t used;
        std::uint32_t reserved;
        char data[kBlockBytes - 16];
    };
    struct Version {
        Block* first = nullptr;
        Block* last = nullptr;
    };

    // Every entry of the version, those that lost their object included, in order.
    template <class Visit> static void ForEachEntry(const Version& version, const Visit& visit) {
        for (Block* block = version.first; block != nullptr; block = block->next) {
            for (std::uint32_t at = 0; at < block->used;) {
                auto* entry = reinterpret_cast<Entry*>(block->data + at);
                at += entry->size;
                visit(*entry);
            }
        }
    }
    void Release(Version& version);
    // Deletes the whole record the entry of a living object holds, if it holds one.
    void DeleteRecord(Entry& entry);

    std::map<int, Version> m_versions;
    std::size_t m_bytes = 0;
};
