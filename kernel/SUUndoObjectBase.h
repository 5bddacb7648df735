#pragma once
// An undoable object that keeps its data as property records: one committed snapshot per
// version in which the data changed, and a live record that getters read and setters write.
// Undo and redo only mark the live record stale; it is reloaded from the snapshot in force at
// the current version on its next use.
//
// Below the oldest reachable version only the snapshot in force there is kept, under whatever
// version it was stored: it stands for the oldest reachable version, so moving the history's
// start never has to touch the objects that did not change since.

#include "kernel/SUPoolAllocator.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObject.h"

#include <cstddef>
#include <map>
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
    // The same for reading only; reading commits nothing. Every getter of every record comes
    // here, so the common case (a live record, current, of an object alive now) is answered
    // in place.
    const ISUProp* ReadCurrentProp() {
        if (!m_stale && m_live != nullptr && !IsDead()) {
            return m_live.get();
        }
        return LoadCurrentProp();
    }
    // Asks the processor for the live record ahead of a walk over many objects that reads it
    // (its first lines: the records of the classes saved most hold a few dozen fields).
    void PrefetchRecord() const {
        const char* record = reinterpret_cast<const char*>(m_live.get());
        if (record != nullptr) {
            __builtin_prefetch(record);
            __builtin_prefetch(record + 64);
            __builtin_prefetch(record + 128);
        }
    }
    // The earliest snapshot's node, which CommitChanges looks up.
    void PrefetchCommit() const override {
        if (!m_snapshots.empty()) {
            __builtin_prefetch(&*m_snapshots.begin());
        }
    }
    // The live record as it is, created (with the first snapshot) when absent.
    ISUProp* GetLiveProp();
    // Makes sure a first snapshot exists (keyed by the created version) and the live record
    // too; answers the current snapshot.
    ISUProp* EnsureSnapshot();
    void ReloadLiveProp();
    // The state at a version: the snapshot with the greatest key not above it, else the
    // earliest one; null only when there are none.
    ISUProp* FindSnapshot(int version) const;

    bool GetVersionRange(int& lowest, int& highest) const override;
    void PurgeSnapshots() override;
    ESUChangeKind UndoStep() override;
    ESUChangeKind RedoStep() override;
    int CommitChanges() override;
    void RevertChanges() override;

protected:
    // A new record of the object's class holding its default values.
    virtual std::unique_ptr<ISUProp> CreateProp() const = 0;

private:
    struct Snapshot {
        Snapshot(ISUUndoObject* owner, std::unique_ptr<ISUProp> record)
            : prop(std::move(record)), link(owner) {}
        std::unique_ptr<ISUProp> prop;
        // In the undo manager's list of the objects holding this snapshot's version.
        SUIndexLink link;
    };
    // An object's first snapshot is stored when the group that made it closes: a load stores
    // one per object, so its nodes come from the pool.
    using Snapshots =
        std::map<int, Snapshot, std::less<int>, CSUPoolAllocator<std::pair<const int, Snapshot>>>;

    // The live record at the current version, or null when the object is not alive.
    ISUProp* LoadCurrentProp();
    int OldestReachable() const;
    void StoreSnapshot(int version, std::unique_ptr<ISUProp> snapshot);
    // Stores a copy of the live record as the snapshot of the version and makes it current.
    void StoreLiveAsSnapshot(int version);
    void EraseSnapshot(Snapshots::iterator it);

    Snapshots m_snapshots;
    // The last snapshot dropped from the history, record and all, for the next one stored: an
    // object edited again and again trades its oldest snapshot for its newest without a
    // single allocation.
    Snapshots::node_type m_spare;
    std::unique_ptr<ISUProp> m_live;
    bool m_stale = true;
    ISUProp* m_currentSnapshot = nullptr;
};
