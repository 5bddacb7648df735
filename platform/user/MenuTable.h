#pragma once
// Every menu of the process by handle, and the system menus of windows. Menus belong to no
// desktop: they are data until a window shows them. Handles are never reused, so a destroyed
// menu's handle finds nothing instead of a stranger.

#include "platform/user/Menu.h"

#include <map>
#include <memory>
#include <optional>

namespace platform::user {

// An item found in a menu tree: the menu that holds it and its position there.
struct MenuItemRef {
    Menu* menu = nullptr;
    std::size_t index = 0;

    MenuItem& Item() const { return menu->items[index]; }
};

class MenuTable {
public:
    static MenuTable& Get();

    HMENU Create(bool popup);
    // Null (ERROR_INVALID_MENU_HANDLE) for a handle that names no menu.
    Menu* Find(HMENU handle) const;
    bool Contains(HMENU handle) const { return m_menus.count(handle) != 0; }
    // Destroys the menu and every submenu it holds.
    bool Destroy(HMENU handle);

    // An item by position in `menu`, or by command anywhere in its tree (a submenu is searched
    // before the item that opens it is compared). Empty (ERROR_MENU_ITEM_NOT_FOUND) when
    // there is none.
    std::optional<MenuItemRef> Locate(HMENU menu, UINT item, bool byPosition) const;
    // Whether attaching `sub` below `menu` would put a menu inside itself.
    bool WouldNest(HMENU menu, HMENU sub) const;

    // The copy of the standard system menu a window uses, once it asked for one.
    HMENU SystemMenuOf(HWND hwnd) const;
    void SetSystemMenu(HWND hwnd, HMENU menu);
    // Whether `menu` is some window's system menu, and whose.
    HWND SystemMenuOwner(HMENU menu) const;
    // The menu bar a top-level window holds, so that it can go with the window.
    void SetWindowMenu(HWND hwnd, HMENU menu);
    // The window has gone: its menu bar and system menu go with it.
    void WindowGone(HWND hwnd);

private:
    std::optional<MenuItemRef> FindCommand(Menu* menu, UINT id, int depth) const;

    std::map<HMENU, std::unique_ptr<Menu>> m_menus;
    std::map<HWND, HMENU> m_systemMenus;
    std::map<HWND, HMENU> m_windowMenus;
    ULONG_PTR m_next = 0x10000;
};

} // namespace platform::user
