#pragma once
// A memory surface of the button-face colour, with the class library's context over it: what
// the toolkit's drawing benchmarks paint on.

#include "MemorySurface.h"

#include "platform/afx/Dc.h"

class FaceSurface : public MemorySurface {
public:
    FaceSurface(int width, int height) : MemorySurface(width, height) {
        cdc.Attach(MemorySurface::dc);
        cdc.FillSolidRect(0, 0, width, height, RGB(212, 208, 200));
    }
    ~FaceSurface() { cdc.Detach(); }
    FaceSurface(const FaceSurface&) = delete;
    FaceSurface& operator=(const FaceSurface&) = delete;

    CDC cdc;
};
