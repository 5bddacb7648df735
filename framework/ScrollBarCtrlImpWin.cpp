/*
 * Drives a scroll bar control through the Win32 scroll functions, with SB_CTL because the window
 * is itself the bar. Position and range live in the window, so nothing is cached here. The
 * direction argument of the general scroll operations is ignored, since there is one bar.
 */
#include "framework/ScrollBarCtrlImpWin.h"

#include "platform/controls/Controls.h"

bool CVNScrollBarCtrlImpWin::Create(DWORD, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!m_scrollBar.Create(style, rect, parent, id))
        return false;
    // The other methods reach the window through GetHwnd, not through m_scrollBar, so the base
    // class needs the handle.
    SetHwnd(m_scrollBar.GetSafeHwnd());
    return true;
}

int CVNScrollBarCtrlImpWin::GetRangeMin() {
    int minimum = 0;
    int maximum = 0;
    return ::GetScrollRange(GetHwnd(), SB_CTL, &minimum, &maximum) ? minimum : 0;
}

int CVNScrollBarCtrlImpWin::GetRangeMax() {
    int minimum = 0;
    int maximum = 0;
    return ::GetScrollRange(GetHwnd(), SB_CTL, &minimum, &maximum) ? maximum : 0;
}

int CVNScrollBarCtrlImpWin::GetPos() {
    return ::GetScrollPos(GetHwnd(), SB_CTL);
}

// The platform call sets both ends, so the other one is read back first: 0 to 100 with a new
// minimum of 10 becomes 10 to 100.
void CVNScrollBarCtrlImpWin::SetRangeMin(int minimum) {
    ::SetScrollRange(GetHwnd(), SB_CTL, minimum, GetRangeMax(), TRUE);
}

void CVNScrollBarCtrlImpWin::SetRangeMax(int maximum) {
    ::SetScrollRange(GetHwnd(), SB_CTL, GetRangeMin(), maximum, TRUE);
}

int CVNScrollBarCtrlImpWin::SetPos(int position) {
    return ::SetScrollPos(GetHwnd(), SB_CTL, position, TRUE);
}

int CVNScrollBarCtrlImpWin::GetScrollPos(bool) {
    return GetPos();
}

void CVNScrollBarCtrlImpWin::ScrollTo(bool, int position) {
    SetPos(position);
}

int CVNScrollBarCtrlImpWin::GetScrollInfo(bool, int* minimum, int* maximum, int* position) {
    const int current = GetPos();
    if (position != nullptr)
        *position = current;
    if (minimum != nullptr)
        *minimum = GetRangeMin();
    if (maximum != nullptr)
        *maximum = GetRangeMax();
    return current;
}
