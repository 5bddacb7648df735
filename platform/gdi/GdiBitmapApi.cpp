// Bitmaps: compatible, one-bit, DIB sections, reading pixels out, colour tables.

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/SurfaceDc.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace platform::gdi;

namespace {

// 268,435,456 pixels, for example 16384 by 16384. At four bytes per pixel that is 1 GiB for one
// surface.
constexpr long long kMaxBitmapPixels = 1LL << 28;

// The product is formed in 64 bits, because 65536 by 65536 would wrap to 0 in 32 bits and pass the
// limit. Zero and negative sizes are refused before that.
bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 &&
           static_cast<long long>(width) * static_cast<long long>(height) <= kMaxBitmapPixels;
}

// Takes over the bitmap. If its surface could not be made, the object is destroyed on return and
// the caller gets null with the last error set, so creators need not test for this themselves.
HBITMAP AddBitmap(std::unique_ptr<GdiBitmap> bitmap) {
    if (!bitmap->IsValid()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return AddObject<HBITMAP>(std::move(bitmap));
}

// Packs an entry as 0x00RRGGBB without its reserved byte, so it can be compared directly with a
// pixel masked by kRgbMask.
std::uint32_t QuadPixel(const RGBQUAD& q) {
    return (static_cast<std::uint32_t>(q.rgbRed) << 16) |
           (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
}

// Picks the table for indexed output, with no more entries than the depth can address. A bitmap's
// own table is used if it fits: 16 entries serve 4-bit output, but 256 do not, and the standard
// colours take their place. Output at 8 bits without an own table also gets just those sixteen.
std::vector<RGBQUAD> TableForOutput(const GdiBitmap& bitmap, int bits) {
    std::size_t capacity = std::size_t{1} << bits;
    if (!bitmap.ColorTable().empty() && bitmap.ColorTable().size() <= capacity)
        return bitmap.ColorTable();
    if (bits == 1)
        return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    // No table of its own: the sixteen standard colours.
    static const COLORREF standard[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    std::vector<RGBQUAD> table;
    // RGBQUAD stores blue first, so the channels are listed in the reverse of the RGB order above.
    for (COLORREF c : standard)
        table.push_back(RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
    return table;
}

// Returns an exact match at once, otherwise the entry with the smallest squared distance over the
// three channels. For pixel 0xC00000 in the standard table, dark red is 64 * 64 = 4096 away and
// bright red 63 * 63 = 3969, so index 9 wins. On a tie the lower index stays, and an empty table
// gives 0.
std::size_t NearestIndex(const std::vector<RGBQUAD>& table, std::uint32_t pixel) {
    std::size_t best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::uint32_t q = QuadPixel(table[i]);
        if (q == (pixel & kRgbMask))
            return i;
        long dr = static_cast<long>((q >> 16) & 0xFF) - static_cast<long>((pixel >> 16) & 0xFF);
        long dg = static_cast<long>((q >> 8) & 0xFF) - static_cast<long>((pixel >> 8) & 0xFF);
        long db = static_cast<long>(q & 0xFF) - static_cast<long>(pixel & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The shared gate of both colour-table calls: null unless the context's selected bitmap is a
// section that reports at most 8 bits. The depth tested is the reported one; the pixels themselves
// are 32-bit words.
GdiBitmap* SelectedSection(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return nullptr;
    auto* bitmap =
        ObjectTable::Instance().Find<GdiBitmap>(dc->SelectedBitmap(), ObjectKind::Bitmap);
    if (!bitmap || !bitmap->IsDibSection() || bitmap->BitsPerPixel() > 8)
        return nullptr;
    return bitmap;
}

} // namespace

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || width < 0 || height < 0)
        return nullptr;
    // An empty size succeeds with a 1 by 1 one-bit bitmap. This has to come before SizeAllowed,
    // which refuses zero.
    if (width == 0 || height == 0)
        return AddBitmap(std::make_unique<GdiBitmap>(1, 1, 1));
    if (!SizeAllowed(width, height)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Compatible with what the context draws on: a memory context still holding its first
    // one-bit bitmap gives one-bit bitmaps.
    int bits = dc->IsMonochrome() ? 1 : platform::DisplayBitsPerPixel();
    return AddBitmap(std::make_unique<GdiBitmap>(width, height, bits));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || !SizeAllowed(width, height) ||
        (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_unique<GdiBitmap>(width, height, static_cast<int>(bitsPerPixel));
    // Without source bits the bitmap stays black. The stride below rounds up to whole 16-bit
    // words: 17 one-bit pixels take 4 bytes, and 3 pixels of 24 bits take 10 instead of 9.
    if (bitmap->IsValid() && bits) {
        // Device-dependent rows are padded to 16 bits.
        std::size_t stride = ((static_cast<std::size_t>(width) * bitsPerPixel + 15) / 16) * 2;
        const auto* in = static_cast<const std::uint8_t*>(bits);
        PixelView view = PixelView::Of(bitmap->Surface());
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = in + static_cast<std::size_t>(y) * stride;
            std::uint32_t* out = view.Row(y);
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit of its byte, and a set bit is white. The
                // deeper formats store blue, green, red; the fourth byte of a 32-bit pixel is
                // ignored.
                if (bitsPerPixel == 1)
                    out[x] = ((row[x / 8] >> (7 - x % 8)) & 1u) ? kWhitePixel : 0u;
                else if (bitsPerPixel == 24)
                    out[x] = (static_cast<std::uint32_t>(row[3 * x + 2]) << 16) |
                             (static_cast<std::uint32_t>(row[3 * x + 1]) << 8) | row[3 * x];
                else
                    out[x] = (static_cast<std::uint32_t>(row[4 * x + 2]) << 16) |
                             (static_cast<std::uint32_t>(row[4 * x + 1]) << 8) | row[4 * x];
            }
        }
        // The pixels were written directly to memory, so Cairo has to be told that the surface
        // changed.
        cairo_surface_mark_dirty(bitmap->Surface());
    }
    return AddBitmap(std::move(bitmap));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
    // Cleared before any check, so the caller sees null on each failure path. The context and the
    // offset are unnamed because they are not used, and a section handle is refused.
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    bool standardMasks = header.biCompression == BI_RGB;
    if (header.biCompression == BI_BITFIELDS) {
        // With BI_BITFIELDS the three channel masks stand where a colour table would begin. They
        // are accepted only when they describe the same 0x00RRGGBB layout that BI_RGB implies.
        const auto* masks = reinterpret_cast<const DWORD*>(info->bmiColors);
        standardMasks = masks[0] == 0xFF0000u && masks[1] == 0xFF00u && masks[2] == 0xFFu;
    }
    if (header.biBitCount != 32 || !standardMasks || header.biHeight >= 0 ||
        !SizeAllowed(header.biWidth, -header.biHeight)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_unique<GdiBitmap>(header.biWidth, -header.biHeight, 32);
    // Must precede the call of Bits, which returns null for a bitmap that is not marked as a
    // section.
    bitmap->SetDibSection(true);
    // The address is taken before the move, after which the local pointer is empty. It stays valid
    // as long as the bitmap, since the surface belongs to the object and only the ownership moves.
    void* pixels = bitmap->IsValid() ? bitmap->Bits() : nullptr;
    HBITMAP handle = AddBitmap(std::move(bitmap));
    if (handle && bits)
        *bits = pixels;
    return handle;
}

int GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
    // The context must exist, but nothing is read from it; the result depends on the bitmap and
    // the header alone.
    auto* bitmap = ObjectTable::Instance().Find<GdiBitmap>(handle, ObjectKind::Bitmap);
    if (!FindDC(dc) || !bitmap || !info || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& header = info->bmiHeader;
    // A depth of 0 is a question about the bitmap: the header is filled in with its size and
    // reported depth, and the height is returned. The positive height it writes means that a
    // second call with the same header delivers bottom-up rows.
    if (header.biBitCount == 0) {
        if (bits)
            return 0;
        header.biWidth = bitmap->Width();
        header.biHeight = bitmap->Height();
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bitmap->BitsPerPixel());
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(DibStride(bitmap->Width(), header.biBitCount) *
                                                static_cast<std::size_t>(bitmap->Height()));
        return bitmap->Height();
    }
    int outBits = header.biBitCount;
    if (outBits != 1 && outBits != 4 && outBits != 8 && outBits != 24 && outBits != 32)
        return 0;
    int width = bitmap->Width();
    int height = bitmap->Height();
    // Only the sign of biHeight is used. Width and height come from the bitmap, so the buffer must
    // be sized for the bitmap's real width and not for biWidth.
    bool topDown = header.biHeight < 0;
    std::vector<RGBQUAD> table;
    // The caller's BITMAPINFO needs room for the table after the header: 2 entries for 1 bit, up
    // to 16 for 4 bits and up to 256 for 8.
    if (outBits <= 8) {
        table = TableForOutput(*bitmap, outBits);
        std::copy(table.begin(), table.end(), info->bmiColors);
        header.biClrUsed = static_cast<DWORD>(table.size());
    }
    std::size_t stride = DibStride(width, outBits);
    header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(height));
    // Without a buffer the header and table are already complete, and the result is the number of
    // rows a copy from row 0 could deliver.
    if (!bits)
        return static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height)));
    if (start >= static_cast<UINT>(height))
        return 0;
    // start is below height at this point, so the unsigned subtraction cannot wrap.
    UINT count = std::min(lines, static_cast<UINT>(height) - start);
    PixelView view = PixelView::Of(bitmap->Surface());
    auto* out = static_cast<std::uint8_t*>(bits);
    for (UINT line = 0; line < count; ++line) {
        // Scan line numbers count from the bottom for bottom-up output.
        UINT dibRow = start + line;
        // With height 10 and start 0, the first row written is y = 9 for bottom-up output and y =
        // 0 for top-down.
        int y = topDown ? static_cast<int>(dibRow) : height - 1 - static_cast<int>(dibRow);
        const std::uint32_t* in = view.Row(y);
        std::uint8_t* row = out + static_cast<std::size_t>(line) * stride;
        // Clearing is required, not just tidy: the indexed formats OR their bits into the row, and
        // the padding bytes are not written otherwise.
        std::memset(row, 0, stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = in[x];
            switch (outBits) {
            case 32:
                row[4 * x] = p & 0xFF;
                row[4 * x + 1] = (p >> 8) & 0xFF;
                row[4 * x + 2] = (p >> 16) & 0xFF;
                // The top byte is passed on only for surfaces with alpha; for others it is written
                // as 0.
                row[4 * x + 3] = bitmap->HasAlpha() ? (p >> 24) & 0xFF : 0;
                break;
            case 24:
                row[3 * x] = p & 0xFF;
                row[3 * x + 1] = (p >> 8) & 0xFF;
                row[3 * x + 2] = (p >> 16) & 0xFF;
                break;
            default: {
                auto index = static_cast<unsigned>(NearestIndex(table, p));
                int perByte = 8 / outBits;
                // The first pixel goes into the highest bits. At 4 bits, x = 0 is shifted by 4 and
                // x = 1 by 0; at 1 bit, x = 0 is shifted by 7. The table never exceeds the depth's
                // capacity, so an index cannot spill into its neighbour.
                int shift = (perByte - 1 - x % perByte) * outBits;
                row[x / perByte] |= static_cast<std::uint8_t>(index << shift);
            }
            }
        }
    }
    return static_cast<int>(count);
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
    GdiBitmap* bitmap = SelectedSection(dc);
    if (!bitmap || !colors)
        return 0;
    const auto& table = bitmap->ColorTable();
    // Also covers a bitmap without a table, and guarantees that the subtraction below does not
    // wrap.
    if (start >= table.size())
        return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(table.size()) - start);
    std::copy_n(table.begin() + start, n, colors);
    return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
    GdiBitmap* bitmap = SelectedSection(dc);
    if (!bitmap || !colors)
        return 0;
    auto& table = bitmap->ColorTable();
    // Entries can be replaced but not added, so a section whose table is empty gives 0 here.
    if (start >= table.size())
        return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(table.size()) - start);
    // The pixels are held in true colour: pixels of a changed entry's old colour take its new
    // colour (exact for images that came with the table, as recolouring at load needs).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changes;
    // All changes are collected before a pixel is touched. Entries that keep their colour are left
    // out, so setting an identical table does not touch the surface.
    for (UINT i = 0; i < n; ++i) {
        std::uint32_t before = QuadPixel(table[start + i]);
        std::uint32_t after = QuadPixel(colors[i]);
        if (before != after)
            changes.emplace_back(before, after);
        table[start + i] = colors[i];
    }
    if (!changes.empty()) {
        PixelView view = PixelView::Of(bitmap->Surface());
        for (int y = 0; y < view.height; ++y) {
            std::uint32_t* row = view.Row(y);
            for (int x = 0; x < view.width; ++x) {
                // Each pixel takes at most one change, which is why the loop breaks after a match.
                // When black and white are swapped, a black pixel turns white and stops there;
                // without the break the second pair would turn it black again. If two changed
                // entries had the same old colour, the lower one decides.
                for (const auto& [before, after] : changes) {
                    if ((row[x] & kRgbMask) == before) {
                        row[x] = after;
                        break;
                    }
                }
            }
        }
        cairo_surface_mark_dirty(bitmap->Surface());
    }
    return n;
}
