#pragma once
// Undo and redo by versions. The workspace has one current version; every undoable object
// keeps its data per version and knows when it was created and deleted, so undo and redo only
// move the current version and let the objects reload lazily. A group is one version: the
// outermost BeginGroup opens it, EndGroup commits what changed (a group that changed nothing
// leaves no version), CancelGroup withdraws it. The reachable versions are oldest bound + 1 to
// the newest version; the depth is how many are kept.
//
// Every object holds its state at one version, the applied one (the current version, or the
// oldest reachable one while the current version lies below it). What each version changed is
// in the change log, one entry per changed object holding the values on the other side of the
// change: stepping across a version trades them with the objects' states. The manager indexes
// its objects by the versions they were created and deleted in, and remembers the objects
// touched since the last commit. Closing a group, undo and redo therefore cost what the
// versions concerned changed, not what the workspace holds, and a version keeps each changed
// value once, not a copy of each changed object.

#include "kernel/SUChangeLog.h"
#include "kernel/SUIndexLink.h"
#include "kernel/SUUndoManagerListener.h"

#include <cstddef>
#include <map>
#include <set>
#include <vector>

class ISUUndoObject;

class CSUUndoManager {
public:
    // A depth of 0 or less is taken as 1.
    explicit CSUUndoManager(int depth);
    CSUUndoManager(const CSUUndoManager&) = delete;
    CSUUndoManager& operator=(const CSUUndoManager&) = delete;
    // Detaches the listeners still registered, then deletes every object still registered.
    ~CSUUndoManager();

    void BeginGroup();
    void EndGroup();
    // Reverts every live record to its last committed state and withdraws the group's version.
    // Nothing happens while no group is open.
    void CancelGroup();

    // One step each. The listeners hear which objects appear, vanish or change with the step:
    // exactly those whose state differs between the two versions, so a step costs what the
    // version it crosses changed, however large the workspace.
    void Undo();
    void Redo();
    bool CanUndo() const { return m_current > m_oldestBound + 1; }
    bool CanRedo() const { return m_current < m_newest; }

    // Values below 1 are ignored; a smaller depth cuts the history at once.
    void SetDepth(int depth);
    int GetDepth() const { return m_depth; }
    // Makes everything up to now the base state, which cannot be undone.
    void DiscardHistory();

    // The save point: the version whose state a file holds. A new manager stands at it.
    // Marks the current version as that state.
    void SetSavePoint() { m_savePoint = m_current; }
    // Whether the current version is the saved state: undo or redo back to it gets there
    // again; a step that replaces the redo branch holding it, or the history losing it, loses
    // it until the next save point.
    bool IsAtSavePoint() const { return m_savePoint != kNoSavePoint && m_current == m_savePoint; }

    void AddListener(ISUUndoManagerListener* listener);
    void RemoveListener(ISUUndoManagerListener* listener);

    int GetCurrentVersion() const { return m_current; }
    int GetOldestBound() const { return m_oldestBound; }
    int GetNewestVersion() const { return m_newest; }
    bool IsInGroup() const { return m_inGroup; }
    // The version whose changes are being traded with the objects' states, while an object's
    // ExchangeChange runs; 0 otherwise.
    int GetExchangedVersion() const { return m_exchanged; }
    // How many times undo, redo or a cancelled group has put back another state: whoever keeps
    // something derived from the objects knows by it when to derive it anew.
    unsigned long GetRestoreCount() const { return m_restores; }
    // The memory the history keeps for what its versions changed.
    std::size_t GetHistoryBytes() const { return m_changes.GetBytes(); }

private:
    friend class ISUUndoObject;
    // Version -> the head of the list of objects holding it in one respect.
    using Index = std::map<int, SUIndexLink>;

    void Register(ISUUndoObject* object);
    void Unregister(ISUUndoObject* object);
    void ScheduleForDeletion(ISUUndoObject* object);
    void AddTouched(ISUUndoObject* object);
    void MoveDeleted(ISUUndoObject& object, int from, int to);
    static void Link(Index& index, int version, SUIndexLink& link);
    static void Unlink(Index& index, int version, SUIndexLink& link);
    // Starts a new visit: Collect lists each object at most once per visit.
    void BeginVisit() { ++m_visitMark; }
    // Appends the objects indexed under versions from..to that this visit has not listed yet.
    void Collect(const Index& index, int from, int to, std::vector<ISUUndoObject*>& into);

    int Clamp(int version) const;
    void RecomputeRange();
    // Brings the objects' states to the version they must show, the current one or, when it
    // lies below, the oldest reachable one.
    void Settle();
    // Steps the states across the version, either way; appends the objects changed to `into`
    // (marked in the visit) when it is given.
    void Exchange(int version, std::vector<ISUUndoObject*>* into);
    // Entries of objects gone while the log held them lose their object, before any walk of
    // the log reads one.
    void ForgetGoneObjects();
    void Trim();
    void CutToDepth();
    // How far ahead the walk over the touched objects asks for the memory it will read.
    static constexpr std::size_t kObjectsAhead = 16;
    // Empties the touched list into `into`, dropping what that held; the two lists trade
    // buffers, so a large group grows neither anew.
    void TakeTouched(std::vector<ISUUndoObject*>& into);
    void Notify(bool undo, const SUChangeList& changes);

    // The head of the list of every registered object.
    SUIndexLink m_objects;
    std::set<ISUUndoObject*> m_pendingDeletions;
    // Objects whose live record may differ from their committed state.
    std::vector<ISUUndoObject*> m_touched;
    // Working lists of closing a group and of a step, kept for their capacity: a group that
    // changed the whole plan would otherwise grow lists of every object for each group.
    std::vector<ISUUndoObject*> m_taken;
    std::vector<ISUUndoObject*> m_stepped;
    // Objects created in a cancelled group; the next group start deletes them.
    std::vector<ISUUndoObject*> m_withdrawn;
    Index m_deleted;
    // Objects by the version that created them, from the commit of their first state on.
    Index m_created;
    CSUChangeLog m_changes;
    // The version whose state the objects show: entries of versions up to it hold the values
    // before their change, entries above it the values after.
    int m_applied = 1;
    int m_exchanged = 0;
    // Objects destroyed while the log may hold entries of theirs.
    std::vector<const ISUUndoObject*> m_gone;
    unsigned m_visitMark = 0;
    std::vector<ISUUndoManagerListener*> m_listeners;
    int m_current = 1;
    static constexpr int kNoSavePoint = -1;
    int m_savePoint = 1;
    bool m_inGroup = false;
    int m_nesting = 0;
    int m_oldestBound = 0;
    int m_newest = 0;
    int m_depth;
    unsigned long m_restores = 0;
};
