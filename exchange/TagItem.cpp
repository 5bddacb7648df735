/*
 * Keeps the rules and the latest cell of one element. AddParent builds the list that AllowsParent
 * checks, and StartEmptyCell and SetCurrentCell prepare the cell for each occurrence. An existing
 * cell object is reused where its flags match and no default cell exists, which saves an
 * allocation per element.
 */
#include "exchange/TagItem.h"

#include <algorithm>

CTagItem::CTagItem(const char* name, std::unique_ptr<CTagDelegate> delegate)
    : CHashItem(name), m_delegate(std::move(delegate)) {}

bool CTagItem::AllowsParent(const CTagItem* parent) const {
    if (parent == nullptr) {
        return m_allowedParents.empty();
    }
    if (parent == m_lastAllowed) {
        return true;
    }
    if (std::find(m_allowedParents.begin(), m_allowedParents.end(), parent) ==
        m_allowedParents.end()) {
        return false;
    }
    m_lastAllowed = parent;
    return true;
}

void CTagItem::AddParent(CTagItem* parent) {
    // Null is ignored, and AllowsParent keeps a parent from being listed twice.
    if (parent != nullptr && !AllowsParent(parent)) {
        m_allowedParents.push_back(parent);
    }
}

void CTagItem::StartEmptyCell() {
    static const CNewParamCell kEmpty;
    // A default cell must be merged in afresh, and a missing or differently flagged cell replaced,
    // so these cases take the general path.
    if (m_defaultCell != nullptr || m_currentCell == nullptr ||
        m_currentCell->GetFlags() != kEmpty.GetFlags()) {
        SetCurrentCell(kEmpty);
        return;
    }
    // Most cells were emptied already by the reader that took their value.
    CNewParamCell& cell = *m_currentCell;
    if (cell.HasValue() || cell.HasCdata() || !cell.Cdata().empty()) {
        cell.Clear();
    }
}

void CTagItem::SetCurrentCell(const CNewParamCell& parsed) {
    if (m_defaultCell != nullptr) {
        // Merged into a copy, so the default stays unchanged for the next occurrence.
        auto cell = std::make_unique<CNewParamCell>(*m_defaultCell);
        cell->Merge(parsed);
        m_currentCell = std::move(cell);
    } else if (m_currentCell != nullptr && m_currentCell->GetFlags() == parsed.GetFlags()) {
        // Reused: elements repeat by the thousand and the cell is the same shape each time;
        // most start empty.
        if (parsed.HasValue() || parsed.HasCdata()) {
            *m_currentCell = parsed;
        } else {
            m_currentCell->Clear();
        }
    } else {
        m_currentCell = std::make_unique<CNewParamCell>(parsed);
    }
}
