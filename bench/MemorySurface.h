/*
 * Ties the context, its bitmap and the selection between them to one object's lifetime, undone in
 * reverse order of setup.
 */
#pragma once
// A memory context drawing on a 32-bit section, the surface the drawing benchmarks work on.

#include "platform/gdi/Gdi.h"

struct MemorySurface {
    MemorySurface(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    ~MemorySurface() {
        // GDI does not delete a bitmap while it is selected, so the previous one goes back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // A copy would release the same handles twice.
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};
