#pragma once
// A view's coordinate tool: the screen resolution and the view's zoom factors, and the
// conversions between logical units and device pixels with fixed rounding rules (rectangles
// truncate, single points round half away from zero).

#include "framework/AbstractView.h"
#include "framework/DoubleRect.h"

class CKTTool : public CVNViewTool {
public:
    // Reads the screen's resolution once.
    CKTTool();
    // A fixed resolution, for pages and tests.
    CKTTool(double dpiX, double dpiY);

    // Whoever changes the zoom factors calls this afterwards.
    void UpdateScaleFactors();
    double DeviceToLogicalX(double x) const { return x * inverseX; }
    double DeviceToLogicalY(double y) const { return y * inverseY; }
    double LogicalToDeviceX(double x) const { return x * workX; }
    double LogicalToDeviceY(double y) const { return y * workY; }
    void LogicalToDevicePointInPlace(DoublePoint& point) const;
    DoublePoint DeviceToLogicalPoint(const POINT& point) const;
    DoubleQuad DeviceToLogicalRect(const RECT& rect) const;
    POINT LogicalToDevicePoint(double x, double y) const;
    RECT LogicalToDeviceRect(const DoubleRect& rect) const;
    int PointsToPixelsY(double points) const;

    double zoomX = 1.0;
    double zoomY = 1.0;
    double inverseX = 1.0;
    double inverseY = 1.0;
    double workX = 1.0;
    double workY = 1.0;
    double appliedZoomX = 1.0;
    double appliedZoomY = 1.0;
    double dpiX = 96.0;
    double dpiY = 96.0;
    double pixelsPerTenthMmX = 96.0 / 254.0;
    double pixelsPerTenthMmY = 96.0 / 254.0;
};
