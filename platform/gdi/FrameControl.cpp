// Frame controls (caption, scroll, button and menu glyphs) and state drawing (normal,
// disabled, one-colour) of text, icons and bitmaps; the glyphs are our own drawings.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/SpanPainter.h"
#include "platform/gdi/UserDraw.h"

#include <algorithm>
#include <cwchar>
#include <functional>
#include <vector>

using namespace platform::gdi;

namespace {

// Paints pixels of a glyph given in cell coordinates, clipped by the context.
class GlyphPen {
public:
    // The colour is converted to a pixel value once here, not for each bar of a glyph. An unknown
    // context leaves painter_ null, which turns Fill into a no-op, so DrawGlyph needs no check of
    // its own. source_ is declared ahead of painter_ and therefore outlives the painter built from
    // it.
    GlyphPen(HDC dc, COLORREF color) : dc_(FindDC(dc)) {
        if (dc_) {
            source_ = PaintSource::Solid(dc_->PixelFor(color));
            painter_ = std::make_unique<SpanPainter>(*dc_, source_, R2_COPYPEN);
        }
    }
    // Right and bottom are exclusive, so a one-pixel column is passed as x to x + 1. ToSurface
    // maps the logical rectangle to surface coordinates before it is painted.
    void Fill(int left, int top, int right, int bottom) {
        if (painter_)
            painter_->Fill(dc_->ToSurface(RECT{left, top, right, bottom}));
    }

private:
    DeviceContext* dc_;
    PaintSource source_ = PaintSource::Solid(0);
    std::unique_ptr<SpanPainter> painter_;
};

enum class Glyph { Close, Minimize, Maximize, Restore, Help, Up, Down, Left, Right, Check, Bullet };

// Draws the glyph centred in the rectangle.
void DrawGlyph(HDC dc, const RECT& r, Glyph glyph, COLORREF color) {
    // One pen serves the whole glyph, so its strokes share a single colour and painter.
    GlyphPen pen(dc, color);
    int w = r.right - r.left, h = r.bottom - r.top;
    // The glyph takes five eighths of the shorter side but at least 4 pixels. A 16 by 14 cell
    // gives size 14 * 5 / 8 = 8, placed 4 pixels from the left and 3 from the top, with strokes of
    // thickness max(1, 8 / 6) = 1.
    int size = std::max(4, std::min(w, h) * 5 / 8);
    int x = r.left + (w - size) / 2, y = r.top + (h - size) / 2;
    int thick = std::max(1, size / 6);
    switch (glyph) {
    case Glyph::Close:
        // Row i gets two mirrored spans, each thick + 1 pixels wide. With size 8 and thick 1, row
        // 0 covers columns 0-1 and 6-7, and the spans cross in the middle rows.
        for (int i = 0; i < size; ++i) {
            pen.Fill(x + i, y + i, x + i + thick + 1, y + i + 1);
            pen.Fill(x + size - 1 - i - thick, y + i, x + size - i, y + i + 1);
        }
        break;
    case Glyph::Minimize:
        // The bar stops two pixels short of the right side and leaves one row free below it: with
        // size 8 and thick 1 it covers columns 0-5 of row 6.
        pen.Fill(x, y + size - thick - 1, x + size - 2, y + size - 1);
        break;
    case Glyph::Maximize:
        // The top edge is one pixel thicker than the stroke so that it reads as a title bar; the
        // other three edges are single lines.
        pen.Fill(x, y, x + size, y + thick + 1);
        pen.Fill(x, y, x + 1, y + size);
        pen.Fill(x + size - 1, y, x + size, y + size);
        pen.Fill(x, y + size - 1, x + size, y + size);
        break;
    case Glyph::Restore: {
        // Two window outlines of two thirds of the size: with size 8 each is 5 pixels, the first
        // at the top right (offset 3, 0), the second at the bottom left (offset 0, 3). Nothing is
        // erased between them, so lines that cross remain visible.
        int s = size * 2 / 3;
        for (int k : {0, 1}) {
            int bx = x + (k ? 0 : size - s), by = y + (k ? size - s : 0);
            pen.Fill(bx, by, bx + s, by + thick + 1);
            pen.Fill(bx, by, bx + 1, by + s);
            pen.Fill(bx + s - 1, by, bx + s, by + s);
            pen.Fill(bx, by + s - 1, bx + s, by + s);
        }
        break;
    }
    case Glyph::Help:
        // The question mark is built from bars: top, right side, return to the centre, stem and
        // dot. With size 8 and thick 1 the stem ends before row 6 and the dot fills row 7, which
        // leaves a one-row gap between them.
        pen.Fill(x + size / 4, y, x + size * 3 / 4, y + thick);
        pen.Fill(x + size * 3 / 4 - thick, y, x + size * 3 / 4, y + size / 2);
        pen.Fill(x + size / 2 - thick / 2, y + size / 2 - thick, x + size * 3 / 4, y + size / 2);
        pen.Fill(x + size / 2 - thick / 2, y + size / 2, x + size / 2 + thick, y + size * 3 / 4);
        pen.Fill(x + size / 2 - thick / 2, y + size - thick, x + size / 2 + thick, y + size);
        break;
    case Glyph::Up:
    case Glyph::Down:
    case Glyph::Left:
    case Glyph::Right: {
        // The arrow is a stack of half lines that shrink by one pixel at both ends, from the base
        // (k = 0) to a one-pixel tip. With size 8, half is 4 and the lines are 7, 5, 3 and 1
        // pixels long. The - 1 used for Up and Left makes opposite arrows cover the same band,
        // here cy - 2 to cy + 1 for both Up and Down.
        int half = std::max(2, size / 2);
        int cx = r.left + w / 2, cy = r.top + h / 2;
        for (int k = 0; k < half; ++k) {
            int reach = half - 1 - k;
            int along = half / 2 - k;
            if (glyph == Glyph::Up)
                pen.Fill(cx - reach, cy + along - 1, cx + reach + 1, cy + along);
            else if (glyph == Glyph::Down)
                pen.Fill(cx - reach, cy - along, cx + reach + 1, cy - along + 1);
            else if (glyph == Glyph::Left)
                pen.Fill(cx + along - 1, cy - reach, cx + along, cy + reach + 1);
            else
                pen.Fill(cx - along, cy - reach, cx - along + 1, cy + reach + 1);
        }
        break;
    }
    case Glyph::Check:
        for (int i = 0; i < size; ++i) {
            // The tick falls for the first third and then rises, one column at a time and three
            // pixels high. With size 8 the centre row goes from y + 4 to its lowest point y + 6 at
            // column 2, then up to y + 1 at column 7.
            int yy = i < size / 3 ? y + size / 2 + i : y + size / 2 + size / 3 - (i - size / 3);
            pen.Fill(x + i, yy - 1, x + i + 1, yy + 2);
        }
        break;
    case Glyph::Bullet:
        // The bullet is a filled square over the middle half of the glyph box, 4 by 4 pixels for
        // size 8.
        pen.Fill(x + size / 4, y + size / 4, x + size * 3 / 4, y + size * 3 / 4);
        break;
    }
}

// Draws the border and the middle, and through BF_ADJUST shrinks r to the inside of the border.
// Callers rely on that: they pass the reduced r on to place the glyph, and DFCS_ADJUSTRECT hands
// it back. A checked button gets the same sunken edge as a pushed one.
void ButtonFace(HDC dc, RECT& r, UINT state) {
    bool pushed = state & (DFCS_PUSHED | DFCS_CHECKED);
    UINT flags = BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0);
    DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, flags);
}

// Takes r by value so that the one-pixel shift of a pushed glyph does not leak into the rectangle
// the caller may return. DFCS_CHECKED alone sinks the face but does not shift the glyph.
void GlyphInState(HDC dc, RECT r, Glyph glyph, UINT state) {
    if (state & DFCS_PUSHED)
        r = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    if (state & DFCS_INACTIVE) {
        // The highlight copy has to be drawn first. It overlaps the shadow copy, and in the other
        // order would cover parts of the actual glyph.
        RECT emboss{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        DrawGlyph(dc, emboss, glyph, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawGlyph(dc, r, glyph, GetSysColor(COLOR_BTNSHADOW));
    } else {
        DrawGlyph(dc, r, glyph, GetSysColor(COLOR_BTNTEXT));
    }
}

} // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
    if (!rect || !FindDC(dc))
        return FALSE;
    // Work happens on a copy; the caller's rectangle changes only at the end, and only when
    // DFCS_ADJUSTRECT is given.
    RECT r = *rect;
    // The low byte selects the variant within a type, while flags such as DFCS_PUSHED,
    // DFCS_INACTIVE and DFCS_FLAT lie above it and are tested on the full state.
    UINT kind = state & 0xFF;
    switch (type) {
    case DFC_CAPTION: {
        ButtonFace(dc, r, state);
        // Indexed by the DFCS_CAPTION values, so the order must follow those constants. The bound
        // below keeps larger kinds off the table; they get a bare button face.
        static const Glyph glyphs[] = {Glyph::Close, Glyph::Minimize, Glyph::Maximize,
                                       Glyph::Restore, Glyph::Help};
        if (kind <= DFCS_CAPTIONHELP)
            GlyphInState(dc, r, glyphs[kind], state);
        break;
    }
    case DFC_SCROLL: {
        if (kind == DFCS_SCROLLSIZEGRIP) {
            platform::FillSolidRect(dc, r, GetSysColor(COLOR_BTNFACE));
            int size = std::min(r.right - r.left, r.bottom - r.top);
            // Each d is one diagonal ridge, running from the bottom edge up to the right edge,
            // with the ridges four pixels apart. For a 13-pixel square d takes the values 2, 6 and
            // 10, and the ridge for d = 2 consists of 3 highlight pixels.
            for (int d = 2; d < size; d += 4) {
                for (int t = 0; t <= d; ++t) {
                    platform::FillSolidRect(
                        dc,
                        RECT{r.right - 1 - d + t, r.bottom - 1 - t, r.right - d + t, r.bottom - t},
                        GetSysColor(COLOR_BTNHIGHLIGHT));
                    // The shadow pixel sits directly left of the highlight one. The test keeps the
                    // start of the ridge inside the square: with size 3 and d = 2 the shadow would
                    // begin one column outside, so it is skipped.
                    if (d + 1 < size)
                        platform::FillSolidRect(dc,
                                                RECT{r.right - 2 - d + t, r.bottom - 1 - t,
                                                     r.right - 1 - d + t, r.bottom - t},
                                                GetSysColor(COLOR_BTNSHADOW));
                }
            }
            break;
        }
        ButtonFace(dc, r, state);
        static const Glyph arrows[] = {Glyph::Up, Glyph::Down, Glyph::Left, Glyph::Right};
        // The combo box value lies outside the arrow table and is picked out first. The clamp
        // keeps the other kinds within the four entries, so anything above 3 becomes the right
        // arrow.
        Glyph glyph = kind == DFCS_SCROLLCOMBOBOX ? Glyph::Down : arrows[std::min(kind, 3u)];
        GlyphInState(dc, r, glyph, state);
        break;
    }
    case DFC_BUTTON:
        if (kind & DFCS_BUTTONPUSH) {
            ButtonFace(dc, r, state);
        } else {
            // Check box and radio button: a sunken box with the mark inside.
            int size = std::min(
                {static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top), 13});
            // The mark box is at most 13 pixels and centred: a 20 by 16 rectangle gives a 13-pixel
            // box 3 pixels from the left and 1 from the top.
            RECT box{r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2,
                     0, 0};
            box.right = box.left + size;
            box.bottom = box.top + size;
            // BF_ADJUST shrinks box to the inside of the edge, so the fill and the mark below do
            // not paint over the border. It is box and not r that shrinks, hence DFCS_ADJUSTRECT
            // returns the rectangle unchanged for these buttons.
            DrawEdge(dc, &box, EDGE_SUNKEN,
                     BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0));
            bool grey = state & (DFCS_INACTIVE | DFCS_PUSHED);
            platform::FillSolidRect(dc, box, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
            if (state & DFCS_CHECKED)
                DrawGlyph(
                    dc, box, (kind & DFCS_BUTTONRADIO) ? Glyph::Bullet : Glyph::Check,
                    GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
        }
        break;
    case DFC_MENU: {
        // Drawn as a mask: black glyph on white.
        platform::FillSolidRect(dc, r, RGB(255, 255, 255));
        // Any kind other than check and bullet is drawn as the right arrow. The pushed and
        // inactive flags have no effect here, since the result is a mask and not a finished
        // picture.
        Glyph glyph = kind == DFCS_MENUCHECK    ? Glyph::Check
                      : kind == DFCS_MENUBULLET ? Glyph::Bullet
                                                : Glyph::Right;
        DrawGlyph(dc, r, glyph, RGB(0, 0, 0));
        break;
    }
    // An unknown type leaves before the write below, so the caller's rectangle stays untouched.
    default:
        return FALSE;
    }
    if (state & DFCS_ADJUSTRECT)
        *rect = r;
    return TRUE;
}

namespace {

// What DrawState draws, rendered as a mask of its ink (true) on a work surface.
std::vector<bool> InkMask(HDC dc, UINT kind, LPARAM data, WPARAM extra, int cx, int cy,
                          DRAWSTATEPROC callback) {
    // One entry per pixel, row by row. The mask starts empty, so if the work surface cannot be
    // made the caller simply paints nothing. cx and cy must be positive, which DrawStateW checks
    // beforehand.
    std::vector<bool> ink(static_cast<std::size_t>(cx) * cy, false);
    HDC work = CreateCompatibleDC(dc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    // The negative height asks for top-down rows, the only order CreateDIBSection accepts here.
    // With 32-bit pixels and no row padding, pixel i of the section then matches ink[i] directly.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP surface = CreateDIBSection(work, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!surface) {
        DeleteDC(work);
        return ink;
    }
    HGDIOBJ oldBitmap = SelectObject(work, surface);
    // A new bitmap is black, and black counts as ink, so the surface has to be white before
    // anything is drawn on it.
    platform::FillSolidRect(work, RECT{0, 0, cx, cy}, RGB(255, 255, 255));
    // The target's font is borrowed so that text comes out at the size it was measured with. Black
    // text on a transparent background leaves only the strokes dark.
    HGDIOBJ oldFont = SelectObject(work, GetCurrentObject(dc, OBJ_FONT));
    SetTextColor(work, RGB(0, 0, 0));
    SetBkMode(work, TRANSPARENT);
    switch (kind) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        // For text, extra is the length; 0 means the string is null-terminated and is passed on as
        // -1.
        auto* text = reinterpret_cast<LPCWSTR>(data);
        RECT r{0, 0, cx, cy};
        DrawTextW(work, text, extra ? static_cast<int>(extra) : -1, &r,
                  DT_SINGLELINE | (kind == DST_TEXT ? DT_NOPREFIX : 0));
        break;
    }
    case DST_ICON:
        // Icons are drawn at cx by cy, whereas the bitmap case below copies pixels one to one from
        // its top left corner.
        DrawIconEx(work, 0, 0, reinterpret_cast<HICON>(data), cx, cy, 0, nullptr, DI_NORMAL);
        break;
    case DST_BITMAP: {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, reinterpret_cast<HBITMAP>(data));
        BitBlt(work, 0, 0, cx, cy, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        break;
    }
    case DST_COMPLEX:
        if (callback)
            callback(work, data, extra, cx, cy);
        break;
    default:
        break;
    }
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < ink.size(); ++i) {
        // The top byte of a pixel is not colour and is dropped before the brightness sum.
        std::uint32_t p = pixels[i] & kRgbMask;
        // The limit is 576 for the three channels together: a grey of 191 sums to 573 and is ink,
        // a grey of 192 reaches 576 and is not, while pure yellow at 510 still counts.
        unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        // Light pixels (the image's highlights and the white around it) are not ink.
        ink[i] = sum < 3 * 192;
    }
    // The original font and bitmap go back in before the surface is deleted, so it is no longer
    // selected at that point. The font belongs to the target context and is not deleted.
    SelectObject(work, oldFont);
    SelectObject(work, oldBitmap);
    DeleteObject(surface);
    DeleteDC(work);
    return ink;
}

void PaintMask(HDC handle, const std::vector<bool>& ink, int x, int y, int cx, int cy,
               const PaintSource& source) {
    // The handle must name a live context, as there is no check here; DrawStateW has looked it up
    // already. DX and DY turn the logical position into surface coordinates for each pixel.
    DeviceContext* dc = FindDC(handle);
    SpanPainter painter(*dc, source, R2_COPYPEN);
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
            if (ink[static_cast<std::size_t>(j) * cx + i])
                painter.Pixel(x + i + dc->DX(), y + j + dc->DY());
}

} // namespace

BOOL DrawStateW(HDC handle, HBRUSH brush, DRAWSTATEPROC callback, LPARAM data, WPARAM extra, int x,
                int y, int cx, int cy, UINT flags) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    UINT kind = flags & 0x000F;
    // A zero extent means the natural size, and only the zero one is replaced: cx = 0 and cy = 20
    // with a 32 by 32 bitmap gives 32 by 20. DST_COMPLEX has no natural size, so a zero extent
    // makes it fail at the check below.
    if (cx == 0 || cy == 0) {
        SIZE natural{0, 0};
        if (kind == DST_TEXT || kind == DST_PREFIXTEXT) {
            // DT_CALCRECT only measures: DrawTextW stores the extent in r and paints nothing.
            RECT r{0, 0, 0, 0};
            DrawTextW(handle, reinterpret_cast<LPCWSTR>(data), extra ? static_cast<int>(extra) : -1,
                      &r, DT_SINGLELINE | DT_CALCRECT | (kind == DST_TEXT ? DT_NOPREFIX : 0));
            natural = SIZE{r.right, r.bottom};
        } else if (kind == DST_ICON) {
            ICONINFO info{};
            if (GetIconInfo(reinterpret_cast<HICON>(data), &info)) {
                BITMAP bm{};
                GetObjectW(info.hbmColor, sizeof(bm), &bm);
                natural = SIZE{bm.bmWidth, bm.bmHeight};
                // GetIconInfo hands its caller ownership of both bitmaps, so they must be deleted
                // here or they leak on each call.
                DeleteObject(info.hbmColor);
                DeleteObject(info.hbmMask);
            }
        } else if (kind == DST_BITMAP) {
            BITMAP bm{};
            GetObjectW(reinterpret_cast<HBITMAP>(data), sizeof(bm), &bm);
            natural = SIZE{bm.bmWidth, bm.bmHeight};
        }
        if (cx == 0)
            cx = natural.cx;
        if (cy == 0)
            cy = natural.cy;
    }
    if (cx <= 0 || cy <= 0)
        return FALSE;
    bool disabled = flags & DSS_DISABLED;
    bool mono = flags & DSS_MONO;
    // The normal state draws straight onto the target and keeps the source's colours; brush plays
    // no part in it.
    if (!disabled && !mono) {
        switch (kind) {
        case DST_TEXT:
        case DST_PREFIXTEXT: {
            RECT r{x, y, x + cx, y + cy};
            UINT format = DT_SINGLELINE | (kind == DST_TEXT ? DT_NOPREFIX : 0);
            if (flags & DSS_HIDEPREFIX)
                format |= DT_HIDEPREFIX;
            if (flags & DSS_PREFIXONLY)
                format |= DT_PREFIXONLY;
            DrawTextW(handle, reinterpret_cast<LPCWSTR>(data), extra ? static_cast<int>(extra) : -1,
                      &r, format);
            return TRUE;
        }
        case DST_ICON:
            return DrawIconEx(handle, x, y, reinterpret_cast<HICON>(data), cx, cy, 0, nullptr,
                              DI_NORMAL);
        case DST_BITMAP: {
            HDC source = CreateCompatibleDC(handle);
            HGDIOBJ old = SelectObject(source, reinterpret_cast<HBITMAP>(data));
            BOOL done = BitBlt(handle, x, y, cx, cy, source, 0, 0, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
            return done;
        }
        case DST_COMPLEX: {
            if (!callback)
                return FALSE;
            // The callback draws relative to the moved origin. RestoreDC with -1 goes back to the
            // latest save and so undoes the origin together with other context state the callback
            // changed.
            SaveDC(handle);
            SetViewportOrgEx(handle, x, y, nullptr);
            BOOL done = callback(handle, data, extra, cx, cy);
            RestoreDC(handle, -1);
            return done;
        }
        default:
            return FALSE;
        }
    }
    // The ink is rendered once and painted once or twice from the mask, so a callback runs a
    // single time even for the embossed look.
    std::vector<bool> ink = InkMask(handle, kind, data, extra, cx, cy, callback);
    // DSS_MONO is tested first and wins when both flags are set. Without a brush argument the
    // context's selected brush supplies the colour.
    if (mono) {
        std::optional<PaintSource> source =
            PaintSource::FromBrush(*dc, brush ? brush : dc->St().brush);
        if (source)
            PaintMask(handle, ink, x, y, cx, cy, *source);
        return TRUE;
    }
    // Disabled: the ink embossed, highlight one pixel down and right, shadow on top.
    PaintMask(handle, ink, x + 1, y + 1, cx, cy,
              PaintSource::Solid(dc->PixelFor(GetSysColor(COLOR_BTNHIGHLIGHT))));
    PaintMask(handle, ink, x, y, cx, cy,
              PaintSource::Solid(dc->PixelFor(GetSysColor(COLOR_BTNSHADOW))));
    return TRUE;
}
