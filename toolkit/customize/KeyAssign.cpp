#include "toolkit/customize/KeyAssign.h"

#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(CKeyAssign, CEdit)

BEGIN_MESSAGE_MAP(CKeyAssign, CEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// lParam bit 30 of a key message: the key was already down (auto-repeat).
constexpr LPARAM kRepeatBit = 1L << 30;

} // namespace

CKeyAssign::CKeyAssign() : m_Helper(&m_Accel) {}

void CKeyAssign::ResetKey() {
    m_Accel = ACCEL{};
    m_bIsDefined = FALSE;
    if (GetSafeHwnd() != nullptr) {
        SetWindowText(L"");
    }
}

void CKeyAssign::SetAccelFlag(BYTE bFlag, BOOL bOn) {
    if (bOn) {
        m_Accel.fVirt |= bFlag;
    } else {
        m_Accel.fVirt &= static_cast<BYTE>(~bFlag);
    }
}

BOOL CKeyAssign::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->hwnd != m_hWnd) {
        return CEdit::PreTranslateMessage(pMsg);
    }
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        m_bIsFocused = TRUE;
        SetFocus();
        return TRUE;
    default:
        break;
    }

    const BOOL bPressed = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    const BOOL bReleased = pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP;
    if (!bPressed && !bReleased) {
        return CEdit::PreTranslateMessage(pMsg);
    }

    if (bPressed && m_bIsDefined && (pMsg->lParam & kRepeatBit) == 0) {
        ResetKey();
    }

    if (!m_bIsDefined) {
        switch (pMsg->wParam) {
        case VK_SHIFT:
            SetAccelFlag(FSHIFT, bPressed);
            break;
        case VK_CONTROL:
            SetAccelFlag(FCONTROL, bPressed);
            break;
        case VK_MENU:
            SetAccelFlag(FALT, bPressed);
            break;
        default:
            if (!m_bIsFocused) {
                m_bIsFocused = TRUE;
                return TRUE;
            }
            m_Accel.key = static_cast<WORD>(pMsg->wParam);
            if (bPressed) {
                m_bIsDefined = TRUE;
                SetAccelFlag(FVIRTKEY, TRUE);
            }
            break;
        }
    }

    if ((m_Accel.fVirt & (FSHIFT | FCONTROL | FALT)) == 0) {
        switch (m_Accel.key) {
        case VK_TAB:
            // Tab moves on through the dialog as it always does.
            ResetKey();
            return CEdit::PreTranslateMessage(pMsg);
        case VK_ESCAPE:
            ResetKey();
            return TRUE;
        default:
            break;
        }
    }

    CString text;
    m_Helper.Format(text);
    SetWindowText(text);
    return TRUE;
}

void CKeyAssign::OnKillFocus(CWnd* pNewWnd) {
    m_bIsFocused = FALSE;
    CEdit::OnKillFocus(pNewWnd);
}
