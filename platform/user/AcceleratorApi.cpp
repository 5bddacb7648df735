// Accelerator tables: loading, making, copying and destroying them, and turning key messages
// into commands.

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"
#include "platform/user/AcceleratorTable.h"
#include "platform/user/Desktop.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTable.h"
#include "platform/user/Messaging.h"
#include "platform/user/SystemMenu.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"

#include <algorithm>

using namespace platform::user;

namespace {

// The index of the item of `parent` that opens `sub`; 0 when `sub` is not one of its popups.
WORD PopupIndex(HMENU parent, HMENU sub) {
    const Menu* menu = MenuTable::Get().Find(parent);
    for (std::size_t i = 0; menu && i < menu->items.size(); ++i) {
        if (menu->items[i].subMenu == sub)
            return static_cast<WORD>(i);
    }
    return 0;
}

} // namespace

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR name) {
    auto entries = AcceleratorTable::FromResource(platform::GetResourceBytes(RT_ACCELERATOR, name));
    if (entries.empty()) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    return AcceleratorTable::Add(std::move(entries));
}

HACCEL CreateAcceleratorTableW(LPACCEL entries, int count) {
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AcceleratorTable::Add(std::vector<ACCEL>(entries, entries + count));
}

int CopyAcceleratorTableW(HACCEL handle, LPACCEL entries, int count) {
    const AcceleratorTable* table = AcceleratorTable::Find(handle);
    if (!table)
        return 0;
    const int size = static_cast<int>(table->entries.size());
    if (!entries)
        return size;
    const int copied = std::clamp(count, 0, size);
    std::copy_n(table->entries.begin(), copied, entries);
    return copied;
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
    return AcceleratorTable::Remove(handle);
}

int TranslateAcceleratorW(HWND hwnd, HACCEL handle, LPMSG msg) {
    const AcceleratorTable* table = AcceleratorTable::Find(handle);
    Window* w = LookupWindow(hwnd);
    if (!table || !w || !msg)
        return 0;
    const ACCEL* entry = table->Match(*msg);
    if (!entry)
        return 0;
    const UINT command = entry->cmd;
    MenuTable& menus = MenuTable::Get();

    // A command of the window's menu or system menu first lets the program bring the menu up
    // to date, and is not given while its item (or the window) is disabled or the window is
    // minimised. A command of the system menu arrives as WM_SYSCOMMAND.
    UINT message = WM_COMMAND;
    const HMENU menuBar = GetMenu(hwnd);
    auto where = menuBar ? menus.Locate(menuBar, command, false) : std::nullopt;
    HMENU holder = menuBar;
    if (!where) {
        holder = menus.SystemMenuOf(hwnd);
        where = holder ? menus.Locate(holder, command, false) : std::nullopt;
        if (where) {
            message = WM_SYSCOMMAND;
            UpdateSystemMenu(*w, holder);
        }
    }
    if (where) {
        const bool sendable = !w->IsIconic() && IsWindowEnabled(hwnd);
        if (!sendable)
            return 1;
        const HMENU popup = where->menu->handle;
        if (message == WM_COMMAND)
            Send(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(holder), 0);
        if (popup != holder || message == WM_SYSCOMMAND)
            Send(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                 MAKELPARAM(PopupIndex(holder, popup), message == WM_SYSCOMMAND));
        // The program may have changed the menu in answer.
        where = menus.Locate(holder, command, false);
        if (!IsWindow(hwnd) || (where && !where->Item().IsEnabled()))
            return 1;
    }
    Send(hwnd, message, MAKEWPARAM(command, 1), 0);
    return 1;
}
