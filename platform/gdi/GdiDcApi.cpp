// Device contexts: creation, selection, state, coordinates, capabilities.

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiRegion.h"
#include "platform/gdi/SurfaceDc.h"

#include <memory>
#include <optional>

using platform::gdi::DeviceContext;
using platform::gdi::FindDC;
using platform::gdi::GdiBitmap;
using platform::gdi::GdiObject;
using platform::gdi::ObjectKind;
using platform::gdi::ObjectTable;

namespace {

// These describe the display until SetDisplayMetrics and SetDisplayLogPixels replace them.
int gDisplayWidth = 1280;
int gDisplayHeight = 1024;
int gDisplayBits = 32;
int gDisplayLogPixels = 96;

} // namespace

namespace platform {

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin) {
    return CreateSurfaceDC(surface, origin, nullptr);
}

// Accepts only cairo image surfaces, whose pixels can be reached in memory. The prepare callback
// is handed to the context and may be empty, as in the overload above.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, std::function<void()> prepare) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>(DeviceContext::Type::Surface);
    dc->SetSurface(surface, origin);
    dc->SetPrepare(std::move(prepare));
    return gdi::AddObject<HDC>(std::move(dc));
}

// Works only on contexts made by CreateSurfaceDC. Memory contexts are refused, since their surface
// comes with the selected bitmap.
BOOL SetDCSurface(HDC handle, cairo_surface_t* surface, POINT origin) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || dc->GetType() != DeviceContext::Type::Surface || !surface)
        return FALSE;
    dc->SetSurface(surface, origin);
    return TRUE;
}

// The region is copied, so the caller keeps ownership of its own; a null pointer removes the
// restriction.
BOOL SetDCVisibleRegion(HDC handle, const gdi::Region* visible) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    dc->SetVisibleRegion(visible ? std::optional<gdi::Region>(*visible) : std::nullopt);
    return TRUE;
}

// No reference is added here for the caller; one who needs to keep the surface must take a
// reference.
cairo_surface_t* GetDCSurface(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->Surface() : nullptr;
}

// An unknown handle also gives (0, 0), so the result cannot tell it from a real origin at zero.
POINT GetDCOrigin(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->Origin() : POINT{0, 0};
}

// The typed lookup names the bitmap kind, so the handle of another kind of object is not taken for
// a bitmap.
cairo_surface_t* GetBitmapSurface(HBITMAP handle) {
    auto* bitmap = ObjectTable::Instance().Find<GdiBitmap>(handle, ObjectKind::Bitmap);
    return bitmap ? bitmap->Surface() : nullptr;
}

// Zero and negative values are refused because GetDeviceCaps divides by the context's resolution.
BOOL SetDCLogPixels(HDC handle, int dpi) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || dpi <= 0)
        return FALSE;
    dc->SetLogPixels(dpi);
    return TRUE;
}

// Ownership of the device passes in with the call. If the handle is refused, the device is
// destroyed with the parameter on return.
BOOL SetDCDevice(HDC handle, std::unique_ptr<gdi::DcDevice> device) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || dc->GetType() != DeviceContext::Type::Surface)
        return FALSE;
    dc->SetDevice(std::move(device));
    return TRUE;
}

// The pointer is borrowed: ownership was given to the context in SetDCDevice, so the caller must
// not delete it.
gdi::DcDevice* GetDCDevice(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->Device() : nullptr;
}

// Points into the region object itself, so the pointer is good only while that region exists.
const gdi::Region* GetRegionValue(HRGN handle) {
    auto* region = ObjectTable::Instance().Find<gdi::GdiRegion>(handle, ObjectKind::Region);
    return region ? &region->region : nullptr;
}

// Makes a new region object whose handle the caller must delete in the end; later changes to it do
// not reach the value passed in.
HRGN CreateRegionFromValue(const gdi::Region& region) {
    return gdi::AddObject<HRGN>(std::make_unique<gdi::GdiRegion>(region));
}

// A value of zero or less restores the default of 96 instead of being refused, unlike
// SetDCLogPixels.
void SetDisplayLogPixels(int dpi) {
    gDisplayLogPixels = dpi > 0 ? dpi : 96;
}

int DisplayLogPixels() {
    return gDisplayLogPixels;
}

void SetDisplayMetrics(int width, int height, int bitsPerPixel) {
    gDisplayWidth = width;
    gDisplayHeight = height;
    gDisplayBits = bitsPerPixel;
}

int DisplayWidth() {
    return gDisplayWidth;
}
int DisplayHeight() {
    return gDisplayHeight;
}
int DisplayBitsPerPixel() {
    return gDisplayBits;
}

namespace {
// Empty until SetDisplayWorkArea is called, which lets DisplayWorkArea tell "never set" from a
// real rectangle.
std::optional<RECT> gDisplayWork;
}

// The stored rectangle is independent of the display size: a later SetDisplayMetrics does not
// change it.
void SetDisplayWorkArea(const RECT& work) {
    gDisplayWork = work;
}

// Without a set area the whole display is the answer, worked out on each call so that it follows
// the current size.
RECT DisplayWorkArea() {
    return gDisplayWork ? *gDisplayWork : RECT{0, 0, gDisplayWidth, gDisplayHeight};
}

} // namespace platform

// A null handle is allowed and gives a context with its initial resolution. A handle that is not
// null must be known. Resolution is the one thing taken over here; colours, pens and other state
// are not copied.
HDC CreateCompatibleDC(HDC dc) {
    if (dc && !FindDC(dc))
        return nullptr;
    auto memory = std::make_unique<DeviceContext>(DeviceContext::Type::Memory);
    if (DeviceContext* source = dc ? FindDC(dc) : nullptr)
        memory->SetLogPixels(source->LogPixels());
    return platform::gdi::AddObject<HDC>(std::move(memory));
}

BOOL DeleteDC(HDC dc) {
    // The object table holds other kinds of objects too, so the handle has to pass as a context
    // before it reaches Destroy.
    if (!FindDC(dc))
        return FALSE;
    return ObjectTable::Instance().Destroy(dc) ? TRUE : FALSE;
}

// Returns 0 for an unknown handle; otherwise the context's own Save result, which RestoreDC takes
// back as its argument.
int SaveDC(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC handle, int saved) {
    DeviceContext* dc = FindDC(handle);
    return dc && dc->Restore(saved) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC handle, int index) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return 0;
    // An attached device answers first. An index for which it has no value falls through to the
    // display's figures below.
    if (dc->Device())
        if (std::optional<int> value = dc->Device()->Caps(index))
            return *value;
    int bits = platform::DisplayBitsPerPixel();
    int dpi = dc->LogPixels();
    switch (index) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
        return platform::DisplayWidth();
    case VERTRES:
        return platform::DisplayHeight();
    case HORZSIZE:
        // Pixels to millimetres at 25.4 per inch, kept in integers: 1280 pixels at 96 dpi give
        // 325120 / 960 = 338, rounded down.
        return platform::DisplayWidth() * 254 / (dpi * 10);
    case VERTSIZE:
        return platform::DisplayHeight() * 254 / (dpi * 10);
    case BITSPIXEL:
        return bits;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // With more than 8 bits per pixel the answer is -1, meaning that there is no small fixed
        // number of colours.
        return bits <= 8 ? 20 : -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT | (bits <= 8 ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case SIZEPALETTE:
        return bits <= 8 ? 256 : 0;
    default:
        return 0;
    }
}

BOOL GdiFlush() {
    return TRUE;
}

// Reads without changing the selection. The bitmap comes from the context itself, while the other
// four are kept in its state; a type without a case gives null.
HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->St().pen;
    case OBJ_BRUSH:
        return dc->St().brush;
    case OBJ_FONT:
        return dc->St().font;
    case OBJ_PAL:
        return dc->St().palette;
    case OBJ_BITMAP:
        return dc->SelectedBitmap();
    default:
        return nullptr;
    }
}

// The kind of the object decides which slot is replaced. For pens, brushes, fonts and bitmaps the
// result is the previous object, which callers select back when they have finished drawing.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = FindDC(handle);
    GdiObject* target = ObjectTable::Instance().Find(object);
    if (!dc || !target) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    switch (target->Kind()) {
    case ObjectKind::Pen:
        return dc->Select(dc->St().pen, static_cast<HPEN>(object));
    case ObjectKind::Brush:
        return dc->Select(dc->St().brush, static_cast<HBRUSH>(object));
    case ObjectKind::Font:
        return dc->Select(dc->St().font, static_cast<HFONT>(object));
    case ObjectKind::Bitmap: {
        HBITMAP previous = nullptr;
        // The context can refuse a bitmap. Null is then returned, and previous is not passed on.
        if (!dc->SelectBitmap(static_cast<HBITMAP>(object), &previous))
            return nullptr;
        return previous;
    }
    case ObjectKind::Region: {
        // Selecting a region selects a copy of it as the clip; the answer is its complexity.
        int result = SelectClipRgn(handle, static_cast<HRGN>(object));
        // The complexity code travels in a handle's type. It is a small number, not an object, so
        // it must not be selected back or deleted.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(result));
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

int SetMapMode(HDC handle, int mode) {
    DeviceContext* dc = FindDC(handle);
    // Only these two modes are supported. An unknown handle ends here too, with the same error
    // code.
    if (!dc || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int previous = dc->St().mapMode;
    dc->St().mapMode = mode;
    // Text mode has no extents of its own: one unit is one pixel again.
    if (mode == MM_TEXT) {
        // These extents also remain if the mode goes back to anisotropic, so that mapping starts
        // at 1 to 1 until new extents are set.
        dc->St().windowExt = SIZE{1, 1};
        dc->St().viewportExt = SIZE{1, 1};
    }
    return previous;
}

int GetMapMode(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->St().mapMode : 0;
}

namespace {

// Shared by the window, viewport and brush origins; the member pointer says which one. The old
// value is stored before the change: offsetting (10, 20) by (5, -3) reports (10, 20) and leaves
// (15, 17).
BOOL SetPoint(HDC handle, POINT DeviceContext::State::*member, int x, int y, bool offset,
              POINT* previous) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    POINT& point = dc->St().*member;
    if (previous)
        *previous = point;
    point = offset ? POINT{point.x + x, point.y + y} : POINT{x, y};
    // Tells the context that clip data worked out with the old origin may no longer hold. It must
    // follow the assignment, so that a recalculation sees the new point.
    dc->ClipChanged();
    return TRUE;
}

// On failure *out is left untouched, so callers must look at the result before using the point.
BOOL GetPoint(HDC handle, POINT DeviceContext::State::*member, POINT* out) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !out)
        return FALSE;
    *out = dc->St().*member;
    return TRUE;
}

} // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
    return SetPoint(dc, &DeviceContext::State::windowOrg, x, y, false, previous);
}
BOOL GetWindowOrgEx(HDC dc, POINT* origin) {
    return GetPoint(dc, &DeviceContext::State::windowOrg, origin);
}
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous) {
    return SetPoint(dc, &DeviceContext::State::windowOrg, dx, dy, true, previous);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
    return SetPoint(dc, &DeviceContext::State::viewportOrg, x, y, false, previous);
}
BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
    return GetPoint(dc, &DeviceContext::State::viewportOrg, origin);
}
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
    return SetPoint(dc, &DeviceContext::State::viewportOrg, dx, dy, true, previous);
}
namespace {

// Extents change only in the anisotropic mode (text mode keeps 1 x 1); a zero extent would
// make the mapping undefined and is refused.
BOOL SetExtent(HDC handle, SIZE DeviceContext::State::*member, int cx, int cy, SIZE* previous) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || cx == 0 || cy == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SIZE& extent = dc->St().*member;
    // Reported in text mode as well, where the call succeeds but the extent stays as it is.
    if (previous)
        *previous = extent;
    if (dc->St().mapMode == MM_ANISOTROPIC)
        extent = SIZE{cx, cy};
    return TRUE;
}

BOOL GetExtent(HDC handle, SIZE DeviceContext::State::*member, SIZE* out) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !out)
        return FALSE;
    *out = dc->St().*member;
    return TRUE;
}

} // namespace

BOOL SetWindowExtEx(HDC dc, int cx, int cy, SIZE* previous) {
    return SetExtent(dc, &DeviceContext::State::windowExt, cx, cy, previous);
}
BOOL GetWindowExtEx(HDC dc, SIZE* extent) {
    return GetExtent(dc, &DeviceContext::State::windowExt, extent);
}
BOOL SetViewportExtEx(HDC dc, int cx, int cy, SIZE* previous) {
    return SetExtent(dc, &DeviceContext::State::viewportExt, cx, cy, previous);
}
BOOL GetViewportExtEx(HDC dc, SIZE* extent) {
    return GetExtent(dc, &DeviceContext::State::viewportExt, extent);
}
// Goes through SetPoint like the other origins, so it reports the old value in the same way and
// also triggers ClipChanged().
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
    return SetPoint(dc, &DeviceContext::State::brushOrg, x, y, false, previous);
}

// Converts the points in place. A null array is accepted if count is zero or less, and the call
// then succeeds without doing anything.
BOOL LPtoDP(HDC handle, POINT* points, int count) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = dc->ToDevice(points[i].x, points[i].y);
    return TRUE;
}

// The counterpart of LPtoDP, with the same rules for null and count. It also overwrites its input,
// so a caller who needs the device points must copy them first.
BOOL DPtoLP(HDC handle, POINT* points, int count) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = dc->ToLogical(points[i].x, points[i].y);
    return TRUE;
}

namespace {

// An unknown handle gives T{}, which is 0 for the types used here. Setters for which 0 is also a
// real value must therefore check the handle themselves before calling.
template <class T> T SetMember(HDC handle, T DeviceContext::State::*member, T value) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return T{};
    T previous = dc->St().*member;
    dc->St().*member = value;
    return previous;
}

// T is deduced from both the member and the fallback, so the two must have exactly the same type.
// That is why callers write COLORREF{CLR_INVALID} rather than the bare constant.
template <class T> T GetMember(HDC handle, T DeviceContext::State::*member, T fallback) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->St().*member : fallback;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
    // Checked first because SetMember's 0 for an unknown handle would read as black, a valid
    // previous colour.
    if (!FindDC(dc))
        return CLR_INVALID;
    return SetMember(dc, &DeviceContext::State::textColor, color);
}
COLORREF GetTextColor(HDC dc) {
    return GetMember(dc, &DeviceContext::State::textColor, COLORREF{CLR_INVALID});
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!FindDC(dc))
        return CLR_INVALID;
    return SetMember(dc, &DeviceContext::State::bkColor, color);
}
COLORREF GetBkColor(HDC dc) {
    return GetMember(dc, &DeviceContext::State::bkColor, COLORREF{CLR_INVALID});
}
int SetBkMode(HDC dc, int mode) {
    // 0 is neither of the two modes, so it can serve as the failure result, both here and for an
    // unknown handle.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return SetMember(dc, &DeviceContext::State::bkMode, mode);
}
int GetBkMode(HDC dc) {
    return GetMember(dc, &DeviceContext::State::bkMode, 0);
}
int SetROP2(HDC dc, int mode) {
    // The valid modes form an unbroken range that starts at 1, which leaves 0 free to mean
    // failure.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return SetMember(dc, &DeviceContext::State::rop2, mode);
}
int GetROP2(HDC dc) {
    return GetMember(dc, &DeviceContext::State::rop2, 0);
}
int SetStretchBltMode(HDC dc, int mode) {
    // The mode is stored and reported back, but Transfer does not consult it: blits stretch by
    // nearest pixel whatever is set here.
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return SetMember(dc, &DeviceContext::State::stretchMode, mode);
}
int GetStretchBltMode(HDC dc) {
    return GetMember(dc, &DeviceContext::State::stretchMode, 0);
}
int SetPolyFillMode(HDC dc, int mode) {
    // Other values are refused before the state is touched, so the mode in force stays as it was.
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return SetMember(dc, &DeviceContext::State::polyFillMode, mode);
}
int GetPolyFillMode(HDC dc) {
    return GetMember(dc, &DeviceContext::State::polyFillMode, 0);
}
UINT SetTextAlign(HDC dc, UINT align) {
    // An alignment of 0 is valid (left and top), so failure needs CLR_INVALID instead of
    // SetMember's 0. The flags themselves are stored without a check.
    if (!FindDC(dc))
        return CLR_INVALID;
    return SetMember(dc, &DeviceContext::State::textAlign, align);
}
UINT GetTextAlign(HDC dc) {
    return GetMember(dc, &DeviceContext::State::textAlign, UINT{CLR_INVALID});
}
