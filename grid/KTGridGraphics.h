#pragma once
// The grid's drawing primitives on a drawing target, shared by the hosts that paint a grid
// into a window: fills and lines land on whole pixels (a rectangle covers left to right - 1),
// so that cell edges and grid lines meet exactly.

#include "framework/DoubleRect.h"
#include "framework/GraphicsColor.h"
#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"

#include <string>

class IVNGraphics;

// Filled with the brush, then framed inside with the pen's width when the pen's colour
// differs from the brush's.
void GridFillRect(IVNGraphics& graphics, const DoubleRect& rect, const GraphicsPen& pen,
                  const CVNBrush& brush);
// Upright and level lines as bands of the pen's width right of and below the line.
void GridDrawLine(IVNGraphics& graphics, double x1, double y1, double x2, double y2,
                  const GraphicsPen& pen);
// Clipped to `clip`.
void GridDrawText(IVNGraphics& graphics, const std::wstring& text, const DoubleRect& rect,
                  const CVNFontData& font, const CVNBrush& brush, unsigned format,
                  const DoubleRect& clip);
// A face-coloured cell with a shadow line on its right and bottom edges.
void GridDrawHeaderCell(IVNGraphics& graphics, const DoubleRect& rect, const GraphicsColor& face,
                        const GraphicsColor& shadow);
// The system colour index of a grid colour kind; -1 for a kind without one.
int GridSystemColourIndex(int kind);
// A box 11 wide and 13 high centred in the rectangle, with a tick when checked.
void GridDrawCheckBox(IVNGraphics& graphics, const DoubleRect& rect, bool checked);
