#pragma once
// A GDI+ drawing surface on Cairo: on a device context (its surface, origin and clip as they
// are when the graphics is made) or on an image. World transform, page unit and scale, a
// replaceable clip, anti-aliasing as asked; pixel centres lie on whole coordinates as GDI+ has
// them. Drawing goes through Cairo, which may set the unused top byte of 32-bit device pixels;
// every reader of ours masks it.

#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusFont.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusRegion.h"
#include "platform/gdi/GdiplusStringFormat.h"
#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>
#include <vector>

namespace Gdiplus {

class Graphics {
public:
    explicit Graphics(HDC dc);
    explicit Graphics(Image* image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
    static Graphics* FromImage(Image* image) { return new Graphics(image); }

    // A device context drawing on the same surface (for GDI text metrics); give it back with
    // ReleaseHDC.
    HDC GetHDC();
    void ReleaseHDC(HDC dc);
    Status Flush() { return Ok; }
    Status GetLastStatus() const { return status_; }

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return smoothing_; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return textHint_; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return interpolation_; }
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return pageUnit_; }
    Status SetPageScale(REAL scale);
    REAL GetPageScale() const { return pageScale_; }
    REAL GetDpiX() const { return dpi_; }
    REAL GetDpiY() const { return dpi_; }
    // Device pixels per page unit (page unit and scale).
    double PixelsPerPageUnit() const;

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL degrees, MatrixOrder order = MatrixOrderPrepend);

    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status ResetClip();
    Status GetClip(Region* region) const;
    // The clip as it lies on the surface, to be put back as it was whatever the transform does
    // meanwhile; a saved and restored clip takes no transformation either way.
    const Region& GetDeviceClip() const { return clip_; }
    void SetDeviceClip(const Region& clip) { clip_ = clip; }
    Status GetClipBounds(RectF* rect) const;
    BOOL IsClipEmpty() const;
    BOOL IsVisible(const PointF& point) const;

    GraphicsState Save();
    Status Restore(GraphicsState state);

    Status Clear(const Color& color);
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) {
        return DrawLine(pen, a.X, a.Y, b.X, b.Y);
    }
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, const RectF& r) {
        return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height);
    }
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, const RectF& r) {
        return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height);
    }
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, const RectF& r) {
        return FillRectangle(brush, r.X, r.Y, r.Width, r.Height);
    }
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, const RectF& r) {
        return FillEllipse(brush, r.X, r.Y, r.Width, r.Height);
    }
    Status FillPolygon(const Brush* brush, const PointF* points, INT count,
                       FillMode mode = FillModeAlternate);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillRegion(const Brush* brush, const Region* region);

    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, const RectF& dest) {
        return DrawImage(image, dest.X, dest.Y, dest.Width, dest.Height);
    }
    Status DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                     REAL srcHeight, Unit srcUnit);

    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                      const Brush* brush);
    Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                      const StringFormat* format, const Brush* brush);
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                         const StringFormat* format, RectF* box, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                         const StringFormat* format, RectF* box) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                         RectF* box) const;
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                         RectF* box) const;

private:
    struct SavedState {
        cairo_matrix_t world;
        Unit pageUnit;
        REAL pageScale;
        Region clip;
        SmoothingMode smoothing;
        TextRenderingHint textHint;
    };
    enum class Space { Geometry, Area };

    // World to surface: world, page, then the device origin (and the half-pixel shift that
    // puts pixel centres on whole coordinates for geometry).
    cairo_matrix_t SurfaceFromWorld(Space space) const;
    void FollowPage() const;
    // A context on the surface for one operation, clipped and transformed as the graphics
    // is; End gives it back. The context and its clip are kept between operations while the
    // surface and the clip stay the same: clipping a fresh context cost more than many a
    // drawing.
    cairo_t* Begin(Space space) const;
    void End(cairo_t* cr) const;
    void DropContext() const;
    Status Fill(const Brush* brush, const GraphicsPath& path, cairo_fill_rule_t rule);
    Status Stroke(const Pen* pen, const GraphicsPath& path);
    Status Layout(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                  const StringFormat* format, bool draw, const Brush* brush, RectF* box,
                  INT* fitted, INT* lines) const;

    mutable cairo_surface_t* surface_ = nullptr;
    mutable cairo_t* context_ = nullptr;
    mutable Region contextClip_; // the clip context_ has
    POINT origin_{0, 0};
    std::vector<RECT> baseClip_; // surface coordinates; empty with hasBaseClip_: nothing
    bool hasBaseClip_ = false;
    HDC dc_ = nullptr;
    HDC ownDc_ = nullptr;
    REAL dpi_ = 96.0f;
    // The screen's resolution, which display units follow; an image's own pixels otherwise.
    REAL displayDpi_ = 96.0f;
    cairo_matrix_t world_;
    Unit pageUnit_ = UnitDisplay;
    REAL pageScale_ = 1.0f;
    Region clip_; // surface space
    SmoothingMode smoothing_ = SmoothingModeNone;
    TextRenderingHint textHint_ = TextRenderingHintSystemDefault;
    InterpolationMode interpolation_ = InterpolationModeBilinear;
    std::vector<SavedState> saved_;
    Status status_ = Ok;
};

} // namespace Gdiplus
