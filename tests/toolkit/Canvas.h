#pragma once
// A memory surface for the toolkit's drawing: the platform tests' 32-bit canvas filled with a
// colour, with the class library's device context over it.

#include "platform/afx/Dc.h"
#include "tests/platform/gdi/Canvas.h"

class ToolkitCanvas : public Canvas {
public:
    ToolkitCanvas(int width, int height, COLORREF fill) : Canvas(width, height) {
        Clear(fill);
        cdc.Attach(dc());
    }
    ~ToolkitCanvas() { cdc.Detach(); }
    ToolkitCanvas(const ToolkitCanvas&) = delete;
    ToolkitCanvas& operator=(const ToolkitCanvas&) = delete;

    COLORREF Pixel(int x, int y) const { return At(x, y); }

    CDC cdc;
};
