/*
 * Runs the main window of an MDI program whose bars are arranged by a dock manager.
 * PreCreateWindow links m_Impl to the manager, OnCreateClient subclasses the MDI client, and
 * LoadFrame lets m_Impl finish the setup. In each layout the manager arranges the bars, and
 * AdjustClientArea then hands the remaining rectangle to the client area. Calls about bars go on
 * to the manager, while popup menus and user toolbars are the work of m_Impl. The flags m_bClosing
 * and m_bInLayout hold layout back while the frame closes or a layout is already running.
 */
#include "toolkit/bars/RXKMMDIFrameWnd.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/PrintPreviewState.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CRXKMMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CRXKMMDIFrameWnd, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_ACTIVATE()
ON_WM_ACTIVATEAPP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CRXKMMDIFrameWnd::OnIdleUpdateCmdUI)
ON_COMMAND(ID_WINDOW_NEW, &CRXKMMDIFrameWnd::OnWindowNew)
ON_COMMAND(ID_CONTEXT_HELP, &CRXKMMDIFrameWnd::OnContextHelp)
ON_WM_DESTROY()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_EXITSIZEMOVE()
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CRXKMMDIFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CRXKMMDIFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CRXKMMDIFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CRXKMMDIFrameWnd::OnBarCheck)
ON_REGISTERED_MESSAGE(RXKTOOLBAR_CREATE, &CRXKMMDIFrameWnd::OnToolbarCreateNew)
ON_REGISTERED_MESSAGE(RXKTOOLBAR_DELETE, &CRXKMMDIFrameWnd::OnToolbarDelete)
END_MESSAGE_MAP()

CRXKMMDIFrameWnd::CRXKMMDIFrameWnd() : m_Impl(this) {}

BOOL CRXKMMDIFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    m_Impl.m_pDockManager = &m_dockManager;
    // Comes before the base class call, which then works with the cs that this leaves.
    m_Impl.RestorePlacement(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CRXKMMDIFrameWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    // The dock manager must know its frame before the bars made in OnCreate register.
    m_dockManager.SetFrameWnd(this);
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    return 0;
}

BOOL CRXKMMDIFrameWnd::OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext* pContext) {
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext)) {
        return FALSE;
    }
    // The MDI client exists only after the base class call. From here on its messages reach
    // m_wndClientArea first.
    return m_wndClientArea.SubclassWindow(m_hWndMDIClient);
}

BOOL CRXKMMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                 CCreateContext* pContext) {
    // Set before the base class creates the window, so it is there throughout creation. The
    // keyboard manager's ResetAll also loads the frame's accelerators by this id.
    m_Impl.m_nIDDefaultResource = nIDResource;
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) {
        return FALSE;
    }
    m_Impl.OnLoadFrame();
    // The frame gave its menu to the menu bar; it stays the frame's default menu (and goes
    // with the frame's window).
    if (m_Impl.GetMenuBar() != nullptr) {
        m_hMenuDefault = m_Impl.GetDefaultMenu();
    }
    return TRUE;
}

// Shows a menu in the menu bar and takes the window's own menu off, so that there are not two. A
// null hMenu brings back the menu bar's default menu. When the menu bar has no window the answer
// is FALSE and nothing has changed.
BOOL CRXKMMDIFrameWnd::LoadMenuIntoMenuBar(HMENU hMenu) {
    CRXKMMenuBar* menuBar = m_Impl.GetMenuBar();
    if (menuBar == nullptr || menuBar->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    ::SetMenu(m_hWnd, nullptr);
    // While the customise sheet's Menu page is open it decides which menu shows.
    if (!menuBar->SelectMenuOfPage(hMenu)) {
        menuBar->CreateFromMenu(hMenu != nullptr ? hMenu : menuBar->GetDefaultMenu());
    }
    // The items may have just been rebuilt, so the bar is matched again to the state of the active
    // document window.
    UpdateMenuBarMaximizeMode();
    return TRUE;
}

void CRXKMMDIFrameWnd::UpdateMenuBarMaximizeMode() {
    CRXKMMenuBar* menuBar = m_Impl.GetMenuBar();
    if (menuBar == nullptr || menuBar->GetSafeHwnd() == nullptr) {
        return;
    }
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    // With no document window open, child is null and the mode is switched off.
    menuBar->SetMaximizeMode(child != nullptr && maximized, child, TRUE);
}

void CRXKMMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    // The base class may put a menu back on the window, so the removal has to follow this call.
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    CRXKMMenuBar* menuBar = m_Impl.GetMenuBar();
    // With the menu bar hidden the window keeps its own menu, or the user would have none.
    if (menuBar != nullptr && menuBar->IsWindowVisible()) {
        ::SetMenu(m_hWnd, nullptr);
    }
}

void CRXKMMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    CMDIFrameWnd::OnWindowPosChanged(lpwndpos);
    UpdateMenuBarMaximizeMode();
}

void CRXKMMDIFrameWnd::AdjustDockingLayout(HDWP hdwp) {
    m_dockManager.AdjustDockingLayout(hdwp);
    AdjustClientArea();
}

BOOL CRXKMMDIFrameWnd::ShowAllControlBars(BOOL bShow) {
    const BOOL result = m_dockManager.ShowAllControlBars(bShow);
    AdjustDockingLayout();
    return result;
}

void CRXKMMDIFrameWnd::AdjustClientArea() {
    // Layouts asked for before OnCreateClient has subclassed the MDI client have nothing to
    // adjust.
    if (m_wndClientArea.GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rect = m_dockManager.GetClientAreaRect();
    m_wndClientArea.CalcWindowRect(rect, CWnd::adjustBorder);
}

// The framework's own layout is not called, since the dock manager places the bars here.
void CRXKMMDIFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
    // Arranging the bars can ask for another layout; the nested call returns at once instead of
    // recursing.
    if (m_bInLayout) {
        return;
    }
    m_bInLayout = TRUE;
    // A minimised frame has no client area to share out, so the bars keep their places.
    if (!IsIconic()) {
        m_dockManager.RecalcLayout();
        AdjustClientArea();
    }
    m_bInLayout = FALSE;
}

void CRXKMMDIFrameWnd::OnSize(UINT nType, int cx, int cy) {
    // During closing only the framework's handling runs, and the bars are not arranged again.
    if (m_bClosing) {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        return;
    }
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_dockManager.ShowMiniFramesOnActivate(!m_bIsMinimized);
    // m_bWasMaximized still holds the state before this message. After SIZE_MAXIMIZED it is TRUE,
    // so the next SIZE_RESTORED comes through here, runs RecalcLayout and clears it; further
    // resizes then take the ordinary path below. Minimising clears it too, but without a layout.
    if (m_bIsMinimized || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (m_bWasMaximized && nType == SIZE_RESTORED)) {
            RecalcLayout();
        }
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
        return;
    }
    // An ordinary resize: the docking layout follows each step once.
    m_dockManager.DisableRecalcLayout(TRUE);
    AdjustDockingLayout();
    // The framework's size handling calls RecalcLayout. The manager's part in it is switched off
    // around this call, so the bars just arranged are not arranged twice.
    CMDIFrameWnd::OnSize(nType, cx, cy);
    m_dockManager.DisableRecalcLayout(FALSE);
}

void CRXKMMDIFrameWnd::OnExitSizeMove() {
    // The bars a smaller frame pushed aside keep the places the user gave them, to go back
    // there when the frame grows again.
    AdjustDockingLayout();
}

void CRXKMMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // A click that activates the frame may land on a part not yet repainted.
    if (nState == WA_CLICKACTIVE) {
        UpdateWindow();
    }
}

void CRXKMMDIFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    CMDIFrameWnd::OnActivateApp(bActive, dwThreadID);
    // Follows the activation of the whole application, so moving between windows of this program
    // does not hide the mini frames.
    m_dockManager.ShowMiniFramesOnActivate(bActive);
}

LRESULT CRXKMMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    CMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    // Mini frames are windows of their own that the framework's update may not reach, so they are
    // sent the message separately.
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

void CRXKMMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    m_dockManager.SetPrintPreviewMode(bPreview);
    // The dock manager has hidden and will show the bars itself; the framework's record of
    // them stays as it was.
    const DWORD dwStates = pState != nullptr ? pState->dwStates : 0;
    CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != nullptr) {
        pState->dwStates = dwStates;
    }
    AdjustDockingLayout();
    RecalcLayout();
}

BOOL CRXKMMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    switch (nBorderCmd) {
    // An in-place object asking for room is offered what the docked bars leave free.
    case borderGet:
        *lpRectBorder = m_dockManager.GetClientAreaRect();
        return TRUE;
    case borderSet:
        return CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    // A request for border space is granted as it stands; the space is taken only by borderSet.
    default:
        return TRUE;
    }
}

// The new window of a maximised document opens normal-sized; the document window the user
// was working in is maximised again once it is there.
void CRXKMMDIFrameWnd::OnWindowNew() {
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    // The handle is kept because it can be tested with IsWindow later, when pActive may already
    // point to a destroyed window.
    const HWND hActive = pActive != nullptr ? pActive->GetSafeHwnd() : nullptr;
    if (bMaximized) {
        // MDI opens a new window maximised while the active one is maximised, so that state has to
        // end first.
        pActive->MDIRestore();
    }
    CMDIFrameWnd::OnWindowNew();
    if (bMaximized && ::IsWindow(hActive)) {
        pActive->MDIMaximize();
    }
}

void CRXKMMDIFrameWnd::OnContextHelp() {
    m_bContextHelp = TRUE;
    // The hook must be in place before the base class call, which runs help mode. It is not set
    // when the mode is already on or cannot be entered.
    if (!m_bHelpMode && CanEnterHelpMode()) {
        CRXKMToolBar::SetHelpModeHook(TRUE);
    }
    CMDIFrameWnd::OnContextHelp();
    // When this call came during help mode, the mode is still on and the hook stays for the outer
    // call to remove.
    if (!m_bHelpMode) {
        CRXKMToolBar::SetHelpModeHook(FALSE);
    }
    m_bContextHelp = FALSE;
}

void CRXKMMDIFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    // No data means no particular topic. While OnContextHelp runs, such a call is sent back as the
    // context help command instead of going to the help system.
    if (dwData == 0 && m_bContextHelp) {
        SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
        return;
    }
    CMDIFrameWnd::WinHelp(dwData, nCmd);
}

void CRXKMMDIFrameWnd::OnClose() {
    // Set first, so that size messages arriving during the close no longer move the bars.
    m_bClosing = TRUE;
    // Has to run before the base class call, which may destroy the frame and its bars.
    m_Impl.OnCloseFrame();
    CMDIFrameWnd::OnClose();
}

void CRXKMMDIFrameWnd::OnDestroy() {
    // Otherwise the manager could rearrange the remaining bars after each one that is destroyed.
    m_dockManager.EnableLayout(FALSE);
    std::vector<HWND> children;
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        // The MDI client is left to the framework and goes with the frame's window.
        if (child->GetSafeHwnd() != m_hWndMDIClient) {
            children.push_back(child->GetSafeHwnd());
        }
    }
    for (HWND child : children) {
        // Destroying one child may have destroyed another or given it a new parent, so each handle
        // is checked again just before use.
        if (::IsWindow(child) && ::GetParent(child) == GetSafeHwnd()) {
            ::DestroyWindow(child);
        }
    }
    CMDIFrameWnd::OnDestroy();
}

void CRXKMMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CRXKMBaseControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (bar == nullptr) {
        // No bar has this id, so another handler gets the chance to update the item.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->IsWindowVisible() ? 1 : 0);
}

BOOL CRXKMMDIFrameWnd::OnBarCheck(UINT nID) {
    CRXKMBaseControlBar* bar = GetControlBar(nID);
    if (bar == nullptr) {
        // For an ON_COMMAND_EX handler FALSE means not handled, and the command travels on.
        return FALSE;
    }
    bar->ShowControlBar(!bar->IsWindowVisible(), FALSE, FALSE);
    return TRUE;
}

BOOL CRXKMMDIFrameWnd::AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail) {
    return m_dockManager.AddControlBar(pBar, bTail);
}

BOOL CRXKMMDIFrameWnd::InsertControlBar(CRXKMBaseControlBar* pBar, CRXKMBaseControlBar* pTarget,
                                        BOOL bAfter) {
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

BOOL CRXKMMDIFrameWnd::RemoveControlBarFromDockManager(CRXKMBaseControlBar* pBar, BOOL bDestroy,
                                                       BOOL bAdjustLayout, BOOL bAutoHide) {
    const auto& bars = m_dockManager.GetControlBars();
    // The search compares addresses only, so a bar the manager does not hold is never touched and
    // gives FALSE.
    if (std::find(bars.begin(), bars.end(), pBar) == bars.end()) {
        return FALSE;
    }
    m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide);
    return TRUE;
}

void CRXKMMDIFrameWnd::DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

// Null when the manager has no bar with this id; OnUpdateControlBarMenu and OnBarCheck rely on
// that.
CRXKMBaseControlBar* CRXKMMDIFrameWnd::GetControlBar(UINT nID) const {
    return m_dockManager.FindBarById(nID);
}

CRXKMBaseControlBar* CRXKMMDIFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity,
                                                           BOOL bExactBar,
                                                           const CRuntimeClass* pRTCBarType) const {
    return m_dockManager.FindControlBarAtPoint(point, nSensitivity, bExactBar, pRTCBarType, TRUE,
                                               nullptr);
}

BOOL CRXKMMDIFrameWnd::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment,
                                           BOOL& bOuterEdge) const {
    return m_dockManager.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

void CRXKMMDIFrameWnd::ShowControlBar(CRXKMBaseControlBar* pBar, BOOL bShow, BOOL bDelay,
                                      BOOL bActivate) {
    pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CRXKMMDIFrameWnd::EnableDocking(DWORD dwDockStyle) {
    return m_dockManager.EnableDocking(dwDockStyle);
}

void CRXKMMDIFrameWnd::OnSizing(UINT /*fwSide*/, LPRECT pRect) {
    Default();
    CRect window;
    GetWindowRect(window);
    // pRect is the size being dragged to, and window the size the frame has now. Going from 800 by
    // 600 to 810 by 600 arranges the bars, while equal sizes do nothing.
    if (CRect(pRect).Size() != window.Size()) {
        AdjustDockingLayout();
    }
}

LRESULT CRXKMMDIFrameWnd::OnToolbarCreateNew(WPARAM /*wParam*/, LPARAM lParam) {
    // lParam carries the name as a wide string, and the new toolbar's address goes back as the
    // message result.
    return reinterpret_cast<LRESULT>(m_Impl.CreateUserToolbar(reinterpret_cast<LPCWSTR>(lParam)));
}

LRESULT CRXKMMDIFrameWnd::OnToolbarDelete(WPARAM /*wParam*/, LPARAM lParam) {
    return m_Impl.DeleteUserToolbar(reinterpret_cast<CRXKMToolBar*>(lParam));
}

// ---------------------------------------------------------------------------------------------
// Popup menus

BOOL CRXKMMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // Bit 30 of lParam is set when the key was already down, and a negative GetKeyState means a
    // key is held. So only the first press of F10 without Shift, Ctrl or Alt passes by the popup
    // handling.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F10 && (pMsg->lParam & 0x40000000) == 0 &&
        ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
        ::GetKeyState(VK_MENU) >= 0) {
        return CMDIFrameWnd::PreTranslateMessage(pMsg);
    }
    // Comes before the framework translates accelerators, so a key meant for an open popup does
    // not run a command instead.
    if (m_Impl.PreTranslatePopupMessage(pMsg)) {
        return TRUE;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

HMENU CRXKMMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    // Remembered because AcceptPopupMenu and AppendWindowList take the entries of the document
    // windows from this menu.
    m_hMenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hMenuWindow;
}

BOOL CRXKMMDIFrameWnd::AcceptPopupMenu(CRXKMPopupMenu* pMenu) {
    // Done for null as well, which leaves no popup active.
    m_Impl.SetActivePopupMenu(pMenu);
    if (pMenu == nullptr) {
        return TRUE;
    }
    // IsMenu is asked because the remembered menu may have been destroyed since GetWindowMenuPopup
    // stored it.
    if (!CRXKMToolBar::IsCustomizeMode() && m_hMenuWindow != nullptr && ::IsMenu(m_hMenuWindow) &&
        IsWindowMenu(pMenu)) {
        AppendWindowList(pMenu);
    }
    // A tracked menu is accepted as it is; for any other, BeforeShowPopupMenu decides whether it
    // may open.
    return pMenu->IsTracked() ? TRUE : BeforeShowPopupMenu(pMenu);
}

void CRXKMMDIFrameWnd::PopupMenuClosed(CRXKMPopupMenu* pMenu) {
    // A popup that closes after another has become active must not clear the newer one.
    if (m_Impl.GetActivePopupMenu() == pMenu) {
        CRXKMPopupMenu::SetActiveMenu(nullptr);
    }
}

// A popup carries no mark of being the window menu; it is known by an item whose command is one of
// the 16 ids from ID_WINDOW_NEW on.
BOOL CRXKMMDIFrameWnd::IsWindowMenu(CRXKMPopupMenu* pMenu) {
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        const UINT id = pMenu->GetMenuItem(i) != nullptr ? pMenu->GetMenuItem(i)->m_nID : 0;
        if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_NEW + 0xF) {
            return TRUE;
        }
    }
    return FALSE;
}

void CRXKMMDIFrameWnd::AppendWindowList(CRXKMPopupMenu* pMenu) {
    BOOL first = TRUE;
    for (int position = 0; position < ::GetMenuItemCount(m_hMenuWindow); ++position) {
        const UINT id = ::GetMenuItemID(m_hMenuWindow, position);
        // Only entries of document windows pass: 0xFF00 does, 0xFEFF does not. GetMenuItemID gives
        // -1 for an item that opens a submenu, and as an unsigned number that would pass the first
        // test.
        if (id <= 0xFEFF || id == static_cast<UINT>(-1)) {
            continue;
        }
        // Waits for the first entry, so a menu without document windows gets no separator at its
        // end.
        if (first) {
            pMenu->InsertSeparator();
            ::SendMessageW(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
            first = FALSE;
        }
        // Holds 255 characters and the closing zero; a longer title is cut.
        wchar_t text[256] = {};
        ::GetMenuStringW(m_hMenuWindow, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
        CRXKMToolbarMenuButton item(id, nullptr, -1, text);
        // Shown as text, as every imported item is, so that its number chooses it.
        item.m_bText = TRUE;
        if ((::GetMenuState(m_hMenuWindow, static_cast<UINT>(position), MF_BYPOSITION) &
             MF_CHECKED) != 0) {
            // The check mark of the source menu carries over, so the active document window is
            // marked here too.
            item.m_nStyle |= TBBS_CHECKED;
        }
        pMenu->InsertItem(item);
    }
}
