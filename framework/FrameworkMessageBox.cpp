/*
 * Fills in the caption and owner that a caller leaves out, then shows the system message box; it
 * also looks up the window handles of dialog items.
 */
#include "framework/FrameworkMessageBox.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Wnd.h"
#include "platform/base/String.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

int FrameworkMessageBox(const wchar_t* text, UINT type, const wchar_t* caption, CWnd* owner) {
    CString title;
    if (caption)
        title = caption;
    else
        title.LoadString(kApplicationTitleId);
    if (!owner) {
        // FromHandlePermanent: only a window of this program counts.
        owner = CWnd::FromHandlePermanent(::GetForegroundWindow());
        if (!owner)
            owner = AfxGetMainWnd();
    }
    // Without a main window either, the box is shown with no owner.
    return ::MessageBoxW(owner ? owner->m_hWnd : nullptr, text, title, type);
}

HWND GetDlgItemHwnd(CWnd* dialog, int id) {
    // A null dialog or a missing item gives a null handle.
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    return item ? item->m_hWnd : nullptr;
}
