/*
 * Joins the step arithmetic of CVNProgressInterface to a real bar in a modeless dialog. The
 * constructor creates the window, and OnInitDialog runs within that call, so the text and the bar
 * are attached before the constructor returns.
 */
#include "framework/ProgressWnd.h"

#include "platform/user/User.h"

CVNProgressWnd::CVNProgressWnd(CWnd* parent) : CVNDialog(kTemplateId, parent) {
    Create(kTemplateId, m_pParentWnd);
}

CVNProgressWnd::~CVNProgressWnd() {
    if (m_hWnd)
        DestroyWindow();
}

BOOL CVNProgressWnd::OnInitDialog() {
    CVNDialog::OnInitDialog();
    m_text.Attach(GetDlgItemHwnd(this, kTextId));
    m_progress.Attach(GetDlgItemHwnd(this, kProgressId));
    m_progress.SetRange(0, kRangeMax);
    m_progress.SetPos(0);
    m_progress.SetStep(1);
    return TRUE;
}

void CVNProgressWnd::SetMessageText(const CString& text) {
    m_text.SetText(text);
    // Painted at once, because a caller busy with its work may not get to its message loop for a
    // while.
    if (HWND item = GetDlgItemHwnd(this, kTextId)) {
        ::InvalidateRect(item, nullptr, TRUE);
        ::UpdateWindow(item);
    }
}

void CVNProgressWnd::ShowAndUpdate() {
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow();
}
