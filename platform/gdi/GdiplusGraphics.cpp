/*
 * Draws shapes, images and text on a Cairo surface taken from a device context or an image. Shapes
 * are built as paths and go to Fill or Stroke, while the text calls share Layout, which both
 * measures and draws. Each drawing operation checks its arguments and the surface first, then
 * brackets its work between Begin and End. Begin supplies a context carrying the clip, the
 * transform and the smoothing; End undoes what the operation changed. Transform, page and clip
 * setters only alter stored state, which the next Begin reads, so they cost no Cairo work until
 * something is drawn.
 */
#include "platform/gdi/GdiplusGraphics.h"

#include "platform/base/TextEncoding.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/gdi/TextLayoutCache.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace Gdiplus {

namespace {

// The single-bit hints turn smoothing off and the system default follows the platform-wide text
// setting. The remaining hints all get grey smoothing, so no hint leads to subpixel colour here.
cairo_antialias_t TextAntialias(TextRenderingHint hint) {
    switch (hint) {
    case TextRenderingHintSingleBitPerPixel:
    case TextRenderingHintSingleBitPerPixelGridFit:
        return CAIRO_ANTIALIAS_NONE;
    case TextRenderingHintSystemDefault:
        return platform::GetTextRendering().antialias == platform::TextAntialias::None
                   ? CAIRO_ANTIALIAS_NONE
                   : CAIRO_ANTIALIAS_GRAY;
    default:
        return CAIRO_ANTIALIAS_GRAY;
    }
}

// Expects the identity matrix on the context, as the rectangles are in surface coordinates. They
// all run in the same direction, so under Cairo's default winding rule overlapping ones join
// instead of cancelling. An empty list leaves an empty path, and clipping to that shuts out all
// drawing.
void ClipToRects(cairo_t* cr, const std::vector<RECT>& rects) {
    cairo_new_path(cr);
    for (const RECT& r : rects)
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
}

// The caller owns the returned pattern and destroys it after use.
cairo_pattern_t* SourceFor(const Brush* brush, const cairo_matrix_t& deviceFromUser) {
    return brush->CreatePattern(deviceFromUser);
}

} // namespace

// Takes a snapshot: a later change to the context's origin, clip or resolution does not reach this
// object. On failure surface_ stays null, which is what the drawing methods test before they touch
// Cairo.
Graphics::Graphics(HDC dc) : dc_(dc) {
    cairo_matrix_init_identity(&world_);
    platform::gdi::DeviceContext* context = platform::gdi::FindDC(dc);
    if (!context || !context->Surface()) {
        status_ = InvalidParameter;
        return;
    }
    // Holding a reference of its own keeps the surface alive for as long as this object may draw
    // on it.
    surface_ = cairo_surface_reference(context->Surface());
    origin_ = POINT{context->DX(), context->DY()};
    baseClip_ = context->Clip().Rects();
    // Tells an empty clip list, which hides everything, from the image case, where there is no
    // base clip at all.
    hasBaseClip_ = true;
    dpi_ = static_cast<REAL>(context->LogPixels());
    displayDpi_ = static_cast<REAL>(platform::DisplayLogPixels());
}

// An image has no origin, base clip or device handle, so those members keep their defaults. With
// both resolutions at 96, a display unit is one image pixel.
Graphics::Graphics(Image* image) {
    cairo_matrix_init_identity(&world_);
    if (!image || !image->Surface()) {
        status_ = InvalidParameter;
        return;
    }
    surface_ = cairo_surface_reference(image->Surface());
}

// Only the device context made by GetHDC is deleted here, in case it was never released; the one
// passed to the constructor belongs to the caller.
Graphics::~Graphics() {
    DropContext();
    if (ownDc_)
        DeleteDC(ownDc_);
    if (surface_)
        cairo_surface_destroy(surface_);
}

// Built on an image, the object makes one device context on first demand and hands out the same
// one until it is released. The result is null when construction found no surface.
HDC Graphics::GetHDC() {
    if (dc_)
        return dc_;
    if (!ownDc_ && surface_)
        ownDc_ = platform::CreateSurfaceDC(surface_, POINT{0, 0});
    return ownDc_;
}

// Any handle other than the one GetHDC made is ignored, so passing back the constructor's own
// context leaves it intact. One release ends the handle for everyone who obtained it.
void Graphics::ReleaseHDC(HDC dc) {
    if (dc && dc == ownDc_) {
        DeleteDC(ownDc_);
        ownDc_ = nullptr;
    }
}

// Modes within the range are stored as given, but Begin smooths only for the anti-alias and
// high-quality ones.
Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return InvalidParameter;
    smoothing_ = mode;
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    textHint_ = hint;
    return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
    interpolation_ = mode;
    return Ok;
}

// World units are refused because a page unit states how page coordinates map to device pixels.
// The accepted value takes effect at the next SurfaceFromWorld.
Status Graphics::SetPageUnit(Unit unit) {
    if (unit == UnitWorld || unit > UnitMillimeter)
        return InvalidParameter;
    pageUnit_ = unit;
    return Ok;
}

// Zero must not get in: Layout divides by PixelsPerPageUnit, and a page scaled by zero would give
// a matrix without an inverse, which GetClip needs.
Status Graphics::SetPageScale(REAL scale) {
    if (scale <= 0)
        return InvalidParameter;
    pageScale_ = scale;
    return Ok;
}

// The page scale multiplies the unit's size. At 600 dpi an inch is 600 pixels, a point 600 / 72 =
// 8.33 and, with a 96 dpi screen, a display unit 600 / 96 = 6.25; a scale of 2 doubles each. Pixel
// units take the default branch and count 1 whatever the resolution.
double Graphics::PixelsPerPageUnit() const {
    double perUnit = 1;
    switch (pageUnit_) {
    case UnitDisplay:
        // A display unit is a screen pixel wherever the drawing goes, so that what is laid out
        // in screen pixels prints at its size on the screen.
        perUnit = dpi_ / displayDpi_;
        break;
    case UnitPoint:
        perUnit = dpi_ / 72.0;
        break;
    case UnitInch:
        perUnit = dpi_;
        break;
    case UnitDocument:
        perUnit = dpi_ / 300.0;
        break;
    case UnitMillimeter:
        perUnit = dpi_ / 25.4;
        break;
    default:
        break;
    }
    return perUnit * pageScale_;
}

Status Graphics::SetTransform(const Matrix* matrix) {
    if (!matrix)
        return InvalidParameter;
    world_ = matrix->Native();
    return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const {
    if (!matrix)
        return InvalidParameter;
    matrix->SetNative(world_);
    return Ok;
}

Status Graphics::ResetTransform() {
    cairo_matrix_init_identity(&world_);
    return Ok;
}

// The transform helpers below all end here. Order matters: with a world that moves by 10,
// prepending a scale of 2 takes x = 3 to 6 and then 16, while appending it takes 3 to 13 and then
// 26.
Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
    Matrix m;
    m.SetNative(world_);
    Status status = m.Multiply(matrix, order);
    world_ = m.Native();
    return status;
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
    Matrix m(1, 0, 0, 1, dx, dy);
    return MultiplyTransform(&m, order);
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
    Matrix m(sx, 0, 0, sy, 0, 0);
    return MultiplyTransform(&m, order);
}

// The rotation is built on a fresh matrix first, so that the requested order applies to the
// rotation as a whole against the world.
Status Graphics::RotateTransform(REAL degrees, MatrixOrder order) {
    Matrix m;
    m.Rotate(degrees);
    return MultiplyTransform(&m, order);
}

// Cairo applies the first factor of a product first, so the order of the two multiplications is
// the order of the mapping. With a world shift of 10, 2 pixels per page unit and an origin at 5, x
// = 3 becomes 13, then 26, then 31 for areas and 31.5 for geometry. The half pixel is added after
// scaling, so it stays half a device pixel at any zoom. Areas go without it so that whole
// coordinates fall on pixel edges.
cairo_matrix_t Graphics::SurfaceFromWorld(Space space) const {
    double shift = space == Space::Geometry ? 0.5 : 0.0;
    cairo_matrix_t page, device, partial, result;
    double perUnit = PixelsPerPageUnit();
    cairo_matrix_init_scale(&page, perUnit, perUnit);
    cairo_matrix_init_translate(&device, origin_.x + shift, origin_.y + shift);
    cairo_matrix_multiply(&partial, &world_, &page);
    cairo_matrix_multiply(&result, &partial, &device);
    return result;
}

// Called by Begin before the context is used, so surface_ must not be null here. It is const
// because measuring text goes through Begin too, hence the mutable members.
void Graphics::FollowPage() const {
    // A call of the old interface that needed pixels turned the context's recording page into
    // its image: the rest of the page is drawn there.
    if (!dc_ || cairo_surface_get_type(surface_) != CAIRO_SURFACE_TYPE_RECORDING)
        return;
    platform::gdi::DeviceContext* context = platform::gdi::FindDC(dc_);
    if (!context || !context->Surface() || context->Surface() == surface_)
        return;
    // The kept context still targets the old surface, and Begin compares only clips, so it would
    // not notice the change by itself.
    DropContext();
    cairo_surface_destroy(surface_);
    surface_ = cairo_surface_reference(context->Surface());
}

// Clearing the pointer makes the next Begin build a new context, and makes a second call harmless.
void Graphics::DropContext() const {
    if (context_)
        cairo_destroy(context_);
    context_ = nullptr;
}

// Callers must have checked surface_ and must pass the result to End on every path. Operations do
// not nest, as they would share the one kept context and its path.
cairo_t* Graphics::Begin(Space space) const {
    FollowPage();
    if (!context_ || !(contextClip_ == clip_)) {
        DropContext();
        context_ = cairo_create(surface_);
        // Smoothing is off while the clips are set, so their edges fall on whole pixels instead of
        // leaving half-covered borders.
        cairo_set_antialias(context_, CAIRO_ANTIALIAS_NONE);
        // Both clips go on while the matrix is still the identity, since both are in surface
        // coordinates. Clips in Cairo only ever narrow, so the result is their intersection, and a
        // wider clip_ later needs a fresh context.
        if (hasBaseClip_)
            ClipToRects(context_, baseClip_);
        clip_.Clip(context_);
        contextClip_ = clip_;
    }
    cairo_t* cr = context_;
    // The saved state holds just the two clips. Whatever an operation adds, such as a further
    // clip, an operator, a source or a matrix, is dropped again by the restore in End.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_matrix_t m = SurfaceFromWorld(space);
    cairo_set_matrix(cr, &m);
    bool smooth = smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality;
    cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    return cr;
}

void Graphics::End(cairo_t* cr) const {
    // The current path is not part of what Cairo saves and restores, so leftovers have to be
    // cleared separately.
    cairo_new_path(cr);
    cairo_restore(cr);
    // A context in error draws nothing more: the next operation starts a fresh one.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        DropContext();
}

// ---- Clipping (kept in surface space, so a clip survives later transform changes)

Status Graphics::SetClip(const Region* region, CombineMode mode) {
    if (!region)
        return InvalidParameter;
    // Works on a copy, so the caller's region keeps its own coordinates.
    Region device = *region;
    Matrix m;
    // The transform of this moment is baked in. A rectangle from 0 to 10 under the identity is
    // stored as 0.5 to 10.5, matching where a filled shape of the same size would lie.
    m.SetNative(SurfaceFromWorld(Space::Geometry));
    device.Transform(&m);
    // Modes other than these three leave the clip as it was and report NotImplemented.
    switch (mode) {
    case CombineModeReplace:
        clip_ = device;
        return Ok;
    case CombineModeIntersect:
        return clip_.Intersect(&device);
    case CombineModeUnion:
        return clip_.Union(&device);
    default:
        return NotImplemented;
    }
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
    Region region(rect);
    return SetClip(&region, mode);
}

Status Graphics::SetClip(const Rect& rect, CombineMode mode) {
    Region region(rect);
    return SetClip(&region, mode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
    if (!path)
        return InvalidParameter;
    Region region(path);
    return SetClip(&region, mode);
}

Status Graphics::ResetClip() {
    return clip_.MakeInfinite();
}

Status Graphics::GetClip(Region* region) const {
    if (!region)
        return InvalidParameter;
    *region = clip_;
    Matrix m;
    // Undoes the mapping SetClip applied, using the transform in force now. If that has changed
    // since, the region comes back in the new world coordinates, not as it was handed in. A world
    // that flattens everything, such as a scale of 0, has no inverse and the call fails.
    m.SetNative(SurfaceFromWorld(Space::Geometry));
    if (m.Invert() != Ok)
        return InvalidParameter;
    return region->Transform(&m);
}

Status Graphics::GetClipBounds(RectF* rect) const {
    if (!rect)
        return InvalidParameter;
    Region world;
    GetClip(&world);
    return world.GetBounds(rect, this);
}

BOOL Graphics::IsClipEmpty() const {
    return clip_.IsEmpty(this);
}

BOOL Graphics::IsVisible(const PointF& point) const {
    PointF p = point;
    Matrix m;
    // The point takes the same half-pixel shift as the regions in SetClip, so the two shifts
    // cancel and the test is exact at the clip's edges.
    m.SetNative(SurfaceFromWorld(Space::Geometry));
    m.TransformPoints(&p);
    return clip_.IsVisible(p);
}

// The handle is the new depth of the stack, counted from 1, so that 0 can stand for no state.
GraphicsState Graphics::Save() {
    saved_.push_back(SavedState{world_, pageUnit_, pageScale_, clip_, smoothing_, textHint_});
    return static_cast<GraphicsState>(saved_.size());
}

// Restoring also discards the states saved after the given one. After three saves, Restore(2)
// brings back the second and leaves one entry, so handles 2 and 3 are then refused until new saves
// reach that depth.
Status Graphics::Restore(GraphicsState state) {
    if (state == 0 || state > saved_.size())
        return InvalidParameter;
    const SavedState& s = saved_[state - 1];
    world_ = s.world;
    pageUnit_ = s.pageUnit;
    pageScale_ = s.pageScale;
    clip_ = s.clip;
    smoothing_ = s.smoothing;
    textHint_ = s.textHint;
    // Has to come last: s refers to an element that this call destroys.
    saved_.resize(state - 1);
    return Ok;
}

// ---- Shapes

Status Graphics::Fill(const Brush* brush, const GraphicsPath& path, cairo_fill_rule_t rule) {
    if (!brush || !surface_)
        return InvalidParameter;
    cairo_t* cr = Begin(Space::Geometry);
    path.Emit(cr);
    cairo_matrix_t deviceFromUser = SurfaceFromWorld(Space::Area);
    deviceFromUser.x0 -= origin_.x;
    deviceFromUser.y0 -= origin_.y;
    cairo_pattern_t* pattern = SourceFor(brush, deviceFromUser);
    cairo_set_source(cr, pattern);
    cairo_set_fill_rule(cr, rule);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    End(cr);
    return Ok;
}

Status Graphics::Stroke(const Pen* pen, const GraphicsPath& path) {
    if (!pen || !surface_)
        return InvalidParameter;
    cairo_t* cr = Begin(Space::Geometry);
    path.Emit(cr);
    // The pen is applied after Begin has set the matrix, so its settings are read in the units of
    // the current transform.
    pen->Apply(cr);
    if (const Brush* brush = pen->GetBrush()) {
        cairo_matrix_t deviceFromUser = SurfaceFromWorld(Space::Area);
        cairo_pattern_t* pattern = SourceFor(brush, deviceFromUser);
        cairo_set_source(cr, pattern);
        cairo_stroke(cr);
        // Setting a source makes Cairo take its own reference, so this one can go at once.
        cairo_pattern_destroy(pattern);
    } else {
        Color c;
        pen->GetColor(&c);
        cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                              c.GetA() / 255.0);
        cairo_stroke(cr);
    }
    End(cr);
    return Ok;
}

// Covers the surface within the base clip and the current clip, not beyond them; the transform has
// no influence on a paint.
Status Graphics::Clear(const Color& color) {
    if (!surface_)
        return InvalidParameter;
    cairo_t* cr = Begin(Space::Area);
    // The source operator replaces pixels, alpha included, so clearing with a transparent colour
    // really empties them. Blending would leave the old contents visible.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0,
                          color.GetA() / 255.0);
    cairo_paint(cr);
    End(cr);
    return Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    GraphicsPath path;
    path.AddLine(x1, y1, x2, y2);
    return Stroke(pen, path);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
    GraphicsPath path;
    // A path that cannot be built ends the call with its own status before anything is drawn; the
    // other outline methods that check a status do the same.
    Status status = path.AddLines(points, count);
    return status == Ok ? Stroke(pen, path) : status;
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    GraphicsPath path;
    path.AddRectangle(RectF(x, y, width, height));
    return Stroke(pen, path);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    GraphicsPath path;
    Status status = path.AddEllipse(x, y, width, height);
    return status == Ok ? Stroke(pen, path) : status;
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL start,
                         REAL sweep) {
    GraphicsPath path;
    Status status = path.AddArc(x, y, width, height, start, sweep);
    return status == Ok ? Stroke(pen, path) : status;
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
    GraphicsPath path;
    Status status = path.AddPolygon(points, count);
    return status == Ok ? Stroke(pen, path) : status;
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!path)
        return InvalidParameter;
    return Stroke(pen, *path);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    GraphicsPath path;
    path.AddRectangle(RectF(x, y, width, height));
    // A lone rectangle never crosses itself, so either fill rule would cover the same area.
    return Fill(brush, path, CAIRO_FILL_RULE_EVEN_ODD);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    GraphicsPath path;
    Status status = path.AddEllipse(x, y, width, height);
    return status == Ok ? Fill(brush, path, CAIRO_FILL_RULE_EVEN_ODD) : status;
}

// The mode matters for outlines that cross themselves: a five-pointed star drawn in one stroke has
// a hole in the middle under the alternate rule and is solid under the winding rule.
Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode) {
    GraphicsPath path(mode);
    Status status = path.AddPolygon(points, count);
    if (status != Ok)
        return status;
    return Fill(brush, path,
                mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (!path)
        return InvalidParameter;
    return Fill(brush, *path,
                path->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                       : CAIRO_FILL_RULE_EVEN_ODD);
}

Status Graphics::FillRegion(const Brush* brush, const Region* region) {
    if (!brush || !region || !surface_)
        return InvalidParameter;
    cairo_t* cr = Begin(Space::Geometry);
    // The region becomes an extra clip on top of the current ones, and painting then fills what is
    // left. The geometry matrix places it where SetClip would place the same region.
    region->Clip(cr);
    cairo_matrix_t deviceFromUser = SurfaceFromWorld(Space::Area);
    cairo_pattern_t* pattern = SourceFor(brush, deviceFromUser);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    End(cr);
    return Ok;
}

// ---- Images (drawn by pixel areas: an unscaled image lands exactly on the pixels)

Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
    if (!image)
        return InvalidParameter;
    return DrawImage(image, x, y, static_cast<REAL>(image->GetWidth()),
                     static_cast<REAL>(image->GetHeight()));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
    if (!image)
        return InvalidParameter;
    return DrawImage(image, RectF(x, y, width, height), 0, 0, static_cast<REAL>(image->GetWidth()),
                     static_cast<REAL>(image->GetHeight()), UnitPixel);
}

// The source rectangle counts in pixels of the image's surface and must have a positive size, as
// it divides the destination size.
Status Graphics::DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                           REAL srcHeight, Unit) {
    if (!image || !image->Surface() || !surface_ || srcWidth <= 0 || srcHeight <= 0)
        return InvalidParameter;
    cairo_t* cr = Begin(Space::Area);
    // Set while coordinates are still those of the destination; the calls below change the matrix
    // to the source's.
    cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
    cairo_clip(cr);
    // Points pass through these calls in reverse order. For a source 25 wide at 100 and a
    // destination 50 wide at 10, the scale is 2: source x = 100 goes to 0 and lands at 10, while
    // 125 goes to 25, then 50, and lands at 60.
    cairo_translate(cr, dest.X, dest.Y);
    cairo_scale(cr, dest.Width / srcWidth, dest.Height / srcHeight);
    cairo_translate(cr, -srcX, -srcY);
    cairo_set_source_surface(cr, image->Surface(), 0, 0);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // True when each source pixel falls on exactly one device pixel. Nearest sampling then copies
    // the pixels unchanged; a scale, a rotation or a fractional offset needs the interpolation
    // asked for.
    bool exact = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) &&
                 m.y0 == std::floor(m.y0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, exact || interpolation_ == InterpolationModeNearestNeighbor
                                          ? CAIRO_FILTER_NEAREST
                                          : CAIRO_FILTER_BILINEAR);
    // Smoothing at the border reads beyond the image. Repeating the edge pixels there keeps the
    // rim from fading into transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, srcX, srcY, srcWidth, srcHeight);
    cairo_fill(cr);
    End(cr);
    return Ok;
}

// ---- Text

Status Graphics::Layout(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                        const StringFormat* format, bool draw, const Brush* brush, RectF* box,
                        INT* fitted, INT* lines) const {
    if (!text || !font || font->GetLastStatus() != Ok || !surface_ || (draw && !brush))
        return InvalidParameter;
    // A negative length means the text ends at its terminating null; otherwise it need not be
    // terminated.
    if (length < 0)
        length = static_cast<INT>(std::wcslen(text));
    const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
    INT flags = f.GetFormatFlags();
    cairo_t* cr = Begin(Space::Area);
    cairo_set_antialias(cr, TextAntialias(textHint_));

    double perUnit = PixelsPerPageUnit();
    // The context already scales by the page, so the em size is brought back to page units;
    // otherwise the page factor would count twice.
    double em = font->EmPixels(dpi_, perUnit) / perUnit;
    cairo_font_options_t* options =
        cairo_font_options_copy(platform::gdi::FontEngine::Instance().Options());
    cairo_font_options_set_antialias(options, TextAntialias(textHint_));

    // Unless the format is typographic, a sixth of an em is kept free at either side. With an em
    // of 12 that is 2, so a rectangle 100 wide leaves 96 for the text.
    double pad = f.IsTypographic() ? 0 : em / 6;
    double width = layout.Width > 0 ? std::max(0.0, layout.Width - 2 * pad) : 0;
    double height = layout.Height;
    bool wrap = !(flags & StringFormatFlagsNoWrap);
    StringTrimming trimming = f.GetTrimming();
    bool ellipsis = trimming >= StringTrimmingEllipsisCharacter;
    // Pango takes lengths in units of 1 / PANGO_SCALE, and -1 means no limit. A width is needed
    // only for breaking lines or for shortening them with an ellipsis.
    const int layoutWidth =
        width > 0 && (wrap || ellipsis) ? static_cast<int>(width * PANGO_SCALE) : -1;
    const PangoEllipsizeMode ellipsize = !(ellipsis && width > 0) ? PANGO_ELLIPSIZE_NONE
                                         : trimming == StringTrimmingEllipsisPath
                                             ? PANGO_ELLIPSIZE_MIDDLE
                                             : PANGO_ELLIPSIZE_END;
    // With a height, Pango wraps until the height is used up and only then puts the ellipsis.
    // Without one it shortens each paragraph to a single line, which suits text that must not
    // wrap.
    const int layoutHeight = ellipsize != PANGO_ELLIPSIZE_NONE && height > 0 && wrap
                                 ? static_cast<int>(height * PANGO_SCALE)
                                 : -1;
    PangoAlignment align = f.GetAlignment() == StringAlignmentCenter ? PANGO_ALIGN_CENTER
                           : f.GetAlignment() == StringAlignmentFar  ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_LEFT;
    const int decorations = font->GetStyle() & (FontStyleUnderline | FontStyleStrikeout);

    // The layout's key: the text, the font (its family as given, em size and style decide
    // its description), the settings below and the context.
    platform::gdi::TextLayoutCache& cache = platform::gdi::TextLayoutCache::Instance();
    // One buffer for every look-up: a paint asks for hundreds of kept layouts, and a key
    // made afresh each time would be an allocation per text.
    static std::string key;
    // The length goes first and the family keeps its terminator, so the variable parts cannot run
    // into each other and make two different texts share a key. The rest are raw bytes of fixed
    // size.
    key.assign(reinterpret_cast<const char*>(&length), sizeof length);
    key.append(reinterpret_cast<const char*>(text),
               static_cast<std::size_t>(length) * sizeof(WCHAR));
    const std::wstring& family = font->FamilyName();
    key.append(reinterpret_cast<const char*>(family.c_str()), (family.size() + 1) * sizeof(WCHAR));
    key.append(reinterpret_cast<const char*>(&em), sizeof em);
    for (int setting : {static_cast<int>(font->GetStyle()), layoutWidth, layoutHeight,
                        static_cast<int>(ellipsize), static_cast<int>(align)})
        key.append(reinterpret_cast<const char*>(&setting), sizeof setting);
    platform::gdi::TextLayoutCache::AddContext(key, cr, options);
    const platform::gdi::TextLayoutCache::Layout* kept = cache.Find(key);
    if (kept == nullptr) {
        const std::string utf8 =
            platform::WideToUtf8(std::wstring_view(text, static_cast<std::size_t>(length)));
        PangoFontDescription* description = font->Describe(em);
        PangoContext* context =
            pango_font_map_create_context(platform::gdi::FontEngine::Instance().FontMap());
        pango_cairo_update_context(cr, context);
        pango_cairo_context_set_font_options(context, options);
        PangoLayout* pango = pango_layout_new(context);
        // The layout holds its own reference to the context; likewise it copies the font
        // description and refers to the attribute list, so all three are let go here.
        g_object_unref(context);
        pango_layout_set_font_description(pango, description);
        pango_font_description_free(description);
        PangoAttrList* attributes = pango_attr_list_new();
        if (decorations & FontStyleUnderline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (decorations & FontStyleStrikeout)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(pango, attributes);
        pango_attr_list_unref(attributes);
        pango_layout_set_text(pango, utf8.c_str(), static_cast<int>(utf8.size()));
        if (layoutWidth >= 0)
            pango_layout_set_width(pango, layoutWidth);
        // Breaks between words, and inside a word only when it is too long for a line of its own.
        pango_layout_set_wrap(pango, PANGO_WRAP_WORD_CHAR);
        if (ellipsize != PANGO_ELLIPSIZE_NONE) {
            pango_layout_set_ellipsize(pango, ellipsize);
            if (layoutHeight >= 0)
                pango_layout_set_height(pango, layoutHeight);
        }
        pango_layout_set_alignment(pango, align);
        kept = cache.Keep(key, pango);
    }
    cairo_font_options_destroy(options);

    // Which lines show, the first so many: with a line limit only whole lines inside the
    // rectangle.
    using Shown = platform::gdi::TextLayoutCache::Line;
    bool lineLimit = flags & StringFormatFlagsLineLimit;
    INT characters = 0;
    std::size_t count = 0;
    for (const Shown& line : kept->lines) {
        // For a height of 30 and lines of 14, the third line spans 28 to 42: it is shown in part
        // normally and left out under the line limit. The small allowance keeps rounding from
        // dropping a line that just fits. A height of zero or less shows all lines.
        if (height > 0 && ((lineLimit && line.bottom > height + 1e-3) || line.top >= height))
            break;
        ++count;
        characters += line.characters;
    }
    const Shown* const shownBegin = kept->lines.data();
    const Shown* const shownEnd = shownBegin + count;
    const bool none = count == 0;

    double textHeight = none ? 0 : shownEnd[-1].bottom;
    // The extreme start values give way to the first line's edges. With no lines they would
    // survive into the box, so zeros are used then.
    double textLeft = none ? 0 : 1e30, textRight = none ? 0 : -1e30;
    for (const Shown* s = shownBegin; s != shownEnd; ++s) {
        textLeft = std::min(textLeft, s->x);
        textRight = std::max(textRight, s->x + s->width);
    }
    double factor = f.GetLineAlignment() == StringAlignmentCenter ? 0.5
                    : f.GetLineAlignment() == StringAlignmentFar  ? 1.0
                                                                  : 0.0;
    // In a rectangle the factor shares out the spare height: 100 high with 40 of text gives 30
    // when centred and 60 at the far side. Without a height the origin is an anchor, and the same
    // text moves up by 20 or 40.
    double offsetY = height > 0 ? (height - textHeight) * factor : -textHeight * factor;
    double offsetX = layout.X + pad;
    // Without a width the block is placed against the origin itself. Subtracting textLeft takes
    // out the lines' own offset, so text 40 wide centred on x = 50 starts at 30.
    if (layout.Width <= 0) {
        double hfactor = align == PANGO_ALIGN_CENTER ? 0.5 : align == PANGO_ALIGN_RIGHT ? 1.0 : 0.0;
        offsetX = layout.X - (textRight - textLeft) * hfactor - textLeft;
    }
    double originY = layout.Y + offsetY;

    if (draw) {
        // Only a rectangle with both sides positive can clip; text placed at a point has none. End
        // removes this clip again.
        if (!(flags & StringFormatFlagsNoClip) && layout.Width > 0 && layout.Height > 0) {
            cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
            cairo_clip(cr);
        }
        cairo_matrix_t deviceFromUser = SurfaceFromWorld(Space::Area);
        cairo_pattern_t* pattern = SourceFor(brush, deviceFromUser);
        cairo_set_source(cr, pattern);
        for (const Shown* s = shownBegin; s != shownEnd; ++s) {
            // Pango draws a line from its baseline, not from its top, so the kept baseline is what
            // is added to the origin.
            cairo_move_to(cr, offsetX + s->x, originY + s->baseline);
            pango_cairo_show_layout_line(cr, s->line);
        }
        cairo_pattern_destroy(pattern);
    }
    // The box includes the side padding again, so a caller can use its width as a layout width and
    // have room for the same text.
    if (box) {
        *box =
            RectF(static_cast<REAL>(offsetX + textLeft - pad), static_cast<REAL>(originY),
                  static_cast<REAL>(textRight - textLeft + 2 * pad), static_cast<REAL>(textHeight));
        if (none)
            *box = RectF(layout.X, layout.Y, 0, 0);
    }
    if (fitted)
        *fitted = characters;
    if (lines)
        *lines = static_cast<INT>(count);
    End(cr);
    return Ok;
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
    return Layout(text, length, font, layout, format, true, brush, nullptr, nullptr, nullptr);
}

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const Brush* brush) {
    return DrawString(text, length, font, origin, nullptr, brush);
}

// A rectangle of zero size stands for the point: no wrapping, no clipping, and the format's
// alignments act around the origin.
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
    return Layout(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, true, brush, nullptr,
                  nullptr, nullptr);
}

// The box is the one required result; the counts of fitted characters and shown lines may be null.
// No brush is needed, as Layout asks for one only when drawing.
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* box, INT* fitted,
                               INT* lines) const {
    if (!box)
        return InvalidParameter;
    return Layout(text, length, font, layout, format, false, nullptr, box, fitted, lines);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font,
                               const PointF& origin, const StringFormat* format, RectF* box) const {
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, box);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               RectF* box) const {
    return MeasureString(text, length, font, layout, nullptr, box);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font,
                               const PointF& origin, RectF* box) const {
    return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, box);
}

} // namespace Gdiplus
