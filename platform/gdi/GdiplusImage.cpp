/*
 * Creates images on Cairo surfaces from a size, raw pixels, a GDI bitmap or a file, and turns them
 * back into single colours or a new GDI bitmap. The pixel-filling routes allocate through
 * NewSurface, which bounds the size, then hand the result to Adopt, which stores surface, format
 * and status together. Pixels are held premultiplied, so straight colours pass through Premultiply
 * on the way in and Unpremultiply on the way out. Constructors cannot return an error, so callers
 * must read GetLastStatus before relying on the image.
 */
#include "platform/gdi/GdiplusImage.h"

#include "platform/base/FileBytes.h"
#include "platform/base/Paths.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageLimits.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/gdi/ZeroedSurface.h"

#include <cstring>
#include <vector>

namespace Gdiplus {

namespace {

// At four bytes a pixel this is 1 GiB: 16384 x 16384 just passes, 16385 x 16384 does not.
constexpr long long kMaxPixels = 1LL << 28;

cairo_surface_t* NewSurface(INT width, INT height) {
    // The product is taken in 64 bits because 65536 x 65536 would overflow a 32-bit INT before the
    // limit could reject it.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
        return nullptr;
    cairo_surface_t* surface = platform::gdi::NewZeroedSurface(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo signals a failed creation with a surface in error state. Turning that into nullptr
    // lets callers make do with a plain null test.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// Scales each colour channel by alpha / 255, rounding down: channel 200 at alpha 128 gives 25600 /
// 255 = 100. Opaque pixels need no change.
std::uint32_t Premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    return (a << 24) | ((((argb >> 16) & 0xFF) * a / 255) << 16) |
           ((((argb >> 8) & 0xFF) * a / 255) << 8) | ((argb & 0xFF) * a / 255);
}

// Divides the colour channels by alpha again, rounding to nearest. The round trip can lose a
// little: 200 at alpha 128 is stored as 100 and comes back as (25500 + 64) / 128 = 199. Alpha 0
// gives 0, which also avoids dividing by zero.
std::uint32_t Unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255 || a == 0)
        return a ? p : 0;
    // The cap matters for a pixel whose channel exceeds its alpha, which would otherwise spill
    // into the neighbouring channel.
    auto c = [a](std::uint32_t v) { return std::min(255u, (v * 255 + a / 2) / a); };
    return (a << 24) | (c((p >> 16) & 0xFF) << 16) | (c((p >> 8) & 0xFF) << 8) | c(p & 0xFF);
}

// Read position for ReadBytes. The vector is borrowed and must outlive the decoding call.
struct Reader {
    const std::vector<unsigned char>* bytes;
    std::size_t offset;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    // Offset never passes the size, so the subtraction cannot wrap. A short remainder is an error,
    // as Cairo expects the full length or a failure.
    if (reader->bytes->size() - reader->offset < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Returns a surface the caller owns, or nullptr with the reason in status. The status is set ahead
// of each stage to what a failure there means, so the early returns need not set it again.
cairo_surface_t* LoadFile(const WCHAR* filename, Status& status) {
    status = FileNotFound;
    if (!filename)
        return nullptr;
    std::vector<unsigned char> bytes;
    switch (platform::ReadFileBytes(platform::NativePath(filename),
                                    platform::gdi::kMaxImageFileBytes, bytes)) {
    case platform::FileReadOutcome::Read:
        break;
    case platform::FileReadOutcome::TooLarge:
        status = OutOfMemory;
        return nullptr;
    case platform::FileReadOutcome::Missing:
    case platform::FileReadOutcome::Failed:
        return nullptr;
    }
    // The bytes are in memory now, so from here a plain failure means that the content could not
    // be understood.
    status = UnknownImageFormat;
    if (platform::gdi::HasPngSignature(bytes.data(), bytes.size())) {
        // Checked before decoding: a small file can claim a picture of gigabytes.
        const auto declared = platform::gdi::PngDeclaredSize(bytes.data(), bytes.size());
        if (!declared || !platform::gdi::FitsPixelBudget(declared->width, declared->height)) {
            status = OutOfMemory;
            return nullptr;
        }
        Reader reader{&bytes, 0};
        cairo_surface_t* png = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
        if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(png);
            return nullptr;
        }
        // The decoder picks the surface format from the file, so the picture is copied into an
        // ARGB32 surface, the layout the pixel code here works on.
        cairo_surface_t* surface =
            NewSurface(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
        if (surface) {
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_surface(cr, png, 0, 0);
            // SOURCE replaces the target pixels, alpha included, instead of blending over them.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
            status = Ok;
        }
        cairo_surface_destroy(png);
        return surface;
    }
    // A BMP file starts with a 14-byte file header; the packed DIB that follows it is what the
    // decoder takes. Requiring more than 14 bytes keeps the remaining length above zero.
    if (bytes.size() > 14 && bytes[0] == 'B' && bytes[1] == 'M') {
        auto dib = platform::gdi::DecodePackedDib(bytes.data() + 14, bytes.size() - 14);
        if (!dib)
            return nullptr;
        cairo_surface_t* surface = NewSurface(dib->width, dib->height);
        if (!surface)
            return nullptr;
        platform::gdi::PixelView view = platform::gdi::PixelView::Of(surface);
        for (int y = 0; y < dib->height; ++y)
            for (int x = 0; x < dib->width; ++x) {
                std::uint32_t p = dib->pixels[static_cast<std::size_t>(y) * dib->width + x];
                // Without real alpha the top byte is forced to 255, or a zero there would make the
                // pixel transparent.
                view.Row(y)[x] = dib->hasAlpha ? Premultiply(p) : (p | 0xFF000000u);
            }
        // Cairo must be told about pixels written directly, or it may go on using cached content.
        cairo_surface_mark_dirty(surface);
        status = Ok;
        return surface;
    }
    return nullptr;
}

} // namespace

Image::~Image() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

// Takes ownership of the surface, which the destructor releases. It does not release one already
// held, so it is meant for an image that has none yet.
void Image::Adopt(cairo_surface_t* surface, PixelFormat format) {
    surface_ = surface;
    format_ = format;
    // A null surface becomes OutOfMemory only if no more specific status was set before.
    status_ = surface ? Ok : (status_ == GenericError ? OutOfMemory : status_);
}

Image* Image::FromFile(const WCHAR* filename, BOOL) {
    return Bitmap::FromFile(filename);
}

// The copy has its own pixels and belongs to the caller. An image without a surface yields a copy
// without one, whose status stays GenericError; a failed allocation yields OutOfMemory.
Image* Image::Clone() const {
    auto* copy = new Bitmap;
    if (surface_) {
        cairo_surface_t* surface =
            NewSurface(static_cast<INT>(GetWidth()), static_cast<INT>(GetHeight()));
        if (surface) {
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_surface(cr, surface_, 0, 0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        copy->Adopt(surface, format_);
    }
    return copy;
}

UINT Image::GetWidth() const {
    return surface_ ? static_cast<UINT>(cairo_image_surface_get_width(surface_)) : 0;
}

UINT Image::GetHeight() const {
    return surface_ ? static_cast<UINT>(cairo_image_surface_get_height(surface_)) : 0;
}

// The format is only recorded for GetPixelFormat; the surface is ARGB32 whatever it says.
Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
    Adopt(NewSurface(width, height), format);
    // Replaces the OutOfMemory that Adopt sets, so a refused size and a failed allocation both
    // read as InvalidParameter.
    if (!surface_)
        status_ = InvalidParameter;
}

// Copies the caller's pixels, so scan0 is not needed afterwards. With a null scan0 or another
// format the surface stays adopted and only the status shows the failure.
Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) {
    Adopt(NewSurface(width, height), format);
    if (!surface_ || !scan0 ||
        (format != PixelFormat32bppARGB && format != PixelFormat32bppRGB &&
         format != PixelFormat32bppPARGB && format != PixelFormat24bppRGB)) {
        status_ = InvalidParameter;
        return;
    }
    platform::gdi::PixelView view = platform::gdi::PixelView::Of(surface_);
    for (INT y = 0; y < height; ++y) {
        // Signed pointer arithmetic lets a negative stride walk upwards through memory: with
        // stride -400, row 2 starts 800 bytes before scan0.
        const BYTE* row = scan0 + static_cast<std::ptrdiff_t>(y) * stride;
        for (INT x = 0; x < width; ++x) {
            std::uint32_t p;
            if (format == PixelFormat24bppRGB) {
                // The bytes lie in the order blue, green, red.
                p = 0xFF000000u | (static_cast<std::uint32_t>(row[3 * x + 2]) << 16) |
                    (static_cast<std::uint32_t>(row[3 * x + 1]) << 8) | row[3 * x];
            } else {
                // Copied bytewise because the caller's rows need not be aligned for 32-bit reads.
                // PARGB pixels are already premultiplied and go in unchanged.
                std::memcpy(&p, row + 4 * x, 4);
                if (format == PixelFormat32bppRGB)
                    p |= 0xFF000000u;
                else if (format == PixelFormat32bppARGB)
                    p = Premultiply(p);
            }
            view.Row(y)[x] = p;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

Bitmap::Bitmap(const WCHAR* filename, BOOL) {
    Status status;
    cairo_surface_t* surface = LoadFile(filename, status);
    // Stored before Adopt so that a failed load keeps its own reason; on success Adopt sets Ok.
    status_ = status;
    if (surface)
        Adopt(surface, PixelFormat32bppARGB);
}

// The source surface is only borrowed from the GDI bitmap and is not destroyed here. The palette
// is ignored.
Bitmap::Bitmap(HBITMAP bitmap, HPALETTE) {
    cairo_surface_t* source = platform::GetBitmapSurface(bitmap);
    if (!source) {
        status_ = InvalidParameter;
        return;
    }
    int width = cairo_image_surface_get_width(source);
    int height = cairo_image_surface_get_height(source);
    Adopt(NewSurface(width, height), PixelFormat32bppRGB);
    if (!surface_)
        return;
    platform::gdi::PixelView from = platform::gdi::PixelView::Of(source);
    platform::gdi::PixelView to = platform::gdi::PixelView::Of(surface_);
    // In Cairo formats without alpha the top byte is undefined, so it is set to opaque; ARGB32
    // pixels are copied as they are.
    bool alpha = cairo_image_surface_get_format(source) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            to.Row(y)[x] = alpha ? from.Row(y)[x] : (from.Row(y)[x] | 0xFF000000u);
    cairo_surface_mark_dirty(surface_);
}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL) {
    return new Bitmap(filename);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
    return new Bitmap(bitmap, palette);
}

// Returns the straight colour, so a translucent pixel may differ slightly from what SetPixel was
// given, and a fully transparent one comes back as 0.
Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
    if (!surface_ || !color || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight()))
        return InvalidParameter;
    platform::gdi::PixelView view = platform::gdi::PixelView::Of(surface_);
    *color = Color(Unpremultiply(view.Row(y)[x]));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
    if (!surface_ || x < 0 || y < 0 || x >= static_cast<INT>(GetWidth()) ||
        y >= static_cast<INT>(GetHeight()))
        return InvalidParameter;
    platform::gdi::PixelView view = platform::gdi::PixelView::Of(surface_);
    view.Row(y)[x] = Premultiply(color.GetValue());
    cairo_surface_mark_dirty(surface_);
    return Ok;
}

// On success the caller owns the new bitmap. The background's alpha is ignored: it is painted
// opaque from its red, green and blue.
Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* bitmap) const {
    if (!bitmap || !surface_)
        return InvalidParameter;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(GetWidth());
    // A negative height asks for a top-down bitmap, with row 0 first in memory.
    info.bmiHeader.biHeight = -static_cast<LONG>(GetHeight());
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP result = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The section does not depend on the DC once created, so the DC can go before the result is
    // tested.
    DeleteDC(dc);
    if (!result)
        return OutOfMemory;
    cairo_surface_t* target = platform::GetBitmapSurface(result);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, background.GetR() / 255.0, background.GetG() / 255.0,
                         background.GetB() / 255.0);
    cairo_paint(cr);
    // The default OVER operator blends the image onto the background just painted, so this order
    // matters: white at alpha 128 over black becomes 128 grey.
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    platform::gdi::PixelView view = platform::gdi::PixelView::Of(target);
    // Masking has to wait until blending is done, as it strips the bits outside kRgbMask, which
    // painting has filled in.
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            view.Row(y)[x] &= platform::gdi::kRgbMask;
    cairo_surface_mark_dirty(target);
    *bitmap = result;
    return Ok;
}

} // namespace Gdiplus
