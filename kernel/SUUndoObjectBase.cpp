#include "kernel/SUUndoObjectBase.h"

#include "kernel/SUUndoManager.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

namespace {

// Plain fields lie at offsets from the record's ISUProp.
char* Bytes(ISUProp& record) {
    return reinterpret_cast<char*>(&record);
}

// The plain value at `a` and at `b` read as one machine word.
template <class Word> bool WordsDiffer(const char* a, const char* b) {
    Word x = 0;
    Word y = 0;
    std::memcpy(&x, a, sizeof(Word));
    std::memcpy(&y, b, sizeof(Word));
    return x != y;
}

// Whether two plain values differ in any bit. A whole-plan edit compares a dozen fields of every
// task it moved: the sizes of dates, kinds and flags are compared in place, not through a call.
bool Differ(const char* a, const char* b, std::size_t size) {
    switch (size) {
    case 8:
        return WordsDiffer<std::uint64_t>(a, b);
    case 4:
        return WordsDiffer<std::uint32_t>(a, b);
    case 1:
        return *a != *b;
    default:
        return std::memcmp(a, b, size) != 0;
    }
}

// Copies a plain value, the usual sizes in place rather than through a call.
void CopyPlain(char* to, const char* from, std::size_t size) {
    switch (size) {
    case 8:
        std::memcpy(to, from, 8);
        return;
    case 4:
        std::memcpy(to, from, 4);
        return;
    case 1:
        *to = *from;
        return;
    default:
        std::memcpy(to, from, size);
    }
}

// Calls visit(field, place) for each plain field whose bit is set in `mask`, with the place of
// its value among the values an entry keeps, which lie one after the other in field order.
template <class Visit>
void ForEachKeptField(std::span<const SUPlainField> fields, std::uint32_t mask, char* kept,
                      const Visit& visit) {
    for (; mask != 0; mask &= mask - 1) {
        const SUPlainField& field = fields[static_cast<std::size_t>(std::countr_zero(mask))];
        visit(field, kept);
        kept += field.size;
    }
}

} // namespace

CSUUndoObjectBase::CSUUndoObjectBase(CSUUndoManager* manager) : ISUUndoObject(manager) {}

CSUUndoObjectBase::~CSUUndoObjectBase() = default;

ISUProp* CSUUndoObjectBase::LoadCurrentProp() {
    if (IsDead()) {
        return nullptr;
    }
    if (m_stale) {
        ReloadLiveProp();
    }
    if (m_live == nullptr) {
        m_live = CreateProp();
    }
    return m_live.get();
}

ISUProp* CSUUndoObjectBase::GetCurrentProp() {
    ISUProp* prop = LoadCurrentProp();
    if (prop != nullptr) {
        NoteTouched();
    }
    return prop;
}

void CSUUndoObjectBase::ReloadLiveProp() {
    // An object made in the open group has no committed state to load: its state is the
    // defaults, and closing the group keeps the live record as its committed one. Making the
    // live record alone spares an import a second record, and two copies, per object it makes.
    if (m_committed == nullptr) {
        if (m_live == nullptr) {
            m_live = CreateProp();
        }
        m_stale = false;
        return;
    }
    // Getters may hold the committed record they were given while the live one was stale: that
    // record becomes the live one, so they see what is written through it, and the committed
    // state moves to a copy (into the stale live record's storage when there is one).
    std::unique_ptr<ISUProp> copy = m_live != nullptr ? std::move(m_live) : CreateProp();
    copy->CopyFrom(*m_committed);
    m_live = std::move(m_committed);
    m_committed = std::move(copy);
    m_stale = false;
}

bool CSUUndoObjectBase::GetVersionRange(int& lowest, int& highest) const {
    if (m_committed == nullptr) {
        return false;
    }
    const int first = std::max(GetCreatedVersion(), GetUndoManager()->GetOldestBound() + 1);
    lowest = std::min(lowest, first);
    highest = std::max(highest, std::max(first, GetDeletedVersion()));
    return true;
}

int CSUUndoObjectBase::CommitChanges() {
    if (GetCreatedVersion() == GetUndoManager()->GetCurrentVersion()) {
        // A new object always leaves its first state, so its creation counts as a change of
        // this version even when it was never written. The live record becomes the committed
        // one as it stands rather than being copied into it, and a live record is made again
        // on the next write: closing the group of a load or a paste then costs no second copy
        // of every record it made, only of those written again.
        if (m_committed == nullptr) {
            m_committed = m_live != nullptr ? std::move(m_live) : CreateProp();
            m_stale = true;
        } else if (m_live != nullptr && !m_stale) {
            m_committed->CopyFrom(*m_live);
        }
        NoteCreationCommitted();
        return 1;
    }
    if (m_live == nullptr || m_stale || m_committed == nullptr) {
        return 0;
    }
    if (m_live->IsEqual(*m_committed)) {
        return 0;
    }
    return LogAndCommit() ? 1 : 0;
}

bool CSUUndoObjectBase::LogAndCommit() {
    const std::span<const SUPlainField> fields = m_committed->GetPlainFields();
    if (!fields.empty() && m_committed->HasSameOtherFields(*m_live)) {
        char* committed = Bytes(*m_committed);
        const char* live = Bytes(*m_live);
        std::uint32_t changed = 0;
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const SUPlainField& field = fields[i];
            if (Differ(committed + field.offset, live + field.offset, field.size)) {
                changed |= std::uint32_t{1} << i;
                bytes += field.size;
            }
        }
        // Equal within a record's tolerances and to the last bit: nothing to keep.
        if (changed == 0) {
            return false;
        }
        if (bytes <= CSUChangeLog::kMaxValueBytes) {
            CSUChangeLog::Entry& entry =
                LogChange().Append(GetUndoManager()->GetCurrentVersion(), this, changed, bytes);
            ForEachKeptField(
                fields, changed, entry.Values(), [&](const SUPlainField& field, char* kept) {
                    CopyPlain(kept, committed + field.offset, field.size);
                    CopyPlain(committed + field.offset, live + field.offset, field.size);
                });
            return true;
        }
    }
    // The record as it was goes to the log and the live record becomes the committed one as it
    // stands, as for a new object: a record may hold a list of a whole plan's items, and the
    // next write copies it only when there is one.
    LogChange().AppendRecord(GetUndoManager()->GetCurrentVersion(), this, m_committed.release());
    m_committed = std::move(m_live);
    m_stale = true;
    return true;
}

void CSUUndoObjectBase::ExchangeChange(CSUChangeLog::Entry& entry) {
    if (entry.HoldsWholeRecord()) {
        ISUProp* kept = entry.GetRecord();
        entry.SetRecord(m_committed.release());
        m_committed.reset(kept);
    } else {
        char* committed = Bytes(*m_committed);
        ForEachKeptField(m_committed->GetPlainFields(), entry.fields, entry.Values(),
                         [&](const SUPlainField& field, char* kept) {
                             std::swap_ranges(kept, kept + field.size, committed + field.offset);
                         });
    }
    m_stale = true;
}

void CSUUndoObjectBase::RevertChanges() {
    if (m_live == nullptr || m_stale || m_committed == nullptr) {
        return;
    }
    // Exactly as it was: a record's change test may hold values within a tolerance equal.
    m_live->CopyFrom(*m_committed);
}
