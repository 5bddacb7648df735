/*
 * Filters OLE drags before they reach a toolbar. Register must come first, as it stores the
 * toolbar that the handlers forward to; each enter, move and drop is then checked anew by Accepts,
 * so leaving customise mode during a drag stops the forwarding.
 */
#include "toolkit/bars/RXKMToolbarDropTarget.h"

#include "platform/afx/OleDataObject.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"

CRXKMToolbarDropTarget::~CRXKMToolbarDropTarget() = default;

BOOL CRXKMToolbarDropTarget::Register(CRXKMToolBar* pOwner) {
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

// The owner test comes first and also guards the callers, which use m_pOwner once this returns
// true.
BOOL CRXKMToolbarDropTarget::Accepts(COleDataObject* pDataObject) const {
    return m_pOwner != nullptr && CRXKMToolBar::IsCustomizeMode() &&
           pDataObject->IsDataAvailable(
               static_cast<CLIPFORMAT>(CRXKMToolbarButton::GetClipboardFormat()));
}

DROPEFFECT CRXKMToolbarDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject,
                                               DWORD dwKeyState, CPoint point) {
    return Accepts(pDataObject) ? m_pOwner->OnDragEnter(pDataObject, dwKeyState, point)
                                : DROPEFFECT_NONE;
}

DROPEFFECT CRXKMToolbarDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject,
                                              DWORD dwKeyState, CPoint point) {
    return Accepts(pDataObject) ? m_pOwner->OnDragOver(pDataObject, dwKeyState, point)
                                : DROPEFFECT_NONE;
}

void CRXKMToolbarDropTarget::OnDragLeave(CWnd* /*pWnd*/) {
    // Leaving carries no data object to check, so the toolbar is told whenever there is one.
    if (m_pOwner != nullptr) {
        m_pOwner->OnDragLeave();
    }
}

BOOL CRXKMToolbarDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject,
                                    DROPEFFECT dropEffect, CPoint point) {
    return Accepts(pDataObject) && m_pOwner->OnDrop(pDataObject, dropEffect, point);
}
