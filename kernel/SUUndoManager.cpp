#include "kernel/SUUndoManager.h"

#include "kernel/SUBlockPool.h"
#include "kernel/SUUndoObject.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

CSUUndoManager::CSUUndoManager(int depth) : m_depth(std::max(depth, 1)) {
    m_objects.MakeHead();
}

CSUUndoManager::~CSUUndoManager() {
    for (ISUUndoManagerListener* listener : m_listeners) {
        listener->m_manager = nullptr;
    }
    m_listeners.clear();
    m_pendingDeletions.clear();
    m_withdrawn.clear();
    TakeTouched(m_taken);
    m_taken.clear();
    // The log owns the records it keeps; its entries need no object to go.
    m_changes.Clear();
    // Each object leaves the lists in its destructor.
    while (!m_objects.IsEmptyList()) {
        delete m_objects.GetNext()->GetObject();
    }
    // The workspace's objects and records are all freed now: the next workspace takes their
    // blocks back in the order they lie.
    CSUBlockPool::OrderFreeBlocks();
}

void CSUUndoManager::Register(ISUUndoObject* object) {
    if (m_inGroup && !object->m_registered) {
        // A new object may take the place of one gone: the log must not take it for that one.
        ForgetGoneObjects();
        object->m_registered = true;
        object->m_registeredLink.LinkAfter(m_objects);
        AddTouched(object);
    }
}

void CSUUndoManager::Unregister(ISUUndoObject* object) {
    object->m_registeredLink.Unlink();
    m_pendingDeletions.erase(object);
    if (object->m_deleted != 0) {
        Unlink(m_deleted, object->m_deleted, object->m_deletedLink);
    }
    if (object->m_createdLink.IsLinked()) {
        Unlink(m_created, object->m_created, object->m_createdLink);
    }
    if (object->m_lastChange != 0 && !m_changes.IsEmpty() &&
        object->m_lastChange >= m_changes.GetFirstVersion() &&
        object->m_firstChange <= m_changes.GetLastVersion()) {
        m_gone.push_back(object);
    }
    if (object->m_touched) {
        // Closing a group clears each flag as it reaches the object, so a flagged object may
        // already have left the list.
        const auto listed = std::find(m_touched.begin(), m_touched.end(), object);
        if (listed != m_touched.end()) {
            m_touched.erase(listed);
        }
        object->m_touched = false;
    }
    m_withdrawn.erase(std::remove(m_withdrawn.begin(), m_withdrawn.end(), object),
                      m_withdrawn.end());
    object->m_registered = false;
}

void CSUUndoManager::ScheduleForDeletion(ISUUndoObject* object) {
    if (object->m_registered) {
        m_pendingDeletions.insert(object);
    }
}

void CSUUndoManager::AddTouched(ISUUndoObject* object) {
    object->m_touched = true;
    m_touched.push_back(object);
}

void CSUUndoManager::TakeTouched(std::vector<ISUUndoObject*>& into) {
    into.clear();
    into.swap(m_touched);
    for (ISUUndoObject* object : into) {
        object->m_touched = false;
    }
}

void CSUUndoManager::MoveDeleted(ISUUndoObject& object, int from, int to) {
    if (from != 0) {
        Unlink(m_deleted, from, object.m_deletedLink);
    }
    if (to != 0) {
        Link(m_deleted, to, object.m_deletedLink);
    }
}

void CSUUndoManager::Link(Index& index, int version, SUIndexLink& link) {
    auto [head, added] = index.try_emplace(version);
    if (added) {
        head->second.MakeHead();
    }
    link.LinkAfter(head->second);
}

void CSUUndoManager::Unlink(Index& index, int version, SUIndexLink& link) {
    link.Unlink();
    auto head = index.find(version);
    if (head != index.end() && head->second.IsEmptyList()) {
        index.erase(head);
    }
}

void CSUUndoManager::Collect(const Index& index, int from, int to,
                             std::vector<ISUUndoObject*>& into) {
    for (auto head = index.lower_bound(from); head != index.end() && head->first <= to; ++head) {
        for (const SUIndexLink* link = head->second.GetNext(); link != &head->second;
             link = link->GetNext()) {
            ISUUndoObject* object = link->GetObject();
            if (object->m_visitMark != m_visitMark) {
                object->m_visitMark = m_visitMark;
                into.push_back(object);
            }
        }
    }
}

int CSUUndoManager::Clamp(int version) const {
    return std::min(std::max(version, m_oldestBound), m_newest);
}

void CSUUndoManager::RecomputeRange() {
    if (m_created.empty() && m_changes.IsEmpty()) {
        m_oldestBound = 0;
        m_newest = 0;
    } else {
        // Objects created below the oldest reachable version stand for that version.
        const int oldest = m_oldestBound + 1;
        int first = INT_MAX;
        int last = INT_MIN;
        if (!m_created.empty()) {
            first = m_created.begin()->first;
            last = m_created.rbegin()->first;
        }
        if (!m_changes.IsEmpty()) {
            first = std::min(first, m_changes.GetFirstVersion());
            last = std::max(last, m_changes.GetLastVersion());
        }
        const int lowest = first <= oldest ? oldest : first;
        int highest = std::max(last, lowest);
        if (!m_deleted.empty()) {
            highest = std::max(highest, m_deleted.rbegin()->first);
        }
        m_oldestBound = lowest - 1;
        m_newest = highest;
    }
    m_current = Clamp(m_current);
    Settle();
}

void CSUUndoManager::Settle() {
    int target = std::max(m_current, m_oldestBound + 1);
    if (m_newest > 0) {
        target = std::min(target, m_newest);
    }
    while (m_applied < target) {
        Exchange(++m_applied, nullptr);
    }
    while (m_applied > target) {
        Exchange(m_applied--, nullptr);
    }
}

void CSUUndoManager::Exchange(int version, std::vector<ISUUndoObject*>* into) {
    ForgetGoneObjects();
    m_exchanged = version;
    m_changes.ForEach(version, [&](CSUChangeLog::Entry& entry) {
        ISUUndoObject* object = entry.object;
        object->ExchangeChange(entry);
        if (into != nullptr && object->m_visitMark != m_visitMark) {
            object->m_visitMark = m_visitMark;
            into->push_back(object);
        }
    });
    m_exchanged = 0;
}

void CSUUndoManager::ForgetGoneObjects() {
    if (m_gone.empty()) {
        return;
    }
    m_changes.ForgetObjects(std::unordered_set<const ISUUndoObject*>(m_gone.begin(), m_gone.end()));
    m_gone.clear();
}

void CSUUndoManager::Trim() {
    // Objects created in withdrawn versions or above the newest version (a discarded redo
    // branch) go, and so do objects deleted before the oldest reachable version could show
    // them.
    std::vector<ISUUndoObject*> doomed = std::move(m_withdrawn);
    m_withdrawn.clear();
    BeginVisit();
    for (ISUUndoObject* object : doomed) {
        object->m_visitMark = m_visitMark;
    }
    Collect(m_created, m_newest + 1, INT_MAX, doomed);
    Collect(m_deleted, INT_MIN, m_oldestBound - 2, doomed);
    // Deletions beyond the newest version lay in a discarded redo branch.
    std::vector<ISUUndoObject*> undeleted;
    BeginVisit();
    Collect(m_deleted, m_newest + 1, INT_MAX, undeleted);
    for (ISUUndoObject* object : undeleted) {
        if (object->m_created <= m_newest) {
            object->SetDeletedVersion(0);
        }
    }
    // The changes of the redo branch go; the states move up to the oldest reachable version
    // when they show one below it, and the changes no step can cross any more go. The objects
    // doomed hold no entries then: theirs lay in those versions.
    m_changes.DropAbove(m_newest);
    Settle();
    m_changes.DropThrough(m_oldestBound + 1);
    for (ISUUndoObject* object : doomed) {
        delete object;
    }
    RecomputeRange();
}

void CSUUndoManager::CutToDepth() {
    if (m_oldestBound < m_newest - m_depth) {
        m_oldestBound = m_newest - m_depth;
        if (m_savePoint <= m_oldestBound) {
            m_savePoint = kNoSavePoint;
        }
        m_current = Clamp(m_current);
        Trim();
    }
}

void CSUUndoManager::BeginGroup() {
    if (m_nesting++ > 0) {
        return;
    }
    m_inGroup = true;
    m_pendingDeletions.clear();
    // A version above the current one is about to be handed out again for another state.
    if (m_savePoint > m_current) {
        m_savePoint = kNoSavePoint;
    }
    // The redo branch goes, and so does whatever a cancelled group left behind: trimming on
    // every group start removes objects created in a withdrawn version before that version
    // number is handed out again. Live records that undo or redo left stale reload on their
    // next use, from the state of the version the group starts from.
    m_newest = m_current;
    Trim();
    m_newest += 1;
    m_current = Clamp(m_current + 1);
    Settle();
}

void CSUUndoManager::EndGroup() {
    if (m_nesting == 0) {
        return;
    }
    if (--m_nesting > 0) {
        return;
    }
    // A load or a paste touches every object it made, and those lie all over the heap: the walk
    // asks for each object well ahead and for what its commit reads once the object is there,
    // so the fetches overlap instead of waiting one by one.
    m_taken.clear();
    m_taken.swap(m_touched);
    const std::size_t count = m_taken.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kObjectsAhead < count) {
            m_taken[i + kObjectsAhead]->PrefetchObject();
        }
        if (i + kObjectsAhead / 2 < count) {
            m_taken[i + kObjectsAhead / 2]->PrefetchCommit();
        }
        ISUUndoObject* object = m_taken[i];
        object->m_touched = false;
        if (object->IsActive()) {
            object->CommitChanges();
        }
    }
    m_taken.clear();
    m_inGroup = false;
    // Objects that lived only inside this group go before the range is taken, so a group that
    // merely made and dropped a temporary object leaves no empty undo step behind.
    const std::set<ISUUndoObject*> pending = std::move(m_pendingDeletions);
    m_pendingDeletions.clear();
    for (ISUUndoObject* object : pending) {
        delete object;
    }
    RecomputeRange();
    CutToDepth();
}

void CSUUndoManager::CancelGroup() {
    if (!m_inGroup) {
        return;
    }
    ++m_restores;
    TakeTouched(m_taken);
    for (ISUUndoObject* object : m_taken) {
        if (object->IsActive()) {
            object->RevertChanges();
        }
    }
    const int cancelled = m_current;
    for (ISUUndoObject* object : m_taken) {
        if (object->m_created == cancelled) {
            m_withdrawn.push_back(object);
        }
    }
    m_taken.clear();
    m_current = Clamp(m_current - 1);
    m_newest -= 1;
    m_nesting = 0;
    m_inGroup = false;
    // Deletions made in the withdrawn version never happened.
    std::vector<ISUUndoObject*> undeleted;
    BeginVisit();
    Collect(m_deleted, cancelled, cancelled, undeleted);
    for (ISUUndoObject* object : undeleted) {
        object->SetDeletedVersion(0);
    }
    Settle();
}

void CSUUndoManager::Undo() {
    // Undo stays within the reachable versions: the oldest bound itself is not one of them.
    if (m_inGroup || !CanUndo()) {
        return;
    }
    ++m_restores;
    m_current = Clamp(m_current - 1);
    const int left = m_current + 1;
    BeginVisit();
    m_stepped.clear();
    while (m_applied > m_current) {
        Exchange(m_applied--, &m_stepped);
    }
    const std::size_t changed = m_stepped.size();
    // Objects created or deleted in the version left, whether or not their data changed.
    Collect(m_created, left, left, m_stepped);
    Collect(m_deleted, left, left, m_stepped);
    SUChangeList changes;
    for (std::size_t i = 0; i < m_stepped.size(); ++i) {
        ISUUndoObject* object = m_stepped[i];
        ESUChangeKind kind = suChangeNone;
        if (object->IsActive()) {
            if (object->m_deleted == left) {
                kind = suChangeReappears;
            } else if (object->m_created == left) {
                kind = suChangeVanishes;
            } else if (i < changed && object->IsAliveAt(m_current)) {
                kind = suChangeData;
            }
        } else if (object->m_created == left) {
            kind = suChangeVanishes;
        }
        if (kind != suChangeNone) {
            changes.emplace_back(kind, object);
        }
    }
    m_stepped.clear();
    Notify(true, changes);
}

void CSUUndoManager::Redo() {
    if (m_inGroup || !CanRedo()) {
        return;
    }
    ++m_restores;
    m_current = Clamp(m_current + 1);
    const int version = m_current;
    BeginVisit();
    m_stepped.clear();
    while (m_applied < m_current) {
        Exchange(++m_applied, &m_stepped);
    }
    const std::size_t changed = m_stepped.size();
    Collect(m_created, version, version, m_stepped);
    Collect(m_deleted, version, version, m_stepped);
    SUChangeList changes;
    for (std::size_t i = 0; i < m_stepped.size(); ++i) {
        ISUUndoObject* object = m_stepped[i];
        if (!object->IsActive()) {
            continue;
        }
        ESUChangeKind kind = suChangeNone;
        if (object->m_created == version) {
            kind = suChangeReappears;
        } else if (object->m_deleted == version) {
            kind = suChangeVanishes;
        } else if (i < changed && object->IsAliveAt(version)) {
            kind = suChangeData;
        }
        if (kind != suChangeNone) {
            changes.emplace_back(kind, object);
        }
    }
    m_stepped.clear();
    Notify(false, changes);
}

void CSUUndoManager::Notify(bool undo, const SUChangeList& changes) {
    const std::vector<ISUUndoManagerListener*> listeners = m_listeners;
    for (ISUUndoManagerListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
            continue;
        }
        if (undo) {
            listener->OnUndo(changes);
        } else {
            listener->OnRedo(changes);
        }
    }
}

void CSUUndoManager::SetDepth(int depth) {
    if (depth < 1) {
        return;
    }
    m_depth = depth;
    CutToDepth();
}

void CSUUndoManager::DiscardHistory() {
    const bool saved = IsAtSavePoint();
    m_current += 10;
    m_newest += 10;
    // Whatever the depth: with a depth of 1 too, the versions skipped here must not become
    // undo steps that change nothing.
    if (m_oldestBound < m_newest - 1) {
        m_oldestBound = m_newest - 1;
        m_current = Clamp(m_current);
        Trim();
    }
    Settle();
    // The state stays the one it was: a save point there stays with it.
    m_savePoint = saved ? m_current : kNoSavePoint;
}

void CSUUndoManager::AddListener(ISUUndoManagerListener* listener) {
    if (listener != nullptr &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void CSUUndoManager::RemoveListener(ISUUndoManagerListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}
