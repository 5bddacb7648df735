#include "platform/gdi/TextPainter.h"

#include "platform/base/Rect.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/ShapeMask.h"
#include "platform/gdi/SpanPainter.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

namespace {

RECT Limited(const RECT& box, const std::optional<RECT>& limit) {
    return limit ? IntersectRects(box, *limit) : box;
}

} // namespace

TextPainter::TextPainter(DeviceContext& dc) : dc_(dc) {
    if (auto* font = ObjectTable::Instance().Find<GdiFont>(dc.St().font, ObjectKind::Font))
        face_ = &font->face;
}

int TextPainter::Width(std::wstring_view text) {
    return face_->TextWidth(text);
}
int TextPainter::Height() {
    return face_->GetMetrics().Height();
}
int TextPainter::Ascent() {
    return face_->GetMetrics().ascent;
}

void TextPainter::FillRect(const RECT& surfaceRect, COLORREF color,
                           const std::optional<RECT>& limit) {
    PaintSource source = PaintSource::Solid(dc_.PixelFor(color));
    SpanPainter painter(dc_, source, R2_COPYPEN);
    painter.Fill(Limited(surfaceRect, limit));
}

void TextPainter::Draw(int x, int y, std::wstring_view text, COLORREF color,
                       const std::optional<RECT>& limit, double originX, double originY) {
    // Text of the old interface is drawn as pixels, as its metrics are: a recording page turns
    // into its image here.
    if (!face_ || text.empty() || !dc_.PixelSurface())
        return;
    if (face_->IsSymbolFont()) {
        DrawSymbols(x, y, text, color, limit);
        return;
    }
    const FontFace::Metrics& metrics = face_->GetMetrics();
    const FontEngine::DrawnLayout drawn = face_->Layout(text);
    double angle = face_->Escapement() * M_PI / 180.0;
    // Where the layout's top goes, so that its baseline lands on the font's.
    const int top = y + metrics.ascent - drawn.baseline / PANGO_SCALE;

    // The box the glyphs may touch, in surface coordinates: straight text its glyphs' ink with
    // a pixel around it, turned text its cell with room for overhangs, turned.
    RECT box{};
    if (angle == 0) {
        const PangoRectangle& ink = drawn.ink;
        box = RECT{x + ink.x - 1, top + ink.y - 1, x + ink.x + ink.width + 1,
                   top + ink.y + ink.height + 1};
    } else {
        const int width = face_->TextWidth(text);
        const int slack = metrics.Height() / 2 + 2;
        box = RECT{x - slack, y - slack, x + width + slack, y + metrics.Height() + slack};
        double corners[4][2] = {{static_cast<double>(box.left), static_cast<double>(box.top)},
                                {static_cast<double>(box.right), static_cast<double>(box.top)},
                                {static_cast<double>(box.left), static_cast<double>(box.bottom)},
                                {static_cast<double>(box.right), static_cast<double>(box.bottom)}};
        double c = std::cos(angle), s = std::sin(angle);
        double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
        for (auto& p : corners) {
            double dx = p[0] - originX, dy = p[1] - originY;
            double rx = originX + dx * c + dy * s;
            double ry = originY - dx * s + dy * c;
            minX = std::min(minX, rx);
            minY = std::min(minY, ry);
            maxX = std::max(maxX, rx);
            maxY = std::max(maxY, ry);
        }
        box = RECT{static_cast<LONG>(std::floor(minX)), static_cast<LONG>(std::floor(minY)),
                   static_cast<LONG>(std::ceil(maxX)), static_cast<LONG>(std::ceil(maxY))};
    }
    const RECT glyphs = box;
    box = Limited(IntersectRects(box, dc_.Clip().Bounds()), limit);
    if (IsRectEmpty(box))
        return;

    const std::uint32_t pixel = dc_.PixelFor(color);
    cairo_surface_t* target = dc_.Surface();
    if (!dc_.IsMonochrome() && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(target) == CAIRO_FORMAT_RGB24) {
        // Colour pixels: the glyphs go straight onto them through Cairo, within the clip.
        cairo_t* cr = cairo_create(target);
        // Clipped only where the clip or the limit cuts into the glyphs' box: a clip around
        // the whole box, which Cairo finds to hold every glyph and drops, still cost building
        // on every line.
        const bool whole = dc_.Clip().Rects().size() == 1 && EqualRect(&box, &glyphs);
        if (!whole) {
            for (const RECT& part : dc_.Clip().Rects()) {
                const RECT visible = IntersectRects(part, box);
                if (!IsRectEmpty(visible))
                    cairo_rectangle(cr, visible.left, visible.top, visible.right - visible.left,
                                    visible.bottom - visible.top);
            }
            cairo_clip(cr);
        }
        if (angle != 0) {
            cairo_translate(cr, originX, originY);
            cairo_rotate(cr, -angle);
            cairo_translate(cr, -originX, -originY);
        }
        cairo_set_source_rgb(cr, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0,
                             (pixel & 0xFF) / 255.0);
        cairo_move_to(cr, x, top);
        pango_cairo_show_layout(cr, drawn.layout);
        cairo_destroy(cr);
        ClearTopByte(box);
        return;
    }

    // Other pixels (one-bit, with alpha): the glyphs' coverage first, then blended by our own
    // code, so that one-bit targets and the top byte follow the rules of every other drawing.
    cairo_surface_t* coverage =
        cairo_image_surface_create(CAIRO_FORMAT_A8, box.right - box.left, box.bottom - box.top);
    cairo_t* cr = cairo_create(coverage);
    cairo_translate(cr, -box.left, -box.top);
    if (angle != 0) {
        cairo_translate(cr, originX, originY);
        cairo_rotate(cr, -angle);
        cairo_translate(cr, -originX, -originY);
    }
    cairo_move_to(cr, x, top);
    pango_cairo_show_layout(cr, drawn.layout);
    cairo_destroy(cr);
    Blend(coverage, box, pixel);
    cairo_surface_destroy(coverage);
}

void TextPainter::ClearTopByte(const RECT& box) {
    // Cairo leaves coverage in the unused top byte of the pixels it blended; ours keep it 0,
    // as every other drawing call does.
    PixelView view = PixelView::Of(dc_.Surface());
    if (!view.data)
        return;
    cairo_surface_flush(dc_.Surface());
    for (int py = box.top; py < box.bottom; ++py) {
        std::uint32_t* row = view.Row(py) + box.left;
        CopyRgb(row, row, box.right - box.left);
    }
    cairo_surface_mark_dirty(dc_.Surface());
}

void TextPainter::Blend(cairo_surface_t* coverage, const RECT& box, std::uint32_t pixel) {
    PixelView view = PixelView::Of(dc_.Surface());
    if (!view.data)
        return;
    cairo_surface_flush(coverage);
    const unsigned char* mask = cairo_image_surface_get_data(coverage);
    int stride = cairo_image_surface_get_stride(coverage);
    bool mono = dc_.IsMonochrome();
    const Region& clip = dc_.Clip();
    for (int py = box.top; py < box.bottom; ++py) {
        const unsigned char* row = mask + static_cast<std::ptrdiff_t>(py - box.top) * stride;
        std::uint32_t* out = view.Row(py);
        clip.ForEachSpan(py, box.left, box.right, [&](int a, int b) {
            for (int px = a; px < b; ++px) {
                unsigned alpha = row[px - box.left];
                if (alpha == 0)
                    continue;
                std::uint32_t result = pixel;
                if (alpha < 255) {
                    std::uint32_t d = out[px];
                    auto mix = [alpha](std::uint32_t c, std::uint32_t u) {
                        return (c * alpha + u * (255 - alpha) + 127) / 255;
                    };
                    result = (mix((pixel >> 16) & 0xFF, (d >> 16) & 0xFF) << 16) |
                             (mix((pixel >> 8) & 0xFF, (d >> 8) & 0xFF) << 8) |
                             mix(pixel & 0xFF, d & 0xFF);
                }
                out[px] = mono ? ToMonoPixel(result) : result;
            }
        });
    }
    cairo_surface_mark_dirty(dc_.Surface());
}

void TextPainter::DrawSymbols(int x, int y, std::wstring_view text, COLORREF color,
                              const std::optional<RECT>& limit) {
    int cell = Height();
    PaintSource source = PaintSource::Solid(dc_.PixelFor(color));
    SpanPainter painter(dc_, source, R2_COPYPEN);
    for (wchar_t c : text) {
        RECT box{x, y, x + cell, y + cell};
        RECT area = Limited(box, limit);
        auto pixel = [&](int px, int py) {
            if (px >= area.left && px < area.right && py >= area.top && py < area.bottom)
                painter.Pixel(px, py);
        };
        int cx = x + cell / 2, cy = y + cell / 2;
        int half = std::max(2, (cell + 2) / 3);
        switch (c) {
        case L'3': // arrow left
        case L'4': // arrow right
        case L'5': // arrow up
        case L'6': // arrow down
            // A solid triangle: wide at its base, one pixel at its tip.
            for (int k = 0; k < half; ++k) {
                int reach = half - 1 - k;
                for (int t = -reach; t <= reach; ++t) {
                    if (c == L'4')
                        pixel(cx - half / 2 + k, cy + t);
                    else if (c == L'3')
                        pixel(cx + half / 2 - k, cy + t);
                    else if (c == L'5')
                        pixel(cx + t, cy + half / 2 - k);
                    else
                        pixel(cx + t, cy - half / 2 + k);
                }
            }
            break;
        case L'o': // size grip: three diagonal ridges toward the bottom-right corner
            for (int d : {2, 3, 6, 7, 10, 11}) {
                for (int t = 0; t <= d && t < cell; ++t)
                    pixel(x + cell - 1 - d + t, y + cell - 1 - t);
            }
            break;
        default:
            break;
        }
        x += cell;
    }
}

} // namespace platform::gdi
