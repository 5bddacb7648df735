/*
 * Measures popup menus, finds the item under a point and paints the window. Measure turns the
 * items of a menu into one rectangle each plus the column positions; ItemAt and PaintMenu look the
 * menu up again by handle and pair its items with those rectangles by index. A layout therefore
 * fits the menu only as it was when measured, and must be measured again after items or texts
 * change. Measuring and painting have to use the same fonts and text flags, or the columns no
 * longer fit what is drawn.
 */
#include "platform/user/MenuLayout.h"

#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/MenuTable.h"

#include <algorithm>

namespace platform::user {

namespace {

constexpr int kSeparatorHeight = 9;
constexpr int kShortcutGap = 16;
// Between the longest label (or shortcut) and a submenu's arrow.
constexpr int kArrowGap = 8;
constexpr int kArrowWidth = 16;
// The ternary raster operation that paints the selected brush where the source is black and
// keeps the destination where it is white: glyph masks in any colour.
constexpr DWORD kMaskWithBrush = 0x00B8074A;

// DT_CALCRECT makes DrawTextW work out the rectangle without drawing, in the font selected in
// `dc`. The format matters to the width: an ampersand counts as a character with DT_NOPREFIX, and
// otherwise marks the letter after it.
int TextWidth(HDC dc, const std::wstring& text, UINT format) {
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              format | DT_CALCRECT | DT_SINGLELINE);
    return rect.right - rect.left;
}

// Menu glyphs come from DrawFrameControl in black on white, so the glyph is drawn into a memory
// bitmap first and then serves as a mask for a brush of the wanted colour.
void DrawGlyph(HDC dc, const RECT& box, UINT kind, COLORREF color) {
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const HDC mask = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    const HGDIOBJ oldBitmap = SelectObject(mask, bitmap);
    RECT glyph{0, 0, width, height};
    DrawFrameControl(mask, &glyph, DFC_MENU, kind);
    const HBRUSH brush = CreateSolidBrush(color);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    BitBlt(dc, box.left, box.top, width, height, mask, 0, 0, kMaskWithBrush);
    // Brush and bitmap are deselected before they are deleted, as GDI does not delete an object
    // still selected into a device context.
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    SelectObject(mask, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mask);
}

void DrawItemText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool embossed,
                  COLORREF color) {
    if (embossed) {
        // A disabled item that is not selected looks engraved.
        RECT light{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
        // The light copy has to go down first, so that the shadow-coloured text drawn below covers
        // it where they overlap.
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &light, format);
        color = GetSysColor(COLOR_3DSHADOW);
    }
    SetTextColor(dc, color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

} // namespace

HFONT CreateMenuFont(bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    if (bold)
        metrics.lfMenuFont.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&metrics.lfMenuFont);
}

// Stacks the items from the top, then sets the columns from the widest label and shortcut. With
// items 19 high, an item, a separator and an item span 3 to 22, 22 to 31 and 31 to 50, and the
// window is 53 high. An unknown handle gives a layout without items.
MenuLayout MenuLayout::Measure(HMENU handle) {
    MenuLayout layout;
    const Menu* menu = MenuTable::Get().Find(handle);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HFONT normal = CreateMenuFont(false);
    const HFONT bold = CreateMenuFont(true);
    const HGDIOBJ previous = SelectObject(dc, normal);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int itemHeight =
        std::max<int>(metrics.tmHeight + 4, GetSystemMetrics(SM_CYMENUCHECK) + 4);

    int labels = 0;
    int shortcuts = 0;
    bool submenus = false;
    int y = kFrame;
    if (menu) {
        for (const MenuItem& item : menu->items) {
            const int height = item.IsSeparator() ? kSeparatorHeight : itemHeight;
            // The right edge is a placeholder until the widest texts are known; the last loop sets
            // it.
            layout.items.emplace_back(kFrame, y, kFrame, y + height);
            y += height;
            if (item.IsSeparator())
                continue;
            submenus = submenus || item.subMenu;
            // Default items are measured in bold, as PaintMenu draws them, because bold text is
            // usually wider.
            SelectObject(dc, (item.state & MFS_DEFAULT) ? bold : normal);
            labels = std::max(labels, TextWidth(dc, item.Label(), 0));
            shortcuts = std::max(shortcuts, TextWidth(dc, item.Shortcut(), DT_NOPREFIX));
        }
    }
    SelectObject(dc, previous);
    DeleteObject(normal);
    DeleteObject(bold);
    DeleteDC(dc);

    // With a check mark 15 wide, labels up to 80, shortcuts up to 40 and a submenu: text at
    // 3+15+4=22, shortcuts at 22+80+16=118, arrow at 118+40+8=166, width 166+16+3=185. The two
    // gaps drop out when no item needs them, but the arrow's own width stays.
    layout.textLeft = kFrame + GetSystemMetrics(SM_CXMENUCHECK) + 4;
    layout.shortcutLeft = layout.textLeft + labels + (shortcuts ? kShortcutGap : 0);
    layout.arrowLeft = layout.shortcutLeft + shortcuts + (submenus ? kArrowGap : 0);
    layout.size = CSize(layout.arrowLeft + kArrowWidth + kFrame, y + kFrame);
    for (CRect& rect : layout.items)
        rect.right = layout.size.cx - kFrame;
    return layout;
}

// Disabled items are returned like enabled ones, so the caller has to check for them. The double
// bound keeps the index valid if the menu has grown or shrunk since it was measured; an unknown
// handle gives -1.
int MenuLayout::ItemAt(HMENU handle, POINT point) const {
    const Menu* menu = MenuTable::Get().Find(handle);
    for (std::size_t i = 0; menu && i < items.size() && i < menu->items.size(); ++i) {
        if (items[i].PtInRect(point))
            return menu->items[i].IsSeparator() ? -1 : static_cast<int>(i);
    }
    return -1;
}

void PaintMenu(HDC dc, HMENU handle, const MenuLayout& layout, int selected) {
    RECT frame{0, 0, layout.size.cx, layout.size.cy};
    FillRect(dc, &frame, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    const Menu* menu = MenuTable::Get().Find(handle);
    if (!menu)
        return;
    const HFONT normal = CreateMenuFont(false);
    const HFONT bold = CreateMenuFont(true);
    const HGDIOBJ previous = SelectObject(dc, normal);
    // Without this each text would fill its background, hiding the highlight and the light copy of
    // embossed text.
    SetBkMode(dc, TRANSPARENT);
    const int checkSize = GetSystemMetrics(SM_CXMENUCHECK);
    for (std::size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const CRect& rect = layout.items[i];
        if (item.IsSeparator()) {
            // For a separator from 22 to 31 the line's rectangle runs from 25 to 27, about the
            // middle.
            RECT line{rect.left, rect.top + kSeparatorHeight / 2 - 1, rect.right,
                      rect.top + kSeparatorHeight / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        const bool highlighted = static_cast<int>(i) == selected;
        const bool enabled = item.IsEnabled();
        if (highlighted)
            FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        // Disabled is tested first, so a disabled item under the selection keeps grey text on the
        // highlight, and is not embossed.
        const COLORREF color = !enabled      ? GetSysColor(COLOR_GRAYTEXT)
                               : highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                             : GetSysColor(COLOR_MENUTEXT);
        const bool embossed = !enabled && !highlighted;
        const COLORREF glyphColor = embossed ? GetSysColor(COLOR_3DSHADOW) : color;
        // Centres the glyph: in an item 19 high, a 15 pixel glyph starts 2 below the top.
        const int glyphTop = rect.top + (rect.Height() - checkSize) / 2;
        if (item.IsChecked()) {
            const RECT box{rect.left + 2, glyphTop, rect.left + 2 + checkSize,
                           glyphTop + checkSize};
            DrawGlyph(dc, box, (item.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK,
                      glyphColor);
        }
        if (item.subMenu) {
            const RECT box{layout.arrowLeft, glyphTop, layout.arrowLeft + checkSize,
                           glyphTop + checkSize};
            DrawGlyph(dc, box, DFCS_MENUARROW, glyphColor);
        }
        SelectObject(dc, (item.state & MFS_DEFAULT) ? bold : normal);
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
        DrawItemText(dc, item.Label(),
                     RECT{layout.textLeft, rect.top, layout.arrowLeft, rect.bottom}, format,
                     embossed, color);
        DrawItemText(dc, item.Shortcut(),
                     RECT{layout.shortcutLeft, rect.top, layout.arrowLeft, rect.bottom},
                     format | DT_NOPREFIX, embossed, color);
    }
    SelectObject(dc, previous);
    DeleteObject(normal);
    DeleteObject(bold);
}

} // namespace platform::user
