// Pens, brushes, fonts, palettes: creation, description, deletion.

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiBrush.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiPalette.h"
#include "platform/gdi/GdiPen.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SurfaceDc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

using namespace platform::gdi;

namespace {

// Follows the GetObject convention: a null buffer asks for the size needed, and a buffer that is
// too small gets 0 and no partial copy. T must be a plain structure, as its bytes are copied
// directly.
template <class T> int CopyOut(const T& value, int size, void* buffer) {
    if (!buffer)
        return static_cast<int>(sizeof(T));
    if (size < static_cast<int>(sizeof(T)))
        return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

BITMAP DescribeBitmap(const GdiBitmap& bitmap) {
    BITMAP info{};
    info.bmWidth = bitmap.Width();
    info.bmHeight = bitmap.Height();
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<WORD>(bitmap.BitsPerPixel());
    // Rows of a bitmap that is not a DIB section are rounded up to whole 16-bit words. At one bit
    // per pixel, a width of 10 takes 2 bytes and a width of 17 takes 4.
    info.bmWidthBytes =
        bitmap.IsDibSection()
            ? static_cast<LONG>(DibStride(bitmap.Width(), bitmap.BitsPerPixel()))
            : static_cast<LONG>(((bitmap.Width() * bitmap.BitsPerPixel() + 15) / 16) * 2);
    info.bmBits = bitmap.Bits();
    return info;
}

// Picks the structure by the object's kind, which is also what makes each downcast valid. The size
// and buffer rules come from CopyOut.
int DescribeObject(GdiObject& object, int size, void* buffer) {
    switch (object.Kind()) {
    case ObjectKind::Pen: {
        auto& pen = static_cast<GdiPen&>(object);
        // LOGPEN keeps the width in the x member of a point; y is unused and set to 0.
        return CopyOut(LOGPEN{static_cast<UINT>(pen.style), POINT{pen.width, 0}, pen.color}, size,
                       buffer);
    }
    case ObjectKind::Brush: {
        auto& brush = static_cast<GdiBrush&>(object);
        // A pattern brush is created with hatch 0, so its description does not lead back to the
        // source bitmap.
        return CopyOut(LOGBRUSH{brush.style, brush.color, static_cast<ULONG_PTR>(brush.hatch)},
                       size, buffer);
    }
    case ObjectKind::Font:
        return CopyOut(static_cast<GdiFont&>(object).face.Log(), size, buffer);
    case ObjectKind::Palette: {
        // A palette reports just its number of entries, as a WORD; GetPaletteEntries delivers the
        // colours.
        auto count = static_cast<WORD>(static_cast<GdiPalette&>(object).entries.size());
        return CopyOut(count, size, buffer);
    }
    case ObjectKind::Bitmap: {
        auto& bitmap = static_cast<GdiBitmap&>(object);
        // A DIB section answers a size query with the size of DIBSECTION and fills one when the
        // buffer has room. With a smaller buffer it falls through to the plain BITMAP below.
        if (bitmap.IsDibSection() && (!buffer || size >= static_cast<int>(sizeof(DIBSECTION)))) {
            DIBSECTION section{};
            section.dsBm = DescribeBitmap(bitmap);
            section.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
            section.dsBmih.biWidth = bitmap.Width();
            // In a DIB header a negative height means that the top row comes first. Sections of 32
            // bits are described that way, other depths as bottom-up.
            section.dsBmih.biHeight =
                bitmap.BitsPerPixel() == 32 ? -bitmap.Height() : bitmap.Height();
            section.dsBmih.biPlanes = 1;
            section.dsBmih.biBitCount = static_cast<WORD>(bitmap.BitsPerPixel());
            section.dsBmih.biCompression = BI_RGB;
            section.dsBmih.biClrUsed = static_cast<DWORD>(bitmap.ColorTable().size());
            return CopyOut(section, size, buffer);
        }
        return CopyOut(DescribeBitmap(bitmap), size, buffer);
    }
    default:
        return 0;
    }
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
    // Drops the flag bits outside the style mask, so only the line style is checked and stored.
    int kind = style & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Only thin pens are styled; a wide dashed pen draws solid.
    if (width > 1 && kind != PS_NULL && kind != PS_INSIDEFRAME)
        kind = PS_SOLID;
    // A negative width is stored as 0. A dashed pen of width 3 arrives here as solid, while one of
    // width 1 keeps its dashes.
    return AddObject<HPEN>(std::make_unique<GdiPen>(kind, std::max(0, width), color));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen)
        return nullptr;
    // Only the x member of the width counts. The style and width rules of CreatePen apply here
    // too.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return AddObject<HBRUSH>(std::make_unique<GdiBrush>(BS_SOLID, color, 0));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    // Relies on the hatch constants being consecutive, so two comparisons cover them all.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddObject<HBRUSH>(std::make_unique<GdiBrush>(BS_HATCHED, color, hatch));
}

// Copies the pixels into the brush, so the bitmap can be changed or deleted afterwards without
// altering the pattern.
HBRUSH CreatePatternBrush(HBITMAP handle) {
    auto* bitmap = ObjectTable::Instance().Find<GdiBitmap>(handle, ObjectKind::Bitmap);
    if (!bitmap || !bitmap->IsValid()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto brush = std::make_unique<GdiBrush>(BS_PATTERN, 0, 0);
    brush->patternWidth = bitmap->Width();
    brush->patternHeight = bitmap->Height();
    brush->patternMonochrome = bitmap->IsMonochrome();
    PixelView view = PixelView::Of(bitmap->Surface());
    // Stores the rows top to bottom without gaps, so the pattern holds exactly width times height
    // entries.
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x)
            brush->pattern.push_back(view.Row(y)[x] & kRgbMask);
    }
    return AddObject<HBRUSH>(std::move(brush));
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
    if (!packedDib || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(packedDib);
    // The size is not given: trust the header's own sizes, as the caller hands a whole DIB.
    std::uint32_t headerSize = 0;
    // Fields are copied out byte by byte because the packed data need not be aligned for direct
    // reads.
    std::memcpy(&headerSize, bytes, 4);
    std::int32_t width = 0, height = 0;
    std::uint16_t bits = 0;
    std::uint32_t used = 0;
    std::memcpy(&width, bytes + 4, 4);
    std::memcpy(&height, bytes + 8, 4);
    std::memcpy(&bits, bytes + 14, 2);
    std::memcpy(&used, bytes + 32, 4);
    // The height may be negative, which marks rows stored from the top, so its magnitude is
    // tested. These limits also bound the size computed below.
    if (headerSize < 40 || width <= 0 || height == 0 || width > 4096 || std::abs(height) > 4096)
        return nullptr;
    // Up to 8 bits per pixel a colour table of 4-byte entries follows the header. A count of zero
    // stands for the full table: 4 bits give 16 entries, or 64 bytes. Deeper formats add none
    // here.
    std::size_t colors = bits <= 8 ? (used ? used : (1u << bits)) : 0;
    std::size_t size = headerSize + colors * 4 +
                       DibStride(width, bits) * static_cast<std::size_t>(std::abs(height));
    auto dib = DecodePackedDib(bytes, size);
    if (!dib)
        return nullptr;
    auto brush = std::make_unique<GdiBrush>(BS_DIBPATTERNPT, 0, 0);
    // Dimensions come from the decoded image, so they match the pixels copied next.
    brush->patternWidth = dib->width;
    brush->patternHeight = dib->height;
    for (std::uint32_t p : dib->pixels)
        brush->pattern.push_back(p & kRgbMask);
    return AddObject<HBRUSH>(std::move(brush));
}

// Passes each style to the matching creation function, whose checks and error codes then apply.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        // Returns the shared stock brush and creates nothing new.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // For this style lbHatch carries a bitmap handle instead of a hatch number.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddObject<HFONT>(std::make_unique<GdiFont>(*font));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    // Zeroed first because wcsncpy adds no terminator when it cuts a long name. At most
    // LF_FACESIZE - 1 characters are copied, so the last one stays zero. A null face leaves the
    // name empty.
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

HGDIOBJ GetStockObject(int index) {
    return StockObject(index);
}

// Frees an object only if it is neither permanent nor in use. The order of the tests matters: a
// permanent object reports success and stays, even while selected.
BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* object = ObjectTable::Instance().Find(handle);
    // These kinds share the handle table but may not be destroyed through this call.
    if (!object || object->Kind() == ObjectKind::DeviceContext ||
        object->Kind() == ObjectKind::Icon || object->Kind() == ObjectKind::ImageList) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->IsPermanent())
        return TRUE;
    // An object still selected into a context stays; the caller must deselect it first.
    if (object->Uses() > 0)
        return FALSE;
    return ObjectTable::Instance().Destroy(handle) ? TRUE : FALSE;
}

int GetObjectW(HGDIOBJ handle, int size, void* buffer) {
    GdiObject* object = ObjectTable::Instance().Find(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return DescribeObject(*object, size, buffer);
}

// Kinds without a case, such as icons and image lists, give 0 just like an unknown handle.
DWORD GetObjectType(HGDIOBJ handle) {
    GdiObject* object = ObjectTable::Instance().Find(handle);
    if (!object)
        return 0;
    switch (object->Kind()) {
    case ObjectKind::Pen:
        return OBJ_PEN;
    case ObjectKind::Brush:
        return OBJ_BRUSH;
    case ObjectKind::Font:
        return OBJ_FONT;
    case ObjectKind::Bitmap:
        return OBJ_BITMAP;
    case ObjectKind::Region:
        return OBJ_REGION;
    case ObjectKind::Palette:
        return OBJ_PAL;
    case ObjectKind::DeviceContext:
        // Contexts are told apart by their type: a memory context has its own code, all others
        // share OBJ_DC.
        return static_cast<DeviceContext*>(object)->GetType() == DeviceContext::Type::Memory
                   ? OBJ_MEMDC
                   : OBJ_DC;
    default:
        return 0;
    }
}

// ---- Palettes

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    // Accepts 1 to 256 entries.
    if (!palette || palette->palNumEntries == 0 || palette->palNumEntries > 256) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The entries follow the structure as a variable-length array. They are copied, so the caller
    // may release the structure afterwards.
    std::vector<PALETTEENTRY> entries(palette->palPalEntry,
                                      palette->palPalEntry + palette->palNumEntries);
    return AddObject<HPALETTE>(std::make_unique<GdiPalette>(std::move(entries)));
}

// The last argument is ignored. The palette is checked by kind before the selection, so a wrong
// handle leaves the context unchanged.
HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !ObjectTable::Instance().Find<GdiPalette>(palette, ObjectKind::Palette))
        return nullptr;
    return dc->Select(dc->St().palette, palette);
}

UINT RealizePalette(HDC handle) {
    // Reports that no entries were remapped; only an unknown context gives CLR_INVALID.
    return FindDC(handle) ? 0 : CLR_INVALID;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
    auto* palette = ObjectTable::Instance().Find<GdiPalette>(handle, ObjectKind::Palette);
    if (!palette)
        return 0;
    UINT size = static_cast<UINT>(palette->entries.size());
    // A null buffer asks for the total number of entries, whatever start and count say.
    if (!entries)
        return size;
    // Must precede the subtraction, which is unsigned and would wrap. With 20 entries, start 15
    // and count 10, the result is 5.
    if (start >= size)
        return 0;
    UINT n = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

// Builds the table anew on each call, and only when the display has at most 8 bits per pixel;
// otherwise it returns 0.
UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count, PALETTEENTRY* entries) {
    if (!FindDC(handle) || platform::DisplayBitsPerPixel() > 8)
        return 0;
    // The reserved colours at both ends, the middle a colour cube as a palette device keeps.
    auto* stock =
        ObjectTable::Instance().Find<GdiPalette>(StockObject(DEFAULT_PALETTE), ObjectKind::Palette);
    std::vector<PALETTEENTRY> system(256);
    // The first ten stock entries go to 0 to 9 and the next ten to 246 to 255, so the default
    // palette must hold at least 20.
    for (int i = 0; i < 10; ++i) {
        system[static_cast<std::size_t>(i)] = stock->entries[static_cast<std::size_t>(i)];
        system[static_cast<std::size_t>(246 + i)] =
            stock->entries[static_cast<std::size_t>(10 + i)];
    }
    // Red changes fastest, then green, then blue, each in six steps of 51 from 0 to 255. Index 53
    // has k = 43 and gives (51, 51, 51). The cube has 216 colours for 236 places, so from k = 216
    // it starts over.
    for (int i = 10; i < 246; ++i) {
        int k = i - 10;
        system[static_cast<std::size_t>(i)] =
            PALETTEENTRY{static_cast<BYTE>((k % 6) * 51), static_cast<BYTE>(((k / 6) % 6) * 51),
                         static_cast<BYTE>(((k / 36) % 6) * 51), 0};
    }
    if (!entries)
        return 256;
    // Tested first so that 256 - start cannot wrap.
    if (start >= 256)
        return 0;
    UINT n = std::min<UINT>(count, 256 - start);
    std::copy_n(system.begin() + start, n, entries);
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
    auto* palette = ObjectTable::Instance().Find<GdiPalette>(handle, ObjectKind::Palette);
    if (!palette || palette->entries.empty())
        return CLR_INVALID;
    UINT best = 0;
    // A negative distance means that no entry has been compared yet, so the first one is taken.
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette->entries.size(); ++i) {
        const PALETTEENTRY& e = palette->entries[i];
        long dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color),
             db = e.peBlue - GetBValue(color);
        // Squared distance orders the entries as the true distance would, without a root. The
        // strict comparison below keeps the lowest index on a tie.
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<UINT>(i);
        }
    }
    return best;
}

// Uses the same PixelFor mapping as SetPixel, so it tells which colour that call would return for
// a point inside the clip.
COLORREF GetNearestColor(HDC handle, COLORREF color) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    return ToColorRef(dc->PixelFor(color));
}
