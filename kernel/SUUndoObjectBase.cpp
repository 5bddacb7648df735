#include "kernel/SUUndoObjectBase.h"

#include "kernel/SUUndoManager.h"

#include <algorithm>
#include <iterator>

CSUUndoObjectBase::CSUUndoObjectBase(CSUUndoManager* manager) : ISUUndoObject(manager) {}

CSUUndoObjectBase::~CSUUndoObjectBase() = default;

ISUProp* CSUUndoObjectBase::GetCurrentProp() {
    if (IsDead()) {
        return nullptr;
    }
    if (m_stale) {
        ReloadLiveProp();
    }
    return GetLiveProp();
}

ISUProp* CSUUndoObjectBase::GetLiveProp() {
    if (m_live == nullptr) {
        EnsureSnapshot();
    }
    return m_live.get();
}

ISUProp* CSUUndoObjectBase::EnsureSnapshot() {
    if (m_currentSnapshot == nullptr && m_snapshots.empty()) {
        auto first = CreateProp();
        m_currentSnapshot = first.get();
        m_snapshots[GetCreatedVersion()] = std::move(first);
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
        return it->second.get();
    }
    return std::prev(it)->second.get();
}

bool CSUUndoObjectBase::GetVersionRange(int& lowest, int& highest) const {
    if (m_snapshots.empty()) {
        return false;
    }
    lowest = std::min(lowest, m_snapshots.begin()->first);
    highest = std::max(highest, m_snapshots.rbegin()->first);
    if (GetDeletedVersion() != 0) {
        highest = std::max(highest, GetDeletedVersion());
    }
    return true;
}

void CSUUndoObjectBase::EraseSnapshot(std::map<int, std::unique_ptr<ISUProp>>::iterator it) {
    if (it->second.get() == m_currentSnapshot) {
        m_currentSnapshot = nullptr;
    }
    m_snapshots.erase(it);
}

void CSUUndoObjectBase::PurgeSnapshots() {
    CSUUndoManager* manager = GetUndoManager();
    const int oldest = manager->GetOldestBound() + 1;
    if (m_snapshots.size() == 1) {
        auto only = m_snapshots.begin();
        if (only->first < oldest) {
            auto record = std::move(only->second);
            m_snapshots.erase(only);
            m_snapshots[oldest] = std::move(record);
        }
        return;
    }

    bool touched = false;
    auto firstKept = m_snapshots.lower_bound(oldest);
    if (firstKept != m_snapshots.begin() &&
        (firstKept == m_snapshots.end() || firstKept->first != oldest)) {
        // The state in force at the oldest reachable version moves there; older ones go.
        auto inForce = std::prev(firstKept);
        auto record = std::move(inForce->second);
        m_snapshots.erase(inForce);
        m_snapshots[oldest] = std::move(record);
        touched = true;
    }
    while (!m_snapshots.empty() && m_snapshots.begin()->first < oldest) {
        EraseSnapshot(m_snapshots.begin());
        touched = true;
    }
    const int newest = manager->GetNewestVersion();
    while (!m_snapshots.empty() && m_snapshots.rbegin()->first > newest) {
        EraseSnapshot(std::prev(m_snapshots.end()));
        touched = true;
    }
    if (GetDeletedVersion() > newest) {
        ClearDeletedVersion();
    }
    // A flag that is already set stays set: clearing it here would let the live record show a
    // state the current version no longer has.
    if (touched) {
        m_stale = true;
    }
}

ESUChangeKind CSUUndoObjectBase::UndoStep() {
    const int version = GetUndoManager()->GetCurrentVersion();
    const bool changed = m_stale || HasSnapshot(version + 1) || HasSnapshot(version);
    m_stale = changed;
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
    const bool changed = m_stale || HasSnapshot(version - 1) || HasSnapshot(version);
    m_stale = changed;
    if (GetCreatedVersion() == version) {
        return suChangeReappears;
    }
    if (GetDeletedVersion() == version) {
        return suChangeVanishes;
    }
    return changed && IsAliveAt(version) ? suChangeData : suChangeNone;
}

void CSUUndoObjectBase::OnBeginGroup() {
    if (m_stale) {
        ReloadLiveProp();
    }
}

void CSUUndoObjectBase::OnGroupBegun() {
    if (m_stale) {
        ReloadLiveProp();
    }
}

int CSUUndoObjectBase::CommitChanges() {
    const int current = GetUndoManager()->GetCurrentVersion();
    if (GetCreatedVersion() == current) {
        // A new object always leaves its first snapshot, so its creation counts as a change of
        // this version even when it was never written.
        EnsureSnapshot();
        ISUProp* first = FindSnapshot(current);
        if (!m_live->IsEqual(*first)) {
            first->CopyFrom(*m_live);
        }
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
    auto snapshot = CreateProp();
    snapshot->CopyFrom(*m_live);
    m_currentSnapshot = snapshot.get();
    m_snapshots[current] = std::move(snapshot);
    return 1;
}

void CSUUndoObjectBase::RevertChanges() {
    if (m_live == nullptr || m_stale || m_currentSnapshot == nullptr) {
        return;
    }
    if (!m_live->IsEqual(*m_currentSnapshot)) {
        m_live->CopyFrom(*m_currentSnapshot);
    }
}
