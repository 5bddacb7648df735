#pragma once
// A device context: drawing state (selected objects, colours, modes, origins, clip) over a
// target surface. Memory contexts draw on the bitmap selected into them; surface contexts
// draw on a part of an existing surface (a window's part of its top-level surface, the
// screen), at an origin and limited to a visible region.
//
// Coordinates: logical → device by the window and viewport origins; device → surface by the
// context's origin on its surface. The anisotropic mapping mode and its window and viewport
// extents are kept (saved and restored with the rest of the state) for callers that set and
// read them, but every primitive adds the origins where it draws, so drawing stays one logical
// unit a device pixel in either mode: scaling would have to enter each of them.

#include "platform/gdi/DcDevice.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"

#include <cairo.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::gdi {

class GdiBitmap;

class DeviceContext : public GdiObject {
public:
    enum class Type { Memory, Surface };

    struct State {
        HPEN pen = nullptr;
        HBRUSH brush = nullptr;
        HFONT font = nullptr;
        HPALETTE palette = nullptr;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int stretchMode = BLACKONWHITE;
        int polyFillMode = ALTERNATE;
        UINT textAlign = TA_LEFT | TA_TOP;
        int mapMode = MM_TEXT;
        SIZE windowExt{1, 1};
        SIZE viewportExt{1, 1};
        POINT windowOrg{0, 0};
        POINT viewportOrg{0, 0};
        POINT brushOrg{0, 0};
        POINT position{0, 0};
        std::optional<Region> clip; // device coordinates
    };

    explicit DeviceContext(Type type);
    ~DeviceContext() override;

    Type GetType() const { return type_; }
    State& St() { return state_; }
    const State& St() const { return state_; }

    // Objects: selecting keeps the object alive against DeleteObject until deselected.
    template <class H> H Select(H& slot, H object) {
        H previous = slot;
        Retain(object);
        Release(previous);
        slot = object;
        return previous;
    }
    HBITMAP SelectedBitmap() const { return bitmap_; }
    // For memory contexts; false when the bitmap is selected elsewhere or is incompatible.
    bool SelectBitmap(HBITMAP bitmap, HBITMAP* previous);

    // Target
    void SetSurface(cairo_surface_t* surface, POINT origin);
    // A target brought up to date only when its pixels are first needed (the screen is
    // composed then, not for a context taken only to measure text or ask its capabilities):
    // `prepare` runs once, before Surface() or PixelSurface() first hands the target out.
    void SetPrepare(std::function<void()> prepare) { prepare_ = std::move(prepare); }
    // The target, for every call that draws, blits or reads pixels.
    cairo_surface_t* Surface();
    // Whether the context draws on a recording of vector drawing (a printer page) rather than
    // on pixels.
    bool IsRecording() const;
    // The pixels the context draws on, for calls that read or blend them: a recording page
    // turns into its image first. Null when there are none.
    cairo_surface_t* PixelSurface();
    POINT Origin() const { return origin_; }
    void SetVisibleRegion(std::optional<Region> deviceRegion);
    bool IsMonochrome() const { return monochrome_; }
    int LogPixels() const { return logPixels_; }
    void SetLogPixels(int dpi) { logPixels_ = dpi; }
    DcDevice* Device() const { return device_.get(); }
    void SetDevice(std::unique_ptr<DcDevice> device) { device_ = std::move(device); }

    // Coordinates
    POINT ToDevice(int x, int y) const;
    POINT ToLogical(int x, int y) const;
    // Logical to surface: add these.
    int DX() const { return origin_.x + state_.viewportOrg.x - state_.windowOrg.x; }
    int DY() const { return origin_.y + state_.viewportOrg.y - state_.windowOrg.y; }
    RECT ToSurface(const RECT& logical) const;

    // The device area (visible region, or the whole target) in device coordinates.
    Region DeviceArea() const;
    // Where drawing lands, in surface coordinates.
    const Region& Clip();
    void ClipChanged() { clipValid_ = false; }

    // A colour as a pixel of this target: palette indices resolved, one-bit targets get black
    // or white.
    std::uint32_t PixelFor(COLORREF color) const;

    int Save();
    bool Restore(int saved);

    // Style position of the cosmetic dashed line being drawn (continues across LineTo).
    int& DashPosition() { return dashPosition_; }

private:
    static void Retain(void* handle);
    static void Release(void* handle);
    void RetainState(const State& state);
    void ReleaseState(const State& state);

    Type type_;
    State state_;
    std::vector<State> saved_;
    HBITMAP bitmap_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    std::function<void()> prepare_;
    POINT origin_{0, 0};
    std::optional<Region> visible_;
    bool monochrome_ = false;
    int logPixels_ = 96;
    Region clip_;
    bool clipValid_ = false;
    int dashPosition_ = 0;
    std::unique_ptr<DcDevice> device_;
};

// The device context of a handle, or null (and ERROR_INVALID_HANDLE set).
DeviceContext* FindDC(HDC dc);

} // namespace platform::gdi
