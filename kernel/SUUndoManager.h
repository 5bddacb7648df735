#pragma once
// Undo and redo by versions. The workspace has one current version; every undoable object
// keeps its data per version and knows when it was created and deleted, so undo and redo only
// move the current version and let the objects reload lazily. A group is one version: the
// outermost BeginGroup opens it, EndGroup commits what changed (a group that changed nothing
// leaves no version), CancelGroup withdraws it. The reachable versions are oldest bound + 1 to
// the newest version; the depth is how many are kept.
//
// The manager indexes its objects by the versions they hold (deleted in it, a snapshot stored
// under it) and remembers the objects touched since the last commit. Closing a group, undo and
// redo therefore cost what the versions concerned hold, not what the workspace holds. An
// object's first snapshot, stored under the version that created it, is indexed apart from its
// later ones: moving the history's start only has to visit objects that hold two snapshots, so
// discarding the history after a load does not walk every object the load made.

#include "kernel/SUIndexLink.h"
#include "kernel/SUUndoManagerListener.h"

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

    void AddListener(ISUUndoManagerListener* listener);
    void RemoveListener(ISUUndoManagerListener* listener);

    int GetCurrentVersion() const { return m_current; }
    int GetOldestBound() const { return m_oldestBound; }
    int GetNewestVersion() const { return m_newest; }
    bool IsInGroup() const { return m_inGroup; }
    // How many times undo, redo or a cancelled group has put back another state: whoever keeps
    // something derived from the objects knows by it when to derive it anew.
    unsigned long GetRestoreCount() const { return m_restores; }

private:
    friend class ISUUndoObject;
    // Version -> the head of the list of objects holding it in one respect.
    using Index = std::map<int, SUIndexLink>;

    void Register(ISUUndoObject* object);
    void Unregister(ISUUndoObject* object);
    void ScheduleForDeletion(ISUUndoObject* object);
    void AddTouched(ISUUndoObject* object);
    void MoveDeleted(ISUUndoObject& object, int from, int to);
    // The index a snapshot of the object stored under the version belongs to.
    Index& KeyedIndex(const ISUUndoObject& object, int version);
    static void Link(Index& index, int version, SUIndexLink& link);
    static void Unlink(Index& index, int version, SUIndexLink& link);
    // Starts a new visit: Collect lists each object at most once per visit.
    void BeginVisit() { ++m_visitMark; }
    // Appends the objects indexed under versions from..to that this visit has not listed yet.
    void Collect(const Index& index, int from, int to, std::vector<ISUUndoObject*>& into);

    int Clamp(int version) const;
    void RecomputeRange();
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
    // Objects whose live record may differ from their snapshot.
    std::vector<ISUUndoObject*> m_touched;
    // Working lists of closing a group and of trimming, kept for their capacity: a group that
    // changed the whole plan would otherwise grow lists of every object twice per group.
    std::vector<ISUUndoObject*> m_taken;
    std::vector<ISUUndoObject*> m_purged;
    // Objects created in a cancelled group; the next group start deletes them.
    std::vector<ISUUndoObject*> m_withdrawn;
    Index m_deleted;
    // Snapshots stored under the version that created their object, and all later ones.
    Index m_firstKeyed;
    Index m_keyed;
    // Every object keeps at most one snapshot at or below this version.
    int m_settledOldest = 0;
    unsigned m_visitMark = 0;
    std::vector<ISUUndoManagerListener*> m_listeners;
    int m_current = 1;
    bool m_inGroup = false;
    int m_nesting = 0;
    int m_oldestBound = 0;
    int m_newest = 0;
    int m_depth;
    unsigned long m_restores = 0;
};
