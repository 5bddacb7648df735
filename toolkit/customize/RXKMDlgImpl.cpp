/*
 * Tracks the popup menu opened from a dialog and routes input between the two. The menu, the mouse
 * hook and the dialog in charge are static, so one menu is tracked at a time for all dialogs.
 * SetActiveMenu starts and ends the tracking; in between, the hook catches presses outside the
 * dialog and PreTranslateMessage those that reach it. Activation and caption state are kept for
 * each dialog.
 */
#include "toolkit/customize/RXKMDlgImpl.h"

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Wnd.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuMouse.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMUserToolsManager.h"
#include "toolkit/customize/RXKMDialog.h"
#include "toolkit/customize/RXKMPropertyPage.h"
#include "toolkit/docking/RXKMDockBar.h"

CRXKMPopupMenu* CRXKMDlgImpl::m_pMenuDlgImpl = nullptr;
HHOOK CRXKMDlgImpl::m_hookMouse = nullptr;
CRXKMDlgImpl* CRXKMDlgImpl::m_pDlgImpl = nullptr;

CRXKMDlgImpl::~CRXKMDlgImpl() {
    if (m_pDlgImpl == this) {
        // The menu sends its commands here: it must not outlive the dialog.
        if (CRXKMPopupMenu* menu = OpenMenu()) {
            menu->SendMessage(WM_CLOSE);
        }
        // Needed even if no menu window was left, as the hook would otherwise go on using this
        // destroyed object.
        SetActiveMenu(nullptr);
    }
}

void CRXKMDlgImpl::SetActiveMenu(CRXKMPopupMenu* pMenu) {
    m_pMenuDlgImpl = pMenu;
    if (pMenu != nullptr) {
        // The hook is installed once for the current thread; a further menu or dialog only
        // replaces the pointers.
        if (m_hookMouse == nullptr) {
            m_hookMouse =
                ::SetWindowsHookExW(WH_MOUSE, DlgMouseProc, nullptr, ::GetCurrentThreadId());
        }
        m_pDlgImpl = this;
        return;
    }
    if (m_hookMouse != nullptr) {
        ::UnhookWindowsHookEx(m_hookMouse);
        m_hookMouse = nullptr;
    }
    m_pDlgImpl = nullptr;
}

void CRXKMDlgImpl::SetActiveMenuOf(CWnd* pWnd, CRXKMPopupMenu* pMenu) {
    if (auto* dialog = dynamic_cast<CRXKMDialog*>(pWnd)) {
        dialog->SetActiveMenu(pMenu);
    } else if (auto* page = dynamic_cast<CRXKMPropertyPage*>(pWnd)) {
        page->SetActiveMenu(pMenu);
    }
}

// Ignores any menu but the tracked one, so the end of another menu doesn't stop the tracking.
void CRXKMDlgImpl::OnMenuDestroyed(CRXKMPopupMenu* pMenu) {
    if (pMenu != nullptr && pMenu == m_pMenuDlgImpl && m_pDlgImpl != nullptr) {
        m_pDlgImpl->SetActiveMenu(nullptr);
    }
}

CRXKMPopupMenu* CRXKMDlgImpl::OpenMenu() {
    // The handle is read from the object, so the pointer must be cleared through OnMenuDestroyed
    // before the object goes.
    return m_pMenuDlgImpl != nullptr && ::IsWindow(m_pMenuDlgImpl->GetSafeHwnd()) ? m_pMenuDlgImpl
                                                                                  : nullptr;
}

LRESULT CRXKMDlgImpl::DlgMouseProc(int nCode, WPARAM wParam, LPARAM lParam) {
    // The next hook runs whatever happens here: the press may close the menu and that hook.
    const HHOOK hook = m_hookMouse;
    if (nCode == HC_ACTION && m_pDlgImpl != nullptr) {
        switch (wParam) {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
            CRect window;
            m_pDlgImpl->m_Dlg.GetWindowRect(window);
            // Both the point and the rectangle are in screen coordinates. Presses inside the
            // dialog are left to PreTranslateMessage, so they aren't handled twice.
            if (!window.PtInRect(info->pt)) {
                m_pDlgImpl->ProcessMouseClick(info->pt);
            }
            break;
        }
        default:
            break;
        }
    }
    return ::CallNextHookEx(hook, nCode, wParam, lParam);
}

BOOL CRXKMDlgImpl::ProcessMouseClick(CPoint point) {
    CRXKMPopupMenu* menu = OpenMenu();
    if (CRXKMToolBar::IsCustomizeMode() || menu == nullptr) {
        return FALSE;
    }
    return RXKMProcessPopupMenuClick(menu, point, &m_Dlg);
}

// TRUE consumes the message. Without an open menu, key messages and mouse moves pass through
// untouched.
BOOL CRXKMDlgImpl::PreTranslateMessage(MSG* pMsg) {
    CRXKMPopupMenu* menu = OpenMenu();
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
        if (menu != nullptr && pMsg->wParam == VK_MENU) {
            menu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        return FALSE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        // Non-client points are on the screen already.
        return menu != nullptr &&
               ProcessMouseClick(CPoint(static_cast<short>(LOWORD(pMsg->lParam)),
                                        static_cast<short>(HIWORD(pMsg->lParam))));
    case WM_KEYDOWN:
        if (menu != nullptr) {
            menu->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYUP:
        return menu != nullptr;
    case WM_MOUSEMOVE:
        // Moves away from the menu and its submenus are swallowed, so the controls beneath don't
        // react.
        return menu != nullptr && !CRXKMToolBar::IsCustomizeMode() &&
               !RXKMIsPointOnPopupChain(menu, RXKMMessageScreenPoint(pMsg));
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        // Kept as a handle because closing the menu may destroy the target; a message for a
        // destroyed window is then consumed.
        const HWND target = pMsg->hwnd;
        const CPoint point = RXKMMessageScreenPoint(pMsg);
        if (ProcessMouseClick(point) || !::IsWindow(target)) {
            return TRUE;
        }
        if (pMsg->message == WM_RBUTTONUP && !CRXKMToolBar::IsCustomizeMode() &&
            dynamic_cast<CRXKMDockBar*>(CWnd::FromHandlePermanent(target)) != nullptr) {
            m_Dlg.SendMessage(RXKTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_Dlg.GetSafeHwnd()),
                              MAKELPARAM(point.x, point.y));
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

BOOL CRXKMDlgImpl::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    // Only what an accelerator sends.
    if (HIWORD(wParam) != 1) {
        return FALSE;
    }
    const UINT command = LOWORD(wParam);
    // Counted even if an open menu then swallows the command.
    CRXKMToolBar::AddCommandUsage(command);
    if (CRXKMPopupMenu* menu = OpenMenu()) {
        // The accelerator only sends Escape to the open menu; its command isn't run.
        menu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    CRXKMUserToolsManager* tools = RXKMGetUserToolsManager();
    return tools != nullptr && tools->InvokeTool(command);
}

// Decides whether the caption stays active when the next WM_NCACTIVATE arrives. It does if the
// dialog itself is activated, or if the window taking over answers FS_SYNCACTIVE with non-zero.
void CRXKMDlgImpl::OnActivate(UINT nState, CWnd* pWndOther) {
    m_bKeepCaptionActive = FALSE;
    if (nState != WA_INACTIVE) {
        pWndOther = &m_Dlg;
    }
    if (pWndOther == nullptr) {
        m_Dlg.SendMessage(WM_NCPAINT);
        return;
    }
    if (pWndOther == &m_Dlg || pWndOther->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0) {
        m_bKeepCaptionActive = TRUE;
    }
}

void CRXKMDlgImpl::OnNcActivate(BOOL& bActive) {
    if (m_bKeepCaptionActive) {
        bActive = TRUE;
    }
    // Tested last so that it wins: a disabled dialog shows an inactive caption even when the flag
    // is set.
    if (!m_Dlg.IsWindowEnabled()) {
        bActive = FALSE;
    }
}
