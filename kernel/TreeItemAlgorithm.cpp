/*
 * Keeps its place in an outline as a parent item and a child index, with no stack: the current
 * item is looked up as that child whenever it is needed. The constructor and Next both end by
 * stepping past items the walk leaves out, so callers see only wanted ones, and a null parent
 * marks the end.
 */
#include "kernel/TreeItemAlgorithm.h"

CTreeItemAlgorithm::CTreeItemAlgorithm(CKTTreeItem* start, bool includeProjectItems, bool taskOnly)
    : m_start(start), m_parent(start), m_includeProjectItems(includeProjectItems),
      m_taskOnly(taskOnly) {
    if (m_start == nullptr || m_start->GetChildCount() == 0) {
        m_parent = nullptr;
        return;
    }
    SkipUnwanted();
}

std::unique_ptr<IteratorAlgorithmBaseT<CKTTreeItem, IKTTreeItem>>
CTreeItemAlgorithm::CloneAlgorithm() const {
    return std::make_unique<CTreeItemAlgorithm>(*this);
}

CKTTreeItem* CTreeItemAlgorithm::GetCurrent(CKTTreeItem*& current) const {
    current = IsDone() ? nullptr : m_parent->GetChild(m_index);
    return current;
}

bool CTreeItemAlgorithm::IsEqual(const ClassSide& other) const {
    const auto* walk = dynamic_cast<const CTreeItemAlgorithm*>(&other);
    return walk != nullptr && walk->m_parent == m_parent && walk->m_index == m_index;
}

bool CTreeItemAlgorithm::IsWanted(CKTTreeItem& item) const {
    if (!m_includeProjectItems && item.IsProjectItem()) {
        return false;
    }
    return !m_taskOnly || !item.ShowsPhase();
}

void CTreeItemAlgorithm::Advance() {
    CKTTreeItem* current = nullptr;
    GetCurrent(current);
    if (current == nullptr) {
        m_parent = nullptr;
        return;
    }
    if (current->GetChildCount() > 0 && (m_includeProjectItems || !current->IsProjectItem())) {
        m_parent = current;
        m_index = 0;
        return;
    }
    // Climbs until a level has a next sibling. With A (children A1, A2) and B below the start,
    // leaving A2 makes the index 2, the child count; the index becomes A's own 0, the parent the
    // start, and the next increment gives 1, which is B.
    for (;;) {
        if (++m_index < m_parent->GetChildCount()) {
            return;
        }
        // Tested before climbing, or the walk would run on into the start item's own siblings.
        if (m_parent == m_start) {
            m_parent = nullptr;
            return;
        }
        // Read before the parent moves up, since it is the old parent's place among its siblings.
        m_index = m_parent->GetIndexInParent();
        m_parent = m_parent->GetParent();
        if (m_parent == nullptr) {
            return;
        }
    }
}

void CTreeItemAlgorithm::SkipUnwanted() {
    CKTTreeItem* current = nullptr;
    while (!IsDone() && GetCurrent(current) != nullptr && !IsWanted(*current)) {
        Advance();
    }
}

void CTreeItemAlgorithm::Next() {
    if (IsDone()) {
        return;
    }
    Advance();
    SkipUnwanted();
    if (!IsDone()) {
        m_parent->PrefetchChildrenAfter(m_index);
    }
}
