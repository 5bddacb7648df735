/*
 * Reduces fills, frames, header cells and level or upright lines to filled bands that include
 * their left and top edges but not their right and bottom ones, so that neighbours meet without
 * overlapping. Slanted lines and the check-box tick are stroked as paths instead. Nothing is
 * remembered between calls: the caller passes the target, and the colours come from it or are
 * constants here.
 */
#include "grid/KTGridGraphics.h"

#include "grid/KTGDraw.h"

#include "framework/IVNGraphics.h"

#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>

namespace {
// An empty or inverted band draws nothing, so callers can pass the sides of a very thin frame
// without testing them first.
void FillBand(IVNGraphics& graphics, double left, double top, double right, double bottom,
              const CVNBrush& brush) {
    if (right <= left || bottom <= top)
        return;
    graphics.BeginPath();
    graphics.AddRectangle(left, top, right - left, bottom - top);
    graphics.FillPath(brush);
}

bool SameColour(const GraphicsColor& a, const GraphicsColor& b) {
    return a.ToArgb() == b.ToArgb();
}

constexpr double kBoxWidth = 11.0;
constexpr double kBoxHeight = 13.0;
} // namespace

void GridFillRect(IVNGraphics& graphics, const DoubleRect& rect, const GraphicsPen& pen,
                  const CVNBrush& brush) {
    FillBand(graphics, rect.left, rect.top, rect.right, rect.bottom, brush);
    if (SameColour(pen.color, brush.m_color1))
        return;
    CVNBrush frame;
    frame.m_color1 = pen.color;
    // A pen thinner than one unit still gives a visible line; the same floor applies to level and
    // upright lines.
    const double w = std::max(pen.width, 1.0);
    FillBand(graphics, rect.left, rect.top, rect.right, rect.top + w, frame);
    FillBand(graphics, rect.left, rect.bottom - w, rect.right, rect.bottom, frame);
    // The side bands leave out the rows of the top and bottom bands, so corners are not painted
    // twice. For a rectangle from 0 to 10 and a width of 1, the sides run from 1 to 9.
    FillBand(graphics, rect.left, rect.top + w, rect.left + w, rect.bottom - w, frame);
    FillBand(graphics, rect.right - w, rect.top + w, rect.right, rect.bottom - w, frame);
}

void GridDrawLine(IVNGraphics& graphics, double x1, double y1, double x2, double y2,
                  const GraphicsPen& pen) {
    CVNBrush brush;
    brush.m_color1 = pen.color;
    const double w = std::max(pen.width, 1.0);
    // The comparison is exact: ends that differ by a fraction take the slanted path below. A line
    // whose two ends coincide comes here and draws nothing, its band having no height.
    if (x1 == x2) {
        FillBand(graphics, x1, std::min(y1, y2), x1 + w, std::max(y1, y2), brush);
    } else if (y1 == y2) {
        FillBand(graphics, std::min(x1, x2), y1, std::max(x1, x2), y1 + w, brush);
    } else {
        graphics.BeginPath();
        // The half-unit shift moves the stroke from pixel corners to pixel centres.
        graphics.AddLine(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
        graphics.StrokePath(pen);
    }
}

void GridDrawText(IVNGraphics& graphics, const std::wstring& text, const DoubleRect& rect,
                  const CVNFontData& font, const CVNBrush& brush, unsigned format,
                  const DoubleRect& clip) {
    if (text.empty() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // Pushed only after the early return above, so that each push has its pop.
    graphics.PushClipRect(clip.left, clip.top, clip.Width(), clip.Height());
    graphics.DrawTextInRect(rect.left, rect.top, rect.Width(), rect.Height(), text.c_str(),
                            static_cast<int>(text.size()), font, brush, format);
    graphics.PopClip();
}

void GridDrawHeaderCell(IVNGraphics& graphics, const DoubleRect& rect, const GraphicsColor& face,
                        const GraphicsColor& shadow) {
    CVNBrush faceBrush;
    faceBrush.m_color1 = face;
    CVNBrush shadowBrush;
    shadowBrush.m_color1 = shadow;
    FillBand(graphics, rect.left, rect.top, rect.right, rect.bottom, faceBrush);
    // The shadow lies just outside the rectangle. For a cell 80 by 20 at the origin, this band
    // covers x 80 to 81 and y 0 to 21, which includes the corner, and the next covers y 20 to 21
    // up to x 80.
    FillBand(graphics, rect.right, rect.top, rect.right + 1, rect.bottom + 1, shadowBrush);
    FillBand(graphics, rect.left, rect.bottom, rect.right, rect.bottom + 1, shadowBrush);
}

void GridDrawCheckBox(IVNGraphics& graphics, const DoubleRect& rect, bool checked) {
    // In a cell smaller than the box the margin is held at 0, so the box starts at the cell's left
    // or top edge and runs over the far one.
    const double x = std::floor(rect.left + std::max((rect.Width() - kBoxWidth) / 2, 0.0));
    const double y = std::floor(rect.top + std::max((rect.Height() - kBoxHeight) / 2, 0.0));
    CVNBrush white(CVNBrush::kSolid, RGB(255, 255, 255), RGB(255, 255, 255));
    CVNBrush dark(CVNBrush::kSolid, RGB(64, 64, 64), RGB(64, 64, 64));
    // The visible square is 11 by 11, with one empty row above and below it in the 13. In a cell
    // 20 high at 0, y is 3.5 floored to 3 and the square covers 4 to 15.
    const double top = y + 1;
    FillBand(graphics, x, top, x + kBoxWidth, top + kBoxWidth, dark);
    FillBand(graphics, x + 1, top + 1, x + kBoxWidth - 1, top + kBoxWidth - 1, white);
    if (!checked)
        return;
    GraphicsPen tick;
    tick.width = 2.0;
    const DoublePoint points[] = {{x + 2.5, top + 5.5}, {x + 4.5, top + 7.5}, {x + 8.5, top + 3.0}};
    graphics.BeginPath();
    graphics.AddPolyline(points, 3);
    graphics.StrokePath(tick);
}

int GridSystemColourIndex(int kind) {
    switch (kind) {
    case kGColorBackground:
    case kGColorCurrentInside:
        return COLOR_WINDOW;
    case kGColorText:
    case kGColorCurrentText:
        return COLOR_BTNTEXT;
    case kGColorGridLine:
        return COLOR_GRAYTEXT;
    case kGColorCurrentFrame:
        return COLOR_ACTIVECAPTION;
    case kGColorBand:
        return COLOR_GRADIENTACTIVECAPTION;
    case kGColorBandText:
    case kGColorSelectionText:
        return COLOR_HIGHLIGHTTEXT;
    case kGColorSelection:
        return COLOR_HIGHLIGHT;
    default:
        // Callers must test for this before asking the system for a colour.
        return -1;
    }
}
