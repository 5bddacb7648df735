#pragma once
// The framework's plain picture record: width, height and row stride in bytes, followed in
// memory by height rows of 32-bit pixels (blue, green, red, a fourth byte not read), top row
// first.

#include <cstdint>

struct RawImage {
    static constexpr std::int32_t kMaxSide = 16384;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;

    const std::uint8_t* Pixels() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
    // Whether the record describes a picture we can read: both sides in 1 … kMaxSide and rows
    // at least as long as their pixels.
    bool IsUsable() const {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
               stride >= width * 4;
    }
};
