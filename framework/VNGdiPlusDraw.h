#pragma once
// The drawing interface on the GDI+ subset: on a device context, a window or an image. Brushes,
// pens and string formats are made from their descriptions for the one call that needs them.
// A call with a coordinate that is not a finite number draws nothing; a restore or pop
// without a matching save or push does nothing.

#include "framework/IVNGraphics.h"

#include <memory>
#include <vector>

class CDC;

namespace Gdiplus {
class Graphics;
class GraphicsPath;
class Matrix;
class Region;
struct PointF;
} // namespace Gdiplus

class CVNGdiPlusDraw : public CVNWinGraphics {
public:
    // On a device context: panels and splitters (anti-aliased, grid-fitted text).
    explicit CVNGdiPlusDraw(HDC dc);
    // On a CDC's output context: view painting and printing. A null CDC draws nowhere.
    explicit CVNGdiPlusDraw(CDC* dc);
    // On a window's client area.
    explicit CVNGdiPlusDraw(HWND window);
    // Into the image's bitmap: back buffers. An empty image draws nowhere.
    explicit CVNGdiPlusDraw(GraphicsImage& image);
    CVNGdiPlusDraw(const CVNGdiPlusDraw&) = delete;
    CVNGdiPlusDraw& operator=(const CVNGdiPlusDraw&) = delete;
    ~CVNGdiPlusDraw() override;

    void BeginDraw() override {}
    void EndDraw() override {}
    void SetSmoothing(bool on) override;
    double GetDpiY() override;
    void SetFixedDpiMode(bool on) override { m_fixedDpiMode = on; }
    bool IsFixedDpiMode() override { return m_fixedDpiMode; }
    void SetFixedDpi(float dpi) override { m_fixedDpi = dpi; }
    int BeginPath() override;
    int CloseFigure() override;
    bool IsPathBegun() override { return m_pathBegun; }
    int StrokePath(const GraphicsPen& pen) override;
    int FillPath(const CVNBrush& brush) override;
    int FillStrokePath(const GraphicsPen& pen, const CVNBrush& brush) override;
    using IVNGraphics::AddLine;
    int AddLine(double x1, double y1, double x2, double y2) override;
    int AddPolyline(const DoublePoint* points, int count) override;
    using IVNGraphics::AddRectangle;
    int AddRectangle(double x, double y, double width, double height) override;
    int AddEllipse(double x, double y, double width, double height) override;
    using IVNGraphics::AddArc;
    int AddArc(double x, double y, double width, double height, double start,
               double sweep) override;
    int Translate(double dx, double dy) override;
    int Rotate(double degrees) override;
    int Scale(double sx, double sy) override;
    int SaveTransform() override;
    int RestoreTransform() override;
    using IVNGraphics::DrawImage;
    int DrawImage(double x, double y, const GraphicsImage& image, const DoubleRect* clip) override;
    using IVNGraphics::DrawImageRect;
    int DrawImageRect(double x, double y, double width, double height, const GraphicsImage& image,
                      const DoubleRect* clip) override;
    int DrawTextInRect(double x, double y, double width, double height, const wchar_t* text,
                       int length, const CVNFontData& font, const CVNBrush& brush,
                       UINT format) override;
    int DrawTextAt(double x, double y, const wchar_t* text, int length, const CVNFontData& font,
                   const CVNBrush* brush, double* width) override;
    int MeasureCharacterWidths(const wchar_t* text, int length, const CVNFontData& font,
                               double* widths, int count) override;
    int GetTextMetrics(const CVNFontData& font, TextMetricsInfo& metrics) override;
    int PushClipRect(double x, double y, double width, double height) override;
    int PopClip() override;

private:
    void Adopt(Gdiplus::Graphics* graphics);
    int DrawImageAt(double x, double y, const double* size, const GraphicsImage& image,
                    const DoubleRect* clip);

    bool m_pathBegun = false;
    bool m_fixedDpiMode = false;
    float m_fixedDpi = 96.0f;
    std::unique_ptr<Gdiplus::Graphics> m_graphics;
    int m_graphicsStatus = 0;
    std::unique_ptr<Gdiplus::GraphicsPath> m_path;
    int m_pathStatus = 0;
    std::vector<Gdiplus::PointF> m_points; // room for a polyline's points, kept between figures
    std::vector<std::unique_ptr<Gdiplus::Matrix>> m_transforms;
    std::vector<Gdiplus::Region> m_clips; // on the surface
    // The window whose device context this graphics draws on, released with it.
    HWND m_window = nullptr;
    HDC m_windowDc = nullptr;
};
