#include "framework/VNWinMainFrame.h"

#include "framework/AbstractApp.h"
#include "framework/HelpShow.h"
#include "framework/VNToolBarManager.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/ControlBar.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/PreviewView.h"
#include "platform/afx/WinApp.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"

IMPLEMENT_DYNCREATE(CVNWinMainFrame, CRXKMMDIFrameWnd)

BEGIN_MESSAGE_MAP(CVNWinMainFrame, CRXKMMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_MESSAGE(WM_HELP, &CVNWinMainFrame::OnHelpRequest)
ON_REGISTERED_MESSAGE(RXKTOOLBAR_RESETTOOLBAR, &CVNWinMainFrame::OnResetToolBar)
ON_REGISTERED_MESSAGE(RXKTOOLBAR_POPUPMENU, &CVNWinMainFrame::OnToolBarContextMenu)
END_MESSAGE_MAP()

namespace {

CVNAbstractApp* Application() {
    return dynamic_cast<CVNAbstractApp*>(AfxGetApp());
}

} // namespace

BOOL CVNWinMainFrame::PreCreateWindow(CREATESTRUCTW& cs) {
    if (!CRXKMMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = kFrameStyle;
    return TRUE;
}

int CVNWinMainFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    // The frame's menu becomes a bar of its own. It docks ahead of the application's toolbars so
    // that it takes the top row, where a user looks for the menus (docked after them it sat below
    // all four); the toolbar manager still lists it after them.
    bool menuBarMade = false;
    if (GetFrameImpl().GetMenuBar() == nullptr &&
        m_wndMenuBar.Create(this, kMenuBarStyle, AFX_IDW_MENUBAR)) {
        m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
        m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndMenuBar);
        menuBarMade = true;
    }
    CVNAbstractApp* app = Application();
    if (app != nullptr) {
        app->CreateToolBars(this);
        app->CreateStatusBar(this);
    }
    if (menuBarMade && app != nullptr && app->GetToolBarManager()) {
        app->GetToolBarManager()->AppendBar(&m_wndMenuBar);
    }
    return 0;
}

void CVNWinMainFrame::OnClose() {
    if (CRXKMToolBar::IsCustomizeMode())
        return;
    if (CMDIChildWnd* child = MDIGetActive()) {
        CView* view = child->GetActiveView();
        if (view != nullptr && view->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
            // Closing the preview, not the program.
            view->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
            return;
        }
    }
    CRXKMMDIFrameWnd::OnClose();
}

void CVNWinMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    // No number: the toolkit's frame enters context-help mode, whose click asks again with one.
    if (dwData == 0) {
        CRXKMMDIFrameWnd::WinHelp(dwData, nCmd);
        return;
    }
    ShowHelpTopic(CString(), nullptr, nullptr);
}

LRESULT CVNWinMainFrame::OnHelpRequest(WPARAM, LPARAM) {
    return TRUE;
}

LRESULT CVNWinMainFrame::OnResetToolBar(WPARAM wParam, LPARAM) {
    if (CVNAbstractApp* app = Application())
        app->OnResetToolBar(static_cast<UINT>(wParam));
    return 0;
}

LRESULT CVNWinMainFrame::OnToolBarContextMenu(WPARAM, LPARAM lParam) {
    if (CMDIChildWnd* child = MDIGetActive()) {
        CView* view = child->GetActiveView();
        if (view != nullptr && view->IsKindOf(RUNTIME_CLASS(CPreviewView)))
            return 0;
    }
    const UINT menuId = GetToolBarContextMenuId();
    if (menuId == 0)
        return 0;
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(menuId));
    if (menu == nullptr)
        return 0;
    // The first submenu, taken out so that it outlives its menu: the popup destroys it.
    HMENU first = ::GetSubMenu(menu, 0);
    if (first != nullptr)
        ::RemoveMenu(menu, 0, MF_BYPOSITION);
    ::DestroyMenu(menu);
    if (first == nullptr)
        return 0;
    auto* popup = new CRXKMPopupMenu;
    // A popup that cannot be made deletes itself.
    popup->Create(this, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                  first, FALSE, TRUE);
    return 0;
}
