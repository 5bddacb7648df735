#pragma once
// A menu as data: its items in order, each a command, a separator or an item that opens a
// submenu (another menu, named by its handle). Menus live in the MenuTable.

#include "platform/user/MenuTypes.h"

#include <string>
#include <vector>

namespace platform::user {

struct MenuItem {
    UINT type = MFT_STRING; // MFT_* bits
    UINT state = 0;         // MFS_* bits; MF_GRAYED and MF_DISABLED are kept apart
    UINT id = 0;
    HMENU subMenu = nullptr;
    HBITMAP checkedBitmap = nullptr;
    HBITMAP uncheckedBitmap = nullptr;
    ULONG_PTR data = 0;
    std::wstring text;
    HBITMAP bitmap = nullptr;

    bool IsSeparator() const { return (type & MFT_SEPARATOR) != 0; }
    bool IsEnabled() const { return (state & MFS_GRAYED) == 0; }
    bool IsChecked() const { return (state & MFS_CHECKED) != 0; }
    // The item's text up to the tab that starts its shortcut text.
    std::wstring Label() const;
    // The shortcut text after the first tab; empty without one.
    std::wstring Shortcut() const;
    // The character after a single '&' of the label, upper-cased; 0 without one.
    wchar_t Mnemonic() const;
};

class Menu {
public:
    HMENU handle = nullptr;
    // Made by CreatePopupMenu (or loaded as a submenu) rather than CreateMenu.
    bool popup = false;
    std::vector<MenuItem> items;
};

} // namespace platform::user
