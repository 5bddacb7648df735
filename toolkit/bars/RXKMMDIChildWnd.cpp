/*
 * Lets bars dock around the view of a document window. In each layout the dock manager arranges
 * the bars first, and PlaceView then gives the view the rectangle that is left. Size changes also
 * refresh the main frame's menu bar, and activation is passed on to the mini frames. Destruction
 * takes the mini frames first, then the child windows, and leaves the rest to the framework.
 */
#include "toolkit/bars/RXKMMDIChildWnd.h"

#include "platform/afx/AfxRes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <vector>

IMPLEMENT_DYNCREATE(CRXKMMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CRXKMMDIChildWnd, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_DESTROY()
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

namespace {

// Activating one document window deactivates another, whose handler may activate again:
// only the outermost activation runs the framework's handling.
bool g_bInMDIActivate = false;

} // namespace

BOOL CRXKMMDIChildWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    // Done before the window exists, because creating it may already send messages that ask the
    // manager for a layout.
    m_dockManager.SetFrameWnd(this);
    return CMDIChildWnd::PreCreateWindow(cs);
}

int CRXKMMDIChildWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // Null when the main frame is of another class, which is why OnSize tests it.
    m_pMDIFrame = dynamic_cast<CRXKMMDIFrameWnd*>(GetMDIFrame());
    return 0;
}

void CRXKMMDIChildWnd::AdjustDockingLayout(HDWP hdwp) {
    m_dockManager.AdjustDockingLayout(hdwp);
    PlaceView();
}

void CRXKMMDIChildWnd::RecalcLayout(BOOL bNotify) {
    CMDIChildWnd::RecalcLayout(bNotify);
    m_dockManager.RecalcLayout();
    PlaceView();
}

void CRXKMMDIChildWnd::PlaceView() {
    CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (view == nullptr) {
        return;
    }
    // The clip styles keep the view from painting over its siblings and children; its place at the
    // bottom keeps the bars above it.
    view->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    const CRect rect = m_dockManager.GetClientAreaRect();
    view->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOACTIVATE);
}

void CRXKMMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    CMDIChildWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED) {
        AdjustDockingLayout();
    }
    // Maximised or restored, the window's buttons come to or leave the frame's menu bar.
    if (m_pMDIFrame != nullptr) {
        m_pMDIFrame->UpdateMenuBarMaximizeMode();
    }
}

void CRXKMMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    // Stands before the guard so that a nested activation still updates this window's own mini
    // frames.
    m_dockManager.ShowMiniFramesOnActivate(bActivate);
    if (g_bInMDIActivate) {
        return;
    }
    g_bInMDIActivate = true;
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    g_bInMDIActivate = false;
}

void CRXKMMDIChildWnd::OnDestroy() {
    // Loops over a copy, since a mini frame may leave the manager's list while it is destroyed.
    for (CRXKMMiniFrameWnd* mini : std::vector<CRXKMMiniFrameWnd*>(m_dockManager.GetMiniFrames())) {
        mini->DestroyWindow();
    }
    // The handles are collected first because destroying a window breaks the walk along its
    // siblings.
    std::vector<HWND> children;
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        children.push_back(child->GetSafeHwnd());
    }
    for (HWND child : children) {
        if (::IsWindow(child) && ::GetParent(child) == GetSafeHwnd()) {
            ::DestroyWindow(child);
        }
    }
    CMDIChildWnd::OnDestroy();
}

BOOL CRXKMMDIChildWnd::AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail) {
    return m_dockManager.AddControlBar(pBar, bTail);
}

void CRXKMMDIChildWnd::DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    // Bars never float out of a document window.
    if (pBar->CanFloat()) {
        pBar->SetControlBarStyle(pBar->GetControlBarStyle() & ~RXKM_CBRS_FLOAT);
    }
    // Resizable bars are docked at a side; the others are only registered with the manager.
    if ((pBar->GetControlBarStyle() & RXKM_CBRS_RESIZE) || pBar->CanFloat()) {
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    } else {
        m_dockManager.AddControlBar(pBar);
    }
}

void CRXKMMDIChildWnd::OnSizing(UINT /*fwSide*/, LPRECT pRect) {
    Default();
    CRect window;
    GetWindowRect(window);
    // A rectangle that has only moved needs no new layout.
    if (CRect(pRect).Size() != window.Size()) {
        AdjustDockingLayout();
    }
}
