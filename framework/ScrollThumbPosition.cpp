/*
 * Asks the bar for its track position during SB_THUMBTRACK, and otherwise falls back on the high
 * word of the message.
 */
#include "framework/ScrollThumbPosition.h"

#include "platform/controls/Controls.h"
#include "platform/user/User.h"

int ScrollThumbPosition(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == SB_THUMBTRACK) {
        const auto control = reinterpret_cast<HWND>(lParam);
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        const int bar = control != nullptr ? SB_CTL : message == WM_VSCROLL ? SB_VERT : SB_HORZ;
        if (::GetScrollInfo(control != nullptr ? control : window, bar, &info))
            return info.nTrackPos;
    }
    // The cast keeps the sign: a high word of 0xFFFF gives -1, not 65535.
    return static_cast<short>(HIWORD(wParam));
}
