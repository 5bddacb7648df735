#include "app/shell/KTMainFrame.h"

#include "framework/BaseApplication.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"
#include "platform/gdi/UserDraw.h"

IMPLEMENT_DYNCREATE(CKTMainFrame, CRXKMMDIFrameWnd)

BEGIN_MESSAGE_MAP(CKTMainFrame, CRXKMMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CKTMainFrame::PreCreateWindow(CREATESTRUCTW& cs) {
    // The saved placement is laid over a rectangle, so the default one is made concrete first:
    // most of the screen, until the first start opens maximised.
    if (cs.x == CW_USEDEFAULT || cs.cx == CW_USEDEFAULT) {
        cs.x = 0;
        cs.y = 0;
        cs.cx = GetSystemMetrics(SM_CXSCREEN) * 4 / 5;
        cs.cy = GetSystemMetrics(SM_CYSCREEN) * 4 / 5;
    }
    return CRXKMMDIFrameWnd::PreCreateWindow(cs);
}

int CKTMainFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMMDIFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    if (auto* app = dynamic_cast<CVNBaseApplication*>(AfxGetApp())) {
        app->CreateToolBars(this);
        app->CreateStatusBar(this);
    }
    return 0;
}
