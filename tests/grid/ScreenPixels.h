#pragma once
// A window's client pixels read from the harness's screen in one pass, and where two such
// readings first differ.

#include "platform/testing/Harness.h"
#include "platform/user/User.h"

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::uint32_t> ClientPixels(const platform::testing::Harness& harness,
                                               HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    const POINT origin = platform::testing::Harness::ScreenPoint(window, POINT{0, 0});
    cairo_surface_t* screen = harness.Screen();
    cairo_surface_flush(screen);
    const unsigned char* data = cairo_image_surface_get_data(screen);
    const int stride = cairo_image_surface_get_stride(screen);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < client.bottom; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(data + (origin.y + y) * stride);
        out.insert(out.end(), line + origin.x, line + origin.x + client.right);
    }
    return out;
}

// "x,y" of the first pixel that differs in a client `width` wide; empty when none does.
inline std::string FirstDifference(const std::vector<std::uint32_t>& a,
                                   const std::vector<std::uint32_t>& b, int width) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return std::to_string(i % width) + "," + std::to_string(i / width);
    return a.size() == b.size() ? "" : "sizes";
}
