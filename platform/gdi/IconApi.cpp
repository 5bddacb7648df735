// Icons and cursors: made from bytes or bitmaps, described, copied, drawn.

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiIcon.h"
#include "platform/gdi/ImageLimits.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/gdi/UserDraw.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace platform::gdi;

namespace {

// Reads a little-endian value byte by byte, so p needs no alignment; the caller must make sure
// that both bytes exist.
std::uint16_t Word(const BYTE* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Dword(const BYTE* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The pointer is borrowed from the object table and must not be used once the icon is destroyed.
// Cursors are found here too, as they share the icon's object kind.
IconImage* FindIcon(HICON handle) {
    auto* icon = ObjectTable::Instance().Find<GdiIcon>(handle, ObjectKind::Icon);
    return icon ? &icon->image : nullptr;
}

HICON AddIcon(IconImage icon) {
    return AddObject<HICON>(std::make_unique<GdiIcon>(std::move(icon)));
}

struct PngReader {
    const BYTE* data;
    std::size_t size;
    std::size_t offset;
};

cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    // offset grows only after this check and so never passes size, which keeps the subtraction
    // from wrapping. A short stream is an error, not a partial read.
    if (reader->size - reader->offset < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Turns Cairo's premultiplied pixels into the straight alpha that IconImage holds, and derives the
// mask from alpha, as a PNG carries none.
std::optional<IconImage> IconFromPng(const BYTE* bytes, std::size_t size) {
    // The size the header claims is checked before decoding: a small file can claim a picture
    // of gigabytes.
    const std::optional<DeclaredSize> declared = PngDeclaredSize(bytes, size);
    if (!declared || declared->width == 0 || declared->height == 0 ||
        declared->width > kMaxIconSide || declared->height > kMaxIconSide)
        return std::nullopt;
    PngReader reader{bytes, size, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    IconImage icon;
    icon.width = cairo_image_surface_get_width(surface);
    icon.height = cairo_image_surface_get_height(surface);
    icon.hasAlpha = true;
    bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    PixelView view = PixelView::Of(surface);
    const std::size_t count = static_cast<std::size_t>(icon.width) * icon.height;
    icon.color.resize(count);
    icon.mask.resize(count);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * icon.width + x;
            std::uint32_t p = view.Row(y)[x];
            // Without an alpha channel the top byte of a pixel is undefined, so such a picture
            // counts as fully opaque.
            std::uint32_t a = alpha ? p >> 24 : 255;
            auto unpremultiply = [a](std::uint32_t c) {
                // Alpha 128 with a stored 64 gives 64 * 255 / 128 = 127. Alpha 0 has no colour to
                // recover and would divide by zero; the cap keeps a channel larger than its alpha
                // from spilling into the next one.
                return a ? std::min(255u, c * 255 / a) : 0u;
            };
            std::uint32_t straight = (a << 24) | (unpremultiply((p >> 16) & 0xFF) << 16) |
                                     (unpremultiply((p >> 8) & 0xFF) << 8) |
                                     unpremultiply(p & 0xFF);
            icon.color[at] = straight;
            icon.mask[at] = a == 0;
        }
    }
    cairo_surface_destroy(surface);
    return icon;
}

// Decodes one image as stored in a resource: a PNG, or a DIB followed by its mask. With isIcon
// false the bytes must begin with a 4-byte hotspot.
std::optional<IconImage> IconFromImage(const BYTE* bytes, std::size_t size, bool isIcon) {
    POINT hotspot{0, 0};
    if (!isIcon) {
        if (size < 4)
            return std::nullopt;
        hotspot = POINT{Word(bytes), Word(bytes + 2)};
        bytes += 4;
        size -= 4;
    }
    std::optional<IconImage> icon;
    if (HasPngSignature(bytes, size)) {
        icon = IconFromPng(bytes, size);
    } else {
        DibReadOptions options;
        // An icon's DIB header states the height of colour and mask rows together, so a 32 x 32
        // image says 64.
        options.iconHeight = true;
        options.maxSide = kMaxIconSide;
        auto dib = DecodePackedDib(bytes, size, options);
        if (!dib)
            return std::nullopt;
        auto mask =
            DecodeIconMask(bytes + dib->bytesUsed, size - dib->bytesUsed, dib->width, dib->height);
        icon = IconImage();
        icon->width = dib->width;
        icon->height = dib->height;
        icon->hasAlpha = dib->hasAlpha;
        icon->color.resize(dib->pixels.size());
        std::transform(
            dib->pixels.begin(), dib->pixels.end(), icon->color.begin(),
            [&](std::uint32_t p) { return dib->hasAlpha ? p : (p & kRgbMask) | 0xFF000000u; });
        // A missing mask (some 32-bit images) means fully opaque where alpha says so.
        if (mask) {
            icon->mask = std::move(*mask);
        } else if (dib->hasAlpha) {
            icon->mask.resize(dib->pixels.size());
            std::transform(dib->pixels.begin(), dib->pixels.end(), icon->mask.begin(),
                           [](std::uint32_t p) { return (p >> 24) == 0; });
        } else {
            // With neither mask nor alpha, nothing tells which pixels are transparent.
            return std::nullopt;
        }
    }
    if (!icon)
        return std::nullopt;
    icon->isIcon = isIcon;
    icon->hotspot = hotspot;
    return icon;
}

// Common last step of the makers: reports a failed decode, resizes and registers. A size is
// applied only when both sides are positive; cx 16 with cy 0 keeps the picture's own size.
HICON Finish(std::optional<IconImage> icon, int cx, int cy) {
    if (!icon) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    if (cx > 0 && cy > 0 && (cx != icon->width || cy != icon->height))
        return AddIcon(icon->Scaled(cx, cy));
    return AddIcon(std::move(*icon));
}

// pixels must hold width times height entries without padding; the surface's own rows may be
// padded, hence the copy through Row.
void PutBitmapPixels(GdiBitmap& bitmap, const std::vector<std::uint32_t>& pixels) {
    PixelView view = PixelView::Of(bitmap.Surface());
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            view.Row(y)[x] = pixels[static_cast<std::size_t>(y) * view.width + x];
    // Cairo has to be told that pixels were changed without it, or it may go on using cached
    // content.
    cairo_surface_mark_dirty(bitmap.Surface());
}

} // namespace

namespace platform {

HBITMAP CreateBitmapFromPackedDib(const BYTE* bytes, std::size_t size, UINT flags) {
    DibReadOptions options;
    options.map3DColors = flags & LR_LOADMAP3DCOLORS;
    auto dib = DecodePackedDib(bytes, size, options);
    if (!dib) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // Only images with a colour table are changed; the flag does nothing for others.
    if ((flags & LR_LOADTRANSPARENT) && !dib->colorTable.empty()) {
        // The first pixel's table colour becomes the window colour, wherever it is used.
        std::uint32_t first = dib->pixels.front() & kRgbMask;
        COLORREF window = GetSysColor(COLOR_WINDOW);
        std::uint32_t replacement = gdi::ToPixel(window);
        for (RGBQUAD& q : dib->colorTable) {
            // Matching goes by colour, not by index, so several entries of the same colour all
            // change. RGBQUAD stores blue first, hence the order of the new entry.
            std::uint32_t p = (static_cast<std::uint32_t>(q.rgbRed) << 16) |
                              (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
            if (p == first)
                q = RGBQUAD{GetBValue(window), GetGValue(window), GetRValue(window), 0};
        }
        for (std::uint32_t& p : dib->pixels)
            if ((p & kRgbMask) == first)
                p = replacement;
    }
    // Runs after the transparent step, so the window colour put in there is reduced to black or
    // white as well. The old table no longer fits and gives way to two entries, 0 black and 1
    // white.
    if (flags & LR_MONOCHROME) {
        for (std::uint32_t& p : dib->pixels)
            p = ToMonoPixel(p & kRgbMask);
        dib->bitsPerPixel = 1;
        dib->colorTable = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        dib->hasAlpha = false;
    }
    std::unique_ptr<GdiBitmap> bitmap = BitmapFromDib(*dib, flags & LR_CREATEDIBSECTION);
    if (!bitmap) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return AddObject<HBITMAP>(std::move(bitmap));
}

HBITMAP CreateBitmapFromBmpFile(const BYTE* bytes, std::size_t size, UINT flags) {
    if (!bytes || size < 14 || bytes[0] != 'B' || bytes[1] != 'M') {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // A BMP file is a 14-byte header in front of a packed DIB; the check above keeps size - 14
    // from wrapping.
    return CreateBitmapFromPackedDib(bytes + 14, size - 14, flags);
}

// The file is a 6-byte header, 16 bytes per directory entry, then the images. One entry is chosen
// by score and only its image is decoded.
HICON CreateIconFromIcoFile(const BYTE* bytes, std::size_t size, BOOL icon, int cx, int cy) {
    if (!bytes || size < 6 || Word(bytes) != 0 || Word(bytes + 2) != (icon ? 1 : 2)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    std::size_t count = Word(bytes + 4);
    if (count == 0 || size < 6 + count * 16) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    std::size_t best = 0;
    long bestScore = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE* e = bytes + 6 + i * 16;
        // Side lengths take one byte, in which 0 stands for 256.
        int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        // Where no size is asked for, the first entry sets the target.
        int wantW = cx > 0 ? cx : (bytes[6] ? bytes[6] : 256);
        int wantH = cy > 0 ? cy : (bytes[7] ? bytes[7] : 256);
        long score = std::abs(w - wantW) + std::abs(h - wantH);
        // Each pixel of size difference weighs 64 and missing depth at most 32, so depth decides
        // only between equal distances. Wanting 32 x 32, an entry of that size scores 24 with 8
        // bits and 0 with 32 bits, while 48 x 48 with 32 bits scores 2048. A cursor entry holds
        // the hotspot's y in place of the depth, so depth is left out there.
        score = score * 64 + (icon ? 32 - std::min<int>(32, Word(e + 6)) : 0);
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    const BYTE* e = bytes + 6 + best * 16;
    std::size_t length = Dword(e + 8), offset = Dword(e + 12);
    // Compared by subtraction, as offset + length could overflow where size_t has 32 bits.
    if (offset > size || length > size - offset) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // Decoded as an icon even for a cursor: in a file the hotspot sits in the directory entry, not
    // in front of the image, and is filled in afterwards.
    std::optional<IconImage> image = IconFromImage(bytes + offset, length, true);
    if (image && !icon) {
        image->isIcon = false;
        image->hotspot = POINT{Word(e + 4), Word(e + 6)};
    }
    return Finish(std::move(image), cx, cy);
}

HICON CreateIconFromImageBytes(const BYTE* bytes, std::size_t size, BOOL icon, int cx, int cy) {
    if (!bytes) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return Finish(IconFromImage(bytes, size, icon), cx, cy);
}

} // namespace platform

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD, int cx, int cy,
                               UINT flags) {
    // Fills in only the sides left at 0. Without the flag a 0 stays, and Finish keeps the
    // picture's own size.
    if (flags & LR_DEFAULTSIZE) {
        if (cx == 0)
            cx = GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR);
        if (cy == 0)
            cy = GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
    }
    return platform::CreateIconFromImageBytes(bits, size, icon, cx, cy);
}

// Returns the resource id of the best match, or 0 for an unusable directory. No size is passed in,
// so the caller must supply a block holding all the 14-byte entries its count announces.
int LookupIconIdFromDirectoryEx(const BYTE* directory, BOOL icon, int cx, int cy, UINT flags) {
    if (!directory || Word(directory + 2) != (icon ? 1 : 2) || Word(directory + 4) == 0)
        return 0;
    if (flags & LR_DEFAULTSIZE) {
        if (cx == 0)
            cx = GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR);
        if (cy == 0)
            cy = GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
    }
    int count = Word(directory + 4);
    int bestId = 0;
    long bestScore = -1;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = directory + 6 + i * 14;
        int w, h, bits;
        if (icon) {
            w = e[0] ? e[0] : 256;
            h = e[1] ? e[1] : 256;
            bits = Word(e + 6);
        } else {
            w = Word(e);
            h = Word(e + 2) / 2; // the stored height counts the mask
            bits = Word(e + 6);
        }
        // A side not asked for counts as an exact match, so with neither given the deepest entry
        // wins, and the first one on a tie.
        int wantW = cx > 0 ? cx : w;
        int wantH = cy > 0 ? cy : h;
        // Depth is capped at 32 to keep the score from going negative, as -1 marks that nothing is
        // chosen yet.
        long score = (std::abs(w - wantW) + std::abs(h - wantH)) * 64L + (32 - std::min(32, bits));
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            bestId = Word(e + 12);
        }
    }
    return bestId;
}

// Copies the pixels out of the two bitmaps, which stay the caller's.
HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* mask = ObjectTable::Instance().Find<GdiBitmap>(info->hbmMask, ObjectKind::Bitmap);
    auto* color = ObjectTable::Instance().Find<GdiBitmap>(info->hbmColor, ObjectKind::Bitmap);
    if (!mask) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    IconImage icon;
    icon.isIcon = info->fIcon;
    icon.hotspot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    icon.width = mask->Width();
    // Without a colour bitmap the mask holds the AND half above the XOR half.
    icon.height = color ? mask->Height() : mask->Height() / 2;
    if (color && (color->Width() != icon.width || color->Height() < icon.height))
        return nullptr;
    PixelView maskView = PixelView::Of(mask->Surface());
    PixelView colorView = color ? PixelView::Of(color->Surface()) : maskView;
    // A lone 32 x 64 mask gives a 32 x 32 icon whose colours are read from row 32 on.
    int colorTop = color ? 0 : icon.height;
    icon.hasAlpha = color && color->HasAlpha();
    icon.mask.reserve(static_cast<std::size_t>(icon.width) * icon.height);
    icon.color.reserve(static_cast<std::size_t>(icon.width) * icon.height);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            icon.mask.push_back((maskView.Row(y)[x] & kRgbMask) != 0);
            std::uint32_t p = colorView.Row(y + colorTop)[x];
            if (icon.hasAlpha) {
                std::uint32_t a = p >> 24;
                // Bitmaps with alpha hold premultiplied colour, while icons keep it straight.
                auto straight = [a](std::uint32_t c) {
                    return a ? std::min(255u, c * 255 / a) : 0u;
                };
                p = (a << 24) | (straight((p >> 16) & 0xFF) << 16) |
                    (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
            } else {
                p = (p & kRgbMask) | 0xFF000000u;
            }
            icon.color.push_back(p);
        }
    }
    return AddIcon(std::move(icon));
}

// Hands out two new bitmaps that the caller has to delete. They are registered only after both
// proved valid, so a FALSE result leaves no handles behind.
BOOL GetIconInfo(HICON handle, ICONINFO* info) {
    IconImage* icon = FindIcon(handle);
    if (!icon || !info)
        return FALSE;
    auto mask = std::make_unique<GdiBitmap>(icon->width, icon->height, 1);
    auto color = std::make_unique<GdiBitmap>(icon->width, icon->height, 32);
    if (!mask->IsValid() || !color->IsValid())
        return FALSE;
    std::vector<std::uint32_t> maskPixels(icon->color.size());
    std::vector<std::uint32_t> colorPixels(icon->color.size());
    for (std::size_t i = 0; i < icon->color.size(); ++i) {
        maskPixels[i] = icon->mask[i] ? kWhitePixel : 0u;
        colorPixels[i] = icon->color[i] & kRgbMask;
    }
    PutBitmapPixels(*mask, maskPixels);
    PutBitmapPixels(*color, colorPixels);
    info->fIcon = icon->isIcon;
    // An icon reports its centre whatever hotspot was stored: 16, 16 for 32 x 32.
    info->xHotspot = static_cast<DWORD>(icon->isIcon ? icon->width / 2 : icon->hotspot.x);
    info->yHotspot = static_cast<DWORD>(icon->isIcon ? icon->height / 2 : icon->hotspot.y);
    info->hbmMask = AddObject<HBITMAP>(std::move(mask));
    info->hbmColor = AddObject<HBITMAP>(std::move(color));
    return TRUE;
}

HICON CopyIcon(HICON handle) {
    IconImage* icon = FindIcon(handle);
    if (!icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return AddIcon(icon->Scaled(icon->width, icon->height));
}

BOOL DestroyIcon(HICON handle) {
    // The kind is checked first, so that the handle of a bitmap, say, is refused rather than
    // destroyed.
    if (!FindIcon(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Shared icons and cursors stay for every other holder.
    if (ObjectTable::Instance().Find(handle)->IsPermanent())
        return TRUE;
    return ObjectTable::Instance().Destroy(handle) ? TRUE : FALSE;
}

BOOL DestroyCursor(HCURSOR cursor) {
    return DestroyIcon(cursor);
}

BOOL DrawIconEx(HDC handle, int x, int y, HICON iconHandle, int cx, int cy, UINT, HBRUSH flicker,
                UINT flags) {
    DeviceContext* dc = FindDC(handle);
    IconImage* source = FindIcon(iconHandle);
    if (!dc || !source)
        return FALSE;
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : source->width;
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : source->height;
    if (cx <= 0 || cy <= 0)
        return FALSE;
    IconImage scaled = source->Scaled(cx, cy);
    // The background has to be filled before the loop below, which blends the icon onto the pixels
    // it finds.
    if (flicker) {
        RECT all{x, y, x + cx, y + cy};
        FillRect(handle, &all, flicker);
    }
    PixelView view = PixelView::Of(dc->PixelSurface());
    if (!view.data)
        return FALSE;
    // DI_NORMAL is DI_MASK and DI_IMAGE together, so a call with neither bit draws both, while a
    // single bit is respected.
    if (!(flags & DI_NORMAL))
        flags |= DI_NORMAL;
    int left = x + dc->DX(), top = y + dc->DY();
    const Region& clip = dc->Clip();
    for (int j = 0; j < cy; ++j) {
        int py = top + j;
        // Each span is half open, from a up to but not including b. Rows are written by index
        // without a further check, so this relies on the clip's spans lying inside both the
        // surface and the icon's columns.
        clip.ForEachSpan(py, left, left + cx, [&](int a, int b) {
            std::uint32_t* row = view.Row(py);
            for (int px = a; px < b; ++px) {
                std::size_t i = static_cast<std::size_t>(j) * cx + (px - left);
                std::uint32_t d = row[px] & kRgbMask;
                std::uint32_t c = scaled.color[i];
                bool transparent = scaled.mask[i];
                // Alpha takes the place of the mask, but only when both parts are drawn.
                if ((flags & DI_NORMAL) == DI_NORMAL && scaled.hasAlpha) {
                    std::uint32_t alpha = c >> 24;
                    auto mix = [alpha](std::uint32_t s, std::uint32_t t) {
                        // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 gives
                        // (25600 + 12700 + 127) / 255 = 150.
                        return (s * alpha + t * (255 - alpha) + 127) / 255;
                    };
                    d = (mix((c >> 16) & 0xFF, (d >> 16) & 0xFF) << 16) |
                        (mix((c >> 8) & 0xFF, (d >> 8) & 0xFF) << 8) | mix(c & 0xFF, d & 0xFF);
                } else {
                    // AND with the mask, then XOR with the image.
                    if (flags & DI_MASK)
                        d = transparent ? d : 0u;
                    // With both bits set, an opaque pixel was cleared above, so XOR stores the
                    // icon's colour; a transparent one keeps the background where the icon is
                    // black and inverts it where the icon is white.
                    if (flags & DI_IMAGE)
                        d = (flags & DI_MASK) ? d ^ (c & kRgbMask) : (c & kRgbMask);
                }
                row[px] = dc->IsMonochrome() ? ToMonoPixel(d) : d;
            }
        });
    }
    cairo_surface_mark_dirty(dc->Surface());
    return TRUE;
}

// Zero sizes with DI_DEFAULTSIZE give the system icon size, not that of the picture.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        IconImage* icon = FindIcon(static_cast<HICON>(image));
        if (!icon)
            return nullptr;
        HICON copy = AddIcon(icon->Scaled(cx > 0 ? cx : icon->width, cy > 0 ? cy : icon->height));
        // Comes after the copy, since icon points into the original. Shared icons survive this, as
        // DestroyIcon keeps them.
        if (flags & LR_COPYDELETEORG)
            DestroyIcon(static_cast<HICON>(image));
        return copy;
    }
    if (type != IMAGE_BITMAP)
        return nullptr;
    auto* bitmap = ObjectTable::Instance().Find<GdiBitmap>(image, ObjectKind::Bitmap);
    if (!bitmap)
        return nullptr;
    int width = cx > 0 ? cx : bitmap->Width();
    int height = cy > 0 ? cy : bitmap->Height();
    auto copy =
        std::make_unique<GdiBitmap>(width, height, bitmap->BitsPerPixel(), bitmap->HasAlpha());
    if (!copy->IsValid())
        return nullptr;
    copy->SetMonochrome(bitmap->IsMonochrome());
    copy->ColorTable() = bitmap->ColorTable();
    copy->SetDibSection((flags & LR_CREATEDIBSECTION) || bitmap->IsDibSection());
    PixelView from = PixelView::Of(bitmap->Surface());
    PixelView to = PixelView::Of(copy->Surface());
    for (int y = 0; y < height; ++y) {
        // Samples at pixel centres: shrinking 4 rows to 2 reads rows 1 and 3, growing 2 to 4 reads
        // 0, 0, 1, 1. The result stays below from.height, so no clamp is needed.
        int sy = (2 * y + 1) * from.height / (2 * height);
        for (int x = 0; x < width; ++x)
            to.Row(y)[x] = from.Row(sy)[(2 * x + 1) * from.width / (2 * width)];
    }
    cairo_surface_mark_dirty(copy->Surface());
    HBITMAP result = AddObject<HBITMAP>(std::move(copy));
    if (flags & LR_COPYDELETEORG)
        DeleteObject(image);
    return result;
}
