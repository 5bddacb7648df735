// Block transfers: every ternary raster operation is computed on the pixels, with the
// colour/one-bit conversions between source and destination, stretching by nearest pixel and
// the destination's clip. On a recording page (a printer's) copies of the source, of the brush
// and of black or white stay vector; every other operation reads the page and turns it into
// pixels first.

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PaintSource.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/RasterOp.h"
#include "platform/gdi/SpanPainter.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace platform::gdi;

namespace {

// Filled by SampleSource and read by Transfer or RecordImage. Both vectors hold width × height
// entries row by row, so block pixel (i, j) sits at j * width + i. Where valid is 0 the pixel
// entry is a meaningless 0 and the destination must stay as it was.
struct SourceImage {
    std::vector<std::uint32_t> pixels; // converted to the destination's colours
    std::vector<std::uint8_t> valid;   // inside the source surface (and not transparent)
};

// Samples the source for every destination pixel of a width × height block.
bool SampleSource(DeviceContext& dest, DeviceContext& source, int x, int y, int width, int height,
                  int sourceWidth, int sourceHeight, bool mirrorX, bool mirrorY,
                  std::optional<std::uint32_t> transparent, SourceImage& out) {
    PixelView view = PixelView::Of(source.PixelSurface());
    // Returning false makes Transfer fail before it has touched the destination.
    if (!view.data)
        return false;
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Both start at 0, so the positions that the loops below skip stay marked as not valid.
    out.pixels.assign(count, 0);
    out.valid.assign(count, 0);
    // At most one of these is true. When source and destination are of the same kind the pixel
    // passes through unchanged.
    bool toColor = source.IsMonochrome() && !dest.IsMonochrome();
    bool toMono = !source.IsMonochrome() && dest.IsMonochrome();
    // A one-bit source has no colours of its own: its zero pixels take the destination's text
    // colour and its other pixels the destination's background colour.
    std::uint32_t zero = dest.PixelFor(dest.St().textColor);
    std::uint32_t one = dest.PixelFor(dest.St().bkColor);
    // In the other direction the source's background colour decides: pixels equal to it become
    // white, the rest become 0.
    std::uint32_t sourceBack = ToPixel(source.St().bkColor & 0xFFFFFFu);
    // The column mapping is the same for each row, so it is worked out once here.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        int k = mirrorX ? width - 1 - i : i;
        // Takes the source pixel under the centre of the destination pixel, in 64 bits so that the
        // product does not overflow. Shrinking 4 columns to 2 gives (1*4)/4 = 1 and (3*4)/4 = 3;
        // stretching 2 to 4 gives 0, 0, 1, 1. With equal widths the result is k itself.
        columns[static_cast<std::size_t>(i)] =
            x + static_cast<int>((static_cast<long long>(2 * k + 1) * sourceWidth) / (2LL * width));
    }
    for (int j = 0; j < height; ++j) {
        int k = mirrorY ? height - 1 - j : j;
        int sy = y + static_cast<int>((static_cast<long long>(2 * k + 1) * sourceHeight) /
                                      (2LL * height));
        if (sy < 0 || sy >= view.height)
            continue;
        const std::uint32_t* row = view.Row(sy);
        for (int i = 0; i < width; ++i) {
            int sx = columns[static_cast<std::size_t>(i)];
            if (sx < 0 || sx >= view.width)
                continue;
            std::uint32_t p = row[sx] & kRgbMask;
            // The key is compared with the source's own colour, so this test has to come before
            // the conversions below change p.
            if (transparent && p == *transparent)
                continue;
            if (toColor)
                p = p ? one : zero;
            else if (toMono)
                p = p == sourceBack ? kWhitePixel : 0u;
            std::size_t index = static_cast<std::size_t>(j) * width + i;
            out.pixels[index] = p;
            out.valid[index] = 1;
        }
    }
    return true;
}

// The sampled source as an image on the recording, each pixel on its own printer pixel.
void RecordImage(DeviceContext& dest, const SourceImage& image, int left, int top, int width,
                 int height) {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(picture));
    // Cairo gives no data pointer for a surface it could not create; the error surface may still
    // be destroyed.
    if (!data) {
        cairo_surface_destroy(picture);
        return;
    }
    // Cairo reports the stride in bytes, while data is indexed in 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(picture) / 4;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const std::size_t index = static_cast<std::size_t>(j) * width + i;
            // Valid pixels become fully opaque, which also makes their premultiplied and plain
            // colours the same. The others become fully transparent, so the page shows through
            // them.
            data[j * stride + i] = image.valid[index] ? image.pixels[index] | 0xFF000000u : 0u;
        }
    // The pixels were written behind cairo's back, so it must be told before the picture is used
    // as a source.
    cairo_surface_mark_dirty(picture);
    cairo_t* cr = cairo_create(dest.Surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // The clip's rectangles are gathered into one path and clipped once; a cairo_clip per
    // rectangle would intersect them instead of joining them.
    for (const RECT& r : dest.Clip().Rects())
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    cairo_set_source_surface(cr, picture, left, top);
    // Keeps pixel edges hard if the recording is replayed at another scale, where the default
    // filter would blend neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Drops this function's own reference, now that cr has gone and given up the one held by its
    // source pattern.
    cairo_surface_destroy(picture);
}

// A same-size colour copy, the common case of every double-buffered paint: rows are copied
// straight, without sampling the source into a scratch image first. Source pixels outside the
// source surface leave the destination as it was, as in the general path. A copy within one
// surface goes through one row at a time, in the order that reads every row before it is
// overwritten.
bool CopySameSize(DeviceContext& dest, DeviceContext& source, int left, int top, int width,
                  int height, int sourceLeft, int sourceTop) {
    // The caller has already ruled out mirroring, one-bit surfaces and recordings, so pixels can
    // be copied without conversion.
    PixelView from = PixelView::Of(source.PixelSurface());
    PixelView to = PixelView::Of(dest.PixelSurface());
    if (!from.data || !to.data)
        return false;
    const bool sameSurface = from.data == to.data;
    // Holds one source row, and is needed only when source and destination may overlap.
    std::vector<std::uint32_t> line(sameSurface ? static_cast<std::size_t>(width) : 0u);
    const Region& clip = dest.Clip();
    // When the block moves down, rows go from the bottom up. Moving 3 rows from 0 to 2 copies 2 to
    // 4, then 1 to 3, then 0 to 2; going downwards would overwrite row 2 before it was read.
    const bool upward = sameSurface && top > sourceTop;
    for (int n = 0; n < height; ++n) {
        const int j = upward ? height - 1 - n : n;
        const int py = top + j;
        const int sy = sourceTop + j;
        if (py < 0 || py >= to.height || sy < 0 || sy >= from.height)
            continue;
        // Destination column px takes pixels[px + shift].
        const std::uint32_t* pixels = from.Row(sy);
        // With sourceLeft 10 and left 4 the shift is 6, so destination column 4 reads source
        // column 10.
        int shift = sourceLeft - left;
        if (sameSurface) {
            // Only columns that exist on the surface are read, yet each keeps its place: line[k]
            // stands for source column sourceLeft + k. Copying the row aside first also takes care
            // of horizontal overlap.
            const int first = std::max(sourceLeft, 0);
            const int last = std::min(sourceLeft + width, from.width);
            if (first < last)
                std::copy(pixels + first, pixels + last, line.begin() + (first - sourceLeft));
            pixels = line.data();
            // The scratch row begins at the block's left edge, so destination column left must
            // read line[0].
            shift = -left;
        }
        std::uint32_t* row = to.Row(py);
        // Destination columns whose source column lies on the source surface.
        const int lowest = std::max({left, left - sourceLeft, 0});
        const int highest = std::min({left + width, left + from.width - sourceLeft, to.width});
        clip.ForEachSpan(py, lowest, highest,
                         [&](int a, int b) { CopyRgb(row + a, pixels + a + shift, b - a); });
    }
    cairo_surface_mark_dirty(dest.Surface());
    return true;
}

// An operation on pattern and destination alone (fills, inversions, drag outlines): its code
// comes down to one mask per pattern/destination bit pair, and the pattern is laid out a row
// at a time instead of looked up per pixel.
void PatternOnto(DeviceContext& dest, const PixelView& view, unsigned code,
                 const PaintSource* pattern, int left, int top, int width, int height) {
    // Widens one bit of the operation code to a full word, so that the loop below can work on
    // whole pixels without branching.
    const auto mask = [code](unsigned bit) { return (code & bit) ? 0xFFFFFFFFu : 0u; };
    // The code is a truth table indexed by pattern*4 + source*2 + destination. The source has no
    // influence here, so the four entries with source 0 are enough: bits 5, 4, 1 and 0. For 0x5A,
    // patternOnly and destOnly are set and the other two are clear, which is an exclusive or.
    const std::uint32_t both = mask(0x20);
    const std::uint32_t patternOnly = mask(0x10);
    const std::uint32_t destOnly = mask(0x02);
    const std::uint32_t neither = mask(0x01);
    const Region& clip = dest.Clip();
    // Only the rows and columns inside the clip are walked, however large the block.
    const RECT bounds = clip.Bounds();
    // The sums are made in 64 bits because left + width can exceed an int; after limiting to the
    // clip's bounds they fit again.
    const int x0 = static_cast<int>(std::max<long long>(left, bounds.left));
    const int x1 =
        static_cast<int>(std::min<long long>(static_cast<long long>(left) + width, bounds.right));
    const int y0 = static_cast<int>(std::max<long long>(top, bounds.top));
    const int y1 =
        static_cast<int>(std::min<long long>(static_cast<long long>(top) + height, bounds.bottom));
    if (x0 >= x1 || y0 >= y1)
        return;
    // Covers the visible columns, with entry 0 standing for x0. It stays 0 when there is no
    // pattern, so an inversion (0x55) uses just the neither and destOnly masks.
    std::vector<std::uint32_t> paint(static_cast<std::size_t>(x1 - x0), 0u);
    for (int py = y0; py < y1; ++py) {
        // The row pointer is formed before the clip is asked about this row, so the row number is
        // kept within the surface.
        std::uint32_t* row = view.Row(std::clamp(py, 0, std::max(0, view.height - 1)));
        clip.ForEachSpan(py, x0, x1, [&](int a, int b) {
            std::uint32_t* p = paint.data() + (a - x0);
            if (pattern)
                pattern->Row(a, py, b - a, p);
            for (int px = a; px < b; ++px, ++p) {
                const std::uint32_t d = row[px] & kRgbMask;
                // The complements set the bits above the colour as well, and the final mask
                // removes them.
                row[px] = ((*p & d & both) | (*p & ~d & patternOnly) | (~*p & d & destOnly) |
                           (~*p & ~d & neither)) &
                          kRgbMask;
            }
        });
    }
    cairo_surface_mark_dirty(dest.Surface());
}

// Shared body of the four public calls. It checks handles, normalises negative extents, then picks
// a route: the direct row copy, vector output on a recording, pattern with destination, or the
// general loop over sampled pixels. A value in transparent forces the use of a source.
BOOL Transfer(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int xSource,
              int ySource, int widthSource, int heightSource, DWORD rop,
              std::optional<COLORREF> transparent) {
    DeviceContext* dest = FindDC(destHandle);
    if (!dest)
        return FALSE;
    // The operation's truth table is the third byte of the code: SRCCOPY, 0x00CC0020, gives 0xCC.
    unsigned code = (rop >> 16) & 0xFFu;
    bool usesSource = Rop3UsesSource(code) || transparent;
    DeviceContext* source = nullptr;
    if (usesSource) {
        source = FindDC(sourceHandle);
        // This stands before the empty-destination test, so a missing or empty source fails even
        // when there is nothing to draw.
        if (!source || widthSource == 0 || heightSource == 0)
            return FALSE;
    }
    // An empty destination succeeds, and leaving here also keeps SampleSource from dividing by
    // zero.
    if (width == 0 || height == 0)
        return TRUE;
    // The block is mirrored only if the two signs differ; two negative extents cancel out.
    bool mirrorX = usesSource && ((width < 0) != (widthSource < 0));
    bool mirrorY = usesSource && ((height < 0) != (heightSource < 0));
    // A negative extent runs from the given pixel backwards, that pixel included.
    auto start = [](int at, int extent) { return extent < 0 ? at + extent + 1 : at; };
    int left = start(x, width) + dest->DX();
    int top = start(y, height) + dest->DY();
    int w = std::abs(width);
    int h = std::abs(height);

    SourceImage image;
    if (usesSource) {
        int sx = start(xSource, widthSource) + source->DX();
        int sy = start(ySource, heightSource) + source->DY();
        // The direct copy needs equal sizes, no mirroring, no key, colour on both sides and a
        // destination that keeps pixels. If one of these does not hold, the block is sampled.
        if (code == 0xCC && !transparent && !mirrorX && !mirrorY && w == std::abs(widthSource) &&
            h == std::abs(heightSource) && !source->IsMonochrome() && !dest->IsMonochrome() &&
            !dest->IsRecording())
            return CopySameSize(*dest, *source, left, top, w, h, sx, sy) ? TRUE : FALSE;
        std::optional<std::uint32_t> key;
        if (transparent)
            key = ToPixel(*transparent & 0xFFFFFFu);
        if (!SampleSource(*dest, *source, sx, sy, w, h, std::abs(widthSource),
                          std::abs(heightSource), mirrorX, mirrorY, key, image))
            return FALSE;
    }
    std::optional<PaintSource> pattern;
    if (Rop3UsesPattern(code)) {
        pattern = PaintSource::FromBrush(*dest, dest->St().brush);
        // A brush that yields no paint counts as pattern 0 in the operation.
        if (!pattern)
            pattern = PaintSource::Solid(0);
    }
    // These returns come before the destination's PixelSurface() call below, so copies and plain
    // fills stay vector.
    if (dest->IsRecording()) {
        const RECT block{left, top, left + w, top + h};
        if (code == 0xCC) {
            RecordImage(*dest, image, left, top, w, h);
            return TRUE;
        }
        if (code == 0xF0 || code == 0x00 || code == 0xFF) {
            // The pattern can be dereferenced for 0xF0, since that code uses the pattern and the
            // fallback above has filled it.
            const PaintSource paint = code == 0xF0   ? *pattern
                                      : code == 0x00 ? PaintSource::Solid(0)
                                                     : PaintSource::Solid(kWhitePixel);
            SpanPainter(*dest, paint, R2_COPYPEN).Fill(block);
            return TRUE;
        }
    }
    PixelView view = PixelView::Of(dest->PixelSurface());
    if (!view.data)
        return FALSE;
    const Region& clip = dest->Clip();
    if (!usesSource) {
        PatternOnto(*dest, view, code, pattern ? &*pattern : nullptr, left, top, w, h);
        return TRUE;
    }
    // A one-bit destination does not take this shortcut; its copy goes through ApplyRop3.
    bool plainCopy = code == 0xCC && !dest->IsMonochrome();
    for (int j = 0; j < h; ++j) {
        int py = top + j;
        std::uint32_t* row = view.Row(std::clamp(py, 0, std::max(0, view.height - 1)));
        clip.ForEachSpan(py, left, left + w, [&](int a, int b) {
            for (int px = a; px < b; ++px) {
                // Counted from the unclipped left and top edges, because SampleSource laid the
                // block out before clipping.
                std::size_t index = static_cast<std::size_t>(j) * w + (px - left);
                std::uint32_t s = 0;
                if (usesSource) {
                    if (!image.valid[index])
                        continue;
                    s = image.pixels[index];
                }
                if (plainCopy) {
                    row[px] = s;
                    continue;
                }
                std::uint32_t p = 0;
                if (pattern)
                    pattern->At(px, py, p);
                row[px] = ApplyRop3(code, p, s, row[px] & kRgbMask);
            }
        });
    }
    cairo_surface_mark_dirty(dest->Surface());
    return TRUE;
}

} // namespace

// There is no source here, so codes that need one are refused. The null handle and zero source
// extents passed on are looked at only when a source is used.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (Rop3UsesSource((rop >> 16) & 0xFFu)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Transfer(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, std::nullopt);
}

// Both sides get the same extents, so their signs agree and the block is never mirrored or scaled.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop) {
    return Transfer(dest, x, y, width, height, source, xSource, ySource, width, height, rop,
                    std::nullopt);
}

// Opposite signs in the destination and source extents mirror the block on that axis.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop) {
    return Transfer(dest, x, y, width, height, source, xSource, ySource, widthSource, heightSource,
                    rop, std::nullopt);
}

// Mirroring is refused here. A zero extent passes this check and is settled in Transfer: failure
// for the source, success for the destination. The key rules out the direct row copy, so pixels
// equal to it are dropped during sampling.
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource,
                    int ySource, int widthSource, int heightSource, UINT transparent) {
    if (width < 0 || height < 0 || widthSource < 0 || heightSource < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Transfer(dest, x, y, width, height, source, xSource, ySource, widthSource, heightSource,
                    SRCCOPY, COLORREF{transparent});
}
