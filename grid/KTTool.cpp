/*
 * Converts between a view's logical units and device pixels by multiplying with cached factors:
 * the work factors towards the device, their inverses back. UpdateScaleFactors derives both from
 * the zoom factors, so a changed zoom has no effect on the conversions until it runs. The
 * resolution is kept apart from the zoom, and PointsToPixelsY uses it without the zoom.
 */
#include "grid/KTTool.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"

namespace {
// Tenths of a millimetre in an inch.
constexpr double kTenthsPerInch = 254.0;
constexpr double kPointsPerInch = 72.0;
} // namespace

CKTTool::CKTTool() {
    // A context compatible with the screen reports its resolution without the screen's
    // composition being taken and given back.
    HDC compatible = CreateCompatibleDC(nullptr);
    // Without a context the resolution stays at the header's default of 96.
    if (compatible != nullptr) {
        dpiX = GetDeviceCaps(compatible, LOGPIXELSX);
        dpiY = GetDeviceCaps(compatible, LOGPIXELSY);
        DeleteDC(compatible);
    }
    pixelsPerTenthMmX = dpiX / kTenthsPerInch;
    pixelsPerTenthMmY = dpiY / kTenthsPerInch;
}

CKTTool::CKTTool(double dpiX_, double dpiY_)
    : dpiX(dpiX_), dpiY(dpiY_), pixelsPerTenthMmX(dpiX_ / kTenthsPerInch),
      pixelsPerTenthMmY(dpiY_ / kTenthsPerInch) {}

void CKTTool::UpdateScaleFactors() {
    // Both zoom factors must be non-zero here, or the inverses are not finite.
    inverseX = 1.0 / zoomX;
    inverseY = 1.0 / zoomY;
    workX = zoomX;
    workY = zoomY;
    appliedZoomX = zoomX;
    appliedZoomY = zoomY;
}

void CKTTool::LogicalToDevicePointInPlace(DoublePoint& point) const {
    point.x *= workX;
    point.y *= workY;
}

DoublePoint CKTTool::DeviceToLogicalPoint(const POINT& point) const {
    return DoublePoint{point.x * inverseX, point.y * inverseY};
}

DoubleQuad CKTTool::DeviceToLogicalRect(const RECT& rect) const {
    DoubleQuad quad(DoubleRect{static_cast<double>(rect.left), static_cast<double>(rect.top),
                               static_cast<double>(rect.right), static_cast<double>(rect.bottom)});
    for (DoublePoint& corner : quad.corners) {
        corner.x *= inverseX;
        corner.y *= inverseY;
    }
    return quad;
}

POINT CKTTool::LogicalToDevicePoint(double x, double y) const {
    return POINT{RoundToInt(x * workX), RoundToInt(y * workY)};
}

RECT CKTTool::LogicalToDeviceRect(const DoubleRect& rect) const {
    RECT out;
    // At a zoom of 1.5 an edge at 10.5 becomes 15.75 and truncates to 15, where
    // LogicalToDevicePoint gives 16.
    DoubleRect{rect.left * workX, rect.top * workY, rect.right * workX, rect.bottom * workY}.ToRect(
        out, false);
    return out;
}

int CKTTool::PointsToPixelsY(double points) const {
    // At 96 dots per inch, 10 points come to 13.33 and give 13 pixels.
    return RoundToInt(dpiY / kPointsPerInch * points);
}
