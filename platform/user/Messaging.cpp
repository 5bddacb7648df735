/*
 * Delivers a message by calling the window's procedure directly, and holds the time and cursor
 * position of the message in hand. The overload for a Window pointer goes through its handle, so
 * both forms take the same path.
 */
#include "platform/user/Messaging.h"

#include "platform/user/Desktop.h"
#include "platform/user/HookTable.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

MessageContext& CurrentMessage() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* context = new MessageContext;
    return *context;
}

LRESULT Send(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
    return window ? Send(window->handle, message, wParam, lParam) : 0;
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::Get();
    WindowPtr window = desktop.Tree().Pin(hwnd);
    if (!window)
        return 0;
    if (desktop.Hooks().HasHooks(WH_CALLWNDPROC)) {
        CWPSTRUCT info{lParam, wParam, message, hwnd};
        desktop.Hooks().Call(WH_CALLWNDPROC, HC_ACTION, 1, reinterpret_cast<LPARAM>(&info));
        // A hook may have destroyed the window; the pin keeps the object readable for this test.
        if (window->dead)
            return 0;
    }
    const WNDPROC proc = window->proc;
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

} // namespace platform::user
