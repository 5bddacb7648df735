#include "gantt/KTDDrawingStorage.h"

#include "gantt/KTDDrawing.h"
#include "gantt/KTDOrderedList.h"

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

int CKTDDrawingStorage::IndexOf(const CKTDDrawing* drawing) const {
    return IndexInList(m_drawings, drawing);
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
