/*
 * Owns the menus of the process and ties windows to their menus. Items refer to submenus by
 * handle, not by pointer, so each step down a tree is a lookup in m_menus, and a handle that is no
 * longer there is skipped. Destroying a menu also removes the window entries that named it, which
 * keeps the two window maps in step with m_menus.
 */
#include "platform/user/MenuTable.h"

#include "platform/base/LastError.h"

#include <vector>

namespace platform::user {

namespace {

// Deeper trees than this are refused by WouldNest, so searches never recurse without end.
constexpr int kMaxDepth = 64;

} // namespace

MenuTable& MenuTable::Get() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* table = new MenuTable;
    return *table;
}

// The first handle is 0x10000, the next 0x10004. The map holds each Menu through a unique_ptr, so
// a pointer from Find stays valid while other menus are added, until its own menu is destroyed.
HMENU MenuTable::Create(bool popup) {
    // Handle values fit 32 bits, as menu ids of popup items carry them.
    const auto handle = reinterpret_cast<HMENU>(m_next);
    m_next += 4;
    auto menu = std::make_unique<Menu>();
    menu->handle = handle;
    menu->popup = popup;
    m_menus.emplace(handle, std::move(menu));
    return handle;
}

Menu* MenuTable::Find(HMENU handle) const {
    auto it = m_menus.find(handle);
    if (it == m_menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

// Works through a list of handles instead of recursing. A submenu reached twice is gone at the
// second visit and skipped, so shared submenus do no harm here.
bool MenuTable::Destroy(HMENU handle) {
    std::vector<HMENU> pending{handle};
    if (!Find(handle))
        return false;
    while (!pending.empty()) {
        const HMENU next = pending.back();
        pending.pop_back();
        auto it = m_menus.find(next);
        if (it == m_menus.end())
            continue;
        for (const MenuItem& item : it->second->items) {
            if (item.subMenu)
                pending.push_back(item.subMenu);
        }
        // Erasing frees the items, so their submenus must be on the list by now.
        m_menus.erase(it);
    }
    for (auto* menus : {&m_systemMenus, &m_windowMenus}) {
        std::erase_if(*menus, [this](const auto& entry) { return !m_menus.count(entry.second); });
    }
    return true;
}

// Depth first, in menu order: if the first item's submenu holds id 5 and the second item is itself
// id 5, the one in the submenu is found. Lookups go to m_menus directly, as Find would set the
// last error for a stale submenu.
std::optional<MenuItemRef> MenuTable::FindCommand(Menu* menu, UINT id, int depth) const {
    if (depth > kMaxDepth)
        return std::nullopt;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.subMenu) {
            auto it = m_menus.find(item.subMenu);
            if (it != m_menus.end()) {
                if (auto found = FindCommand(it->second.get(), id, depth + 1))
                    return found;
            }
        }
        if (item.id == id)
            return MenuItemRef{menu, i};
    }
    return std::nullopt;
}

std::optional<MenuItemRef> MenuTable::Locate(HMENU handle, UINT item, bool byPosition) const {
    Menu* menu = Find(handle);
    if (!menu)
        return std::nullopt;
    std::optional<MenuItemRef> found;
    if (byPosition) {
        if (item < menu->items.size())
            found = MenuItemRef{menu, item};
    } else {
        found = FindCommand(menu, item, 0);
    }
    // Not reached for an unknown menu, so the error set by Find stands in that case.
    if (!found)
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return found;
}

// If B already holds A, attaching B below A visits B, then A, and answers true. Attaching a menu
// to itself is caught at the first step.
bool MenuTable::WouldNest(HMENU handle, HMENU sub) const {
    // Walk down from `sub`: meeting `handle` (or going too deep) means a loop.
    std::vector<std::pair<HMENU, int>> pending{{sub, 0}};
    while (!pending.empty()) {
        const auto [next, depth] = pending.back();
        pending.pop_back();
        if (next == handle || depth > kMaxDepth)
            return true;
        auto it = m_menus.find(next);
        if (it == m_menus.end())
            continue;
        for (const MenuItem& item : it->second->items) {
            if (item.subMenu)
                pending.emplace_back(item.subMenu, depth + 1);
        }
    }
    return false;
}

HMENU MenuTable::SystemMenuOf(HWND hwnd) const {
    auto it = m_systemMenus.find(hwnd);
    return it == m_systemMenus.end() ? nullptr : it->second;
}

// Changes only the link; a menu linked before is not destroyed.
void MenuTable::SetSystemMenu(HWND hwnd, HMENU menu) {
    if (menu)
        m_systemMenus[hwnd] = menu;
    else
        m_systemMenus.erase(hwnd);
}

HWND MenuTable::SystemMenuOwner(HMENU menu) const {
    for (const auto& [hwnd, handle] : m_systemMenus) {
        if (handle == menu)
            return hwnd;
    }
    return nullptr;
}

void MenuTable::SetWindowMenu(HWND hwnd, HMENU menu) {
    if (menu)
        m_windowMenus[hwnd] = menu;
    else
        m_windowMenus.erase(hwnd);
}

void MenuTable::WindowGone(HWND hwnd) {
    for (auto* menus : {&m_systemMenus, &m_windowMenus}) {
        auto it = menus->find(hwnd);
        if (it == menus->end())
            continue;
        const HMENU menu = it->second;
        // The entry goes before Destroy runs, because Destroy prunes this same map and would
        // invalidate `it`. If both maps name one menu, that pruning also clears the second entry,
        // so it is not destroyed twice.
        menus->erase(it);
        if (m_menus.count(menu))
            Destroy(menu);
    }
}

} // namespace platform::user
