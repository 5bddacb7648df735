/*
 * Filters key presses before they are translated and turns focus and mouse messages into highlight
 * calls on the button. Focus and hover overlap: losing the focus clears the highlight at once,
 * while the mouse leaving clears it only if the edit lacks the focus. m_bTracked keeps a single
 * leave request pending while the mouse stays inside.
 */
#include "toolkit/bars/RXKMToolbarEditCtrl.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolbarEditBoxButton.h"
#include "toolkit/bars/RXKMTrackMouseLeave.h"

BEGIN_MESSAGE_MAP(CRXKMToolbarEditCtrl, CEdit)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL CRXKMToolbarEditCtrl::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd) {
        return CEdit::PreTranslateMessage(pMsg);
    }
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (pMsg->wParam) {
    case VK_TAB:
        if (CWnd* parent = GetParent()) {
            // GetKeyState is negative while a key is down, so Shift+Tab asks for the previous tab
            // stop.
            if (const HWND next = ::GetNextDlgTabItem(parent->GetSafeHwnd(), m_hWnd,
                                                      ::GetKeyState(VK_SHIFT) < 0)) {
                ::SetFocus(next);
            }
        }
        // Tab is consumed even when there is no other stop to go to.
        return TRUE;
    case VK_ESCAPE:
        if (CFrameWnd* frame = RXKMGetTopLevelFrame(this)) {
            frame->SetFocus();
        }
        return TRUE;
    default:
        break;
    }
    // The bar's owner must not take the edit's own shortcuts as its accelerators.
    if (ctrl && GetFocus() == this) {
        switch (pMsg->wParam) {
        case VK_DELETE:
            Clear();
            return TRUE;
        case 'C':
            Copy();
            return TRUE;
        case 'V':
            Paste();
            return TRUE;
        case 'X':
            Cut();
            return TRUE;
        case 'Z':
            Undo();
            return TRUE;
        default:
            break;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CRXKMToolbarEditCtrl::Highlight(BOOL bHighlight) {
    m_buttonEdit.SetHighlighted(bHighlight);
}

void CRXKMToolbarEditCtrl::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    Highlight(TRUE);
}

void CRXKMToolbarEditCtrl::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    Highlight(FALSE);
}

void CRXKMToolbarEditCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    CEdit::OnMouseMove(nFlags, point);
    Highlight(TRUE);
    // Windows drops a leave request once it has reported the leave, so OnMouseLeave resets the
    // flag and the next move asks again.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        RXKMTrackMouseLeave(&track);
    }
}

void CRXKMToolbarEditCtrl::OnMouseLeave() {
    CEdit::OnMouseLeave();
    m_bTracked = FALSE;
    // While the focus stays here, the highlight is left for OnKillFocus to clear.
    if (GetFocus() != this) {
        Highlight(FALSE);
    }
}
