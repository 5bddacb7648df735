#pragma once
// An undoable object that keeps its data as property records: the committed record, its state
// at the version the undo history shows, and a live record that setters write. Closing a group
// logs what changed between the two (the plain fields that changed, or the whole record as it
// was) and commits the live record; undo and redo trade logged values with the committed record
// and mark the live record stale. While it is stale, getters read the committed record, and the
// first write makes the live record current: a load or an undo leaves every object with one
// record, and only the objects written afterwards get a second (until a change that keeps the
// whole record as it was is committed).

#include "kernel/SUChangeLog.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObject.h"

#include <cstddef>
#include <memory>

class CSUUndoObjectBase : public ISUUndoObject {
public:
    // A load makes its objects by the ten thousand: from the undo block pool.
    static void* operator new(std::size_t size) { return CSUBlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) {
        CSUBlockPool::Release(block, size);
    }

    explicit CSUUndoObjectBase(CSUUndoManager* manager);
    ~CSUUndoObjectBase() override;

    // The live record, current, for writing: the object is committed when the group ends.
    // Null when the object is not alive at the current version.
    ISUProp* GetCurrentProp();
    // The same for reading only; reading commits nothing and copies nothing. Every getter of
    // every record comes here, so the common cases (a live record, current, or an object not
    // written since its last commit, whose committed record is its state) are answered in place.
    const ISUProp* ReadCurrentProp() {
        const ISUProp* record = ReadableRecord();
        if (record != nullptr && !IsDead()) {
            return record;
        }
        return LoadCurrentProp();
    }
    // Asks the processor for the record getters read, ahead of a walk over many objects that
    // reads it (its first lines: the records of the classes saved most hold a few dozen fields).
    void PrefetchRecord() const {
        const char* record = reinterpret_cast<const char*>(ReadableRecord());
        if (record != nullptr) {
            __builtin_prefetch(record);
            __builtin_prefetch(record + 64);
            __builtin_prefetch(record + 128);
        }
    }
    // Asks the processor for the object's own lines a read of its record goes through: its
    // place in the history and the pointers to its records, ahead of PrefetchRecord.
    void PrefetchHead() const {
        PrefetchObject();
        __builtin_prefetch(&m_committed);
        __builtin_prefetch(&m_stale);
    }
    // The committed record, which CommitChanges compares with the live one.
    void PrefetchCommit() const override {
        const char* record = reinterpret_cast<const char*>(m_committed.get());
        if (record != nullptr) {
            __builtin_prefetch(record);
            __builtin_prefetch(record + 64);
        }
    }

    bool GetVersionRange(int& lowest, int& highest) const override;
    int CommitChanges() override;
    void RevertChanges() override;
    void ExchangeChange(CSUChangeLog::Entry& entry) override;

protected:
    // A new record of the object's class holding its default values.
    virtual std::unique_ptr<ISUProp> CreateProp() const = 0;

private:
    // The record that holds the object's state for reading: the live one unless it is stale.
    const ISUProp* ReadableRecord() const { return m_stale ? m_committed.get() : m_live.get(); }
    // The live record at the current version, or null when the object is not alive.
    ISUProp* LoadCurrentProp();
    // Makes the live record current for writing; an object never committed keeps the live
    // record it has (its defaults when it has none).
    void ReloadLiveProp();
    // Logs the change from the committed record to the live one and commits it; false when
    // the two hold the same bytes.
    bool LogAndCommit();

    std::unique_ptr<ISUProp> m_committed;
    std::unique_ptr<ISUProp> m_live;
    bool m_stale = true;
};
