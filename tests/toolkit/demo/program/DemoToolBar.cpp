#include "tests/toolkit/demo/program/DemoToolBar.h"

#include "platform/user/User.h"

LRESULT CDemoToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const BOOL wasDragging = IsDragging();
    const int buttons = GetButtonCount();
    const LRESULT result = CRXKMToolBar::WindowProc(message, wParam, lParam);
    if (message == WM_LBUTTONUP && wasDragging && m_onDragEnd) {
        m_onDragEnd();
    }
    // A button dragged off the bar has gone by the time the press returns.
    if (message == WM_LBUTTONDOWN && ::IsWindow(m_hWnd) && GetButtonCount() != buttons &&
        m_onButtonsMoved) {
        m_onButtonsMoved();
    }
    return result;
}

void CDemoToolBar::OnAfterFloat() {
    CRXKMToolBar::OnAfterFloat();
    m_bFloated = true;
    Report(L"floating");
}

void CDemoToolBar::OnAfterDock(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) {
    CRXKMToolBar::OnAfterDock(pTarget, lpRect, nDockMethod);
    // Only a return from floating is news; moves within the rows are reported as rows.
    if (!m_bFloated) {
        return;
    }
    m_bFloated = false;
    Report(L"docked");
}

void CDemoToolBar::Report(LPCWSTR lpszWhat) {
    if (!m_report) {
        return;
    }
    CString line;
    line.Format(L"%s %d", lpszWhat, GetDlgCtrlID());
    m_report(line);
}
