#pragma once
// A colour of the drawing interface: a kind byte and alpha, red, green, blue. Kind 2 uses the
// alpha byte; any other kind is opaque.

#include "platform/base/WinTypes.h"

#include <cstdint>

struct GraphicsColor {
    static constexpr std::uint8_t kOpaque = 1;
    static constexpr std::uint8_t kWithAlpha = 2;

    std::uint8_t kind = kOpaque;
    std::uint8_t alpha = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    GraphicsColor() = default;
    // From a 0x00BBGGRR colour: opaque.
    explicit GraphicsColor(COLORREF color)
        : red(static_cast<std::uint8_t>(color & 0xFF)),
          green(static_cast<std::uint8_t>((color >> 8) & 0xFF)),
          blue(static_cast<std::uint8_t>((color >> 16) & 0xFF)) {}
    static GraphicsColor FromArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        GraphicsColor color;
        color.kind = kWithAlpha;
        color.alpha = a;
        color.red = r;
        color.green = g;
        color.blue = b;
        return color;
    }
    // The 32-bit ARGB value the back end draws with.
    std::uint32_t ToArgb() const {
        const std::uint32_t a = kind == kWithAlpha ? alpha : 0xFF;
        return (a << 24) | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    }
};
