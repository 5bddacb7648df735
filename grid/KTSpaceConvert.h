#pragma once
// A view's conversion of a logical rectangle to its device pixels, for controllers that place
// windows over cells.

#include "framework/DoubleRect.h"

class IKTSpaceConvert {
public:
    virtual ~IKTSpaceConvert() = default;
    // In place: the truncated device rectangle, stored back as doubles.
    virtual void LogicalToDevice(DoubleRect& rect) = 0;
};
