/*
 * Gives the MDI frame a status bar, announces once that it is up, and shows the File menu on a
 * context click. OnCreate starts a timer, and its tick sends the report through the application
 * object.
 */
#include "tests/example/program/MainFrame.h"

#include "tests/example/program/ExampleApp.h"

#include "platform/afx/Menu.h"

namespace {

constexpr UINT_PTR kReadyTimer = 1;

} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CONTEXTMENU()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this))
        return -1;
    // The first wait of the message loop puts the windows on the display.
    SetTimer(kReadyTimer, 300, nullptr);
    return 0;
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kReadyTimer) {
        CMDIFrameWnd::OnTimer(nIDEvent);
        return;
    }
    // The timer would go on firing; stopping it here keeps the report to one line.
    KillTimer(kReadyTimer);
    // Mapping both corners to the null window turns the client rectangle into screen coordinates.
    CRect client;
    ::GetClientRect(m_hWndMDIClient, &client);
    ::MapWindowPoints(m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&client), 2);
    CString line;
    line.Format(L"ready %d %d", client.CenterPoint().x, client.CenterPoint().y);
    if (CExampleApp* app = ExampleApp())
        app->Report(line);
}

void CMainFrame::OnContextMenu(CWnd*, CPoint pos) {
    CMenu* menuBar = GetMenu();
    // Index 0 is the first menu of the bar; without a bar or submenu nothing pops up.
    CMenu* file = menuBar ? menuBar->GetSubMenu(0) : nullptr;
    if (file)
        file->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}
