#pragma once
// The host side of a grid's drawing: the client area, colours, the font and the primitives
// the grid paints with, and the grid side that the host calls from its paint handler.

#include "framework/DoubleRect.h"
#include "framework/GraphicsColor.h"
#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"

#include <string>

class IKTGDraw;

// Colour kinds the grid asks its host for.
enum EKTGColor {
    kGColorBackground = 0,
    kGColorText = 1,
    kGColorGridLine = 2,
    kGColorCurrentFrame = 3,
    kGColorCurrentInside = 4,
    kGColorCurrentText = 5,
    kGColorBand = 6,
    kGColorBandText = 7,
    kGColorSelection = 8,
    kGColorSelectionText = 9,
};

// Cursor kinds of SetCursor.
enum EKTGCursor { kGCursorArrow = 1, kGCursorSizeWE = 2, kGCursorSizeNS = 3 };

// Modifier bits passed with every key and mouse event.
enum EKTGModifier { kGModShift = 1, kGModCtrl = 2, kGModAlt = 4 };

// The modifier bits of the keys held now.
int KeyStateModifiers();

// Marks a host window's area for repainting, given in device units as the grid names cells
// (right and bottom on their last unit), one unit wider on the left for the current-cell frame.
void InvalidateGridArea(HWND window, RECT device, bool updateNow);

class IKTGDrawListener {
public:
    virtual ~IKTGDrawListener();
    virtual void Paint() = 0;
    // The zoom factors are the printing host's device units per logical unit.
    virtual void PaintBlock(double x, double y, int firstRow, int lastRow, int firstColumn,
                            int lastColumn, double zoomX, double zoomY) = 0;

    IKTGDraw* m_drawHost = nullptr;
};

class IKTGDraw {
public:
    // Leaves the attached grid without a host.
    virtual ~IKTGDraw();
    virtual int GetDefaultSpacing() = 0;
    virtual bool GetClientRect(DoubleRect& rect) = 0;
    virtual void GetSysColor(GraphicsColor& color, int kind) = 0;
    virtual CVNFont* GetFont() = 0;
    virtual void SetCursor(int kind) = 0;
    virtual void SetFocus() = 0;
    virtual void InvertRect(const DoubleRect& rect) = 0;
    virtual void DrawCheckBox(const DoubleRect& rect, bool checked) = 0;
    virtual void DrawText(const std::wstring& text, const DoubleRect& rect, const CVNFont* font,
                          const CVNBrush& brush, unsigned format, bool printing) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) = 0;
    virtual void FillRect(double left, double top, double right, double bottom,
                          const GraphicsPen& pen, const CVNBrush& brush) = 0;
    virtual void DrawHeaderCell(double left, double top, double right, double bottom,
                                bool current) = 0;
    virtual bool IsRectVisible(const DoubleRect& rect) = 0;
    virtual void DrawOutlineGlyph(const DoubleRect& rect, bool expanded, bool printing) = 0;
    // A null rectangle means the whole client area.
    virtual void InvalidateRect(const DoubleRect* rect, bool updateNow) = 0;

    IKTGDrawListener* m_drawListener = nullptr;
    bool m_attached = false;
};
