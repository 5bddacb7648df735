#pragma once
// Where the items of a popup menu go in its window, in the classic look: a raised frame, a
// column for check marks, the labels, the shortcut texts lined up in a column of their own,
// and room for the arrow of items that open submenus. Separators are low etched lines.

#include "platform/base/Rect.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

namespace platform::user {

struct MenuLayout {
    CSize size;
    // Each item's rectangle in the window, in menu order.
    std::vector<CRect> items;
    int textLeft = 0;
    int shortcutLeft = 0;
    int arrowLeft = 0;

    static constexpr int kFrame = 3;

    static MenuLayout Measure(HMENU menu);
    // The item under a point of the window; -1 for none or a separator.
    int ItemAt(HMENU menu, POINT point) const;
};

// The font of menus, bold for default items (the caller deletes it).
HFONT CreateMenuFont(bool bold);
// Paints a popup menu's window: frame, items, the selected one highlighted.
void PaintMenu(HDC dc, HMENU menu, const MenuLayout& layout, int selected);

} // namespace platform::user
