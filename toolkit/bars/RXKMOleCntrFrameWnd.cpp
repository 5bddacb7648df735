/*
 * Lays out docked bars and the container's pane in one window. Size messages lead to
 * AdjustDockingLayout, where the dock manager places its bars first and the pane then gets what is
 * left; RecalcLayout runs the framework's layout before the dock manager's and fits an active
 * preview last. Calls that add or dock a bar are passed straight to the dock manager.
 */
#include "toolkit/bars/RXKMOleCntrFrameWnd.h"

#include "platform/afx/AfxRes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMPrintPreviewView.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <vector>

IMPLEMENT_DYNAMIC(CRXKMOleCntrFrameWnd, COleCntrFrameWnd)

BEGIN_MESSAGE_MAP(CRXKMOleCntrFrameWnd, COleCntrFrameWnd)
ON_WM_SIZE()
ON_WM_SIZING()
END_MESSAGE_MAP()

CRXKMOleCntrFrameWnd::CRXKMOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame)
    : COleCntrFrameWnd(pInPlaceFrame) {}

CRXKMOleCntrFrameWnd::~CRXKMOleCntrFrameWnd() {
    // Works on a copy, since destroying a mini frame may change the dock manager's own list.
    for (CRXKMMiniFrameWnd* mini : std::vector<CRXKMMiniFrameWnd*>(m_dockManager.GetMiniFrames())) {
        if (mini->GetSafeHwnd() != nullptr) {
            mini->DestroyWindow();
        }
    }
    if (m_hWnd != nullptr) {
        std::vector<HWND> children;
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            children.push_back(child);
        }
        for (HWND child : children) {
            // Destroying one child can destroy or move others, so each collected handle is checked
            // again before use.
            if (::IsWindow(child) && ::GetParent(child) == m_hWnd) {
                ::DestroyWindow(child);
            }
        }
    }
}

BOOL CRXKMOleCntrFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    m_dockManager.SetFrameWnd(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

void CRXKMOleCntrFrameWnd::AdjustDockingLayout(HDWP hdwp) {
    // Placing windows can bring a size message back here; a layout in progress is not entered
    // again.
    if (m_dockManager.IsInAdjustLayout()) {
        return;
    }
    m_dockManager.AdjustDockingLayout(hdwp);
    CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pane == nullptr) {
        return;
    }
    CRect rect = m_dockManager.GetClientAreaRect();
    // With a client area of (0, 0, 800, 600) and borders of 30 at the top and 20 at the bottom,
    // the pane gets (0, 30, 800, 580), 550 high.
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    pane->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // At the bottom of the z-order the pane cannot cover the docked bars.
    pane->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOACTIVATE);
}

void CRXKMOleCntrFrameWnd::RecalcLayout(BOOL bNotify) {
    COleCntrFrameWnd::RecalcLayout(bNotify);
    m_dockManager.RecalcLayout();
    auto* preview = dynamic_cast<CRXKMPrintPreviewView*>(GetActiveView());
    if (preview != nullptr && m_dockManager.IsPrintPreviewValid()) {
        const CRect rect = m_dockManager.GetClientAreaRect();
        preview->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                              SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void CRXKMOleCntrFrameWnd::OnSize(UINT nType, int cx, int cy) {
    COleCntrFrameWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED) {
        AdjustDockingLayout();
    }
}

void CRXKMOleCntrFrameWnd::OnSizing(UINT /*fwSide*/, LPRECT pRect) {
    CRect window;
    GetWindowRect(&window);
    // Both rectangles are in screen coordinates; a proposal that keeps the size needs no layout.
    if (CRect(pRect).Size() != window.Size()) {
        AdjustDockingLayout();
    }
}

BOOL CRXKMOleCntrFrameWnd::AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail) {
    return m_dockManager.AddControlBar(pBar, bTail);
}

void CRXKMOleCntrFrameWnd::DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID,
                                          LPCRECT lpRect) {
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}
