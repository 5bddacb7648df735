#pragma once
// What a pen or brush paints at each surface pixel: one colour, or a tile aligned to the
// device origin (hatches, patterns). Hatch gaps are left alone in TRANSPARENT mode.

#include "platform/base/WinTypes.h"

#include <cairo.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::gdi {

class DeviceContext;

class PaintSource {
public:
    static PaintSource Solid(std::uint32_t pixel);
    // The brush as it paints on this context; nothing for a null or unknown brush.
    static std::optional<PaintSource> FromBrush(DeviceContext& dc, HBRUSH brush);

    bool IsSolid() const { return tile_.empty(); }
    // The same paint for Cairo, in surface pixels: the colour, or the tile repeated from its
    // origin with the gaps transparent. The caller destroys it.
    cairo_pattern_t* CreatePattern() const;
    std::uint32_t SolidPixel() const { return solid_; }
    // False where the source leaves the destination untouched.
    bool At(int x, int y, std::uint32_t& pixel) const {
        if (tile_.empty()) {
            pixel = solid_;
            return true;
        }
        int tx = 0;
        int ty = 0;
        TilePlace(x, y, tx, ty);
        std::size_t i = static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(tx);
        pixel = tile_[i];
        return opaque_.empty() || opaque_[i];
    }
    // What At gives for `count` pixels of row y from column x on, in one pass along the tile.
    void Row(int x, int y, int count, std::uint32_t* pixels) const;

private:
    // Where a point falls in the tile repeated from its origin, negative coordinates included.
    void TilePlace(int x, int y, int& tx, int& ty) const {
        tx = (x - originX_) % width_;
        ty = (y - originY_) % height_;
        if (tx < 0)
            tx += width_;
        if (ty < 0)
            ty += height_;
    }

    std::uint32_t solid_ = 0;
    std::vector<std::uint32_t> tile_;
    std::vector<std::uint8_t> opaque_;
    int width_ = 1;
    int height_ = 1;
    int originX_ = 0;
    int originY_ = 0;
};

// The 8×8 hatch pattern: bit x of row y set where the hatch line lies.
std::uint8_t HatchRow(int hatch, int y);

} // namespace platform::gdi
