/*
 * Renders the chart's drawing calls into an ARGB image, so that a test can read back real pixels.
 * A shape method builds one path on the shared m_draw and ends it with a fill, a stroke or both.
 * An immediate InvalidateRect runs the attached manager's Paint inside a clip, and that painting
 * comes back through the drawing overrides here. The RECT versions of DrawRectangle and DrawText,
 * like InvalidateRect and ScrollRect, also call CFakeHost, so its logs keep filling; the
 * DoubleRect versions log nothing.
 */
#include "ImageHost.h"

#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/PixelProbe.h"

#include <cairo.h>
#include <cstring>
#include <vector>

namespace gantttest {

// The chart is moved to the origin, unlike the base class's (20, 10), so chart coordinates are
// also image pixels. The image is cleared to opaque white before m_draw is built on it. Smoothing
// is off so that edges are not blended with the background, which keeps pixel colours comparable.
// m_font stands in wherever a caller passes no font.
CImageHost::CImageHost(int width, int height) {
    chart = {0, 0, width, height};
    m_image.Create(width, height, GraphicsImage::kFormat32bppARGB);
    Gdiplus::Graphics(m_image.GetBitmap()).Clear(Gdiplus::Color(0xFFFFFFFF));
    m_draw = std::make_unique<CVNGdiPlusDraw>(m_image);
    m_draw->SetSmoothing(false);
    m_font.SetFont(L"Liberation Sans", 12, 0, 2);
}

// Does nothing until Attach has supplied a manager.
void CImageHost::Repaint() {
    if (m_manager != nullptr) {
        m_manager->Paint(nullptr);
    }
}

std::uint32_t CImageHost::Pixel(int x, int y) const {
    Gdiplus::Color color;
    m_image.GetBitmap()->GetPixel(x, y, &color);
    return color.GetValue();
}

bool CImageHost::WritePng(const char* path) const {
    return platform::WritePng(m_image.GetBitmap()->Surface(), path);
}

// The request is logged first, whether or not it is painted. With updateNow false nothing is
// painted, so the image stays stale until a later paint. A null rect means the whole chart for the
// clip, while Paint still receives the null itself.
void CImageHost::InvalidateRect(const RECT* rect, bool updateNow) {
    CFakeHost::InvalidateRect(rect, updateNow);
    if (updateNow && m_manager != nullptr) {
        // A window paints only what was invalidated, background included.
        const RECT area = rect != nullptr ? *rect : chart;
        PushClip(area);
        m_manager->Paint(rect);
        PopClip();
    }
}

void CImageHost::DrawBackground(const RECT& rect) {
    const CVNBrush white(CVNBrush::kSolid, RGB(255, 255, 255), RGB(255, 255, 255));
    m_draw->BeginPath();
    m_draw->AddRectangle(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    m_draw->FillPath(white);
}

// Fills before it strokes, so the outline lies on top of the fill instead of being half covered by
// it. Both steps use the path the caller has just built, and either pointer may be null to skip
// its step.
void CImageHost::Fill(const CVNBrush* brush, const GraphicsPen* pen) {
    if (brush != nullptr) {
        m_draw->FillPath(*brush);
    }
    if (pen != nullptr) {
        m_draw->StrokePath(*pen);
    }
}

void CImageHost::DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) {
    if (pen == nullptr) {
        return;
    }
    m_draw->BeginPath();
    m_draw->AddLine(x1, y1, x2, y2);
    m_draw->StrokePath(*pen);
}

void CImageHost::DrawRectangle(const RECT& rect, const GraphicsPen* pen, const CVNBrush* brush) {
    // Logged before the size check, so an empty rectangle still appears in the logs although it
    // leaves no pixels.
    CFakeHost::DrawRectangle(rect, pen, brush);
    if (rect.right <= rect.left || rect.bottom <= rect.top || (pen == nullptr && !brush)) {
        return;
    }
    m_draw->BeginPath();
    m_draw->AddRectangle(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    Fill(brush, pen);
}

void CImageHost::DrawPolygon(const POINT* points, int count, const GraphicsPen* pen,
                             const CVNBrush* brush) {
    if (points == nullptr || count <= 0 || (pen == nullptr && brush == nullptr)) {
        return;
    }
    // Clearing keeps the vector's capacity, so repeated polygons reuse the same storage.
    m_points.clear();
    for (int i = 0; i < count; ++i) {
        m_points.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    }
    m_draw->BeginPath();
    m_draw->AddPolyline(m_points.data(), count);
    Fill(brush, pen);
}

void CImageHost::DrawText(const wchar_t* text, int length, const RECT& rect,
                          const CVNFontData* font, const CVNBrush* brush, int flags) {
    // A text without a brush is logged but not drawn.
    CFakeHost::DrawText(text, length, rect, font, brush, flags);
    if (brush == nullptr) {
        return;
    }
    m_draw->DrawTextInRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           text, length, font != nullptr ? *font : m_font, *brush,
                           static_cast<UINT>(flags));
}

// The width is the one DrawTextAt reports through its last argument. The height is the font's
// ascent plus descent, so it depends on the font alone and is the same for every text.
DoublePoint& CImageHost::MeasureText(DoublePoint& size, const wchar_t* text, int length,
                                     const CVNFontData* font) {
    const CVNFontData& used = font != nullptr ? *font : m_font;
    double width = 0;
    m_draw->DrawTextAt(0, 0, text, length, used, nullptr, &width);
    TextMetricsInfo metrics;
    m_draw->GetTextMetrics(used, metrics);
    size = {width, static_cast<double>(metrics.ascent + metrics.descent)};
    return size;
}

void CImageHost::PushClip(const RECT& rect) {
    m_draw->PushClipRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void CImageHost::PopClip() {
    m_draw->PopClip();
}

// Moves the pixels inside rect by (dx, dy) directly in the image memory. rect must lie within the
// image, since rows and columns are not clamped. The strip uncovered by the move keeps its old
// pixels until something paints it.
void CImageHost::ScrollRect(const RECT& rect, int dx, int dy) {
    CFakeHost::ScrollRect(rect, dx, dy);
    cairo_surface_t* surface = m_image.GetBitmap()->Surface();
    // Cairo needs pending drawing flushed before its pixel memory is read, and the mark_dirty call
    // at the end tells it that the memory was changed behind its back.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Source and target overlap, so the area is copied out first; moving in place would read
    // pixels already overwritten. The copy is packed at width pixels a row, while the image's rows
    // are stride bytes apart.
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(&copy[static_cast<std::size_t>(y) * width],
                    data + (rect.top + y) * stride + rect.left * 4, width * 4);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each target pixel looks up where it came from. With dx = 3, x = 10 takes the pixel
            // of x = 7, while x = 0 to 2 would read from -3 to -1 and are skipped.
            const int fromX = x - dx;
            const int fromY = y - dy;
            if (fromX < 0 || fromX >= width || fromY < 0 || fromY >= height) {
                continue;
            }
            std::memcpy(data + (rect.top + y) * stride + (rect.left + x) * 4,
                        &copy[static_cast<std::size_t>(fromY) * width + fromX], 4);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void CImageHost::DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                               const CVNBrush* brush) {
    if (rect.Width() <= 0 || rect.Height() <= 0 || (pen == nullptr && brush == nullptr)) {
        return;
    }
    m_draw->BeginPath();
    m_draw->AddRectangle(rect.left, rect.top, rect.Width(), rect.Height());
    Fill(brush, pen);
}

void CImageHost::DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                             const CVNBrush* brush) {
    if (points == nullptr || count <= 0) {
        return;
    }
    m_draw->BeginPath();
    m_draw->AddPolyline(points, count);
    Fill(brush, pen);
}

void CImageHost::DrawText(const wchar_t* text, int length, const CVNFontData* font,
                          const CVNBrush* brush, int flags, const DoubleRect& rect,
                          const DoubleRect* /*clip*/) {
    if (text == nullptr || brush == nullptr) {
        return;
    }
    m_draw->DrawTextInRect(rect.left, rect.top, rect.Width(), rect.Height(), text, length,
                           font != nullptr ? *font : m_font, *brush, static_cast<UINT>(flags));
}

// Goes through the other overload, so both measure alike.
DoublePoint CImageHost::MeasureText(const wchar_t* text, int length, const CVNFontData* font) {
    DoublePoint size;
    MeasureText(size, text, length, font);
    return size;
}

// The host keeps ownership; the pointer is good only as long as the host lives.
IVNGraphics* CImageHost::GetGraphics() {
    return m_draw.get();
}

void CImageHost::DrawEllipse(const DoubleRect& rect, const GraphicsPen* pen,
                             const CVNBrush* brush) {
    m_draw->BeginPath();
    m_draw->AddEllipse(rect.left, rect.top, rect.Width(), rect.Height());
    Fill(brush, pen);
}

void CImageHost::DrawArc(const DoubleRect& rect, double startAngle, double sweepAngle,
                         const GraphicsPen* pen, const CVNBrush* brush) {
    m_draw->BeginPath();
    m_draw->AddArc(rect, startAngle, sweepAngle);
    Fill(brush, pen);
}

// Shares m_draw's clip stack with PushClip, so PopClip undoes either one.
void CImageHost::PushClipRect(const DoubleRect& rect) {
    m_draw->PushClipRect(rect.left, rect.top, rect.Width(), rect.Height());
}

} // namespace gantttest
