/*
 * Turns a paint's calls into an ordered list of operations that can be walked once the paint is
 * over. Path calls collect segments in a pending path, and each fill or stroke copies that path
 * into an operation of its own, while text and clip calls append theirs directly. Questions about
 * text size and resolution go to the answering surface, so the paint lays itself out with real
 * numbers. Calls that have no recorded form only raise a counter, so check it before relying on
 * the list.
 */
#pragma once
// A drawing surface that writes down what a paint draws (fills, strokes, texts and clips, in
// order, in device pixels) while a real surface answers its measurements. A benchmark replays
// the record with raw Cairo, so both sides draw exactly the same shapes, texts and clips.

#include "framework/IVNGraphics.h"
#include "framework/VNFontData.h"
#include "framework/VNGdiPlusDraw.h"

#include <memory>
#include <string>
#include <vector>

class RecordingGraphics : public IVNGraphics {
public:
    // One piece of a path: a rectangle is a closed figure of its own, lines and polylines
    // continue the open figure.
    struct Segment {
        enum Kind { kRectangle, kPolyline, kClose } kind;
        std::vector<DoublePoint> points; // a rectangle: its corner and its size
    };
    struct Operation {
        enum Kind { kSmoothing, kFill, kStroke, kText, kPushClip, kPopClip };
        explicit Operation(Kind what) : kind(what) {}
        // The kind decides which of the fields below carry data; the others keep their defaults.
        Kind kind;
        bool smooth = false;
        std::vector<Segment> path;
        CVNBrush brush;
        GraphicsPen pen;
        // Holds edges, unlike a path's rectangle, which holds a size: x 10 and width 30 are kept
        // here as 10 and 40.
        DoubleRect rect; // a text's rectangle or a clip
        std::wstring text;
        // Points at the caller's font, not at a copy, so the font must outlive the record.
        const CVNFontData* font = nullptr;
        UINT format = 0;
        bool inRect = true; // a text in a rectangle, else at the rectangle's corner
    };

    explicit RecordingGraphics(IVNGraphics& answering) : m_answering(answering) {}

    const std::vector<Operation>& Operations() const { return m_operations; }
    // What the replay cannot draw (transforms, images, ellipses and arcs); zero when the
    // record is the whole paint.
    int Unsupported() const { return m_unsupported; }

    void BeginDraw() override {}
    void EndDraw() override {}
    void SetSmoothing(bool on) override {
        Operation operation(Operation::kSmoothing);
        operation.smooth = on;
        m_operations.push_back(std::move(operation));
        m_answering.SetSmoothing(on);
    }
    double GetDpiY() override { return m_answering.GetDpiY(); }
    // The resolution settings are passed on without leaving an operation, so the record itself
    // does not tell a replay about them.
    void SetFixedDpiMode(bool on) override { m_answering.SetFixedDpiMode(on); }
    void SetFixedDpi(float dpi) override { m_answering.SetFixedDpi(dpi); }
    int BeginPath() override {
        // Segments of the earlier path are dropped only here; filling or stroking keeps them.
        m_path.clear();
        m_begun = true;
        return 0;
    }
    int CloseFigure() override {
        m_path.push_back({Segment::kClose, {}});
        return 0;
    }
    bool IsPathBegun() override { return m_begun; }
    int StrokePath(const GraphicsPen& pen) override {
        Operation operation(Operation::kStroke);
        // Copied, not moved, because the same path may be used again, as FillStrokePath does.
        operation.path = m_path;
        operation.pen = pen;
        m_operations.push_back(std::move(operation));
        return 0;
    }
    int FillPath(const CVNBrush& brush) override {
        Operation operation(Operation::kFill);
        operation.path = m_path;
        operation.brush = brush;
        m_operations.push_back(std::move(operation));
        return 0;
    }
    int FillStrokePath(const GraphicsPen& pen, const CVNBrush& brush) override {
        // The fill is recorded first so that the stroke lies over it; the replay sees two
        // operations with equal paths.
        FillPath(brush);
        return StrokePath(pen);
    }
    int AddLine(double x1, double y1, double x2, double y2) override {
        m_path.push_back({Segment::kPolyline, {{x1, y1}, {x2, y2}}});
        return 0;
    }
    int AddPolyline(const DoublePoint* points, int count) override {
        m_path.push_back({Segment::kPolyline, std::vector<DoublePoint>(points, points + count)});
        return 0;
    }
    int AddRectangle(double x, double y, double width, double height) override {
        // The second point is the width and height, not the opposite corner.
        m_path.push_back({Segment::kRectangle, {{x, y}, {width, height}}});
        return 0;
    }
    int AddEllipse(double, double, double, double) override { return Refuse(); }
    int AddArc(double, double, double, double, double, double) override { return Refuse(); }
    int Translate(double, double) override { return Refuse(); }
    int Rotate(double) override { return Refuse(); }
    int Scale(double, double) override { return Refuse(); }
    int SaveTransform() override { return Refuse(); }
    int RestoreTransform() override { return Refuse(); }
    int DrawImage(double, double, const GraphicsImage&, const DoubleRect*) override {
        return Refuse();
    }
    int DrawImageRect(double, double, double, double, const GraphicsImage&,
                      const DoubleRect*) override {
        return Refuse();
    }
    int DrawTextInRect(double x, double y, double width, double height, const wchar_t* text,
                       int length, const CVNFontData& font, const CVNBrush& brush,
                       UINT format) override {
        Operation operation(Operation::kText);
        operation.rect = DoubleRect{x, y, x + width, y + height};
        // The length must be a real character count: a negative one would become a huge size in
        // the cast. The text is copied, so the caller's buffer may go away.
        operation.text.assign(text, static_cast<std::size_t>(length));
        operation.font = &font;
        operation.brush = brush;
        operation.format = format;
        m_operations.push_back(std::move(operation));
        return 0;
    }
    int DrawTextAt(double x, double y, const wchar_t* text, int length, const CVNFontData& font,
                   const CVNBrush* brush, double* width) override {
        // Without a brush the call only measures, so nothing is recorded.
        if (brush != nullptr) {
            Operation operation(Operation::kText);
            // An empty rectangle: only its corner counts, as inRect is false.
            operation.rect = DoubleRect{x, y, x, y};
            operation.text.assign(text, static_cast<std::size_t>(length));
            operation.font = &font;
            operation.brush = *brush;
            operation.inRect = false;
            m_operations.push_back(std::move(operation));
        }
        // The null brush asks for the width alone, so the text is not drawn on the answering
        // surface as well. With no width wanted, that surface is not called at all.
        return width != nullptr ? m_answering.DrawTextAt(x, y, text, length, font, nullptr, width)
                                : 0;
    }
    int MeasureCharacterWidths(const wchar_t* text, int length, const CVNFontData& font,
                               double* widths, int count) override {
        return m_answering.MeasureCharacterWidths(text, length, font, widths, count);
    }
    int GetTextMetrics(const CVNFontData& font, TextMetricsInfo& metrics) override {
        return m_answering.GetTextMetrics(font, metrics);
    }
    int PushClipRect(double x, double y, double width, double height) override {
        Operation operation(Operation::kPushClip);
        operation.rect = DoubleRect{x, y, x + width, y + height};
        m_operations.push_back(std::move(operation));
        return 0;
    }
    int PopClip() override {
        // Carries no data: a pop belongs to the latest push still open, so the order of the list
        // must be kept.
        m_operations.emplace_back(Operation::kPopClip);
        return 0;
    }

private:
    // Returns 0 like the recorded calls, so the paint carries on and the counter is the only trace
    // of what was left out.
    int Refuse() {
        ++m_unsupported;
        return 0;
    }

    IVNGraphics& m_answering;
    std::vector<Operation> m_operations;
    std::vector<Segment> m_path;
    bool m_begun = false;
    int m_unsupported = 0;
};
