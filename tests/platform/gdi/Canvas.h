/*
 * Gives the tests a bitmap that is drawn on through a device context and checked straight in
 * memory. Set and Clear write the section's words, and At, Count and Snapshot read them, without
 * going through the context, so its clip and origin do not affect them. Coordinates are therefore
 * bitmap pixels counted from the top left, and nothing checks their range.
 */
#pragma once
// A memory context on a 32-bit section, white to start with, for pixel probes.

#include "platform/base/LastError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelProbe.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/gdi/TextRendering.h"
#include "platform/gdi/UserDraw.h"

#include <cstdint>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        platform::SetTextRendering(platform::TextRendering{});
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory, and 32-bit rows need no padding.
        // Word and Set rely on both: on a 40-wide canvas (3, 2) is word 2 * 40 + 3 = 83.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        Clear(RGB(255, 255, 255));
    }
    ~Canvas() {
        // The bitmap has to leave the context before it is deleted, since a selected object cannot
        // be.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The raw 0x00RRGGBB word of the section.
    std::uint32_t Word(int x, int y) const {
        return static_cast<const std::uint32_t*>(bits_)[y * width_ + x];
    }
    COLORREF At(int x, int y) const {
        // The word holds red in bits 16 to 23 while a COLORREF holds it in the lowest byte, so red
        // and blue change places: 0x00FF0000 becomes RGB(255, 0, 0). The top byte is dropped.
        std::uint32_t w = Word(x, y);
        return RGB((w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF);
    }
    void Set(int x, int y, COLORREF c) {
        static_cast<std::uint32_t*>(bits_)[y * width_ + x] =
            (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
            (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    void Clear(COLORREF c) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                Set(x, y, c);
    }
    std::vector<std::uint32_t> Snapshot() const {
        const auto* p = static_cast<const std::uint32_t*>(bits_);
        return std::vector<std::uint32_t>(p, p + width_ * height_);
    }
    int Count(COLORREF c) const {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                n += At(x, y) == c;
        return n;
    }

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    // Points into memory that belongs to bitmap_, so it is valid only as long as that bitmap.
    void* bits_ = nullptr;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// One pixel of a bitmap, read through a memory context.
inline COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}
