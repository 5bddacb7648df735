/*
 * Builds a window's system menu and later brings its item states in line with the window.
 * CreateSystemMenu fixes what depends on the window's kind, such as the Close text and the MDI
 * items; UpdateSystemMenu can then run repeatedly on that handle, because it finds items by SC_
 * command and adds none.
 */
#include "platform/user/SystemMenu.h"

#include "platform/user/MenuApi.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

namespace platform::user {

HMENU CreateSystemMenu(const Window& window) {
    const HMENU menu = CreatePopupMenu();
    const bool mdiChild = (window.exStyle & WS_EX_MDICHILD) != 0;
    AppendMenuW(menu, MF_STRING, SC_RESTORE, L"&Restore");
    AppendMenuW(menu, MF_STRING, SC_MOVE, L"&Move");
    AppendMenuW(menu, MF_STRING, SC_SIZE, L"&Size");
    AppendMenuW(menu, MF_STRING, SC_MINIMIZE, L"Mi&nimize");
    AppendMenuW(menu, MF_STRING, SC_MAXIMIZE, L"Ma&ximize");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // The class pointer is tested first because it may be null. UpdateSystemMenu leaves SC_CLOSE
    // alone, so the grey state set here lasts.
    const bool noClose = window.windowClass && (window.windowClass->style & CS_NOCLOSE);
    AppendMenuW(menu, MF_STRING | (noClose ? MF_GRAYED : 0), SC_CLOSE,
                mdiChild ? L"&Close\tCtrl+F4" : L"&Close\tAlt+F4");
    if (mdiChild) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, SC_NEXTWINDOW, L"Nex&t\tCtrl+F6");
    }
    // FALSE makes SC_CLOSE a command id rather than a position.
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

void UpdateSystemMenu(const Window& window, HMENU menu) {
    const bool iconic = window.IsIconic();
    const bool zoomed = window.IsZoomed();
    const bool sizable = (window.style & WS_THICKFRAME) != 0;
    auto enable = [menu](WPARAM command, bool on) {
        EnableMenuItem(menu, static_cast<UINT>(command), on ? MF_ENABLED : MF_GRAYED);
    };
    enable(SC_RESTORE, iconic || zoomed);
    enable(SC_MOVE, !zoomed);
    // A maximized window with a sizing frame still has Size greyed until it is restored.
    enable(SC_SIZE, sizable && !iconic && !zoomed);
    enable(SC_MINIMIZE, (window.style & WS_MINIMIZEBOX) && !iconic);
    enable(SC_MAXIMIZE, (window.style & WS_MAXIMIZEBOX) && !zoomed);
}

} // namespace platform::user
