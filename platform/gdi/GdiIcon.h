#pragma once
// An icon or cursor: a colour image and a one-bit mask (set where the screen shows through,
// or is inverted where the image is not black), or an image with its own alpha; the hot spot
// for cursors.

#include "platform/gdi/GdiObject.h"

#include <cstdint>
#include <vector>

namespace platform::gdi {

struct IconImage {
    int width = 0;
    int height = 0;
    bool isIcon = true;
    POINT hotspot{0, 0};
    bool hasAlpha = false;
    std::vector<std::uint32_t> color; // 0xAARRGGBB, straight (not premultiplied) alpha
    std::vector<bool> mask;           // true: transparent (or inverting)

    // A copy at another size, nearest pixel.
    IconImage Scaled(int newWidth, int newHeight) const;
};

struct GdiIcon : GdiObject {
    explicit GdiIcon(IconImage icon) : GdiObject(ObjectKind::Icon), image(std::move(icon)) {}
    IconImage image;
};

} // namespace platform::gdi
