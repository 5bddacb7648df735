// Menus as data: making and destroying them, their items, states and defaults, and the menus
// that belong to windows.

#include "platform/user/MenuApi.h"

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"
#include "platform/user/Desktop.h"
#include "platform/user/MenuTable.h"
#include "platform/user/MenuTemplate.h"
#include "platform/user/SystemMenu.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>

using namespace platform::user;

namespace {

MenuTable& Table() {
    return MenuTable::Get();
}

// The size of the record before hbmpItem was added; both sizes are accepted.
constexpr UINT kShortItemInfo = offsetof(MENUITEMINFOW, hbmpItem);

// Accepts two record sizes, so code that touches hbmpItem has to compare cbSize with the full size
// first; in the shorter record that field lies outside the caller's memory.
bool ValidInfoSize(const MENUITEMINFOW* info) {
    if (!info || (info->cbSize != sizeof(MENUITEMINFOW) && info->cbSize != kShortItemInfo)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// MFT_STRING is zero and cannot be tested as a bit, so a string item is one that has none of the
// other three kinds.
bool IsStringType(UINT type) {
    return !(type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR));
}

// A submenu may be attached when it is a live menu that does not already hold `menu`.
bool CanAttach(HMENU menu, HMENU sub) {
    // No submenu is a valid choice: the item is then a plain command.
    if (!sub)
        return true;
    if (!Table().Find(sub))
        return false;
    // Attaching a menu somewhere below itself would close a loop, and a walk through the submenus
    // would not end.
    if (Table().WouldNest(menu, sub)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// An item from the flags of AppendMenu, InsertMenu and ModifyMenu.
bool ItemFromFlags(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem, MenuItem& item) {
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE);
    item.type = flags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY);
    if (flags & MF_POPUP) {
        const auto sub = reinterpret_cast<HMENU>(idNewItem);
        // With MF_POPUP the id argument is really a menu handle. The caller drops the half-built
        // item when this fails, so no menu is changed.
        if (!CanAttach(menu, sub))
            return false;
        item.subMenu = sub;
    }
    item.id = static_cast<UINT>(idNewItem);
    // The kind decides what newItem means: nothing for a separator, a bitmap handle, the program's
    // own value for an owner-drawn item, or otherwise the text, with null read as empty. If
    // several flags are given, the first one tested here wins.
    if (flags & MF_SEPARATOR) {
        item.type |= MFT_SEPARATOR;
    } else if (flags & MF_BITMAP) {
        item.type |= MFT_BITMAP;
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<LPWSTR>(newItem));
    } else if (flags & MF_OWNERDRAW) {
        item.type |= MFT_OWNERDRAW;
        item.data = reinterpret_cast<ULONG_PTR>(newItem);
    } else {
        item.text = newItem ? newItem : L"";
    }
    return true;
}

// Where a new item goes: before the item named, or at the end when a position is past it.
bool InsertAt(HMENU handle, UINT position, bool byPosition, const MenuItem& item) {
    Menu* menu = Table().Find(handle);
    if (!menu)
        return false;
    if (byPosition) {
        // Positions past the end are clamped, so 0xFFFFFFFF in a menu of 3 items inserts at 3,
        // which appends.
        const std::size_t at = std::min<std::size_t>(position, menu->items.size());
        menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), item);
        return true;
    }
    // By id, the item goes into the menu that Locate names as the holder of the found item, so
    // where->menu is used here and not `handle`.
    auto where = Table().Locate(handle, position, false);
    if (!where)
        return false;
    where->menu->items.insert(
        where->menu->items.begin() + static_cast<std::ptrdiff_t>(where->index), item);
    return true;
}

// Applies the fields a MENUITEMINFO names to an item.
bool ApplyInfo(HMENU menu, const MENUITEMINFOW& info, MenuItem& item) {
    // Checked before any field is written, so a refused submenu leaves the item as it was. Nothing
    // after this point can fail.
    if ((info.fMask & MIIM_SUBMENU) && !CanAttach(menu, info.hSubMenu))
        return false;
    // MIIM_TYPE sets type and content together, and what the new type does not use is cleared. The
    // separate masks come after it and win when both are given.
    if (info.fMask & MIIM_TYPE) {
        item.type = info.fType;
        item.text.clear();
        item.bitmap = nullptr;
        if (info.fType & MFT_BITMAP)
            item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
        else if (IsStringType(info.fType) && info.dwTypeData)
            item.text = info.dwTypeData;
    }
    if (info.fMask & MIIM_FTYPE)
        item.type = info.fType;
    if (info.fMask & MIIM_STRING)
        item.text = info.dwTypeData ? info.dwTypeData : L"";
    // The size test keeps the short record from being read past its end.
    if ((info.fMask & MIIM_BITMAP) && info.cbSize == sizeof(MENUITEMINFOW))
        item.bitmap = info.hbmpItem;
    if (info.fMask & MIIM_STATE)
        item.state = info.fState;
    if (info.fMask & MIIM_ID)
        item.id = info.wID;
    if (info.fMask & MIIM_SUBMENU)
        item.subMenu = info.hSubMenu;
    if (info.fMask & MIIM_CHECKMARKS) {
        item.checkedBitmap = info.hbmpChecked;
        item.uncheckedBitmap = info.hbmpUnchecked;
    }
    if (info.fMask & MIIM_DATA)
        item.data = info.dwItemData;
    return true;
}

// Copies text into a caller's buffer of `size` characters; answers the characters copied.
UINT CopyText(const std::wstring& text, LPWSTR buffer, UINT size) {
    if (!buffer || size == 0)
        return 0;
    // `size` counts the terminator: "Open" into a buffer of 3 stores "Op" and a null and answers
    // 2. A size of 0 was turned away above, as the subtraction would wrap round.
    const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    std::wmemcpy(buffer, text.data(), count);
    buffer[count] = 0;
    return static_cast<UINT>(count);
}

bool RemoveItem(HMENU menu, UINT position, UINT flags, bool destroySubMenu) {
    auto where = Table().Locate(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!where)
        return false;
    // Copied out first, since erasing the item ends the life of what Item() refers to.
    const HMENU sub = where->Item().subMenu;
    where->menu->items.erase(where->menu->items.begin() +
                             static_cast<std::ptrdiff_t>(where->index));
    // The submenu is destroyed after its item has left the menu, so no item is left naming a dead
    // handle here. With destroySubMenu false it lives on and the caller still has to deal with it.
    if (destroySubMenu && sub)
        Table().Destroy(sub);
    return true;
}

// The flags GetMenuState reports for an item.
UINT StateFlags(const MenuItem& item) {
    UINT flags = item.state | item.type;
    if (item.subMenu)
        flags |= MF_POPUP;
    return flags;
}

// Looks for the first item marked as default and answers its id or position, or -1 if there is
// none. The depth limit ends the recursion however deep the submenus go.
UINT DefaultItemOf(HMENU handle, bool byPosition, UINT flags, int depth) {
    const Menu* menu = Table().Find(handle);
    if (!menu || depth > 32)
        return static_cast<UINT>(-1);
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!(item.state & MFS_DEFAULT))
            continue;
        // A disabled default ends the search; later items are not tried in its place.
        if (!item.IsEnabled() && !(flags & GMDI_USEDISABLED))
            return static_cast<UINT>(-1);
        // The default inside the submenu is preferred, and the popup item itself is the answer
        // when there is none. If the default item opens a submenu whose default has id 5, the
        // result is 5 with GMDI_GOINTOPOPUPS and the popup item's own id without it.
        if (item.subMenu && (flags & GMDI_GOINTOPOPUPS)) {
            const UINT inner = DefaultItemOf(item.subMenu, byPosition, flags, depth + 1);
            if (inner != static_cast<UINT>(-1))
                return inner;
        }
        return byPosition ? static_cast<UINT>(i) : item.id;
    }
    return static_cast<UINT>(-1);
}

} // namespace

// ---- Making and destroying

HMENU CreateMenu() {
    return Table().Create(false);
}

HMENU CreatePopupMenu() {
    return Table().Create(true);
}

BOOL DestroyMenu(HMENU menu) {
    return Table().Destroy(menu);
}

BOOL IsMenu(HMENU menu) {
    return Table().Find(menu) != nullptr;
}

// The module handle is ignored: the resource is found by its type and name alone.
HMENU LoadMenuW(HINSTANCE, LPCWSTR name) {
    const auto bytes = platform::GetResourceBytes(RT_MENU, name);
    if (bytes.empty()) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    return LoadMenuFromTemplate(bytes);
}

HMENU LoadMenuIndirectW(const void* menuTemplate) {
    if (!menuTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The template carries no length: a resource's own bytes are bounded by their resource;
    // other callers' templates are read up to what a menu template can hold.
    constexpr std::size_t kMaxTemplate = 1 << 20;
    const auto* bytes = static_cast<const std::uint8_t*>(menuTemplate);
    return LoadMenuFromTemplate(std::span<const std::uint8_t>(bytes, kMaxTemplate));
}

// ---- Items

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    MenuItem item;
    // The handle is looked up first, so for an unknown menu the item is not built at all.
    if (!Table().Find(menu) || !ItemFromFlags(menu, flags, idNewItem, newItem, item))
        return FALSE;
    Table().Find(menu)->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    MenuItem item;
    if (!Table().Find(menu) || !ItemFromFlags(menu, flags, idNewItem, newItem, item))
        return FALSE;
    return InsertAt(menu, position, (flags & MF_BYPOSITION) != 0, item);
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
    if (!ValidInfoSize(info) || !Table().Find(menu))
        return FALSE;
    // Fields the mask does not name keep the defaults of MenuItem: a string item, enabled and
    // unchecked, with id 0 and no text.
    MenuItem added;
    if (!ApplyInfo(menu, *info, added))
        return FALSE;
    return InsertAt(menu, item, byPosition != FALSE, added);
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    auto where = Table().Locate(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!where)
        return FALSE;
    // The new item is built completely before the old one is touched, so a failure changes
    // nothing.
    MenuItem item;
    if (!ItemFromFlags(menu, flags, idNewItem, newItem, item))
        return FALSE;
    MenuItem& target = where->Item();
    // A submenu the item no longer opens goes with it.
    if (target.subMenu && target.subMenu != item.subMenu)
        Table().Destroy(target.subMenu);
    // The program's value survives the change unless the item becomes owner-drawn, where newItem
    // supplies it. Check mark bitmaps and the default mark are not carried over, as the item is
    // replaced whole.
    item.data = (item.type & MFT_OWNERDRAW) ? item.data : target.data;
    target = std::move(item);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, false);
}

// Unlike RemoveMenu, this also destroys the submenu the item opens, so its handle is no longer
// usable afterwards.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, true);
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
    if (!ValidInfoSize(info))
        return FALSE;
    auto where = Table().Locate(menu, item, byPosition != FALSE);
    if (!where)
        return FALSE;
    const MenuItem& source = where->Item();
    const UINT mask = info->fMask;
    if (mask & (MIIM_TYPE | MIIM_FTYPE))
        info->fType = source.type;
    if (mask & MIIM_STATE)
        info->fState = source.state;
    if (mask & MIIM_ID)
        info->wID = source.id;
    if (mask & MIIM_SUBMENU)
        info->hSubMenu = source.subMenu;
    if (mask & MIIM_CHECKMARKS) {
        info->hbmpChecked = source.checkedBitmap;
        info->hbmpUnchecked = source.uncheckedBitmap;
    }
    if (mask & MIIM_DATA)
        info->dwItemData = source.data;
    if ((mask & MIIM_BITMAP) && info->cbSize == sizeof(MENUITEMINFOW))
        info->hbmpItem = source.bitmap;
    // MIIM_TYPE asks for the text just when the item is a string; MIIM_STRING asks for it whatever
    // the type.
    const bool wantsString =
        (mask & MIIM_STRING) || ((mask & MIIM_TYPE) && IsStringType(source.type));
    if ((mask & MIIM_TYPE) && (source.type & MFT_BITMAP)) {
        info->dwTypeData = reinterpret_cast<LPWSTR>(source.bitmap);
    } else if (wantsString) {
        // cch goes in as the buffer size and comes out as a length without the terminator. Without
        // a buffer it is the full length: for "Open" a first call answers 4, and a second with
        // room for 5 gets the whole text.
        if (info->dwTypeData && info->cch > 0)
            info->cch = CopyText(source.text, info->dwTypeData, info->cch);
        else
            info->cch = static_cast<UINT>(source.text.size());
    }
    return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
    if (!ValidInfoSize(info))
        return FALSE;
    auto where = Table().Locate(menu, item, byPosition != FALSE);
    if (!where)
        return FALSE;
    // The nesting test needs the menu that really holds the item, which for a search by id is the
    // one Locate reports.
    return ApplyInfo(where->menu->handle, *info, where->Item());
}

// ---- Queries

int GetMenuItemCount(HMENU menu) {
    const Menu* found = Table().Find(menu);
    // An unknown menu gives -1, which sets it apart from an empty one with 0.
    return found ? static_cast<int>(found->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    auto where = Table().Locate(menu, static_cast<UINT>(position), true);
    // A negative position becomes a huge number in the cast above and is refused here by its sign.
    // An item that opens a submenu has no command id to report, so it gives -1 as well.
    if (position < 0 || !where || where->Item().subMenu)
        return static_cast<UINT>(-1);
    return where->Item().id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    auto where = Table().Locate(menu, static_cast<UINT>(position), true);
    return position >= 0 && where ? where->Item().subMenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    auto where = Table().Locate(menu, id, (flags & MF_BYPOSITION) != 0);
    if (!where)
        return static_cast<UINT>(-1);
    const MenuItem& item = where->Item();
    const UINT state = StateFlags(item);
    if (item.subMenu) {
        // A popup item: its flags in the low byte, its submenu's item count in the high byte.
        const int count = std::max(GetMenuItemCount(item.subMenu), 0);
        // An enabled popup item with 3 items below it gives 0x310: the count 3 in the high byte
        // and MF_POPUP, 0x10, in the low one. The mask keeps type bits above the low byte out of
        // the count.
        return (static_cast<UINT>(count) << 8) | (state & 0xFF);
    }
    return state;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int maxCount, UINT flags) {
    auto where = Table().Locate(menu, item, (flags & MF_BYPOSITION) != 0);
    if (!where)
        return 0;
    const MenuItem& found = where->Item();
    if (!IsStringType(found.type))
        return 0;
    // Without a buffer the answer is the length needed, not counting the terminator.
    if (!text || maxCount <= 0)
        return static_cast<int>(found.text.size());
    return static_cast<int>(CopyText(found.text, text, static_cast<UINT>(maxCount)));
}

// ---- States

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    auto where = Table().Locate(menu, item, (check & MF_BYPOSITION) != 0);
    if (!where)
        return static_cast<DWORD>(-1);
    MenuItem& target = where->Item();
    const DWORD previous = target.state & MF_CHECKED;
    // Just the check bit is taken from `check`, so MF_BYPOSITION in the same argument does not end
    // up in the item's state.
    target.state = (target.state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    auto where = Table().Locate(menu, item, (enable & MF_BYPOSITION) != 0);
    if (!where)
        return -1;
    MenuItem& target = where->Item();
    const UINT previous = target.state & (MF_GRAYED | MF_DISABLED);
    target.state =
        (target.state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    // Despite its type the result is a set of flags: 0 if the item was enabled, otherwise its
    // former grayed and disabled bits, and -1 if there is no such item.
    return static_cast<BOOL>(previous);
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    auto from = Table().Locate(menu, first, byPosition);
    auto to = Table().Locate(menu, last, byPosition);
    // Both ends have to lie in the same menu and in order, because the loop walks the indexes
    // between them, both included.
    if (!from || !to || from->menu != to->menu || from->index > to->index) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool found = false;
    for (std::size_t i = from->index; i <= to->index; ++i) {
        MenuItem& item = from->menu->items[i];
        if (item.IsSeparator())
            continue;
        const bool chosen = byPosition ? i == check : item.id == check;
        if (chosen) {
            item.state |= MFS_CHECKED;
            item.type |= MFT_RADIOCHECK;
            found = true;
        } else {
            // The others lose their check even if the item to be checked is not in the range; the
            // result then is FALSE. Their radio type stays as it is.
            item.state &= ~MFS_CHECKED;
        }
    }
    return found;
}

BOOL SetMenuDefaultItem(HMENU handle, UINT item, UINT byPosition) {
    Menu* menu = Table().Find(handle);
    if (!menu)
        return FALSE;
    // The item count serves as the mark for "none". An `item` of -1 leaves it so, and the last
    // loop then clears the default from the whole menu.
    std::size_t chosen = menu->items.size();
    if (item != static_cast<UINT>(-1)) {
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            if (byPosition ? i == item : menu->items[i].id == item) {
                chosen = i;
                break;
            }
        }
        // Fails before anything is changed, so the old default stays in place.
        if (chosen == menu->items.size()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
    }
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        if (i == chosen)
            menu->items[i].state |= MFS_DEFAULT;
        else
            menu->items[i].state &= ~MFS_DEFAULT;
    }
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags) {
    return DefaultItemOf(menu, byPosition != 0, flags, 0);
}

// ---- Menus of windows

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return nullptr;
    MenuTable& table = Table();
    // Handled before the style is looked at, so a window that has lost WS_SYSMENU can still give
    // up its copy. The answer is null in this case even when it succeeds.
    if (revert) {
        if (const HMENU copy = table.SystemMenuOf(hwnd))
            table.Destroy(copy);
        return nullptr;
    }
    if (!(w->style & WS_SYSMENU))
        return nullptr;
    HMENU menu = table.SystemMenuOf(hwnd);
    // The menu is made when it is first asked for and kept in the table; new or kept, it passes
    // through UpdateSystemMenu before it is handed out.
    if (!menu) {
        menu = CreateSystemMenu(*w);
        table.SetSystemMenu(hwnd, menu);
    }
    UpdateSystemMenu(*w, menu);
    return menu;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return FALSE;
    // Storing a menu in a child window would overwrite its id.
    if (w->IsChild()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Null is accepted and takes the menu off the window. The former menu is not destroyed, so a
    // caller such as MdiClient::SetMenus can hand it back for later use.
    if (menu && !Table().Find(menu))
        return FALSE;
    // A top-level window keeps its menu where a child window keeps its id.
    w->id = reinterpret_cast<LONG_PTR>(menu);
    // Written together with the window's own field, which is the one GetMenu reads; changing one
    // of them alone would leave the two in disagreement.
    Table().SetWindowMenu(hwnd, menu);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = LookupWindow(hwnd);
    // In a child window the field holds a number and must not be passed off as a menu handle.
    if (!w || w->IsChild())
        return nullptr;
    return reinterpret_cast<HMENU>(w->id);
}

BOOL DrawMenuBar(HWND hwnd) {
    // The menu bar is kept as data only; the program shows its own.
    return LookupWindow(hwnd) != nullptr;
}
