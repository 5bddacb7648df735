#pragma once
// Images of the GDI+ subset: bitmaps held as premultiplied ARGB Cairo surfaces, made empty,
// from raw pixels, from a GDI bitmap, or from a BMP or PNG file.

#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>

namespace Gdiplus {

class Image {
public:
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    Image* Clone() const;
    UINT GetWidth() const;
    UINT GetHeight() const;
    PixelFormat GetPixelFormat() const { return format_; }
    Status GetLastStatus() const { return status_; }

    cairo_surface_t* Surface() const { return surface_; }

protected:
    Image() = default;
    void Adopt(cairo_surface_t* surface, PixelFormat format);
    cairo_surface_t* surface_ = nullptr;
    PixelFormat format_ = PixelFormat32bppARGB;
    Status status_ = GenericError;
};

class Bitmap : public Image {
public:
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    Bitmap(HBITMAP bitmap, HPALETTE palette);

    static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);

    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);
    // A new 32-bit GDI bitmap of the image over a background colour.
    Status GetHBITMAP(const Color& background, HBITMAP* bitmap) const;

private:
    friend class Image;
    Bitmap() = default;
};

} // namespace Gdiplus
