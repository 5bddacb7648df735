#pragma once
// Sending a message: the WH_CALLWNDPROC hooks see it, then the window's procedure runs with
// the window pinned, so a procedure that destroys its own window returns safely.

#include "platform/user/UserTypes.h"

namespace platform::user {

class Window;

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT Send(Window* window, UINT message, WPARAM wParam, LPARAM lParam);
// The message time and cursor position of the message being handled.
struct MessageContext {
    DWORD time = 0;
    POINT pt{0, 0};
};
MessageContext& CurrentMessage();

} // namespace platform::user
