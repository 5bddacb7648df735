#pragma once
// Paints horizontal runs of surface pixels with a paint source through a mix mode, limited to
// the context's clip. Every filled shape, line and mask ends here. On a recording page (a
// printer's) copies stay vector: the runs become rectangles filled at the end; any other mix
// mode reads the destination and turns the page into pixels first.

#include "platform/gdi/PaintSource.h"
#include "platform/gdi/Pixels.h"

#include <algorithm>

namespace platform::gdi {

class DeviceContext;
class Region;

class SpanPainter {
public:
    SpanPainter(DeviceContext& dc, const PaintSource& source, int rop2);
    ~SpanPainter();
    SpanPainter(const SpanPainter&) = delete;
    SpanPainter& operator=(const SpanPainter&) = delete;

    // [x0, x1) on row y, surface coordinates.
    void Run(int y, int x0, int x1);
    void Fill(const RECT& surfaceRect);
    void Pixel(int x, int y) { Run(y, x, x + 1); }
    // Whether every pixel of the box lies inside the clip and takes the solid colour as is, so
    // that a caller may write runs without clipping (the hot path of thin lines).
    bool WritesDirectly(const RECT& box);
    void DirectPixel(int x, int y) { view_.Row(y)[x] = source_.SolidPixel(); }
    const PixelView& View() const { return view_; }

private:
    void Paint(int y, int x0, int x1);
    void PaintClipped(int y, int x0, int x1);
    void Record(int y, int x0, int x1);
    void RecordPending();

    const PaintSource& source_;
    int rop2_;
    PixelView view_;
    const Region* clip_;
    bool singleClip_ = false;
    RECT clipRect_{0, 0, 0, 0};
    bool touched_ = false;
    cairo_surface_t* surface_ = nullptr;
    // Vector runs: the drawing on the recording and the rectangle growing downwards from runs
    // of the same extent on consecutive rows.
    cairo_t* record_ = nullptr;
    RECT pending_{0, 0, 0, 0};
};

} // namespace platform::gdi
