/*
 * Creates an uncompressed section and returns its handle, which the caller must delete; on failure
 * both handle and pixel pointer are null.
 */
#include "toolkit/bars/RXKMDibSection.h"

#include "platform/gdi/Gdi.h"

HBITMAP RXKMCreateDibSection32(int width, int height, DWORD** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height stores the top row first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<DWORD*>(pixels);
    return section;
}
