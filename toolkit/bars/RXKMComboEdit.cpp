/*
 * Turns keys, focus, mouse and text changes in the edit into actions on the combo-box button it
 * belongs to. PreTranslateMessage takes the list keys, Enter, Tab and Escape before the edit sees
 * them, and leaves the rest to CEdit. The message handlers let CEdit act first, then notify the
 * button and keep its highlight on while the edit has the focus or the mouse.
 */
#include "toolkit/bars/RXKMComboEdit.h"

#include "platform/afx/ComboBox.h"
#include "platform/afx/FrameWnd.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolbarComboBoxButton.h"
#include "toolkit/bars/RXKMTrackMouseLeave.h"

BEGIN_MESSAGE_MAP(CRXKMComboEdit, CEdit)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_CONTROL_REFLECT(EN_CHANGE, &CRXKMComboEdit::OnEditChange)
END_MESSAGE_MAP()

BOOL CRXKMComboEdit::PreTranslateMessage(MSG* pMsg) {
    // Only plain key presses meant for this edit are examined; with Ctrl or Alt held they stay
    // with the base class, so shortcuts still work.
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd ||
        (::GetKeyState(VK_MENU) & 0x8000) != 0 || (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        return CEdit::PreTranslateMessage(pMsg);
    }
    CComboBox* combo = m_combo.GetComboBox();
    const bool dropped = combo != nullptr && combo->GetDroppedState();
    const UINT key = static_cast<UINT>(pMsg->wParam);
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
    case VK_RETURN:
        // The first Up or Down only opens the list. The key is used up here, so the selection does
        // not move yet.
        if (!dropped && (key == VK_UP || key == VK_DOWN)) {
            if (combo != nullptr) {
                combo->SetFocus();
                combo->ShowDropDown();
                m_combo.InvalidateCombo();
            }
            return TRUE;
        }
        // With the list closed, Home, End and the page keys move the caret in the edit as usual.
        if (!dropped && key != VK_RETURN) {
            break;
        }
        SetFocus();
        if (dropped) {
            combo->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        // Enter: the typed text becomes the current text and the command runs once.
        {
            CString text;
            GetWindowText(text);
            m_combo.SetText(text);
            if (combo != nullptr && combo->GetOwner() != nullptr) {
                // Posted, not sent, so the command runs after this key message has been finished.
                combo->GetOwner()->PostMessage(WM_COMMAND, m_combo.m_nID,
                                               reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
            }
        }
        return TRUE;
    case VK_TAB:
        if (CWnd* parent = GetParent()) {
            if (const HWND next = ::GetNextDlgTabItem(parent->GetSafeHwnd(), m_hWnd,
                                                      ::GetKeyState(VK_SHIFT) < 0)) {
                ::SetFocus(next);
            }
        }
        return TRUE;
    case VK_ESCAPE:
        if (combo != nullptr) {
            combo->ShowDropDown(FALSE);
        }
        if (CFrameWnd* frame = RXKMGetTopLevelFrame(this)) {
            frame->SetFocus();
        }
        return TRUE;
    default:
        break;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CRXKMComboEdit::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    m_combo.NotifyCommand(CBN_SETFOCUS);
    m_combo.SetHighlighted(TRUE);
}

void CRXKMComboEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    m_combo.NotifyCommand(CBN_KILLFOCUS);
    m_combo.SetHighlighted(FALSE);
}

void CRXKMComboEdit::OnMouseMove(UINT nFlags, CPoint point) {
    CEdit::OnMouseMove(nFlags, point);
    m_combo.SetHighlighted(TRUE);
    // TME_LEAVE reports one leave and then lapses, so tracking is asked for once per visit and
    // m_bTracked is cleared in OnMouseLeave to allow the next request.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        RXKMTrackMouseLeave(&track);
    }
}

void CRXKMComboEdit::OnMouseLeave() {
    CEdit::OnMouseLeave();
    m_bTracked = FALSE;
    // While the edit has the focus the highlight stays; OnKillFocus takes it off.
    if (GetFocus() != this) {
        m_combo.SetHighlighted(FALSE);
    }
}

void CRXKMComboEdit::OnEditChange() {
    m_combo.NotifyCommand(CBN_EDITCHANGE);
}
