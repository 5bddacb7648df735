/*
 * Holds the drawing state of a context and the cairo surface it draws on. Selected objects are
 * counted: the current state and each saved copy hold their own use of pen, brush, font and
 * palette, which Save, Restore and the destructor keep in balance. Surface and PixelSurface hand
 * out the target, after bringing it up to date or turning it into pixels where needed. Clip
 * combines the visible region, the state's clip and the surface bounds into a cached region, which
 * must be marked stale when one of them changes.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/base/LastError.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiPalette.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SurfaceDc.h"

namespace platform::gdi {

namespace {

// The surface's size in its own pixels: image surfaces and bounded recordings.
SIZE SurfaceSize(cairo_surface_t* surface) {
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_RECORDING) {
        cairo_rectangle_t extents;
        // An unbounded recording has no extents. It counts as empty, so nothing would be drawn
        // through a clip made from it.
        if (!cairo_recording_surface_get_extents(surface, &extents))
            return SIZE{0, 0};
        return SIZE{static_cast<LONG>(extents.width), static_cast<LONG>(extents.height)};
    }
    return SIZE{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

} // namespace

void DeviceContext::Retain(void* handle) {
    if (GdiObject* object = ObjectTable::Instance().Find(handle))
        object->AddUse();
}

void DeviceContext::Release(void* handle) {
    if (GdiObject* object = ObjectTable::Instance().Find(handle))
        object->ReleaseUse();
}

// The stock objects are retained like any others, so releasing a state needs no special case. A
// memory context starts on the stock bitmap and so has a target before a bitmap is selected.
DeviceContext::DeviceContext(Type type) : GdiObject(ObjectKind::DeviceContext), type_(type) {
    state_.pen = static_cast<HPEN>(StockObject(BLACK_PEN));
    state_.brush = static_cast<HBRUSH>(StockObject(WHITE_BRUSH));
    state_.font = static_cast<HFONT>(StockObject(SYSTEM_FONT));
    state_.palette = static_cast<HPALETTE>(StockObject(DEFAULT_PALETTE));
    RetainState(state_);
    logPixels_ = DisplayLogPixels();
    if (type == Type::Memory)
        SelectBitmap(StockBitmap(), nullptr);
}

DeviceContext::~DeviceContext() {
    for (const State& state : saved_)
        ReleaseState(state);
    ReleaseState(state_);
    if (bitmap_) {
        if (auto* bitmap = ObjectTable::Instance().Find<GdiBitmap>(bitmap_, ObjectKind::Bitmap)) {
            bitmap->ReleaseUse();
            // Gives up ownership, so that the bitmap can be selected into another context. The
            // check matters because the stock bitmap never names an owner.
            if (bitmap->SelectedInto() == this)
                bitmap->SetSelectedInto(nullptr);
        }
    }
    cairo_surface_destroy(surface_);
}

void DeviceContext::RetainState(const State& state) {
    Retain(state.pen);
    Retain(state.brush);
    Retain(state.font);
    Retain(state.palette);
}

void DeviceContext::ReleaseState(const State& state) {
    Release(state.pen);
    Release(state.brush);
    Release(state.font);
    Release(state.palette);
}

bool DeviceContext::SelectBitmap(HBITMAP handle, HBITMAP* previous) {
    if (type_ != Type::Memory)
        return false;
    auto* bitmap = ObjectTable::Instance().Find<GdiBitmap>(handle, ObjectKind::Bitmap);
    if (!bitmap || !bitmap->IsValid())
        return false;
    // The stock bitmap may sit in many contexts at once and records no owner. Other bitmaps are
    // refused while a different context has them.
    bool stock = handle == StockBitmap();
    if (!stock && bitmap->SelectedInto() && bitmap->SelectedInto() != this)
        return false;
    if (previous)
        *previous = bitmap_;
    if (auto* old = ObjectTable::Instance().Find<GdiBitmap>(bitmap_, ObjectKind::Bitmap)) {
        old->ReleaseUse();
        if (old->SelectedInto() == this)
            old->SetSelectedInto(nullptr);
    }
    bitmap->AddUse();
    if (!stock)
        bitmap->SetSelectedInto(this);
    bitmap_ = handle;
    monochrome_ = bitmap->IsMonochrome();
    SetSurface(bitmap->Surface(), POINT{0, 0});
    return true;
}

void DeviceContext::SetSurface(cairo_surface_t* surface, POINT origin) {
    // The new reference is taken before the old one is dropped. Setting the current surface again
    // could otherwise free it in between.
    cairo_surface_reference(surface);
    cairo_surface_destroy(surface_);
    surface_ = surface;
    origin_ = origin;
    clipValid_ = false;
}

cairo_surface_t* DeviceContext::Surface() {
    if (prepare_) {
        // Cleared first: preparing may itself reach the context's target.
        const std::function<void()> prepare = std::move(prepare_);
        prepare_ = nullptr;
        prepare();
    }
    // Read after the preparation has run, so a target replaced by it is the one returned.
    return surface_;
}

bool DeviceContext::IsRecording() const {
    return surface_ && cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_RECORDING;
}

cairo_surface_t* DeviceContext::PixelSurface() {
    if (!IsRecording())
        return Surface();
    // Asks the device to turn the recorded page into an image, which becomes the target from here
    // on at the same origin. On failure the recording stays in place and the caller gets null.
    cairo_surface_t* image = device_ ? device_->RasterizePage() : nullptr;
    if (!image)
        return nullptr;
    SetSurface(image, origin_);
    return surface_;
}

void DeviceContext::SetVisibleRegion(std::optional<Region> deviceRegion) {
    visible_ = std::move(deviceRegion);
    clipValid_ = false;
}

// With a window origin of 4 and a viewport origin of 20, logical 10 becomes device 26; ToLogical
// reverses this, 26 - 20 + 4 = 10.
POINT DeviceContext::ToDevice(int x, int y) const {
    return POINT{x - state_.windowOrg.x + state_.viewportOrg.x,
                 y - state_.windowOrg.y + state_.viewportOrg.y};
}

POINT DeviceContext::ToLogical(int x, int y) const {
    return POINT{x - state_.viewportOrg.x + state_.windowOrg.x,
                 y - state_.viewportOrg.y + state_.windowOrg.y};
}

RECT DeviceContext::ToSurface(const RECT& logical) const {
    return RECT{logical.left + DX(), logical.top + DY(), logical.right + DX(),
                logical.bottom + DY()};
}

Region DeviceContext::DeviceArea() const {
    if (visible_)
        return *visible_;
    if (!surface_)
        return Region();
    const SIZE size = SurfaceSize(surface_);
    // Device (0, 0) lies at origin_ on the surface, so the surface's own corner has negative
    // device coordinates. A 200 by 100 surface with origin (30, 20) covers (-30, -20) to (170,
    // 80).
    return Region(RECT{-origin_.x, -origin_.y, size.cx - origin_.x, size.cy - origin_.y});
}

// The visible region and the state's clip meet in device coordinates and are then shifted to the
// surface. Code that changes the clip through St() must call ClipChanged, or the old region is
// returned.
const Region& DeviceContext::Clip() {
    if (clipValid_)
        return clip_;
    Region area = DeviceArea();
    if (state_.clip)
        area = Region::Combine(area, *state_.clip, Region::Op::And);
    area.Offset(origin_.x, origin_.y);
    RECT bounds{0, 0, 0, 0};
    if (surface_) {
        const SIZE size = SurfaceSize(surface_);
        bounds = RECT{0, 0, size.cx, size.cy};
    }
    // Cutting to the surface keeps drawing inside its pixels even when the visible region reaches
    // past it. Without a surface the clip is empty.
    clip_ = Region::Combine(area, Region(bounds), Region::Op::And);
    clipValid_ = true;
    return clip_;
}

std::uint32_t DeviceContext::PixelFor(COLORREF color) const {
    COLORREF rgb = color & 0xFFFFFFu;
    // A high byte of 1 marks a palette index in the low 16 bits; an index past the palette gives
    // black. With other high bytes the low 24 bits are used as a plain colour.
    if ((color >> 24) == 1) {
        rgb = 0;
        auto* palette =
            ObjectTable::Instance().Find<GdiPalette>(state_.palette, ObjectKind::Palette);
        std::size_t index = color & 0xFFFFu;
        if (palette && index < palette->entries.size()) {
            const PALETTEENTRY& e = palette->entries[index];
            rgb = RGB(e.peRed, e.peGreen, e.peBlue);
        }
    }
    std::uint32_t pixel = ToPixel(rgb);
    return monochrome_ ? ToMonoPixel(pixel) : pixel;
}

// Returns the new depth, counted from 1, which Restore accepts as its argument.
int DeviceContext::Save() {
    saved_.push_back(state_);
    RetainState(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int saved) {
    int count = static_cast<int>(saved_.size());
    // Negative values count back from the newest: with three states saved, -1 means 3 and -2 means
    // 2. Zero and levels outside the stack fail and change nothing.
    int target = saved < 0 ? count + saved + 1 : saved;
    if (target < 1 || target > count)
        return false;
    ReleaseState(state_);
    // The uses held by the saved copy pass to the current state, so it is neither retained nor
    // released here. Restoring level 2 of 3 releases level 3 and leaves level 1 on the stack.
    state_ = saved_[static_cast<std::size_t>(target - 1)];
    for (int i = target; i < count; ++i)
        ReleaseState(saved_[static_cast<std::size_t>(i)]);
    saved_.resize(static_cast<std::size_t>(target - 1));
    clipValid_ = false;
    return true;
}

DeviceContext* FindDC(HDC dc) {
    auto* context = ObjectTable::Instance().Find<DeviceContext>(dc, ObjectKind::DeviceContext);
    if (!context)
        SetLastError(ERROR_INVALID_HANDLE);
    return context;
}

} // namespace platform::gdi
