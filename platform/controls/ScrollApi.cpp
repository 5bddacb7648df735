// The scroll bar calls, for scroll bar controls and for the bars of windows.

#include "platform/controls/Controls.h"
#include "platform/controls/WindowScrollBars.h"
#include "platform/user/User.h"

using platform::controls::ScrollBarModel;
using platform::controls::WindowScrollBars;

namespace {

// SB_CTL and SB_BOTH are excluded: the first means that the window is itself a scroll bar, the
// second names two bars at once.
bool IsWindowBar(int bar) {
    return bar == SB_HORZ || bar == SB_VERT;
}

} // namespace

// With SB_CTL, hwnd is the scroll bar control and the call becomes a message to it. Otherwise hwnd
// owns the bar, whose state is held by WindowScrollBars.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (!info || !IsWindow(hwnd))
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(
            SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    if (!IsWindowBar(bar))
        return 0;
    return WindowScrollBars::Instance().SetInfo(hwnd, bar, *info, redraw != FALSE);
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (!info || !IsWindow(hwnd))
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(
            SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    // A bar without a model is a failure, and the caller's record is left as it was.
    const ScrollBarModel* model = WindowScrollBars::Instance().Find(hwnd, bar);
    if (!model)
        return FALSE;
    model->Get(*info);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw) {
    // Read before the change, as this is the value to return.
    const int previous = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, position, 0};
    if (bar == SB_CTL) {
        SendMessageW(hwnd, SBM_SETPOS, static_cast<WPARAM>(position), redraw);
        return previous;
    }
    if (!IsWindowBar(bar) || !IsWindow(hwnd))
        return 0;
    WindowScrollBars::Instance().SetInfo(hwnd, bar, info, redraw != FALSE);
    return previous;
}

// Answers 0 on failure too, so a caller who must tell that from a real position 0 needs
// GetScrollInfo.
int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
    // The difference is taken in 64 bits because it may not fit an int: a minimum of -2147483648
    // with a maximum of 0 spans 2147483648 and is refused.
    if (!IsWindow(hwnd) || static_cast<long long>(maximum) - minimum > 0x7FFFFFFF)
        return FALSE;
    if (bar == SB_CTL) {
        SendMessageW(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minimum),
                     maximum);
        return TRUE;
    }
    if (!IsWindowBar(bar))
        return FALSE;
    SCROLLINFO info{sizeof(info), SIF_RANGE, minimum, maximum, 0, 0, 0};
    WindowScrollBars::Instance().SetInfo(hwnd, bar, info, redraw != FALSE);
    return TRUE;
}

// Either pointer may be null. On failure the limits given back are 0, not left unset.
BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
    SCROLLINFO info{sizeof(info), SIF_RANGE, 0, 0, 0, 0, 0};
    const BOOL found = GetScrollInfo(hwnd, bar, &info);
    if (minimum)
        *minimum = found ? info.nMin : 0;
    if (maximum)
        *maximum = found ? info.nMax : 0;
    return found;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!IsWindow(hwnd))
        return FALSE;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    if (bar == SB_BOTH || bar == SB_HORZ)
        WindowScrollBars::Instance().Show(hwnd, SB_HORZ, show != FALSE);
    if (bar == SB_BOTH || bar == SB_VERT)
        WindowScrollBars::Instance().Show(hwnd, SB_VERT, show != FALSE);
    // SB_CTL has already returned above, so this is TRUE for SB_HORZ, SB_VERT and SB_BOTH. Another
    // value changes no bar and gives FALSE.
    return bar >= SB_HORZ && bar <= SB_BOTH;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    if (!IsWindow(hwnd))
        return FALSE;
    if (bar == SB_CTL) {
        SendMessageW(hwnd, SBM_ENABLE_ARROWS, arrows, 0);
        return TRUE;
    }
    if (bar == SB_BOTH || bar == SB_HORZ)
        WindowScrollBars::Instance().EnableArrows(hwnd, SB_HORZ, arrows);
    if (bar == SB_BOTH || bar == SB_VERT)
        WindowScrollBars::Instance().EnableArrows(hwnd, SB_VERT, arrows);
    // The bar is unsigned here, so the upper bound alone is enough.
    return bar <= SB_BOTH;
}
