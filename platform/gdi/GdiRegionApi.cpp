// Regions and the context's clip.

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiRegion.h"
#include "platform/gdi/ShapePaths.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace platform::gdi;

namespace {

// Returns a pointer borrowed from the object table, or null after recording ERROR_INVALID_HANDLE,
// so callers only have to return their own failure value.
GdiRegion* FindRegion(HRGN handle) {
    auto* region = ObjectTable::Instance().Find<GdiRegion>(handle, ObjectKind::Region);
    if (!region)
        SetLastError(ERROR_INVALID_HANDLE);
    return region;
}

HRGN AddRegion(Region region) {
    return AddObject<HRGN>(std::make_unique<GdiRegion>(std::move(region)));
}

// RGN_COPY yields nullopt along with unknown modes, because copying takes one source. Callers must
// deal with RGN_COPY before they come here.
std::optional<Region::Op> OpOf(int mode) {
    switch (mode) {
    case RGN_AND:
        return Region::Op::And;
    case RGN_OR:
        return Region::Op::Or;
    case RGN_XOR:
        return Region::Op::Xor;
    case RGN_DIFF:
        return Region::Op::Diff;
    default:
        return std::nullopt;
    }
}

// Argument for both path callbacks below. The corner sizes matter only to BuildRoundRect; the
// ellipse code passes zeros.
struct EllipseBox {
    RECT box;
    int cornerWidth;
    int cornerHeight;
};

// The callback gets its argument as an untyped pointer, so the caller must pass an EllipseBox;
// nothing checks the cast.
void BuildEllipse(cairo_t* cr, void* data) {
    const auto* e = static_cast<const EllipseBox*>(data);
    EllipsePath(cr, e->box.left, e->box.top, e->box.right, e->box.bottom);
}

void BuildRoundRect(cairo_t* cr, void* data) {
    const auto* e = static_cast<const EllipseBox*>(data);
    RoundRectPath(cr, e->box.left, e->box.top, e->box.right, e->box.bottom, e->cornerWidth,
                  e->cornerHeight);
}

// Borrows the caller's point array, so it must not outlive the call that created it.
struct PolygonData {
    const POINT* points;
    int count;
};

void BuildPolygon(cairo_t* cr, void* data) {
    const auto* p = static_cast<const PolygonData*>(data);
    PolygonPath(cr, p->points, p->count, 0, 0);
}

// Reads the clip through Clip() and not St().clip, since the latter may be unset. Code that has
// changed the state calls ClipChanged() first.
int ClipResult(DeviceContext& dc) {
    const Region& clip = dc.Clip();
    return clip.Complexity();
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return AddRegion(Region(NormalizedRect(left, top, right, bottom)));
}

// A null rectangle returns null without setting the last error.
HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    EllipseBox e{NormalizedRect(left, top, right, bottom), 0, 0};
    return AddRegion(RegionOfPath(e.box, CAIRO_FILL_RULE_WINDING, BuildEllipse, &e));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    if (!rect)
        return nullptr;
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// The sign of the corner sizes is dropped, so a width of -8 rounds the same as 8.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    EllipseBox e{NormalizedRect(left, top, right, bottom), std::abs(width), std::abs(height)};
    return AddRegion(RegionOfPath(e.box, CAIRO_FILL_RULE_WINDING, BuildRoundRect, &e));
}

// Two points are accepted, one is not, and a fill mode other than the two known ones is refused
// rather than defaulted.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Starts the box at the first point, which the count check guarantees. Points (0,0), (10,0)
    // and (5,8) give the box 0, 0, 10, 8.
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    PolygonData data{points, count};
    return AddRegion(
        RegionOfPath(box, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD,
                     BuildPolygon, &data));
}

// Replaces the contents under the existing handle, so everyone holding that handle sees the new
// rectangle.
BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    GdiRegion* region = FindRegion(handle);
    if (!region)
        return FALSE;
    region->region = Region(NormalizedRect(left, top, right, bottom));
    return TRUE;
}

// The destination must already be a region: its contents are replaced, no handle is created. On
// failure it keeps its old contents.
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
    GdiRegion* target = FindRegion(dest);
    GdiRegion* a = FindRegion(source1);
    if (!target || !a)
        return ERROR;
    // Handled before source2 is looked up, so a copy may pass null there without an error being
    // recorded.
    if (mode == RGN_COPY) {
        target->region = a->region;
        return target->region.Complexity();
    }
    GdiRegion* b = FindRegion(source2);
    std::optional<Region::Op> op = OpOf(mode);
    if (!b || !op)
        return ERROR;
    // The result is complete before it is assigned, so the destination may also be one of the
    // sources.
    target->region = Region::Combine(a->region, b->region, *op);
    return target->region.Complexity();
}

// ERROR is 0, the same as FALSE, so a bad handle reads as "not equal"; only the last error tells
// the two apart.
BOOL EqualRgn(HRGN region1, HRGN region2) {
    GdiRegion* a = FindRegion(region1);
    GdiRegion* b = FindRegion(region2);
    if (!a || !b)
        return ERROR;
    return a->region == b->region ? TRUE : FALSE;
}

int OffsetRgn(HRGN handle, int dx, int dy) {
    GdiRegion* region = FindRegion(handle);
    if (!region)
        return ERROR;
    region->region.Offset(dx, dy);
    return region->region.Complexity();
}

// The box is written only on success. An empty region is also a success and returns its
// complexity, not ERROR.
int GetRgnBox(HRGN handle, RECT* box) {
    GdiRegion* region = FindRegion(handle);
    if (!region || !box)
        return ERROR;
    *box = region->region.Bounds();
    return region->region.Complexity();
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    GdiRegion* region = FindRegion(handle);
    return region && region->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
    GdiRegion* region = FindRegion(handle);
    if (!region || !rect)
        return FALSE;
    return region->region.Intersects(
               NormalizedRect(rect->left, rect->top, rect->right, rect->bottom))
               ? TRUE
               : FALSE;
}

// Meant to be called twice: with null data it returns the bytes needed, then it fills a buffer of
// at least that size. With 32-bit fields the header takes 32 bytes and each rectangle 16, so three
// rectangles need 80.
DWORD GetRegionData(HRGN handle, DWORD size, RGNDATA* data) {
    GdiRegion* region = FindRegion(handle);
    if (!region)
        return 0;
    const auto& rects = region->region.Rects();
    DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    if (!data)
        return needed;
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    // Counts the rectangles alone, without the header, unlike the value returned.
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    data->rdh.rcBound = region->region.Bounds();
    auto* out = reinterpret_cast<char*>(data) + sizeof(RGNDATAHEADER);
    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (!rects.empty())
        std::memcpy(out, rects.data(), rects.size() * sizeof(RECT));
    return needed;
}

// ---- Clipping (clip regions are in device coordinates)

int ExtSelectClipRgn(HDC handle, HRGN regionHandle, int mode) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return ERROR;
    // A reference into the context's state, so assignments below take effect at once. An unset
    // value means no clip was selected.
    auto& clip = dc->St().clip;
    // A null region removes the clip, which makes sense only for RGN_COPY; other modes need an
    // operand.
    if (!regionHandle) {
        if (mode != RGN_COPY)
            return ERROR;
        clip.reset();
        dc->ClipChanged();
        return ClipResult(*dc);
    }
    GdiRegion* region = FindRegion(regionHandle);
    if (!region)
        return ERROR;
    if (mode == RGN_COPY) {
        // Stores a copy, so the caller may change or delete its region afterwards without
        // affecting the context.
        clip = region->region;
    } else {
        std::optional<Region::Op> op = OpOf(mode);
        if (!op)
            return ERROR;
        // With no clip selected the whole device area stands in for it. RGN_DIFF on such a context
        // therefore leaves the device area minus the region.
        Region current = clip ? *clip : dc->DeviceArea();
        clip = Region::Combine(current, region->region, *op);
    }
    // Must follow the change of the clip and come before ClipResult, which reads the clip back
    // from the context.
    dc->ClipChanged();
    return ClipResult(*dc);
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

namespace {

// Shared by the exclude and intersect calls. The rectangle arrives in logical units while the
// stored clip is in device units, so both corners are converted before combining.
int CombineClipRect(HDC handle, int left, int top, int right, int bottom, Region::Op op) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return ERROR;
    POINT a = dc->ToDevice(left, top);
    POINT b = dc->ToDevice(right, bottom);
    Region rect(NormalizedRect(a.x, a.y, b.x, b.y));
    auto& clip = dc->St().clip;
    // As in ExtSelectClipRgn, a missing clip counts as the whole device area.
    Region current = clip ? *clip : dc->DeviceArea();
    clip = Region::Combine(current, rect, op);
    dc->ClipChanged();
    return ClipResult(*dc);
}

} // namespace

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return CombineClipRect(dc, left, top, right, bottom, Region::Op::Diff);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return CombineClipRect(dc, left, top, right, bottom, Region::Op::And);
}

// The offsets are applied to the stored clip as device units, with no conversion. Without a
// selected clip there is nothing to move and the current complexity is returned.
int OffsetClipRgn(HDC handle, int dx, int dy) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return ERROR;
    if (dc->St().clip) {
        dc->St().clip->Offset(dx, dy);
        dc->ClipChanged();
    }
    return ClipResult(*dc);
}

int GetClipBox(HDC handle, RECT* box) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !box)
        return ERROR;
    // This clip is in surface coordinates, so the context's offset is taken off below: with DX()
    // of 10, a left edge at 30 is reported as 20.
    const Region& clip = dc->Clip();
    RECT bounds = clip.Bounds();
    // Surface to logical.
    *box = RECT{bounds.left - dc->DX(), bounds.top - dc->DY(), bounds.right - dc->DX(),
                bounds.bottom - dc->DY()};
    return clip.Complexity();
}

// Returns -1 on a bad handle, 0 when no clip is selected and 1 after copying it. On 0 the caller's
// region is left as it was.
int GetClipRgn(HDC handle, HRGN regionHandle) {
    DeviceContext* dc = FindDC(handle);
    GdiRegion* region = FindRegion(regionHandle);
    if (!dc || !region)
        return -1;
    if (!dc->St().clip)
        return 0;
    region->region = *dc->St().clip;
    return 1;
}

BOOL RectVisible(HDC handle, const RECT* rect) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect)
        return FALSE;
    // Clip() is in surface coordinates, so the logical rectangle has to be converted before the
    // test.
    RECT surface = dc->ToSurface(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom));
    return dc->Clip().Intersects(surface) ? TRUE : FALSE;
}

BOOL PtVisible(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    // Adds the offset that GetClipBox subtracts, going from logical to surface.
    return dc->Clip().Contains(x + dc->DX(), y + dc->DY()) ? TRUE : FALSE;
}
