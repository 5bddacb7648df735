#include "tests/toolkit/demo/program/DemoToolBar.h"

LRESULT CDemoToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const BOOL wasDragging = IsDragging();
    const LRESULT result = CRXKMToolBar::WindowProc(message, wParam, lParam);
    if (message == WM_LBUTTONUP && wasDragging && m_onDragEnd) {
        m_onDragEnd();
    }
    return result;
}
