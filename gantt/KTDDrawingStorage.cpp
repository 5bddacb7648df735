#include "gantt/KTDDrawingStorage.h"

#include "gantt/KTDDrawing.h"
#include "gantt/KTDOrderedList.h"

#include <cstddef>

CKTDDrawing* CKTDDrawingStorage::At(int index) const {
    return static_cast<unsigned>(index) < m_drawings.size() ? m_drawings[index] : nullptr;
}

CKTDDrawing* CKTDDrawingStorage::FindById(int id) const {
    for (CKTDDrawing* drawing : m_drawings) {
        if (drawing->GetId() == id) {
            return drawing;
        }
    }
    return nullptr;
}

// A drawing stands in one list at most once (appending to its own parent does nothing), so it
// may be looked for from both ends, where drawings come and go: a caption made at the top
// level is moved under its bar at once, and clearing takes the front one by one. A search from
// the front alone walked the whole scene for each caption.
int CKTDDrawingStorage::IndexOf(const CKTDDrawing* drawing) const {
    if (drawing == nullptr) {
        return -1;
    }
    if (m_placeOfNext < m_drawings.size() && m_drawings[m_placeOfNext] == drawing) {
        return static_cast<int>(m_placeOfNext);
    }
    std::size_t low = 0;
    std::size_t high = m_drawings.size();
    while (low < high) {
        if (m_drawings[low] == drawing) {
            return static_cast<int>(low);
        }
        --high;
        if (m_drawings[high] == drawing) {
            return static_cast<int>(high);
        }
        ++low;
    }
    return -1;
}

void CKTDDrawingStorage::Append(CKTDDrawing* drawing) {
    if (drawing != nullptr) {
        m_drawings.push_back(drawing);
    }
}

bool CKTDDrawingStorage::Remove(CKTDDrawing* drawing) {
    const int at = IndexOf(drawing);
    if (at < 0) {
        return false;
    }
    m_drawings.erase(m_drawings.begin() + at);
    return true;
}

void CKTDDrawingStorage::ToBack(CKTDDrawing* drawing) {
    MoveInList(m_drawings, drawing, 0);
}

void CKTDDrawingStorage::ToFront(CKTDDrawing* drawing) {
    if (!m_drawings.empty()) {
        MoveInList(m_drawings, drawing, m_drawings.size() - 1);
    }
}

void CKTDDrawingStorage::MoveToIndex(CKTDDrawing* drawing, int index) {
    MoveInList(m_drawings, drawing, static_cast<unsigned>(index));
}

CKTDActiveZone* CKTDDrawingStorage::HitTest(const DoublePoint& point) {
    for (auto it = m_drawings.rbegin(); it != m_drawings.rend(); ++it) {
        if (CKTDActiveZone* hit = (*it)->HitTest(point)) {
            return hit;
        }
    }
    return nullptr;
}
