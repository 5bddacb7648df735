/*
 * Runs a frame window whose bars belong to its own dock manager, while popup menus and the stored
 * placement are left to m_Impl. LoadFrame links the two before the window exists, and
 * PreCreateWindow, called during creation, applies the placement. From then on, resizing, showing
 * bars and switching preview follow one order: the dock manager lays out the bars, then the view
 * is moved into the rectangle they leave. Input is offered to an open popup menu before the
 * framework handles it.
 */
#include "toolkit/bars/RXKMFrameWnd.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/PrintPreviewState.h"
#include "platform/afx/View.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPrintPreviewView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRXKMFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CRXKMFrameWnd, CFrameWnd)
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SIZING()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CRXKMFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CRXKMFrameWnd::CRXKMFrameWnd() : m_Impl(this) {}

BOOL CRXKMFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                              CCreateContext* pContext) {
    // The id and the dock manager link are set before the base call because the window is created
    // inside it; OnLoadFrame follows only when that creation succeeded.
    m_Impl.m_nIDDefaultResource = nIDResource;
    // Bars made while the frame is created register with a bound dock manager.
    m_dockManager.SetFrameWnd(this);
    m_Impl.m_pDockManager = &m_dockManager;
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) {
        return FALSE;
    }
    m_Impl.OnLoadFrame();
    return TRUE;
}

BOOL CRXKMFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    m_Impl.m_pDockManager = &m_dockManager;
    m_Impl.RestorePlacement(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

void CRXKMFrameWnd::AdjustDockingLayout(HDWP hdwp) {
    m_dockManager.AdjustDockingLayout(hdwp);
    AdjustClientArea();
}

void CRXKMFrameWnd::AdjustClientArea() {
    CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (view == nullptr) {
        return;
    }
    // The view sits at the bottom of the z-order and clips its siblings, so its painting does not
    // run over the bars.
    view->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    const CRect rect = m_dockManager.GetClientAreaRect();
    view->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOACTIVATE);
}

BOOL CRXKMFrameWnd::ShowAllControlBars(BOOL bShow) {
    const BOOL result = m_dockManager.ShowAllControlBars(bShow);
    AdjustDockingLayout();
    return result;
}

void CRXKMFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
    if (IsIconic()) {
        return;
    }
    const bool preview = m_dockManager.IsPrintPreviewValid();
    m_dockManager.RecalcLayout();
    if (!preview) {
        AdjustClientArea();
        return;
    }
    // In preview the ordinary pane is left alone and just an active CRXKMPrintPreviewView is
    // resized; with another active view, nothing more is moved here.
    if (auto* view = dynamic_cast<CRXKMPrintPreviewView*>(GetActiveView())) {
        const CRect rect = m_dockManager.GetClientAreaRect();
        view->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void CRXKMFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    m_dockManager.SetPrintPreviewMode(bPreview);
    // The dock manager hides and shows the bars itself.
    const DWORD dwStates = pState != nullptr ? pState->dwStates : 0;
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != nullptr) {
        pState->dwStates = dwStates;
    }
    // Layout waits until both the dock manager and the framework have switched mode, so that bars
    // and view are placed for the new one.
    AdjustDockingLayout();
    RecalcLayout();
}

void CRXKMFrameWnd::OnSize(UINT nType, int cx, int cy) {
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_dockManager.ShowMiniFramesOnActivate(!m_bIsMinimized);
    // Entering or leaving the maximised state takes a full RecalcLayout, while minimising adds no
    // layout here. For example, SIZE_MAXIMIZED sets m_bWasMaximized, so the next SIZE_RESTORED
    // still enters this branch, recalculates and clears the flag; a further SIZE_RESTORED takes
    // the ordinary path below.
    if (m_bIsMinimized || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
        CFrameWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (m_bWasMaximized && nType == SIZE_RESTORED)) {
            RecalcLayout();
        }
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
        return;
    }
    // An ordinary resize: the framework's handling, then the docking layout once.
    CFrameWnd::OnSize(nType, cx, cy);
    AdjustDockingLayout();
}

void CRXKMFrameWnd::OnSizing(UINT /*fwSide*/, LPRECT /*pRect*/) {
    Default();
    AdjustDockingLayout();
}

void CRXKMFrameWnd::OnClose() {
    // Must come first: the base handler can destroy the window, and its bars with it.
    m_Impl.OnCloseFrame();
    CFrameWnd::OnClose();
}

LRESULT CRXKMFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

void CRXKMFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
    OnUpdateFrameMenu(hMenuAlt);
    CFrameWnd::DelayUpdateFrameMenu(hMenuAlt);
}

BOOL CRXKMFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // An open popup menu gets the message first; otherwise the framework could translate a key
    // into an accelerator before the menu saw it.
    if (m_Impl.PreTranslatePopupMessage(pMsg)) {
        return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CRXKMFrameWnd::AcceptPopupMenu(CRXKMPopupMenu* pMenu) {
    // The menu becomes the active one before BeforeShowPopupMenu is asked. Null just clears the
    // active menu and is accepted without asking.
    m_Impl.SetActivePopupMenu(pMenu);
    if (pMenu == nullptr) {
        return TRUE;
    }
    return pMenu->IsTracked() ? TRUE : BeforeShowPopupMenu(pMenu);
}

void CRXKMFrameWnd::PopupMenuClosed(CRXKMPopupMenu* pMenu) {
    // A menu that closes after another has become active must not clear that newer one.
    if (m_Impl.GetActivePopupMenu() == pMenu) {
        CRXKMPopupMenu::SetActiveMenu(nullptr);
    }
}

// This and the bar methods below forward to the dock manager and do not call the frame's own
// layout methods themselves.
BOOL CRXKMFrameWnd::AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail) {
    return m_dockManager.AddControlBar(pBar, bTail);
}

BOOL CRXKMFrameWnd::InsertControlBar(CRXKMBaseControlBar* pBar, CRXKMBaseControlBar* pTarget,
                                     BOOL bAfter) {
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CRXKMFrameWnd::RemoveControlBarFromDockManager(CRXKMBaseControlBar* pBar, BOOL bDestroy,
                                                    BOOL bAdjustLayout, BOOL bAutoHide) {
    m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide);
}

void CRXKMFrameWnd::DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

CRXKMBaseControlBar* CRXKMFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity,
                                                        BOOL bExactBar,
                                                        const CRuntimeClass* pRTCBarType) const {
    return m_dockManager.FindControlBarAtPoint(point, nSensitivity, bExactBar, pRTCBarType, TRUE,
                                               nullptr);
}

BOOL CRXKMFrameWnd::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment,
                                        BOOL& bOuterEdge) const {
    return m_dockManager.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

BOOL CRXKMFrameWnd::EnableDocking(DWORD dwDockStyle) {
    return m_dockManager.EnableDocking(dwDockStyle);
}
