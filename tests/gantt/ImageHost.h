#pragma once
// A host that paints the chart into an image, as a window would: its repaints go through the
// draw manager at once, its scrolls move the image's pixels. The coordinate tool has unit
// factors unless a test sets them.

#include "FakeHost.h"

#include "framework/GraphicsImage.h"
#include "framework/VNFontData.h"
#include "framework/VNGdiPlusDraw.h"
#include "gantt/KTDDrawManager.h"
#include "grid/KTPrintDrawing.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gantttest {

// Its print surface is the same image, one logical unit a pixel.
class CImageHost : public CFakeHost, public IKTPrintDrawing {
public:
    CImageHost(int width, int height);

    void Attach(CKTDDrawManager* manager) { m_manager = manager; }
    // Paints the whole chart again.
    void Repaint();
    std::uint32_t Pixel(int x, int y) const;
    bool WritePng(const char* path) const;
    GraphicsImage& Image() { return m_image; }

    void InvalidateRect(const RECT* rect, bool updateNow) override;
    void DrawBackground(const RECT& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) override;
    void DrawRectangle(const RECT& rect, const GraphicsPen* pen, const CVNBrush* brush) override;
    void DrawPolygon(const POINT* points, int count, const GraphicsPen* pen,
                     const CVNBrush* brush) override;
    void DrawText(const wchar_t* text, int length, const RECT& rect, const CVNFontData* font,
                  const CVNBrush* brush, int flags) override;
    DoublePoint& MeasureText(DoublePoint& size, const wchar_t* text, int length,
                             const CVNFontData* font) override;
    void PushClip(const RECT& rect) override;
    void PopClip() override;
    void ScrollRect(const RECT& rect, int dx, int dy) override;
    IKTPrintDrawing* GetPrintDrawing() override { return this; }
    CKTTool* GetTool() override { return &tool; }
    IVNGraphics* GetGraphics() override;
    void DrawEllipse(const DoubleRect& rect, const GraphicsPen* pen,
                     const CVNBrush* brush) override;
    void DrawArc(const DoubleRect& rect, double startAngle, double sweepAngle,
                 const GraphicsPen* pen, const CVNBrush* brush) override;

    void DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                       const CVNBrush* brush) override;
    void DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                     const CVNBrush* brush) override;
    void DrawText(const wchar_t* text, int length, const CVNFontData* font, const CVNBrush* brush,
                  int flags, const DoubleRect& rect, const DoubleRect* clip) override;
    DoublePoint MeasureText(const wchar_t* text, int length, const CVNFontData* font) override;
    void PushClipRect(const DoubleRect& rect) override;

private:
    void Fill(const CVNBrush* brush, const GraphicsPen* pen);

    GraphicsImage m_image;
    std::unique_ptr<CVNGdiPlusDraw> m_draw;
    CVNFont m_font;
    CKTDDrawManager* m_manager = nullptr;
    std::vector<DoublePoint> m_points; // a polygon's points in pixels, room kept
};

} // namespace gantttest
