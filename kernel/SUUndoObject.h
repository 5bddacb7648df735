#pragma once
// An undoable object as the undo manager sees it: the version it was created in, the version
// it was deleted in (0 while not deleted), and the steps the manager drives at group
// boundaries and on undo and redo. An object constructed while no group is open is never
// registered, so it is never committed, trimmed or reported.
//
// The manager keeps an index of which objects were created and deleted in which version, a log
// of what each version changed, and the objects touched since the last commit, so that closing a
// group, undo and redo visit only the objects concerned, however many objects there are. An
// object reports every change of those facts through the protected Note operations.

#include "kernel/SUChangeLog.h"
#include "kernel/SUIndexLink.h"
#include "kernel/SUUndoManager.h"
#include "kernel/SUUndoManagerListener.h"

class ISUUndoObject {
public:
    explicit ISUUndoObject(CSUUndoManager* manager);
    ISUUndoObject(const ISUUndoObject&) = delete;
    ISUUndoObject& operator=(const ISUUndoObject&) = delete;

    // Called when the object is marked deleted.
    virtual void OnDelete() {}
    virtual ~ISUUndoObject();
    // Widens [lowest, highest] by the versions the object is known in (its committed state,
    // from its creation or the oldest reachable version, and its deletion); answers false,
    // leaving them alone, before the object was ever committed.
    virtual bool GetVersionRange(int& lowest, int& highest) const = 0;
    // 1 when something was stored: the state of a new object, or a change in the log.
    virtual int CommitChanges() = 0;
    // Trades the entry's values with the committed state: a step across the entry's version.
    virtual void ExchangeChange(CSUChangeLog::Entry& entry) = 0;
    // Puts back the record in force, to the last bit.
    virtual void RevertChanges() = 0;
    // Ask the processor for the object itself, and once it is there for what CommitChanges
    // reads beyond it, ahead of a walk over many objects.
    void PrefetchObject() const {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
    }
    virtual void PrefetchCommit() const {}

    // Deletes the object in the current version. It stays as a version for undo; one created
    // in this very group goes when the group closes. An object that is not alive now is left
    // alone.
    void MarkDeleted();
    // Not alive at the current version.
    bool IsDead() const { return !IsAliveAt(m_manager->GetCurrentVersion()); }
    bool IsAliveAt(int version) const {
        return m_created <= version && (m_deleted == 0 || version < m_deleted);
    }
    // Alive at the current version or deleted exactly in it: the objects a group works on.
    bool IsActive() const;
    // Created in the group that is open now, so never committed yet.
    bool IsNewInOpenGroup() const {
        return m_manager->IsInGroup() && m_created == m_manager->GetCurrentVersion();
    }

    int GetCreatedVersion() const { return m_created; }
    int GetDeletedVersion() const { return m_deleted; }
    CSUUndoManager* GetUndoManager() const { return m_manager; }

protected:
    // Forgets a deletion that lies in a discarded or withdrawn version.
    void ClearDeletedVersion() { SetDeletedVersion(0); }
    // The live record may be written: the object is committed or reverted when the group ends.
    void NoteTouched();
    // The object's first state was committed, in the version that created it.
    void NoteCreationCommitted();
    // Where a change of the object in the open group's version is kept.
    CSUChangeLog& LogChange();

private:
    friend class CSUUndoManager;
    void SetDeletedVersion(int version);

    CSUUndoManager* m_manager;
    int m_created;
    int m_deleted = 0;
    bool m_registered = false;
    bool m_touched = false;
    SUIndexLink m_registeredLink{this};
    SUIndexLink m_deletedLink{this};
    SUIndexLink m_createdLink{this};
    // The versions of the first and the last change logged, 0 before any: entries of the
    // object may lie between them while the log keeps those versions.
    int m_firstChange = 0;
    int m_lastChange = 0;
    // The manager's mark of the last step that visited the object, so a step lists it once.
    unsigned m_visitMark = 0;
};
