/*
 * Fixes the window style of a document frame, gives it its scroller bars once the client area
 * exists, and passes their scroll messages on to the active view.
 */
#include "framework/VNWinFrame.h"

#include "platform/afx/View.h"

IMPLEMENT_DYNCREATE(CVNWinFrame, CRXKMMDIChildWnd)

BOOL CVNWinFrame::PreCreateWindow(CREATESTRUCTW& cs) {
    if (!CRXKMMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    // Assigned outright after the base call, so no style bits from the base or the caller remain.
    cs.style = kFrameStyle;
    return TRUE;
}

BOOL CVNWinFrame::OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext* pContext) {
    if (!CFrameWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    return CreateScrollerBars(this);
}

LRESULT CVNWinFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The scroller bars report to this frame; the view they belong to scrolls.
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        if (CView* view = GetActiveView())
            return view->SendMessage(message, wParam, lParam);
    }
    return CRXKMMDIChildWnd::WindowProc(message, wParam, lParam);
}
