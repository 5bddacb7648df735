/*
 * Resizes an icon by reading, for each new pixel, the source pixel under its centre, with one
 * index for colour and mask so that they stay aligned.
 */
#include "platform/gdi/GdiIcon.h"

namespace platform::gdi {

IconImage IconImage::Scaled(int newWidth, int newHeight) const {
    IconImage copy;
    copy.isIcon = isIcon;
    copy.hasAlpha = hasAlpha;
    copy.width = newWidth;
    copy.height = newHeight;
    // An empty source gives hot spot 0 instead of a division by zero.
    copy.hotspot = POINT{width ? hotspot.x * newWidth / width : 0,
                         height ? hotspot.y * newHeight / height : 0};
    std::size_t count = static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight);
    copy.color.resize(count);
    copy.mask.resize(count);
    for (int y = 0; y < newHeight; ++y) {
        // Going from height 4 to 2, rows 0 and 1 read source rows 1 and 3.
        int sy = (2 * y + 1) * height / (2 * newHeight);
        for (int x = 0; x < newWidth; ++x) {
            int sx = (2 * x + 1) * width / (2 * newWidth);
            std::size_t from = static_cast<std::size_t>(sy) * width + sx;
            std::size_t to = static_cast<std::size_t>(y) * newWidth + x;
            copy.color[to] = color[from];
            copy.mask[to] = mask[from];
        }
    }
    return copy;
}

} // namespace platform::gdi
