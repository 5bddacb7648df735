#include "exchange/TagItem.h"

#include <algorithm>

CTagItem::CTagItem(const char* name, std::unique_ptr<CTagDelegate> delegate)
    : CHashItem(name), m_delegate(std::move(delegate)) {}

bool CTagItem::AllowsParent(const CTagItem* parent) const {
    if (parent == nullptr) {
        return m_allowedParents.empty();
    }
    return std::find(m_allowedParents.begin(), m_allowedParents.end(), parent) !=
           m_allowedParents.end();
}

void CTagItem::AddParent(CTagItem* parent) {
    if (parent != nullptr && !AllowsParent(parent)) {
        m_allowedParents.push_back(parent);
    }
}

void CTagItem::SetCurrentCell(const CNewParamCell& parsed) {
    if (m_defaultCell != nullptr) {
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
