/*
 * Inspects drawn pixels, either by saving a surface as PNG or by probing a rectangle of a context.
 * The three probes differ only in the test they hand to Scan, which does the clipping, matching
 * and coordinate conversion. The PNG overloads for bitmaps and contexts look up the surface and
 * pass it to the first one.
 */
#include "platform/gdi/PixelProbe.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/SurfaceDc.h"

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// Returns the bounds of the matching pixels in logical coordinates and, if asked, their number. An
// unknown context gives a zero count and an empty rectangle.
RECT Scan(HDC handle, const RECT& area, const std::function<bool(std::uint32_t)>& match,
          int* count) {
    RECT found{0, 0, 0, 0};
    if (count)
        *count = 0;
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    if (!dc)
        return found;
    gdi::PixelView view = gdi::PixelView::Of(dc->PixelSurface());
    // Clipping to the surface keeps the row pointers in range; a missing surface has size 0 × 0,
    // so nothing is read.
    RECT r = gdi::IntersectRects(dc->ToSurface(area), RECT{0, 0, view.width, view.height});
    bool any = false;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* row = view.Row(y);
        for (int x = r.left; x < r.right; ++x) {
            // The top byte is dropped because it carries no colour.
            if (!match(row[x] & gdi::kRgbMask))
                continue;
            if (count)
                ++*count;
            if (!any) {
                found = RECT{x, y, x + 1, y + 1};
                any = true;
            } else {
                found.left = std::min<LONG>(found.left, x);
                found.top = std::min<LONG>(found.top, y);
                found.right = std::max<LONG>(found.right, x + 1);
                found.bottom = std::max<LONG>(found.bottom, y + 1);
            }
        }
    }
    // Returned before the shift below, so that "nothing found" stays all zeros.
    if (!any)
        return found;
    return RECT{found.left - dc->DX(), found.top - dc->DY(), found.right - dc->DX(),
                found.bottom - dc->DY()};
}

} // namespace

bool WritePng(cairo_surface_t* surface, const char* path) {
    return surface && path && cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}

bool WritePng(HBITMAP bitmap, const char* path) {
    return WritePng(GetBitmapSurface(bitmap), path);
}

bool WritePng(HDC dc, const char* path) {
    return WritePng(GetDCSurface(dc), path);
}

int CountPixels(HDC dc, const RECT& area, COLORREF color) {
    int count = 0;
    // COLORREF has red in the low byte, pixels have it in the high one: 0x0000FF becomes 0xFF0000.
    std::uint32_t wanted = gdi::ToPixel(color);
    Scan(
        dc, area, [wanted](std::uint32_t p) { return p == wanted; }, &count);
    return count;
}

RECT ColorBounds(HDC dc, const RECT& area, COLORREF color) {
    std::uint32_t wanted = gdi::ToPixel(color);
    return Scan(
        dc, area, [wanted](std::uint32_t p) { return p == wanted; }, nullptr);
}

RECT InkBounds(HDC dc, const RECT& area, COLORREF background) {
    std::uint32_t back = gdi::ToPixel(background);
    return Scan(
        dc, area, [back](std::uint32_t p) { return p != back; }, nullptr);
}

} // namespace platform
