#include "kernel/SUUndoManager.h"

#include "kernel/SUUndoObject.h"

#include <algorithm>
#include <climits>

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
    // Each object leaves the lists in its destructor.
    while (!m_objects.IsEmptyList()) {
        delete m_objects.GetNext()->GetObject();
    }
}

void CSUUndoManager::Register(ISUUndoObject* object) {
    if (m_inGroup && !object->m_registered) {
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

CSUUndoManager::Index& CSUUndoManager::KeyedIndex(const ISUUndoObject& object, int version) {
    return version == object.GetCreatedVersion() ? m_firstKeyed : m_keyed;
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
    if (m_firstKeyed.empty() && m_keyed.empty()) {
        m_oldestBound = 0;
        m_newest = 0;
        m_settledOldest = 0;
    } else {
        // A snapshot kept from below the oldest reachable version stands for that version.
        const int oldest = m_oldestBound + 1;
        int first = INT_MAX;
        int last = INT_MIN;
        for (const Index* index : {&m_firstKeyed, &m_keyed}) {
            if (!index->empty()) {
                first = std::min(first, index->begin()->first);
                last = std::max(last, index->rbegin()->first);
            }
        }
        const int lowest = first <= oldest ? oldest : first;
        int highest = std::max(last, lowest);
        if (!m_deleted.empty()) {
            highest = std::max(highest, m_deleted.rbegin()->first);
        }
        m_oldestBound = lowest - 1;
        m_newest = highest;
        // No object holds two snapshots at or below the earliest one there is.
        m_settledOldest = std::max(m_settledOldest, first);
    }
    m_current = Clamp(m_current);
}

void CSUUndoManager::Trim() {
    // Objects created in withdrawn versions or above the newest version (a discarded redo
    // branch, whose first snapshots lie there) go, and so do objects deleted before the oldest
    // reachable version could show them.
    std::vector<ISUUndoObject*> doomed = std::move(m_withdrawn);
    m_withdrawn.clear();
    BeginVisit();
    for (ISUUndoObject* object : doomed) {
        object->m_visitMark = m_visitMark;
    }
    std::vector<ISUUndoObject*> above;
    Collect(m_firstKeyed, m_newest + 1, INT_MAX, above);
    Collect(m_keyed, m_newest + 1, INT_MAX, above);
    for (ISUUndoObject* object : above) {
        if (object->m_created > m_newest) {
            doomed.push_back(object);
        }
    }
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
    for (ISUUndoObject* object : doomed) {
        delete object;
    }

    // Snapshots above the newest version go, and below the oldest reachable version only the
    // one in force there stays: the objects holding such snapshots are those with a later
    // snapshot stored under a version above the newest, or between the version settled last
    // time and the oldest. An object holding its first snapshot alone has nothing to drop.
    m_purged.clear();
    BeginVisit();
    Collect(m_keyed, m_newest + 1, INT_MAX, m_purged);
    const int oldest = m_oldestBound + 1;
    if (m_settledOldest < oldest) {
        Collect(m_keyed, m_settledOldest + 1, oldest, m_purged);
    }
    for (ISUUndoObject* object : m_purged) {
        object->PurgeSnapshots();
    }
    m_purged.clear();
    m_settledOldest = std::max(m_settledOldest, oldest);
    RecomputeRange();
}

void CSUUndoManager::CutToDepth() {
    if (m_oldestBound < m_newest - m_depth) {
        m_oldestBound = m_newest - m_depth;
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
    // The redo branch goes, and so does whatever a cancelled group left behind: trimming on
    // every group start removes objects created in a withdrawn version before that version
    // number is handed out again. Live records that undo or redo left stale reload on their
    // next use, from the state of the version the group starts from.
    m_newest = m_current;
    Trim();
    m_newest += 1;
    m_current = Clamp(m_current + 1);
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
}

void CSUUndoManager::Undo() {
    // Undo stays within the reachable versions: the oldest bound itself is not one of them.
    if (m_inGroup || !CanUndo()) {
        return;
    }
    ++m_restores;
    m_current = Clamp(m_current - 1);
    const int version = m_current;
    std::vector<ISUUndoObject*> concerned;
    BeginVisit();
    // Objects created in the version left hold their first snapshot there.
    Collect(m_firstKeyed, version + 1, version + 1, concerned);
    Collect(m_keyed, version + 1, version + 1, concerned);
    Collect(m_deleted, version + 1, version + 1, concerned);
    SUChangeList changes;
    for (ISUUndoObject* object : concerned) {
        if (object->IsActive()) {
            const ESUChangeKind kind = object->UndoStep();
            if (kind != suChangeNone) {
                changes.emplace_back(kind, object);
            }
        } else if (object->m_created == version + 1) {
            changes.emplace_back(suChangeVanishes, object);
        }
    }
    Notify(true, changes);
}

void CSUUndoManager::Redo() {
    if (m_inGroup || !CanRedo()) {
        return;
    }
    ++m_restores;
    m_current = Clamp(m_current + 1);
    const int version = m_current;
    std::vector<ISUUndoObject*> concerned;
    BeginVisit();
    Collect(m_firstKeyed, version, version, concerned);
    Collect(m_keyed, version, version, concerned);
    Collect(m_deleted, version, version, concerned);
    SUChangeList changes;
    for (ISUUndoObject* object : concerned) {
        if (object->IsActive()) {
            const ESUChangeKind kind = object->RedoStep();
            if (kind != suChangeNone) {
                changes.emplace_back(kind, object);
            }
        }
    }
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
    m_current += 10;
    m_newest += 10;
    // Whatever the depth: with a depth of 1 too, the versions skipped here must not become
    // undo steps that change nothing.
    if (m_oldestBound < m_newest - 1) {
        m_oldestBound = m_newest - 1;
        m_current = Clamp(m_current);
        Trim();
    }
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
