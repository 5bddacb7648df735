/*
 * Turns a brush into colours that can be written straight to pixels or handed to cairo. FromBrush
 * reads the brush and the device context's colours and origin once, giving either one solid colour
 * or a repeating tile; Row then fills a run of pixels from it and CreatePattern builds the
 * matching cairo pattern. An empty tile_ means solid in both. Later changes to the device context
 * don't reach a source already made.
 */
#include "platform/gdi/PaintSource.h"

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiBrush.h"
#include "platform/gdi/Pixels.h"

namespace platform::gdi {

// One row of an 8 by 8 hatch cell, a bit for each pixel; FromBrush reads bit 7 as the leftmost.
// Rows repeat every eight, so y = 9 gives row 1, and an unknown hatch gives an empty row.
std::uint8_t HatchRow(int hatch, int y) {
    y &= 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return y == 7 ? 0xFF : 0x00;
    case HS_VERTICAL:
        return 0x80;
    case HS_FDIAGONAL: // upper left to lower right
        return static_cast<std::uint8_t>(1u << y);
    case HS_BDIAGONAL: // lower left to upper right
        return static_cast<std::uint8_t>(1u << (7 - y));
    case HS_CROSS:
        return y == 7 ? 0xFF : 0x80;
    case HS_DIAGCROSS:
        return static_cast<std::uint8_t>((1u << y) | (1u << (7 - y)));
    default:
        return 0x00;
    }
}

PaintSource PaintSource::Solid(std::uint32_t pixel) {
    PaintSource source;
    source.solid_ = pixel & kRgbMask;
    return source;
}

void PaintSource::Row(int x, int y, int count, std::uint32_t* pixels) const {
    if (tile_.empty()) {
        std::fill(pixels, pixels + count, solid_);
        return;
    }
    int tx = 0;
    int ty = 0;
    // The place in the tile is looked up once and then stepped with a wrap: from column 6 of a
    // tile 8 wide the columns run 6, 7, 0, 1.
    TilePlace(x, y, tx, ty);
    const std::uint32_t* line = tile_.data() + static_cast<std::size_t>(ty) * width_;
    for (int i = 0; i < count; ++i) {
        pixels[i] = line[tx];
        if (++tx == width_)
            tx = 0;
    }
}

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* PaintSource::CreatePattern() const {
    if (tile_.empty())
        return cairo_pattern_create_rgb(((solid_ >> 16) & 0xFFu) / 255.0,
                                        ((solid_ >> 8) & 0xFFu) / 255.0, (solid_ & 0xFFu) / 255.0);
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tile));
    const int stride = cairo_image_surface_get_stride(tile) / 4;
    if (data) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                // An empty opaque_ means every tile pixel is painted. Gaps become fully
                // transparent, so the target shows through.
                const bool shown = opaque_.empty() || opaque_[i];
                data[y * stride + x] = shown ? (tile_[i] & kRgbMask) | 0xFF000000u : 0u;
            }
        cairo_surface_mark_dirty(tile);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference, so the surface lives on until the pattern is destroyed.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t place;
    // A pattern matrix maps target positions to tile positions, hence the minus signs: with the
    // origin at (3, 5), target pixel (3, 5) takes tile pixel (0, 0).
    cairo_matrix_init_translate(&place, -originX_, -originY_);
    cairo_pattern_set_matrix(pattern, &place);
    return pattern;
}

// Gives nullopt when there is nothing to paint with: no such brush, a null brush or an empty
// pattern.
std::optional<PaintSource> PaintSource::FromBrush(DeviceContext& dc, HBRUSH handle) {
    auto* brush = ObjectTable::Instance().Find<GdiBrush>(handle, ObjectKind::Brush);
    if (!brush || brush->style == BS_NULL)
        return std::nullopt;
    if (brush->style == BS_SOLID)
        return Solid(dc.PixelFor(brush->color));
    PaintSource source;
    source.originX_ = dc.Origin().x + dc.St().brushOrg.x;
    source.originY_ = dc.Origin().y + dc.St().brushOrg.y;
    if (brush->style == BS_HATCHED) {
        source.width_ = source.height_ = 8;
        std::uint32_t line = dc.PixelFor(brush->color);
        std::uint32_t back = dc.PixelFor(dc.St().bkColor);
        bool transparent = dc.St().bkMode == TRANSPARENT;
        source.tile_.resize(64);
        if (transparent)
            source.opaque_.resize(64);
        for (int y = 0; y < 8; ++y) {
            std::uint8_t row = HatchRow(brush->hatch, y);
            for (int x = 0; x < 8; ++x) {
                bool on = (row >> (7 - x)) & 1u;
                std::size_t i = static_cast<std::size_t>(y * 8 + x);
                source.tile_[i] = on ? line : back;
                if (transparent)
                    source.opaque_[i] = on ? 1 : 0;
            }
        }
        return source;
    }
    if (brush->pattern.empty())
        return std::nullopt;
    source.width_ = brush->patternWidth;
    source.height_ = brush->patternHeight;
    source.tile_ = brush->pattern;
    // A monochrome pattern has no colours of its own: its zero pixels take the text colour and the
    // others the background colour.
    if (brush->patternMonochrome) {
        std::uint32_t zero = dc.PixelFor(dc.St().textColor);
        std::uint32_t one = dc.PixelFor(dc.St().bkColor);
        for (std::uint32_t& p : source.tile_)
            p = (p & kRgbMask) ? one : zero;
    } else if (dc.IsMonochrome()) {
        for (std::uint32_t& p : source.tile_)
            p = ToMonoPixel(p);
    }
    return source;
}

} // namespace platform::gdi
