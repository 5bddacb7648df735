#pragma once
// What the window system (and tests) need beyond the drawing calls: device contexts on a
// part of an existing surface, the surfaces behind bitmaps and contexts, the display's fixed
// characteristics, and region values.
//
// A window's DC: CreateSurfaceDC(topLevelSurface, clientOriginOnSurface), then
// SetDCVisibleRegion with the window's visible part (device coordinates, i.e. relative to the
// client origin; for BeginPaint intersected with the update region). The application's own
// SelectClipRgn narrows it further and can never widen it.

#include "platform/base/WinTypes.h"
#include "platform/gdi/DcDevice.h"
#include "platform/gdi/Region.h"

#include <cairo.h>
#include <functional>
#include <memory>

namespace platform {

// A context drawing on `surface` (an RGB24 or ARGB32 image surface; referenced, not copied)
// with device (0, 0) at `origin` of the surface. Deleted with DeleteDC.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin);
// The same, for a surface brought up to date only when a call first reads, draws or blits
// through the context: `prepare` runs once then, and never for calls that only measure text
// or ask the context's capabilities, clip or state.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, std::function<void()> prepare);
// Moves a surface context onto another surface or origin (the window was resized or moved).
BOOL SetDCSurface(HDC dc, cairo_surface_t* surface, POINT origin);
// The part of the device the context may touch, in device coordinates; null: all of it.
BOOL SetDCVisibleRegion(HDC dc, const gdi::Region* visible);
cairo_surface_t* GetDCSurface(HDC dc);
POINT GetDCOrigin(HDC dc);
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap);
// Resolution a context reports (96 unless a printer sets its own).
BOOL SetDCLogPixels(HDC dc, int dpi);
// Puts a surface context in front of another device (a printer); the context owns it.
BOOL SetDCDevice(HDC dc, std::unique_ptr<gdi::DcDevice> device);
gdi::DcDevice* GetDCDevice(HDC dc);

// The region of a region handle (null for a bad handle).
const gdi::Region* GetRegionValue(HRGN region);
HRGN CreateRegionFromValue(const gdi::Region& region);

// The display every context reports: size and colour depth (8 switches callers to their
// palette paths; drawing stays true colour).
void SetDisplayMetrics(int width, int height, int bitsPerPixel);
int DisplayWidth();
int DisplayHeight();
int DisplayBitsPerPixel();
// The resolution screen contexts report from their creation on (LOGPIXELSX/Y); 96 unless set.
void SetDisplayLogPixels(int dpi);
int DisplayLogPixels();
// The primary monitor's work area (SPI_GETWORKAREA); the whole display unless set.
void SetDisplayWorkArea(const RECT& work);
RECT DisplayWorkArea();

} // namespace platform
