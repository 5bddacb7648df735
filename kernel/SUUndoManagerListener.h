#pragma once
// A listener of undo and redo: after each step it receives the objects whose visible state
// may have changed. Kinds 1 and 3 are exact; kind 2 is a hint to refresh, not proof of a
// difference.

#include <utility>
#include <vector>

class CSUUndoManager;
class ISUUndoObject;

enum ESUChangeKind : int {
    suChangeNone = 0,      // never put in a list
    suChangeReappears = 1, // its deletion was undone, or its creation redone
    suChangeData = 2,      // its data may differ
    suChangeVanishes = 3,  // its creation was undone, or its deletion redone
};

using SUChangeList = std::vector<std::pair<ESUChangeKind, ISUUndoObject*>>;

class ISUUndoManagerListener {
public:
    // Joins the manager's listeners; a null manager joins nothing.
    explicit ISUUndoManagerListener(CSUUndoManager* manager);
    ISUUndoManagerListener(const ISUUndoManagerListener&) = delete;
    ISUUndoManagerListener& operator=(const ISUUndoManagerListener&) = delete;
    virtual ~ISUUndoManagerListener();

    virtual void OnUndo(const SUChangeList& changes) = 0;
    virtual void OnRedo(const SUChangeList& changes) = 0;

    // Null once the manager is gone.
    CSUUndoManager* GetUndoManager() const { return m_manager; }

private:
    friend class CSUUndoManager;
    CSUUndoManager* m_manager;
};
