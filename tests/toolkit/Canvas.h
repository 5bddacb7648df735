#pragma once
// A 32-bit memory surface to draw on, with pixel probes.

#include "platform/afx/Dc.h"
#include "platform/gdi/Gdi.h"

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc.Attach(CreateCompatibleDC(nullptr));
        m_old = SelectObject(dc.GetSafeHdc(), m_bitmap);
        dc.FillSolidRect(0, 0, width, height, fill);
    }
    ~Canvas() {
        SelectObject(dc.GetSafeHdc(), m_old);
        DeleteObject(m_bitmap);
        DeleteDC(dc.Detach());
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF Pixel(int x, int y) { return GetPixel(dc.GetSafeHdc(), x, y); }

    CDC dc;

private:
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};
