/*
 * Keeps the list of selected drawings in step with each drawing's own selected flag, which is also
 * what stops a drawing from being added twice.
 */
#include "gantt/KTDSelectionManager.h"

#include "gantt/KTDDrawManager.h"
#include "gantt/KTDDrawing.h"
#include "gantt/KTDUpdateScope.h"

CKTDSelectionManager::~CKTDSelectionManager() {
    Clear();
}

void CKTDSelectionManager::Append(CKTDDrawing* drawing) {
    if (drawing == nullptr || drawing->IsSelected()) {
        return;
    }
    m_drawings.push_back(drawing);
    drawing->SetSelectedFlag(true);
    drawing->InvalidateAll();
}

bool CKTDSelectionManager::Remove(CKTDDrawing* drawing) {
    // The list removal is tried last, so the flag is cleared only for a drawing that has left the
    // list.
    if (drawing == nullptr || !drawing->IsSelected() || !CKTDDrawingStorage::Remove(drawing)) {
        return false;
    }
    drawing->SetSelectedFlag(false);
    drawing->InvalidateAll();
    return true;
}

void CKTDSelectionManager::Clear() {
    CKTDUpdateScope update(m_manager);
    while (!m_drawings.empty()) {
        if (!Discard(m_drawings.front())) {
            // Without this, a front entry for which Discard returns false would be tried again
            // forever.
            m_drawings.erase(m_drawings.begin());
        }
    }
}
