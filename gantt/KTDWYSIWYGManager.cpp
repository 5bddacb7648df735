/*
 * Fills the feedback layer with clones of drawings and deletes them when the layer is cleared.
 * Each clone is taken out of the storage it was made in and given this object as parent, and that
 * parent is the ownership test in Remove and Discard.
 */
#include "gantt/KTDWYSIWYGManager.h"

#include "gantt/KTDDrawManager.h"
#include "gantt/KTDDrawing.h"
#include "gantt/KTDUpdateScope.h"

CKTDWYSIWYGManager::CKTDWYSIWYGManager(CKTDDrawManager* manager) {
    SetParent(manager);
}

CKTDWYSIWYGManager::~CKTDWYSIWYGManager() {
    // Clearing here still reaches this class's Discard; from a base destructor the virtual call
    // would not.
    Clear();
}

CKTDDrawManager* CKTDWYSIWYGManager::GetDrawManager() const {
    return dynamic_cast<CKTDDrawManager*>(GetParent());
}

void CKTDWYSIWYGManager::Append(CKTDDrawing* drawing) {
    if (drawing == nullptr || drawing->GetParent() == this) {
        return;
    }
    CKTDDrawing* copy = drawing->Clone();
    if (copy == nullptr) {
        return;
    }
    if (CKTDDrawingStorage* former = copy->GetParentStorage()) {
        former->Remove(copy);
    }
    m_drawings.push_back(copy);
    copy->SetParent(this);
}

bool CKTDWYSIWYGManager::Remove(CKTDDrawing* copy) {
    // The base call is qualified because an unqualified one would come back to this override. The
    // copy is released, not deleted.
    if (copy == nullptr || copy->GetParent() != this || !CKTDDrawingStorage::Remove(copy)) {
        return false;
    }
    copy->SetParent(nullptr);
    copy->SetAttachSide(0);
    return true;
}

bool CKTDWYSIWYGManager::Discard(CKTDDrawing* copy) {
    if (copy == nullptr || copy->GetParent() != this) {
        return false;
    }
    copy->Delete();
    return true;
}

void CKTDWYSIWYGManager::Clear() {
    CKTDUpdateScope update(GetDrawManager());
    while (!m_drawings.empty()) {
        // Deleting a copy has to take it out of m_drawings, or the loop would not end. An entry
        // that Discard refuses is erased here for the same reason.
        if (!Discard(m_drawings.front())) {
            m_drawings.erase(m_drawings.begin());
        }
    }
}

void CKTDWYSIWYGManager::Draw(const DoubleRect* clip) {
    // The loop runs over a snapshot, so it stays valid if painting changes the list.
    for (CKTDDrawing* copy : std::vector<CKTDDrawing*>(m_drawings)) {
        copy->Draw(clip);
    }
}

void CKTDWYSIWYGManager::InvalidateAll() {
    for (CKTDDrawing* copy : m_drawings) {
        copy->InvalidateAll();
    }
}
