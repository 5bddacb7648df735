#pragma once
// An undoable object as the undo manager sees it: the version it was created in, the version
// it was deleted in (0 while not deleted), and the steps the manager drives at group
// boundaries and on undo and redo. An object constructed while no group is open is never
// registered, so it is never committed, trimmed or reported.

#include "kernel/SUUndoManagerListener.h"

class CSUUndoManager;

class ISUUndoObject {
public:
    explicit ISUUndoObject(CSUUndoManager* manager);
    ISUUndoObject(const ISUUndoObject&) = delete;
    ISUUndoObject& operator=(const ISUUndoObject&) = delete;

    // Called when the object is marked deleted.
    virtual void OnDelete() {}
    virtual ~ISUUndoObject();
    // Widens [lowest, highest] by the versions the object holds (snapshot keys and its
    // deletion); answers false, leaving them alone, when it holds none.
    virtual bool GetVersionRange(int& lowest, int& highest) const = 0;
    virtual void PurgeSnapshots() = 0;
    virtual ESUChangeKind UndoStep() = 0;
    virtual ESUChangeKind RedoStep() = 0;
    virtual void OnBeginGroup() = 0;
    virtual void OnGroupBegun() = 0;
    // 1 when something was stored.
    virtual int CommitChanges() = 0;
    virtual void RevertChanges() = 0;

    // Deletes the object in the current version. It stays as a version for undo; one created
    // in this very group goes when the group closes. An object that is not alive now is left
    // alone.
    void MarkDeleted();
    // Not alive at the current version.
    bool IsDead() const;
    bool IsAliveAt(int version) const;
    // Alive at the current version or deleted exactly in it: the objects a group works on.
    bool IsActive() const;

    int GetCreatedVersion() const { return m_created; }
    int GetDeletedVersion() const { return m_deleted; }
    CSUUndoManager* GetUndoManager() const { return m_manager; }

protected:
    // Forgets a deletion that lies in a discarded or withdrawn version.
    void ClearDeletedVersion() { m_deleted = 0; }

private:
    friend class CSUUndoManager;
    CSUUndoManager* m_manager;
    int m_created;
    int m_deleted = 0;
    bool m_registered = false;
};
