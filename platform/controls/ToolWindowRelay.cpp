/*
 * Subclasses tool windows and sends their mouse messages to the tooltips that watch them. Watch
 * installs Proc once per window and adds the tooltip to that window's entry; Proc relays, then
 * hands the message on to the original procedure, so the tool window still gets its input.
 */
#include "platform/controls/ToolWindowRelay.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"

#include <algorithm>

namespace platform::controls {

std::map<HWND, ToolWindowRelay::Watched>& ToolWindowRelay::Windows() {
    // Never destroyed: windows that go without messages leave their entry behind, harmless
    // since handles are never reused.
    static auto* windows = new std::map<HWND, Watched>;
    return *windows;
}

void ToolWindowRelay::Watch(HWND window, HWND tooltip) {
    if (!IsWindow(window) || !IsWindow(tooltip))
        return;
    auto& windows = Windows();
    auto it = windows.find(window);
    // Subclassing a window twice would record Proc as its own original, and its closing call would
    // recurse without end.
    if (it == windows.end()) {
        Watched watched;
        watched.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
        it = windows.emplace(window, std::move(watched)).first;
    }
    auto& tooltips = it->second.tooltips;
    if (std::find(tooltips.begin(), tooltips.end(), tooltip) == tooltips.end())
        tooltips.push_back(tooltip);
}

LRESULT ToolWindowRelay::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& windows = Windows();
    auto it = windows.find(hwnd);
    if (it == windows.end())
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Taken before the entry can be erased, as WM_NCDESTROY still has to reach the original
    // procedure.
    const WNDPROC original = it->second.original;
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        const DWORD position = GetMessagePos();
        // The tooltip finds the tool from the window and the client coordinates in lParam, so both
        // go on unchanged.
        MSG msg{hwnd,
                message,
                wParam,
                lParam,
                static_cast<DWORD>(GetMessageTime()),
                {GET_X_LPARAM(static_cast<LPARAM>(position)),
                 GET_Y_LPARAM(static_cast<LPARAM>(position))}};
        // A copy, since a tooltip's notification may lead the program to add tools and so change
        // the list during the loop.
        const std::vector<HWND> tooltips = it->second.tooltips;
        for (HWND tooltip : tooltips) {
            if (IsWindow(tooltip))
                SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        }
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        windows.erase(it);
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

} // namespace platform::controls
