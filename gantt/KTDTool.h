#pragma once
// What the draw layer needs of the host's coordinate tool, which scales logical extents to
// device pixels and back, separately in x and y, by the view's zoom.

class IKTDTool {
public:
    virtual ~IKTDTool() = default;
    virtual double LogicalToPixelsX(double x) const = 0;
    virtual double LogicalToPixelsY(double y) const = 0;
    virtual double PixelsToLogicalX(double x) const = 0;
    virtual double PixelsToLogicalY(double y) const = 0;
};
