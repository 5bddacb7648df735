/*
 * Picks the cursor at the source of a toolbar button drag. OnBeginDrag loads the cursors; during
 * the drag QueryContinueDrag records the Escape state and GiveFeedback shows the cursor that
 * CursorFor selects for the effect.
 */
#include "toolkit/bars/RXKMToolbarDropSource.h"

#include "platform/afx/AfxApi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/ToolkitRes.h"

CRXKMToolbarDropSource::~CRXKMToolbarDropSource() {
    for (HCURSOR cursor : {m_hcurDelete, m_hcurMove, m_hcurCopy}) {
        if (cursor != nullptr) {
            ::DestroyCursor(cursor);
        }
    }
}

void CRXKMToolbarDropSource::LoadCursors() {
    // One loaded cursor is enough to skip loading, so later drags reuse the handles.
    if (m_hcurDelete != nullptr || m_hcurMove != nullptr || m_hcurCopy != nullptr) {
        return;
    }
    HINSTANCE module = AfxGetResourceHandle();
    m_hcurDelete = ::LoadCursorW(module, MAKEINTRESOURCEW(IDC_RXKBARRES_DELETE));
    m_hcurMove = ::LoadCursorW(module, MAKEINTRESOURCEW(IDC_RXKBARRES_MOVE));
    m_hcurCopy = ::LoadCursorW(module, MAKEINTRESOURCEW(IDC_RXKBARRES_COPY));
}

BOOL CRXKMToolbarDropSource::OnBeginDrag(CWnd* pWnd) {
    LoadCursors();
    m_bDragStarted = TRUE;
    return COleDropSource::OnBeginDrag(pWnd);
}

SCODE CRXKMToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    if (m_bDeleteOnDrop && m_hcurDelete != nullptr) {
        ::SetCursor(m_hcurDelete);
    }
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

// Copy is tested first, so an effect with both bits (1 | 2 = 3) shows the copy cursor;
// DROPEFFECT_NONE has neither bit and falls through to delete.
HCURSOR CRXKMToolbarDropSource::CursorFor(DROPEFFECT dropEffect) const {
    if ((dropEffect & DROPEFFECT_COPY) != 0) {
        return m_hcurCopy;
    }
    if ((dropEffect & DROPEFFECT_MOVE) != 0) {
        return m_hcurMove;
    }
    return m_hcurDelete;
}

SCODE CRXKMToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect) {
    HCURSOR cursor = CursorFor(dropEffect);
    if (cursor == nullptr) {
        return COleDropSource::GiveFeedback(dropEffect);
    }
    ::SetCursor(cursor);
    // S_OK tells OLE the cursor is already set; with no cursor the base class chooses.
    return S_OK;
}
