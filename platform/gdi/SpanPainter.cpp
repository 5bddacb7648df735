/*
 * Clips horizontal runs and rectangles to a context's clip and combines them with a paint source
 * through a mix mode. Run passes each clipped piece to Paint, which either writes pixels through
 * the view or collects rectangles on a recording context. Fill takes shortcuts for recordings and
 * solid copies and otherwise goes row by row through Run. The destructor completes the work: it
 * marks changed pixels dirty or fills the collected path, so source and context must outlive the
 * painter.
 */
#include "platform/gdi/SpanPainter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RasterOp.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <pixman.h>

namespace platform::gdi {

SpanPainter::SpanPainter(DeviceContext& dc, const PaintSource& source, int rop2)
    : source_(source), rop2_(rop2) {
    // R2_NOP changes nothing, so neither a recording nor a pixel surface is obtained, and Run
    // returns at once.
    if (rop2 != R2_NOP) {
        if (dc.IsRecording() && rop2 == R2_COPYPEN) {
            record_ = cairo_create(dc.Surface());
            cairo_set_antialias(record_, CAIRO_ANTIALIAS_NONE);
        } else {
            surface_ = dc.PixelSurface();
            view_ = PixelView::Of(surface_);
        }
    }
    clip_ = &dc.Clip();
    if (clip_->Rects().size() == 1) {
        singleClip_ = true;
        clipRect_ = clip_->Rects().front();
    }
}

SpanPainter::~SpanPainter() {
    // Cairo has to be told about pixels written behind its back, or it may go on using stale
    // cached contents.
    if (touched_)
        cairo_surface_mark_dirty(surface_);
    if (!record_)
        return;
    // The last rectangle is still pending here and has to join the path before the fill.
    RecordPending();
    cairo_pattern_t* pattern = source_.CreatePattern();
    cairo_set_source(record_, pattern);
    cairo_fill(record_);
    cairo_pattern_destroy(pattern);
    cairo_destroy(record_);
}

void SpanPainter::Run(int y, int x0, int x1) {
    if (x1 <= x0 || (!view_.data && !record_))
        return;
    if (singleClip_) {
        if (y < clipRect_.top || y >= clipRect_.bottom)
            return;
        // With a clip of [10, 20), a run of [5, 15) becomes [10, 15).
        x0 = std::max(x0, static_cast<int>(clipRect_.left));
        x1 = std::min(x1, static_cast<int>(clipRect_.right));
        if (x0 < x1)
            Paint(y, x0, x1);
        return;
    }
    clip_->ForEachSpan(y, x0, x1, [this, y](int a, int b) { Paint(y, a, b); });
}

void SpanPainter::Paint(int y, int x0, int x1) {
    if (record_)
        Record(y, x0, x1);
    else
        PaintClipped(y, x0, x1);
}

void SpanPainter::Record(int y, int x0, int x1) {
    // Runs [2, 9) on rows 5 and 6 merge into one rectangle with top 5 and bottom 7. The empty
    // initial rectangle never matches, since a run reaching this point has x0 < x1.
    if (pending_.left == x0 && pending_.right == x1 && pending_.bottom == y) {
        ++pending_.bottom;
        return;
    }
    RecordPending();
    pending_ = RECT{x0, y, x1, y + 1};
}

void SpanPainter::RecordPending() {
    if (IsRectEmpty(pending_))
        return;
    cairo_rectangle(record_, pending_.left, pending_.top, pending_.right - pending_.left,
                    pending_.bottom - pending_.top);
    pending_ = RECT{0, 0, 0, 0};
}

bool SpanPainter::WritesDirectly(const RECT& box) {
    bool direct = view_.data && singleClip_ && rop2_ == R2_COPYPEN && source_.IsSolid() &&
                  box.left >= clipRect_.left && box.top >= clipRect_.top &&
                  box.right <= clipRect_.right && box.bottom <= clipRect_.bottom;
    // Set ahead of the writes, because DirectPixel does not record that it touched the surface.
    touched_ = touched_ || direct;
    return direct;
}

void SpanPainter::Fill(const RECT& wanted) {
    // Only the part inside the clip is walked: a rectangle two billion rows high costs what
    // its visible part costs.
    const RECT r = IntersectRects(wanted, clip_->Bounds());
    if (IsRectEmpty(r))
        return;
    // These rectangles go straight into the path beside any pending run. All are wound the same
    // way, so under Cairo's default winding rule overlaps stay filled.
    if (record_) {
        for (const RECT& c : clip_->Rects()) {
            const RECT part = IntersectRects(r, c);
            if (!IsRectEmpty(part))
                cairo_rectangle(record_, part.left, part.top, part.right - part.left,
                                part.bottom - part.top);
        }
        return;
    }
    if (rop2_ == R2_COPYPEN && source_.IsSolid() && view_.data) {
        // Solid copies of whole rectangles go to pixman's vectorised fill.
        for (const RECT& c : clip_->Rects()) {
            // Stopping here relies on the clip's rectangles being ordered by top.
            if (c.top >= r.bottom)
                break;
            RECT part = IntersectRects(r, c);
            if (IsRectEmpty(part))
                continue;
            touched_ = true;
            pixman_fill(reinterpret_cast<std::uint32_t*>(view_.data), view_.stride, 32, part.left,
                        part.top, part.right - part.left, part.bottom - part.top,
                        source_.SolidPixel());
        }
        return;
    }
    for (int y = r.top; y < r.bottom; ++y)
        Run(y, r.left, r.right);
}

void SpanPainter::PaintClipped(int y, int x0, int x1) {
    touched_ = true;
    std::uint32_t* row = view_.Row(y);
    if (source_.IsSolid()) {
        std::uint32_t pen = source_.SolidPixel();
        switch (rop2_) {
        case R2_COPYPEN:
            std::fill(row + x0, row + x1, pen);
            return;
        case R2_XORPEN:
            // Applying the same pen twice restores the destination's bits within the mask.
            for (int x = x0; x < x1; ++x)
                row[x] = (row[x] ^ pen) & kRgbMask;
            return;
        case R2_NOT:
            for (int x = x0; x < x1; ++x)
                row[x] = ~row[x] & kRgbMask;
            return;
        default:
            for (int x = x0; x < x1; ++x)
                row[x] = ApplyRop2(rop2_, pen, row[x]);
            return;
        }
    }
    for (int x = x0; x < x1; ++x) {
        std::uint32_t pen;
        // Where the source yields no colour for a pixel, the destination stays as it was.
        if (source_.At(x, y, pen))
            row[x] = rop2_ == R2_COPYPEN ? pen : ApplyRop2(rop2_, pen, row[x]);
    }
}

} // namespace platform::gdi
