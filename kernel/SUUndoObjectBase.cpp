#include "kernel/SUUndoObjectBase.h"

#include "kernel/SUUndoManager.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

CSUUndoObjectBase::CSUUndoObjectBase(CSUUndoManager* manager) : ISUUndoObject(manager) {}

CSUUndoObjectBase::~CSUUndoObjectBase() {
    for (auto& [version, snapshot] : m_snapshots) {
        NoteSnapshotRemoved(version, snapshot.link);
    }
}

ISUProp* CSUUndoObjectBase::LoadCurrentProp() {
    if (IsDead()) {
        return nullptr;
    }
    if (m_stale) {
        ReloadLiveProp();
    }
    if (m_live == nullptr) {
        EnsureSnapshot();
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

ISUProp* CSUUndoObjectBase::GetLiveProp() {
    if (m_live == nullptr) {
        EnsureSnapshot();
    }
    NoteTouched();
    return m_live.get();
}

ISUProp* CSUUndoObjectBase::EnsureSnapshot() {
    if (m_currentSnapshot == nullptr && m_snapshots.empty()) {
        auto first = CreateProp();
        m_currentSnapshot = first.get();
        StoreSnapshot(GetCreatedVersion(), std::move(first));
    }
    if (m_live == nullptr) {
        m_live = CreateProp();
        if (m_currentSnapshot != nullptr) {
            m_live->CopyFrom(*m_currentSnapshot);
        }
    }
    return m_currentSnapshot;
}

void CSUUndoObjectBase::ReloadLiveProp() {
    // An object made in the open group has no committed state to load: its state is the
    // defaults, and closing the group stores the live record as its first snapshot. Making the
    // live record alone spares an import a second record, and two copies, per object it makes.
    if (m_snapshots.empty() && IsNewInOpenGroup()) {
        if (m_live == nullptr) {
            m_live = CreateProp();
        }
        m_stale = false;
        return;
    }
    // The live record is overwritten below: a missing one is made, not filled twice.
    if (m_live == nullptr && !m_snapshots.empty()) {
        m_live = CreateProp();
    }
    EnsureSnapshot();
    m_currentSnapshot = FindSnapshot(GetUndoManager()->GetCurrentVersion());
    m_live->CopyFrom(*m_currentSnapshot);
    m_stale = false;
}

ISUProp* CSUUndoObjectBase::FindSnapshot(int version) const {
    if (m_snapshots.empty()) {
        return nullptr;
    }
    auto it = m_snapshots.upper_bound(version);
    if (it == m_snapshots.begin()) {
        return it->second.prop.get();
    }
    return std::prev(it)->second.prop.get();
}

int CSUUndoObjectBase::OldestReachable() const {
    return GetUndoManager()->GetOldestBound() + 1;
}

bool CSUUndoObjectBase::GetVersionRange(int& lowest, int& highest) const {
    if (m_snapshots.empty()) {
        return false;
    }
    const int first = std::max(m_snapshots.begin()->first, OldestReachable());
    lowest = std::min(lowest, first);
    highest = std::max(highest, std::max(first, m_snapshots.rbegin()->first));
    if (GetDeletedVersion() != 0) {
        highest = std::max(highest, GetDeletedVersion());
    }
    return true;
}

void CSUUndoObjectBase::StoreSnapshot(int version, std::unique_ptr<ISUProp> snapshot) {
    // Versions mostly grow: the newest goes at the end without a search through the history.
    if (m_snapshots.empty() || m_snapshots.rbegin()->first < version) {
        auto it = m_snapshots.emplace_hint(m_snapshots.end(), std::piecewise_construct,
                                           std::forward_as_tuple(version),
                                           std::forward_as_tuple(this, std::move(snapshot)));
        NoteSnapshotAdded(version, it->second.link);
        return;
    }
    auto [it, added] = m_snapshots.try_emplace(version, this, nullptr);
    it->second.prop = std::move(snapshot);
    if (added) {
        NoteSnapshotAdded(version, it->second.link);
    }
}

void CSUUndoObjectBase::StoreLiveAsSnapshot(int version) {
    if (!m_spare.empty() && (m_snapshots.empty() || m_snapshots.rbegin()->first < version)) {
        m_spare.key() = version;
        m_spare.mapped().prop->CopyFrom(*m_live);
        auto it = m_snapshots.insert(m_snapshots.end(), std::move(m_spare));
        m_currentSnapshot = it->second.prop.get();
        NoteSnapshotAdded(version, it->second.link);
        return;
    }
    auto snapshot = CreateProp();
    snapshot->CopyFrom(*m_live);
    m_currentSnapshot = snapshot.get();
    StoreSnapshot(version, std::move(snapshot));
}

void CSUUndoObjectBase::EraseSnapshot(Snapshots::iterator it) {
    if (it->second.prop.get() == m_currentSnapshot) {
        m_currentSnapshot = nullptr;
    }
    NoteSnapshotRemoved(it->first, it->second.link);
    m_spare = m_snapshots.extract(it);
}

void CSUUndoObjectBase::PurgeSnapshots() {
    // A single snapshot stands for every version the object lives in.
    if (m_snapshots.size() <= 1) {
        return;
    }
    bool touched = false;
    // Up to the one in force at the oldest reachable version, from the front: only the
    // snapshots dropped are visited.
    const int oldest = OldestReachable();
    while (m_snapshots.size() > 1 && std::next(m_snapshots.begin())->first <= oldest) {
        EraseSnapshot(m_snapshots.begin());
        touched = true;
    }
    const int newest = GetUndoManager()->GetNewestVersion();
    while (m_snapshots.size() > 1 && m_snapshots.rbegin()->first > newest) {
        EraseSnapshot(std::prev(m_snapshots.end()));
        touched = true;
    }
    // The live record stays valid while the snapshot it was loaded from is kept: it may hold
    // edits made before the group that trimmed the history opened, and reloading would drop
    // them uncommitted. A flag that is already set stays set: clearing it here would let the
    // live record show a state the current version no longer has.
    if (touched && m_currentSnapshot == nullptr) {
        m_stale = true;
    }
}

ESUChangeKind CSUUndoObjectBase::UndoStep() {
    // The state differs from the one left exactly when a snapshot was stored in the version
    // left.
    const int version = GetUndoManager()->GetCurrentVersion();
    const bool changed = m_snapshots.count(version + 1) != 0;
    if (changed) {
        m_stale = true;
    }
    if (GetDeletedVersion() == version + 1) {
        return suChangeReappears;
    }
    if (GetCreatedVersion() == version + 1) {
        return suChangeVanishes;
    }
    return changed && IsAliveAt(version) ? suChangeData : suChangeNone;
}

ESUChangeKind CSUUndoObjectBase::RedoStep() {
    const int version = GetUndoManager()->GetCurrentVersion();
    const bool changed = m_snapshots.count(version) != 0;
    if (changed) {
        m_stale = true;
    }
    if (GetCreatedVersion() == version) {
        return suChangeReappears;
    }
    if (GetDeletedVersion() == version) {
        return suChangeVanishes;
    }
    return changed && IsAliveAt(version) ? suChangeData : suChangeNone;
}

int CSUUndoObjectBase::CommitChanges() {
    const int current = GetUndoManager()->GetCurrentVersion();
    if (GetCreatedVersion() == current) {
        // A new object always leaves its first snapshot, so its creation counts as a change of
        // this version even when it was never written. The live record becomes that snapshot
        // as it stands rather than being copied into it, and the record it trades places with
        // reloads on the next use: closing the group of a load or a paste then costs no second
        // copy of every record it made, only of those read again. An object never used gets
        // its snapshot alone.
        if (m_snapshots.empty()) {
            std::unique_ptr<ISUProp> first = m_live != nullptr ? std::move(m_live) : CreateProp();
            m_currentSnapshot = first.get();
            StoreSnapshot(current, std::move(first));
            m_stale = true;
            return 1;
        }
        if (m_live == nullptr) {
            return 1;
        }
        const auto first = m_snapshots.find(current);
        if (first == m_snapshots.end()) {
            FindSnapshot(current)->CopyFrom(*m_live);
            return 1;
        }
        std::swap(first->second.prop, m_live);
        m_currentSnapshot = first->second.prop.get();
        m_stale = true;
        return 1;
    }
    if (m_live == nullptr || m_stale) {
        return 0;
    }
    if (m_currentSnapshot == nullptr) {
        m_currentSnapshot = FindSnapshot(current);
    }
    if (m_currentSnapshot != nullptr && m_live->IsEqual(*m_currentSnapshot)) {
        return 0;
    }
    StoreLiveAsSnapshot(current);
    return 1;
}

void CSUUndoObjectBase::RevertChanges() {
    if (m_live == nullptr || m_stale || m_currentSnapshot == nullptr) {
        return;
    }
    // Exactly as it was: a record's change test may hold values within a tolerance equal.
    m_live->CopyFrom(*m_currentSnapshot);
}
