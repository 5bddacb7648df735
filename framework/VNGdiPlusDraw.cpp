/*
 * Draws paths, images and text through a GDI+ Graphics object made for a device context, a window
 * or an image. Shapes gather in one path: BeginPath empties it, the Add methods append to it, and
 * StrokePath, FillPath and FillStrokePath draw it without using it up. Pens and brushes are built
 * from their descriptions for a single call. Coordinates that are not finite are refused before
 * they reach GDI+, and the last results stay in m_graphicsStatus and m_pathStatus. Transforms and
 * clips are saved on two separate stacks.
 */
#include "framework/VNGdiPlusDraw.h"

#include "framework/GraphicsImage.h"
#include "framework/VNFontData.h"

#include "platform/afx/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/user/User.h"

#include <cmath>
#include <initializer_list>

using namespace Gdiplus;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Having nothing to paint with counts as success, so a caller need not treat an empty brush style
// as an error.
constexpr Status kNoBrush = Ok;

// A single NaN or infinity refuses the whole list.
bool Finite(std::initializer_list<double> values) {
    for (double value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

Color ToColor(const GraphicsColor& color) {
    return Color(color.ToArgb());
}

// The density is an index, not a percentage: 0 gives 5 per cent and 11 gives 90. Outside 0 to 11
// the 50 per cent pattern stands in.
HatchStyle HatchFor(int density) {
    static const HatchStyle kStyles[] = {
        HatchStyle05Percent, HatchStyle10Percent, HatchStyle20Percent, HatchStyle25Percent,
        HatchStyle30Percent, HatchStyle40Percent, HatchStyle50Percent, HatchStyle60Percent,
        HatchStyle70Percent, HatchStyle75Percent, HatchStyle80Percent, HatchStyle90Percent};
    return density >= 0 && density < 12 ? kStyles[density] : HatchStyle50Percent;
}

// The back end's brush for one call; null for a style that paints nothing.
std::unique_ptr<Brush> MakeBrush(const CVNBrush& brush) {
    switch (brush.m_style) {
    case CVNBrush::kSolid:
        return std::make_unique<SolidBrush>(ToColor(brush.m_color1));
    case CVNBrush::kHatch:
        return std::make_unique<HatchBrush>(HatchFor(brush.m_hatchDensity), ToColor(brush.m_color1),
                                            ToColor(brush.m_color2));
    case CVNBrush::kLinearGradient: {
        if (!Finite({brush.m_start.x, brush.m_start.y, brush.m_end.x, brush.m_end.y}))
            return nullptr;
        auto gradient = std::make_unique<LinearGradientBrush>(
            PointF(static_cast<REAL>(brush.m_start.x), static_cast<REAL>(brush.m_start.y)),
            PointF(static_cast<REAL>(brush.m_end.x), static_cast<REAL>(brush.m_end.y)),
            ToColor(brush.m_color1), ToColor(brush.m_color2));
        // Past its end point the gradient starts over, so a larger area shows a jump from colour 2
        // back to colour 1.
        gradient->SetWrapMode(WrapModeTile);
        return gradient;
    }
    default:
        return nullptr;
    }
}

// Null only for a width that is not finite; StrokePath then draws nothing and answers Ok. An
// unknown style gives a solid line.
std::unique_ptr<Pen> MakePen(const GraphicsPen& description) {
    if (!std::isfinite(description.width))
        return nullptr;
    auto pen = std::make_unique<Pen>(ToColor(description.color), 1.0f);
    pen->SetWidth(static_cast<REAL>(description.width));
    switch (description.style) {
    case GraphicsPen::kDash:
        pen->SetDashStyle(DashStyleDash);
        break;
    case GraphicsPen::kDot:
        pen->SetDashStyle(DashStyleDot);
        break;
    case GraphicsPen::kDashDot:
        pen->SetDashStyle(DashStyleDashDot);
        break;
    case GraphicsPen::kDashDotDot:
        pen->SetDashStyle(DashStyleDashDotDot);
        break;
    case GraphicsPen::kCustom: {
        // GDI+ counts dash lengths in pen widths: a dash of 3 with a pen of width 2 is 6 units
        // long. An empty list keeps the pen solid.
        std::vector<REAL> dashes(description.dashes.begin(), description.dashes.end());
        if (!dashes.empty())
            pen->SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
        break;
    }
    default:
        pen->SetDashStyle(DashStyleSolid);
        break;
    }
    return pen;
}

RectF RectOf(double x, double y, double width, double height) {
    return RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                 static_cast<REAL>(height));
}

} // namespace

// Only this constructor chooses a text rendering hint; the other three leave the one Graphics
// starts with.
CVNGdiPlusDraw::CVNGdiPlusDraw(HDC dc) {
    Adopt(new Graphics(dc));
    m_graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
}

CVNGdiPlusDraw::CVNGdiPlusDraw(CDC* dc) {
    // A null dc goes on as a null handle, and the outcome is to be read from m_graphicsStatus.
    Adopt(new Graphics(dc != nullptr ? dc->m_hDC : HDC{}));
}

// The window's device context is held as long as this object lives; the destructor gives it back.
CVNGdiPlusDraw::CVNGdiPlusDraw(HWND window) : m_window(window), m_windowDc(GetDC(window)) {
    Adopt(new Graphics(m_windowDc));
}

CVNGdiPlusDraw::CVNGdiPlusDraw(GraphicsImage& image) {
    Adopt(new Graphics(image.GetBitmap()));
}

CVNGdiPlusDraw::~CVNGdiPlusDraw() {
    // The Graphics object has to go first, as it still refers to the device context released
    // below.
    m_graphics.reset();
    if (m_windowDc != nullptr)
        ReleaseDC(m_window, m_windowDc);
}

void CVNGdiPlusDraw::Adopt(Graphics* graphics) {
    m_graphics.reset(graphics);
    // A constructor cannot return a status, so it is fetched right after the object is made.
    m_graphicsStatus = m_graphics->GetLastStatus();
}

void CVNGdiPlusDraw::SetSmoothing(bool on) {
    m_graphicsStatus =
        m_graphics->SetSmoothingMode(on ? SmoothingModeAntiAlias : SmoothingModeNone);
}

double CVNGdiPlusDraw::GetDpiY() {
    // In fixed mode callers get the set resolution whatever the device reports.
    return m_fixedDpiMode ? m_fixedDpi : m_graphics->GetDpiY();
}

int CVNGdiPlusDraw::BeginPath() {
    // One path serves every figure: a drawing of many small shapes otherwise allocates one
    // per shape.
    if (m_path == nullptr) {
        m_path = std::make_unique<GraphicsPath>(FillModeWinding);
    } else {
        // Reset also puts the fill mode back to alternate, under which overlapping figures could
        // leave holes, so winding has to be set again.
        m_path->Reset();
        m_path->SetFillMode(FillModeWinding);
    }
    m_pathStatus = m_path->StartFigure();
    m_pathBegun = true;
    return m_pathStatus;
}

int CVNGdiPlusDraw::CloseFigure() {
    // Closing without a path answers Ok, whereas the Add methods answer InvalidParameter in that
    // case.
    return m_path != nullptr ? m_pathStatus = m_path->CloseFigure() : Ok;
}

int CVNGdiPlusDraw::StrokePath(const GraphicsPen& description) {
    const std::unique_ptr<Pen> pen = MakePen(description);
    if (m_path == nullptr || pen == nullptr)
        return Ok;
    return m_graphicsStatus = m_graphics->DrawPath(pen.get(), m_path.get());
}

int CVNGdiPlusDraw::FillPath(const CVNBrush& description) {
    const std::unique_ptr<Brush> brush = MakeBrush(description);
    // Without a path or a brush nothing is drawn, and m_graphicsStatus keeps its earlier value.
    if (m_path == nullptr || brush == nullptr)
        return kNoBrush;
    if (description.m_style != CVNBrush::kLinearGradient)
        return m_graphicsStatus = m_graphics->FillPath(brush.get(), m_path.get());
    // The gradient is stretched over the path's bounds.
    auto* gradient = static_cast<LinearGradientBrush*>(brush.get());
    RectF bounds;
    RectF own;
    m_path->GetBounds(&bounds);
    // A flat path has no inside to fill (a small arrow head squeezed into one row).
    if (bounds.Width == 0 || bounds.Height == 0)
        return m_graphicsStatus = Ok;
    gradient->GetRectangle(&own);
    // A gradient without extent on one axis keeps the factor 1 there, which avoids a division by
    // zero.
    const REAL sx = own.Width != 0 ? bounds.Width / own.Width : 1.0f;
    const REAL sy = own.Height != 0 ? bounds.Height / own.Height : 1.0f;
    // Appending makes the scale act first and the move after it. For a gradient from x 0 to 100
    // and a path from 50 to 250, sx is 2 and the move 50: 0 lands on 50, and 100 goes to 200 and
    // then to 250.
    gradient->ScaleTransform(sx, sy, MatrixOrderAppend);
    gradient->TranslateTransform(bounds.X - own.X, bounds.Y - own.Y, MatrixOrderAppend);
    return m_graphicsStatus = m_graphics->FillPath(gradient, m_path.get());
}

int CVNGdiPlusDraw::FillStrokePath(const GraphicsPen& pen, const CVNBrush& description) {
    const std::unique_ptr<Brush> brush = MakeBrush(description);
    // The fill comes first so that the outline lies on top of it. A gradient keeps its own points
    // here and is not stretched over the path's bounds as in FillPath. The value returned is that
    // of the stroke.
    if (m_path != nullptr && brush != nullptr)
        m_graphicsStatus = m_graphics->FillPath(brush.get(), m_path.get());
    return StrokePath(pen);
}

int CVNGdiPlusDraw::AddLine(double x1, double y1, double x2, double y2) {
    // A path exists only after the first BeginPath, so adding before it is refused and
    // m_pathStatus stays as it was.
    if (m_path == nullptr || !Finite({x1, y1, x2, y2}))
        return InvalidParameter;
    return m_pathStatus = m_path->AddLine(static_cast<REAL>(x1), static_cast<REAL>(y1),
                                          static_cast<REAL>(x2), static_cast<REAL>(y2));
}

int CVNGdiPlusDraw::AddPolyline(const DoublePoint* points, int count) {
    if (m_path == nullptr || points == nullptr || count < 1)
        return InvalidParameter;
    // The buffer is a member, so its memory serves one polyline after another. A bad point returns
    // before the path is touched; no part of the line is added.
    m_points.clear();
    for (int i = 0; i < count; ++i) {
        if (!Finite({points[i].x, points[i].y}))
            return InvalidParameter;
        m_points.emplace_back(static_cast<REAL>(points[i].x), static_cast<REAL>(points[i].y));
    }
    return m_pathStatus = m_path->AddLines(m_points.data(), count);
}

int CVNGdiPlusDraw::AddRectangle(double x, double y, double width, double height) {
    if (m_path == nullptr || !Finite({x, y, width, height}))
        return InvalidParameter;
    return m_pathStatus = m_path->AddRectangle(RectOf(x, y, width, height));
}

int CVNGdiPlusDraw::AddEllipse(double x, double y, double width, double height) {
    if (m_path == nullptr || !Finite({x, y, width, height}))
        return InvalidParameter;
    return m_pathStatus = m_path->AddEllipse(RectOf(x, y, width, height));
}

int CVNGdiPlusDraw::AddArc(double x, double y, double width, double height, double start,
                           double sweep) {
    if (m_path == nullptr || !Finite({x, y, width, height, start, sweep}))
        return InvalidParameter;
    // Start and sweep come in radians, unlike the angle of Rotate: a sweep of 1.5708 becomes 90
    // degrees.
    return m_pathStatus = m_path->AddArc(RectOf(x, y, width, height),
                                         static_cast<REAL>(start * kDegreesPerRadian),
                                         static_cast<REAL>(sweep * kDegreesPerRadian));
}

// GDI+ puts a new transform in front of the current one unless told otherwise, so the last call
// acts on the coordinates first: Translate followed by Rotate turns a shape about its origin and
// then moves it.
int CVNGdiPlusDraw::Translate(double dx, double dy) {
    if (!Finite({dx, dy}))
        return InvalidParameter;
    return m_graphicsStatus =
               m_graphics->TranslateTransform(static_cast<REAL>(dx), static_cast<REAL>(dy));
}

int CVNGdiPlusDraw::Rotate(double degrees) {
    if (!Finite({degrees}))
        return InvalidParameter;
    return m_graphicsStatus = m_graphics->RotateTransform(static_cast<REAL>(degrees));
}

int CVNGdiPlusDraw::Scale(double sx, double sy) {
    if (!Finite({sx, sy}))
        return InvalidParameter;
    return m_graphicsStatus =
               m_graphics->ScaleTransform(static_cast<REAL>(sx), static_cast<REAL>(sy));
}

int CVNGdiPlusDraw::SaveTransform() {
    auto matrix = std::make_unique<Matrix>();
    m_graphicsStatus = m_graphics->GetTransform(matrix.get());
    // Pushed even if GetTransform failed, so that each save still has an entry for its
    // RestoreTransform to take.
    m_transforms.push_back(std::move(matrix));
    return m_graphicsStatus;
}

int CVNGdiPlusDraw::RestoreTransform() {
    if (m_transforms.empty())
        return Ok;
    m_graphicsStatus = m_graphics->SetTransform(m_transforms.back().get());
    m_transforms.pop_back();
    return m_graphicsStatus;
}

// Serves both image methods. With a null size GDI+ works out the drawn size from the resolutions
// of image and device; otherwise size holds width and height, and the image is stretched to them.
int CVNGdiPlusDraw::DrawImageAt(double x, double y, const double* size, const GraphicsImage& image,
                                const DoubleRect* clip) {
    if (!image.IsValid() || !Finite({x, y}) || (size != nullptr && !Finite({size[0], size[1]})))
        return InvalidParameter;
    if (clip != nullptr) {
        if (!Finite({clip->left, clip->top, clip->right, clip->bottom}))
            return InvalidParameter;
        // The rectangle takes the place of the clip in force instead of narrowing it, and the
        // ResetClip below leaves the drawing without a clip.
        m_graphics->SetClip(RectOf(clip->left, clip->top, clip->Width(), clip->Height()),
                            CombineModeReplace);
    }
    m_graphicsStatus =
        size != nullptr
            ? m_graphics->DrawImage(image.GetBitmap(), static_cast<REAL>(x), static_cast<REAL>(y),
                                    static_cast<REAL>(size[0]), static_cast<REAL>(size[1]))
            : m_graphics->DrawImage(image.GetBitmap(), static_cast<REAL>(x), static_cast<REAL>(y));
    if (clip != nullptr)
        m_graphics->ResetClip();
    return m_graphicsStatus;
}

int CVNGdiPlusDraw::DrawImage(double x, double y, const GraphicsImage& image,
                              const DoubleRect* clip) {
    return DrawImageAt(x, y, nullptr, image, clip);
}

int CVNGdiPlusDraw::DrawImageRect(double x, double y, double width, double height,
                                  const GraphicsImage& image, const DoubleRect* clip) {
    const double size[2] = {width, height};
    return DrawImageAt(x, y, size, image, clip);
}

// Format packs three things: the low 16 bits are GDI+ format flags, bits 16 and 17 the alignment,
// bits 18 and 19 the line alignment. So 0x50000 gives 1 for both, which centres the text across
// and down.
int CVNGdiPlusDraw::DrawTextInRect(double x, double y, double width, double height,
                                   const wchar_t* text, int length, const CVNFontData& font,
                                   const CVNBrush& description, UINT format) {
    const std::unique_ptr<Brush> brush = MakeBrush(description);
    if (brush == nullptr)
        return kNoBrush;
    if (text == nullptr || font.GetFont() == nullptr || !Finite({x, y, width, height}))
        return InvalidParameter;
    // GenericTypographic hands out a shared object, so the flags and alignments are set on a copy.
    StringFormat layout(*StringFormat::GenericTypographic());
    layout.SetFormatFlags(layout.GetFormatFlags() | static_cast<INT>(format & 0xFFFF));
    layout.SetAlignment(static_cast<StringAlignment>((format >> 16) & 0x3));
    layout.SetLineAlignment(static_cast<StringAlignment>((format >> 18) & 0x3));
    // Growing needs a width to grow against.
    if ((format & kTextGrowToFit) && width > 0) {
        RectF measured;
        m_graphics->MeasureString(text, length, font.GetFont(), RectOf(x, y, width, height),
                                  &layout, &measured);
        // A measured width of 0 means that no text fitted the rectangle. The height is then
        // estimated from the text on a single line: 250 wide and 12 high in a width of 100 gives
        // (2.5 + 0.99) * 12 = 41.88, where the 0.99 makes room for a line only partly filled.
        if (measured.Width == 0) {
            RectF line;
            m_graphics->MeasureString(text, length, font.GetFont(), PointF(0, 0), &line);
            if (line.Width > width)
                height = (line.Width / width + 0.99) * line.Height;
        }
    }
    return m_graphicsStatus = m_graphics->DrawString(
               text, length, font.GetFont(), RectOf(x, y, width, height), &layout, brush.get());
}

// Draws, measures or does both: a null description skips the drawing and a null width the
// measuring. After both, the status returned is that of the measuring.
int CVNGdiPlusDraw::DrawTextAt(double x, double y, const wchar_t* text, int length,
                               const CVNFontData& font, const CVNBrush* description,
                               double* width) {
    if (text == nullptr || font.GetFont() == nullptr || !Finite({x, y}))
        return InvalidParameter;
    if (description != nullptr) {
        const std::unique_ptr<Brush> brush = MakeBrush(*description);
        // A style that paints nothing ends the call here, before the width is written.
        if (brush == nullptr)
            return kNoBrush;
        m_graphicsStatus = m_graphics->DrawString(
            text, length, font.GetFont(), PointF(static_cast<REAL>(x), static_cast<REAL>(y)),
            StringFormat::GenericTypographic(), brush.get());
    }
    if (width != nullptr) {
        RectF box;
        m_graphicsStatus = m_graphics->MeasureString(text, length, font.GetFont(), PointF(0, 0),
                                                     StringFormat::GenericTypographic(), &box);
        *width = box.Width;
    }
    return m_graphicsStatus;
}

// Measures the characters one by one and returns how many entries of widths are valid, which is
// fewer than asked for if a measurement fails. Kerning between neighbours is not part of the
// result.
int CVNGdiPlusDraw::MeasureCharacterWidths(const wchar_t* text, int length, const CVNFontData& font,
                                           double* widths, int count) {
    if (text == nullptr || widths == nullptr || font.GetFont() == nullptr)
        return 0;
    // A negative length stands for text that ends in a null character.
    if (length < 0)
        length = static_cast<int>(std::wcslen(text));
    // Holds the loop within the caller's array: with 10 characters and a count of 4, four widths
    // are written.
    const int measured = std::min(length, count);
    const StringFormat* format = StringFormat::GenericTypographic();
    const auto widthOf = [&](const wchar_t* run, int runLength, double& out) {
        RectF box;
        if (m_graphics->MeasureString(run, runLength, font.GetFont(), PointF(0, 0), format, &box) !=
            Ok)
            return false;
        out = box.Width;
        return true;
    };
    for (int i = 0; i < measured; ++i) {
        // A space alone measures nothing in typographic layout: take it between letters.
        if (text[i] == L' ') {
            double pair = 0, letter = 0;
            if (!widthOf(L" A", 2, pair) || !widthOf(L"A", 1, letter))
                return i;
            // If " A" is 12 wide and "A" alone is 8, the space gets 4.
            widths[i] = pair - letter;
        } else if (!widthOf(text + i, 1, widths[i])) {
            return i;
        }
    }
    return measured;
}

// Takes the metrics from GDI: the font is described as a LOGFONT for this Graphics object, created
// as a GDI font and measured in the object's own device context.
int CVNGdiPlusDraw::GetTextMetrics(const CVNFontData& font, TextMetricsInfo& metrics) {
    if (font.GetFont() == nullptr)
        return InvalidParameter;
    LOGFONTW logFont{};
    m_graphicsStatus = font.GetFont()->GetLogFontW(m_graphics.get(), &logFont);
    // From here to ReleaseHDC the Graphics object is locked, so none of its drawing or measuring
    // methods may be called in between.
    HDC dc = m_graphics->GetHDC();
    HFONT handle = CreateFontIndirectW(&logFont);
    HGDIOBJ previous = SelectObject(dc, handle);
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    // Only outline fonts such as TrueType have these metrics; for others the call returns 0, and
    // the underline is put at the baseline, one unit thick.
    if (GetOutlineTextMetricsW(dc, sizeof outline, &outline) != 0) {
        const TEXTMETRICW& text = outline.otmTextMetrics;
        // GDI gives the line positions as heights above the baseline. Taking them from the ascent
        // turns them into distances from the top of the text: ascent 15 and underscore position -2
        // give 17.
        metrics = {text.tmAscent,
                   text.tmDescent,
                   text.tmExternalLeading,
                   text.tmAscent - outline.otmsUnderscorePosition,
                   outline.otmsUnderscoreSize,
                   text.tmAscent - outline.otmsStrikeoutPosition,
                   static_cast<int>(outline.otmsStrikeoutSize)};
    } else {
        TEXTMETRICW text{};
        GetTextMetricsW(dc, &text);
        metrics = {text.tmAscent,
                   text.tmDescent,
                   text.tmExternalLeading,
                   text.tmAscent,
                   1,
                   text.tmAscent - 1,
                   1};
    }
    // The order matters: GDI does not delete a font that is still selected, and the device context
    // must be given back last because the selection needs it.
    SelectObject(dc, previous);
    DeleteObject(handle);
    m_graphics->ReleaseHDC(dc);
    return m_graphicsStatus;
}

int CVNGdiPlusDraw::PushClipRect(double x, double y, double width, double height) {
    if (!Finite({x, y, width, height}))
        return InvalidParameter;
    // The clip in force is saved before the rectangle replaces it. Nested rectangles are not
    // intersected, so an inner one may reach outside the outer one until it is popped.
    m_clips.push_back(m_graphics->GetDeviceClip());
    return m_graphicsStatus = m_graphics->SetClip(RectOf(x, y, width, height), CombineModeReplace);
}

int CVNGdiPlusDraw::PopClip() {
    // A call without a matching push leaves the clip alone and answers Ok.
    if (m_clips.empty())
        return Ok;
    m_graphics->SetDeviceClip(m_clips.back());
    m_clips.pop_back();
    return m_graphicsStatus = Ok;
}
