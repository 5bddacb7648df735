#include "app/shell/KTMainFrame.h"

#include "platform/afx/AfxApi.h"
#include "platform/gdi/UserDraw.h"

IMPLEMENT_DYNCREATE(CKTMainFrame, CVNMainFrame)

CKTMainFrame::CKTMainFrame() {
    // Set before the frame loads, which brings back the toolbars the user made last time.
    GetFrameImpl().m_uiUserToolbarFirst = kFirstUserToolBarId;
    GetFrameImpl().m_uiUserToolbarLast = kFirstUserToolBarId + kUserToolBarCount - 1;
}

BOOL CKTMainFrame::PreCreateWindow(CREATESTRUCTW& cs) {
    // The saved placement is laid over a rectangle, so the default one is made concrete first:
    // most of the screen, until the first start opens maximised.
    if (cs.x == CW_USEDEFAULT || cs.cx == CW_USEDEFAULT) {
        cs.x = 0;
        cs.y = 0;
        cs.cx = GetSystemMetrics(SM_CXSCREEN) * 4 / 5;
        cs.cy = GetSystemMetrics(SM_CYSCREEN) * 4 / 5;
    }
    return CVNMainFrame::PreCreateWindow(cs);
}
