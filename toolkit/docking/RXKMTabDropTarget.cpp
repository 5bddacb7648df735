/*
 * Stands between OLE drag and drop and one tab window. Enter, over and drop first pass one shared
 * test, then go to the tab window with their arguments unchanged; a refused drag reports no
 * effect. The owner has to be set through Register before any drag can be accepted.
 */
#include "toolkit/docking/RXKMTabDropTarget.h"

#include "platform/afx/OleDataObject.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"

BOOL CRXKMTabDropTarget::Register(CRXKMBaseTabWnd* pOwner) {
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CRXKMTabDropTarget::Accepts(COleDataObject* pDataObject) const {
    // The owner is tested first, so callers may use m_pOwner whenever the answer is TRUE.
    return m_pOwner != nullptr && CRXKMToolBar::IsCustomizeMode() &&
           pDataObject->IsDataAvailable(
               static_cast<CLIPFORMAT>(CRXKMToolbarButton::GetClipboardFormat()));
}

DROPEFFECT CRXKMTabDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject,
                                           DWORD dwKeyState, CPoint point) {
    return Accepts(pDataObject) ? m_pOwner->OnDragEnter(pDataObject, dwKeyState, point)
                                : DROPEFFECT_NONE;
}

DROPEFFECT CRXKMTabDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject,
                                          DWORD dwKeyState, CPoint point) {
    return Accepts(pDataObject) ? m_pOwner->OnDragOver(pDataObject, dwKeyState, point)
                                : DROPEFFECT_NONE;
}

void CRXKMTabDropTarget::OnDragLeave(CWnd* /*pWnd*/) {
    // Leaving brings no data object, so only the owner and the mode can be tested here.
    if (m_pOwner != nullptr && CRXKMToolBar::IsCustomizeMode()) {
        m_pOwner->OnDragLeave();
    }
}

BOOL CRXKMTabDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                                CPoint point) {
    return Accepts(pDataObject) && m_pOwner->OnDrop(pDataObject, dropEffect, point);
}
