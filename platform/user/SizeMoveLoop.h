#pragma once
// The modal loops of the standard non-client area: moving and sizing a window with the mouse
// (WM_ENTERSIZEMOVE, WM_GETMINMAXINFO, WM_SIZING or WM_MOVING, WM_EXITSIZEMOVE) and pressing
// a caption button until the button is released over it or elsewhere.

#include "platform/user/UserTypes.h"

namespace platform::user {

class SizeMoveLoop {
public:
    // SC_MOVE or SC_SIZE with the WMSZ_* edge in the low four bits; `start` is the screen
    // point where the button went down (0: where the message being handled happened).
    static void Run(HWND hwnd, WPARAM command, LPARAM start);
    // Answers whether the button was released over itself.
    static bool TrackCaptionButton(HWND hwnd, LRESULT hit);
};

} // namespace platform::user
