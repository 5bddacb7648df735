/*
 * Creates the stock objects on demand and keeps their handles in static storage. StockObject looks
 * up a slot by index; if it is empty, MakeStock builds the object and Permanent registers it in
 * the ObjectTable, whose handle then fills the slot. Later calls return that same handle.
 * StockBitmap does likewise for its single bitmap, outside the indexed table.
 */
#include "platform/gdi/StockObjects.h"

#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiBrush.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiPalette.h"
#include "platform/gdi/GdiPen.h"

#include <array>
#include <cwchar>
#include <memory>

namespace platform::gdi {

namespace {

void* Permanent(std::unique_ptr<GdiObject> object) {
    // Has to come before Add, which takes over the pointer.
    object->MakePermanent();
    return ObjectTable::Instance().Add(std::move(object));
}

LOGFONTW StockFont(LONG height, LONG weight, const wchar_t* face) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    // Copying at most LF_FACESIZE - 1 characters into the zeroed structure leaves the last one
    // zero, so even a longer name ends up terminated.
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The twenty colours every palette device reserves.
std::vector<PALETTEENTRY> DefaultPaletteEntries() {
    static const COLORREF colors[20] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
        RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
        RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
    std::vector<PALETTEENTRY> entries;
    for (COLORREF c : colors)
        entries.push_back(PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0});
    return entries;
}

std::unique_ptr<GdiObject> MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return std::make_unique<GdiBrush>(BS_SOLID, RGB(255, 255, 255), 0);
    case LTGRAY_BRUSH:
        return std::make_unique<GdiBrush>(BS_SOLID, RGB(192, 192, 192), 0);
    case GRAY_BRUSH:
        return std::make_unique<GdiBrush>(BS_SOLID, RGB(128, 128, 128), 0);
    case DKGRAY_BRUSH:
        return std::make_unique<GdiBrush>(BS_SOLID, RGB(64, 64, 64), 0);
    case BLACK_BRUSH:
        return std::make_unique<GdiBrush>(BS_SOLID, RGB(0, 0, 0), 0);
    // A real object with an empty style, so callers get a valid handle rather than null.
    case NULL_BRUSH:
        return std::make_unique<GdiBrush>(BS_NULL, 0, 0);
    case WHITE_PEN:
        return std::make_unique<GdiPen>(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN:
        return std::make_unique<GdiPen>(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN:
        return std::make_unique<GdiPen>(PS_NULL, 0, 0);
    case SYSTEM_FONT:
        // A positive lfHeight asks for a cell height of 16, whereas the negative one below asks
        // for a character height of 11, without the internal leading.
        return std::make_unique<GdiFont>(StockFont(16, FW_BOLD, L"System"));
    case DEFAULT_GUI_FONT:
        return std::make_unique<GdiFont>(StockFont(-11, FW_NORMAL, L"MS Shell Dlg"));
    case DEFAULT_PALETTE:
        return std::make_unique<GdiPalette>(DefaultPaletteEntries());
    // Indices within the table's range but without a case above also end here, and StockObject
    // returns null for them.
    default:
        return nullptr;
    }
}

} // namespace

void* StockObject(int index) {
    // DEFAULT_GUI_FONT is the highest index accepted, hence the extra element.
    static std::array<void*, DEFAULT_GUI_FONT + 1> stock{};
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    // A reference, so that the assignment below fills the table itself.
    void*& slot = stock[static_cast<std::size_t>(index)];
    if (!slot) {
        std::unique_ptr<GdiObject> object = MakeStock(index);
        // If nothing was made the slot stays null, and the next call with this index asks
        // MakeStock again.
        if (object)
            slot = Permanent(std::move(object));
    }
    return slot;
}

HBITMAP StockBitmap() {
    // The static initialiser runs on the first call only, so every caller shares one handle.
    static void* bitmap = Permanent(std::make_unique<GdiBitmap>(1, 1, 1));
    return static_cast<HBITMAP>(bitmap);
}

} // namespace platform::gdi
