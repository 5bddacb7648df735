/*
 * Gives dialogs a default parent and looks at messages before CDialog does. WindowProc sends help
 * requests to ShowHelp and three kinds of click to their hooks; a click no hook takes goes on to
 * the base class with all other messages.
 */
#include "framework/VNDialog.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/WinThread.h"

IMPLEMENT_DYNAMIC(CVNDialog, CDialog)

namespace {

CWnd* MainWindow() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

} // namespace

CVNDialog::CVNDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent ? parent : MainWindow()) {}

// The derived part is already gone here, so messages sent during the destruction reach this
// class's overrides at the lowest.
CVNDialog::~CVNDialog() {
    if (m_hWnd)
        DestroyWindow();
}

BOOL CVNDialog::OnInitDialog() {
    return CDialog::OnInitDialog() ? TRUE : FALSE;
}

LRESULT CVNDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP || IsContextHelpRequest(message, wParam)) {
        ShowHelp();
        return TRUE;
    }
    // The casts to short keep the sign: a coordinate of 0xFFFF becomes -1, not 65535. Only the
    // mouse messages below use the point.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if ((message == WM_RBUTTONDOWN && OnRButtonDownHook(point)) ||
        (message == WM_LBUTTONDOWN && OnLButtonDownHook(point)) ||
        (message == WM_LBUTTONDBLCLK && OnLButtonDblClkHook(point)))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}
