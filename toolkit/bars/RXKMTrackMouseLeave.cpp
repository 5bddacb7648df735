/*
 * Emulates mouse leave tracking with a window timer that runs until the cursor has left, then
 * posts one message.
 */
#include "toolkit/bars/RXKMTrackMouseLeave.h"

#include "platform/user/User.h"

namespace {

constexpr UINT kPollMs = 100;
constexpr DWORD kSmallestRecord = 15;

void PollMouseLeave(HWND hwnd, UINT, UINT_PTR idEvent, DWORD) {
    RECT client{};
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    POINT cursor{};
    GetCursorPos(&cursor);
    if (PtInRect(&client, cursor) && WindowFromPoint(cursor) == hwnd) {
        return;
    }
    // The timer ends before the message is posted, so one request gives one WM_MOUSELEAVE.
    KillTimer(hwnd, idEvent);
    PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

} // namespace

BOOL RXKMTrackMouseLeave(TRACKMOUSEEVENT* lpEventTrack) {
    if (lpEventTrack == nullptr || lpEventTrack->cbSize <= kSmallestRecord ||
        !IsWindow(lpEventTrack->hwndTrack)) {
        return FALSE;
    }
    if ((lpEventTrack->dwFlags & TME_LEAVE) == 0) {
        return FALSE;
    }
    // Asking again with the same id restarts the 100 ms period instead of adding a second timer.
    return SetTimer(lpEventTrack->hwndTrack, RXKM_MOUSELEAVE_TIMER_ID, kPollMs, PollMouseLeave) !=
           0;
}
