/*
 * Carries enabled, checked and text state from a command's update handler to a menu item or a
 * control. DoUpdate routes the request with this object attached, and the handler calls back into
 * the setters. They use m_pMenu with the position m_nIndex when it is set, and otherwise m_pOther.
 */
#include "platform/afx/CmdUI.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdTarget.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"

namespace {

// Keeps BM_SETCHECK from controls that are not buttons, where that number could mean something
// else.
bool IsButton(CWnd* wnd) {
    return (wnd->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) != 0;
}

} // namespace

void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu) {
        // A popup's own item is left alone: its enabled state follows its items.
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex,
                                    MF_BYPOSITION | (bOn ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    } else if (m_pOther) {
        // A control that loses its enabled state must not keep the focus.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            if (CWnd* parent = m_pOther->GetParent())
                ::SetFocus(parent->m_hWnd);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Set even when nothing was changed, since it tells DoUpdate that the state was decided.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther && IsButton(m_pOther)) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn) {
    if (m_pMenu && !m_pSubMenu) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        // Only the type is read and written back, so its other flags survive.
        info.fMask = MIIM_FTYPE;
        m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE);
        info.fType = bOn ? info.fType | MFT_RADIOCHECK : info.fType & ~MFT_RADIOCHECK;
        m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR lpszText) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // Keep the item's enabled and checked state with its new text.
        const UINT state =
            m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
    } else if (m_pOther) {
        AfxSetWindowText(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE; // separators and elements without a command
    // Cleared for each request, so an answer about one item does not carry over to the next.
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // If no one called Enable, the element is enabled exactly when the command has a handler. The
    // query finds that handler without running it. The return value still speaks only of the
    // update request.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
