#pragma once
// WM_MOUSELEAVE for windows that ask on WM_MOUSEMOVE: a timer polls the cursor every 100 ms
// and posts the message once the cursor is outside the window's client area or over another
// window (a child included). The timer has an id of its own, so it never replaces a timer
// the window uses itself.

#include "platform/user/UserTypes.h"

constexpr UINT_PTR RXKM_MOUSELEAVE_TIMER_ID = 0xEC17;

BOOL RXKMTrackMouseLeave(TRACKMOUSEEVENT* lpEventTrack);
