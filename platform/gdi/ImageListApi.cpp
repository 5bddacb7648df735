// Image lists: images and masks held per image; drawing composes them on the target pixels.

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiIcon.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/UserDraw.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using namespace platform::gdi;

namespace {

// Full alpha, added to pixels whose source carries none. Compose copies a pixel of alpha 255
// without mixing, so leaving this out would make such pixels blend into what lies under them.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Both vectors hold one entry for each pixel, row by row, cx * cy of the owning list. An image
// doesn't record its own size, so it can only be read with the cx of that list.
struct Image {
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, straight alpha
    std::vector<bool> transparent;
};

struct GdiImageList : GdiObject {
    GdiImageList() : GdiObject(ObjectKind::ImageList) {}
    int cx = 16;
    int cy = 16;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<Image> images;
    // Each slot holds an image index plus one, so the zero fill means that no overlay is set.
    // DrawImage takes the one off again and checks the range when it draws.
    std::array<int, 15> overlays{};
};

// Sets ERROR_INVALID_HANDLE on failure, so callers only have to return their own failure value.
GdiImageList* FindList(HIMAGELIST handle) {
    auto* list = ObjectTable::Instance().Find<GdiImageList>(handle, ObjectKind::ImageList);
    if (!list)
        SetLastError(ERROR_INVALID_HANDLE);
    return list;
}

// Sets no error itself, unlike FindList. Slice takes a null mask as no mask, so the callers pass
// the answer for a mask handle on unchecked.
GdiBitmap* FindBitmap(HBITMAP handle) {
    return ObjectTable::Instance().Find<GdiBitmap>(handle, ObjectKind::Bitmap);
}

// Cuts the bitmap into images; transparent where the mask is white (or the key colour).
std::vector<Image> Slice(const GdiImageList& list, GdiBitmap& bitmap, GdiBitmap* mask,
                         std::optional<std::uint32_t> key) {
    std::vector<Image> images;
    PixelView view = PixelView::Of(bitmap.Surface());
    PixelView maskView = mask ? PixelView::Of(mask->Surface()) : PixelView{};
    // Only whole images count: a bitmap 50 wide in a list of 16 gives three, and the last two
    // columns are ignored. A bitmap narrower than one image gives none, which the callers report
    // as failure.
    int count = view.width / list.cx;
    bool useMask = list.flags & ILC_MASK;
    for (int n = 0; n < count; ++n) {
        Image image;
        image.pixels.assign(static_cast<std::size_t>(list.cx) * list.cy, 0);
        // Rows below a bitmap shorter than cy are not visited by the loops, so they keep these
        // starting values: zero pixels, and transparent if the list has masks.
        image.transparent.assign(image.pixels.size(), useMask);
        for (int y = 0; y < std::min(list.cy, view.height); ++y) {
            for (int x = 0; x < list.cx; ++x) {
                int sx = n * list.cx + x;
                std::uint32_t p = view.Row(y)[sx];
                std::size_t i = static_cast<std::size_t>(y) * list.cx + x;
                if (bitmap.HasAlpha()) {
                    std::uint32_t a = p >> 24;
                    // Surface pixels with alpha have their colours multiplied by it; this divides
                    // it out again. With alpha 128 a channel of 64 becomes 64 * 255 / 128 = 127.
                    // Alpha 0 gives 0 rather than a division by zero, and the minimum keeps a
                    // channel larger than its alpha from spilling into the next one.
                    auto straight = [a](std::uint32_t c) {
                        return a ? std::min(255u, c * 255 / a) : 0u;
                    };
                    image.pixels[i] = (a << 24) | (straight((p >> 16) & 0xFF) << 16) |
                                      (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
                } else {
                    image.pixels[i] = (p & kRgbMask) | kOpaque;
                }
                // The key colour goes before the mask bitmap, and the bitmap's own alpha decides
                // only where neither applies, including places outside the mask. Partial alpha
                // does not count as clear; Compose mixes it later. Without ILC_MASK no pixel is
                // marked.
                bool clear = false;
                if (useMask && key)
                    clear = (p & kRgbMask) == *key;
                else if (useMask && mask && maskView.Inside(sx, y))
                    clear = (maskView.Row(y)[sx] & kRgbMask) != 0;
                else if (useMask && bitmap.HasAlpha())
                    clear = (p >> 24) == 0;
                image.transparent[i] = clear;
            }
        }
        images.push_back(std::move(image));
    }
    return images;
}

// Weights run from 0 to 255, and adding 127 before the division rounds to the nearest value. With
// channels 200 and 100 and a weight of 128 the sum is 38300, which gives 150. The alpha byte of
// the result is zero.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, unsigned weightA) {
    auto channel = [&](int shift) {
        return ((((a >> shift) & 0xFFu) * weightA + ((b >> shift) & 0xFFu) * (255 - weightA) +
                 127) /
                255)
               << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Draws one image at its own scale. The caller must keep w and h within the list's cx and cy, as
// DrawImage does, because the pixel index is computed from them without a check.
void Compose(DeviceContext& dc, const GdiImageList& list, const Image& image, int x, int y, int w,
             int h, UINT style, COLORREF background, COLORREF foreground, DWORD state) {
    PixelView view = PixelView::Of(dc.PixelSurface());
    if (!view.data)
        return;
    bool drawMask = style & ILD_MASK;
    bool imageOnly = style & ILD_IMAGE;
    // The default background is the list's own; a list without one (CLR_NONE, as made) draws
    // through its mask.
    const COLORREF effective = background == CLR_DEFAULT ? list.background : background;
    // Decides what clear and partly transparent pixels get: the target's present pixels when true,
    // the solid background colour when false.
    bool transparentDraw = (style & ILD_TRANSPARENT) || effective == CLR_NONE;
    std::uint32_t back = transparentDraw ? 0u : dc.PixelFor(effective);
    std::uint32_t blendColor = dc.PixelFor(foreground == CLR_DEFAULT || foreground == CLR_NONE
                                               ? GetSysColor(COLOR_HIGHLIGHT)
                                               : foreground);
    // A weight for Mix out of 255: 128 is about half of the blend colour, 64 about a quarter. The
    // 50 style wins when both are set.
    unsigned blend = (style & ILD_BLEND50) ? 128 : (style & ILD_BLEND25) ? 64 : 0;
    int left = x + dc.DX(), top = y + dc.DY();
    const Region& clip = dc.Clip();
    for (int j = 0; j < h; ++j) {
        int py = top + j;
        // The spans are already cut to the clip region, so px - left stays within the w columns of
        // the image and no pixel outside the clip is touched.
        clip.ForEachSpan(py, left, left + w, [&](int a, int b) {
            std::uint32_t* row = view.Row(py);
            for (int px = a; px < b; ++px) {
                std::size_t i = static_cast<std::size_t>(j) * list.cx + (px - left);
                // ILD_IMAGE ignores the mask, so pixels marked transparent are drawn with their
                // stored colour.
                bool clear = image.transparent[i] && !imageOnly;
                std::uint32_t d = row[px] & kRgbMask;
                // Draws the mask itself, white where clear and black elsewhere; colours, blending
                // and alpha are skipped.
                if (drawMask) {
                    row[px] = clear ? kWhitePixel : 0u;
                    continue;
                }
                if (clear) {
                    if (!transparentDraw)
                        row[px] = back;
                    continue;
                }
                std::uint32_t p = image.pixels[i];
                std::uint32_t alpha = p >> 24;
                std::uint32_t rgb = p & kRgbMask;
                // The weights add up to 100, so grey stays within 255: pure red gives 255 * 30 /
                // 100 = 76. Greying comes before the blend, so the blend colour keeps its hue.
                if (state & ILS_SATURATE) {
                    unsigned grey =
                        (((rgb >> 16) & 0xFF) * 30 + ((rgb >> 8) & 0xFF) * 59 + (rgb & 0xFF) * 11) /
                        100;
                    rgb = (grey << 16) | (grey << 8) | grey;
                }
                if (blend)
                    rgb = Mix(blendColor, rgb, blend);
                // Alpha is applied last, to the greyed and blended colour, so soft edges fade into
                // the target or the background.
                std::uint32_t under = transparentDraw ? d : back;
                rgb = alpha == 255 ? rgb : Mix(rgb, under, alpha);
                row[px] = dc.IsMonochrome() ? ToMonoPixel(rgb) : rgb;
            }
        });
    }
    // The pixels were written behind cairo's back; without this it could go on using what it had
    // cached of the surface.
    cairo_surface_mark_dirty(dc.Surface());
}

BOOL DrawImage(HIMAGELIST handle, int index, HDC dcHandle, int x, int y, int dx, int dy,
               COLORREF background, COLORREF foreground, UINT style, DWORD state) {
    GdiImageList* list = FindList(handle);
    DeviceContext* dc = FindDC(dcHandle);
    if (!list || !dc || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    // Zero or negative means the full size, and larger values are cut to it, so nothing is
    // stretched: in a list 16 wide, 40 draws 16 columns and 10 draws the left 10.
    int w = dx > 0 ? std::min(dx, list->cx) : list->cx;
    int h = dy > 0 ? std::min(dy, list->cy) : list->cy;
    Compose(*dc, *list, list->images[static_cast<std::size_t>(index)], x, y, w, h, style,
            background, foreground, state);
    // The overlay number sits in bits 8 to 11 of the style. Style 0x0200 gives 2, which reads
    // overlays[1]; a 6 stored there means image 5. The overlay is drawn second, through its mask,
    // so the image below shows around it. It is greyed along with the image but not blended.
    int overlay = static_cast<int>((style & ILD_OVERLAYMASK) >> 8);
    if (overlay >= 1 && overlay <= 15) {
        int over = list->overlays[static_cast<std::size_t>(overlay - 1)] - 1;
        if (over >= 0 && over < static_cast<int>(list->images.size()))
            Compose(*dc, *list, list->images[static_cast<std::size_t>(over)], x, y, w, h,
                    ILD_TRANSPARENT, CLR_NONE, CLR_NONE, state);
    }
    return TRUE;
}

// The one drag in progress, shared by the drag calls and handed out by GetImageListDrag. A null
// image means there is none; otherwise the list belongs to the drag and EndDrag destroys it.
platform::ImageListDrag gDrag;

} // namespace

// The initial and grow counts are ignored because the vector grows by itself. Sizes must be
// positive: Slice divides by cx.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto list = std::make_unique<GdiImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    return AddObject<HIMAGELIST>(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
    // Confirms that the handle is an image list first, as the table's Destroy is given no kind to
    // check.
    if (!FindList(handle))
        return FALSE;
    return ObjectTable::Instance().Destroy(handle) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
    GdiImageList* list = FindList(handle);
    return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
    GdiImageList* list = FindList(handle);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy) {
    GdiImageList* list = FindList(handle);
    if (!list || cx <= 0 || cy <= 0)
        return FALSE;
    list->cx = cx;
    list->cy = cy;
    // Stored images are laid out for the old cx and cy, and Compose would index them wrongly with
    // the new ones.
    list->images.clear();
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) {
    GdiImageList* list = FindList(handle);
    if (!list)
        return CLR_NONE;
    COLORREF previous = list->background;
    list->background = color;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
    GdiImageList* list = FindList(handle);
    return list ? list->background : CLR_NONE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP imageHandle, HBITMAP maskHandle) {
    GdiImageList* list = FindList(handle);
    GdiBitmap* image = FindBitmap(imageHandle);
    if (!list || !image)
        return -1;
    // A mask that isn't found leaves transparency to the bitmap's alpha, if it has one.
    std::vector<Image> images = Slice(*list, *image, FindBitmap(maskHandle), std::nullopt);
    if (images.empty())
        return -1;
    int first = static_cast<int>(list->images.size());
    for (Image& i : images)
        list->images.push_back(std::move(i));
    return first;
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP imageHandle, COLORREF mask) {
    GdiImageList* list = FindList(handle);
    GdiBitmap* image = FindBitmap(imageHandle);
    if (!list || !image)
        return -1;
    // Drops the top byte of the COLORREF and converts the rest to pixel order, so that it can be
    // compared with masked surface pixels.
    std::uint32_t key = ToPixel(mask & 0xFFFFFFu);
    std::vector<Image> images = Slice(*list, *image, nullptr, key);
    if (images.empty())
        return -1;
    // Has to follow Slice, which finds the transparent pixels by the colour that is wiped out
    // here. The whole bitmap is covered, including columns left over beyond the last full image.
    if (list->flags & ILC_MASK) {
        PixelView view = PixelView::Of(image->Surface());
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                if ((view.Row(y)[x] & kRgbMask) == key)
                    view.Row(y)[x] = 0;
        cairo_surface_mark_dirty(image->Surface());
    }
    int first = static_cast<int>(list->images.size());
    for (Image& i : images)
        list->images.push_back(std::move(i));
    return first;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON iconHandle) {
    GdiImageList* list = FindList(handle);
    auto* icon = ObjectTable::Instance().Find<GdiIcon>(iconHandle, ObjectKind::Icon);
    if (!list || !icon || index < -1 || index >= static_cast<int>(list->images.size()))
        return -1;
    // Scaling to the list's size gives colour and mask the cx * cy entries that Compose relies on.
    IconImage scaled = icon->image.Scaled(list->cx, list->cy);
    Image image;
    image.pixels = scaled.color;
    image.transparent = scaled.mask;
    // An icon without alpha gets full alpha here; its mask alone decides what is clear.
    if (!scaled.hasAlpha)
        for (std::uint32_t& p : image.pixels)
            p = (p & kRgbMask) | kOpaque;
    if (index == -1) {
        list->images.push_back(std::move(image));
        return static_cast<int>(list->images.size()) - 1;
    }
    list->images[static_cast<std::size_t>(index)] = std::move(image);
    return index;
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP imageHandle, HBITMAP maskHandle) {
    GdiImageList* list = FindList(handle);
    GdiBitmap* image = FindBitmap(imageHandle);
    if (!list || !image || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    std::vector<Image> images = Slice(*list, *image, FindBitmap(maskHandle), std::nullopt);
    if (images.empty())
        return FALSE;
    // Only the first image of a wider bitmap is used; the rest are dropped.
    list->images[static_cast<std::size_t>(index)] = std::move(images.front());
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
    GdiImageList* list = FindList(handle);
    if (!list || index < -1 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    if (index == -1)
        list->images.clear();
    else
        list->images.erase(list->images.begin() + index);
    return TRUE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST handle, int image, int overlay) {
    GdiImageList* list = FindList(handle);
    if (!list || overlay < 1 || overlay > 15)
        return FALSE;
    // The image index isn't checked here but at drawing time, so an overlay may be set before its
    // image is added. An image of -1 stores 0, which clears the slot.
    list->overlays[static_cast<std::size_t>(overlay - 1)] = image + 1;
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
    GdiImageList* list = FindList(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->images.size()))
        return nullptr;
    const Image& image = list->images[static_cast<std::size_t>(index)];
    IconImage icon;
    icon.width = list->cx;
    icon.height = list->cy;
    icon.color = image.pixels;
    icon.mask = image.transparent;
    // A single pixel below full alpha makes this an alpha icon. The icon gets copies, so later
    // changes to the list don't reach it.
    icon.hasAlpha = std::any_of(image.pixels.begin(), image.pixels.end(),
                                [](std::uint32_t p) { return (p >> 24) != 255; });
    return AddObject<HICON>(std::make_unique<GdiIcon>(std::move(icon)));
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST handle) {
    GdiImageList* list = FindList(handle);
    if (!list)
        return nullptr;
    // Everything is copied by value, so the two lists are independent and each handle needs its
    // own destroy.
    auto copy = std::make_unique<GdiImageList>();
    copy->cx = list->cx;
    copy->cy = list->cy;
    copy->flags = list->flags;
    copy->background = list->background;
    copy->images = list->images;
    copy->overlays = list->overlays;
    return AddObject<HIMAGELIST>(std::move(copy));
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    // Zero sizes draw the whole image; the default colours stand for the list's background and the
    // system highlight.
    return DrawImage(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style, ILS_NORMAL);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy,
                      COLORREF background, COLORREF foreground, UINT style) {
    return DrawImage(list, index, dc, x, y, dx, dy, background, foreground, style, ILS_NORMAL);
}

BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* p) {
    if (!p)
        return FALSE;
    return DrawImage(p->himl, p->i, p->hdcDst, p->x, p->y, p->cx, p->cy, p->rgbBk, p->rgbFg,
                     p->fStyle, p->fState);
}

BOOL ImageList_BeginDrag(HIMAGELIST handle, int index, int dxHotspot, int dyHotspot) {
    GdiImageList* list = FindList(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->images.size()))
        return FALSE;
    // Only one drag runs at a time, so this ends the previous one. The checks come first: a call
    // that fails leaves a running drag as it was.
    ImageList_EndDrag();
    auto copy = std::make_unique<GdiImageList>();
    copy->cx = list->cx;
    copy->cy = list->cy;
    copy->flags = list->flags | ILC_MASK;
    // The drag gets its own list with a copy of this image at index 0, so later changes to the
    // source don't show. The copy's background stays CLR_NONE, which makes it draw through its
    // mask.
    copy->images.push_back(list->images[static_cast<std::size_t>(index)]);
    gDrag = platform::ImageListDrag{};
    gDrag.image = AddObject<HIMAGELIST>(std::move(copy));
    gDrag.hotspot = POINT{dxHotspot, dyHotspot};
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
    if (!gDrag.image)
        return FALSE;
    gDrag.lockWindow = lock;
    gDrag.position = POINT{x, y};
    gDrag.shown = true;
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
    if (!gDrag.image)
        return FALSE;
    gDrag.position = POINT{x, y};
    return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
    if (!gDrag.image)
        return FALSE;
    // Only hides the image: list, hot spot and position stay, and DragEnter or DragShowNolock can
    // show it again.
    gDrag.shown = false;
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show) {
    if (!gDrag.image)
        return FALSE;
    gDrag.shown = show;
    return TRUE;
}

void ImageList_EndDrag() {
    if (gDrag.image)
        ImageList_Destroy(gDrag.image);
    // Clears the handle just destroyed, so a second call finds nothing to destroy and the other
    // drag calls return FALSE.
    gDrag = platform::ImageListDrag{};
}

// Either pointer may be null. The list returned still belongs to the drag, so the caller must not
// destroy it, and it is gone after ImageList_EndDrag.
HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot) {
    if (!gDrag.image)
        return nullptr;
    if (position)
        *position = gDrag.position;
    if (hotspot)
        *hotspot = gDrag.hotspot;
    return gDrag.image;
}

namespace platform {

const ImageListDrag& GetImageListDrag() {
    return gDrag;
}

} // namespace platform
