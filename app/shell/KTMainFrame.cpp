#include "app/shell/KTMainFrame.h"

#include "framework/BaseApplication.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNCREATE(CKTMainFrame, CRXKMMDIFrameWnd)

BEGIN_MESSAGE_MAP(CKTMainFrame, CRXKMMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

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
