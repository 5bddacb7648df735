/*
 * Turns drawing calls into lines of text, in the order they arrive, so a test can run drawing code
 * and compare the whole sequence with the strings it expects. Most calls pass through Record, with
 * colours, clip rectangles and text first made printable by small helpers. Questions about
 * resolution, path state and text measures are answered from fields or fixed numbers and leave no
 * line, so they do not disturb the expected sequence.
 */
#pragma once
// A drawing interface that draws nothing and writes down every call with its arguments, one
// line a call ("AddRectangle 0 0 10 5"), for tests of code that draws.

#include "framework/GraphicsImage.h"
#include "framework/IVNGraphics.h"

#include <sstream>
#include <string>
#include <vector>

class RecordingGraphics : public CVNGraphics {
public:
    // Only ever appended to here; a test that wants to look at one stretch of drawing clears it
    // first.
    std::vector<std::string> calls;
    double dpiY = 96.0;

    void BeginDraw() override { Record("BeginDraw"); }
    void EndDraw() override { Record("EndDraw"); }
    void SetSmoothing(bool on) override { Record("SetSmoothing", on); }
    // The fixed value counts only while fixed mode is on; otherwise the answer is dpiY, which a
    // test may set.
    double GetDpiY() override { return m_fixedDpiMode ? m_fixedDpi : dpiY; }
    void SetFixedDpiMode(bool on) override { m_fixedDpiMode = on; }
    bool IsFixedDpiMode() override { return m_fixedDpiMode; }
    // Stored whether or not fixed mode is on, so the two setters may come in either order.
    void SetFixedDpi(float dpi) override { m_fixedDpi = dpi; }
    int BeginPath() override {
        m_pathBegun = true;
        return Record("BeginPath");
    }
    int CloseFigure() override { return Record("CloseFigure"); }
    // Set by BeginPath; stroking or filling the path does not reset it.
    bool IsPathBegun() override { return m_pathBegun; }
    int StrokePath(const GraphicsPen& pen) override {
        return Record("StrokePath", pen.style, pen.width, Hex(pen.color.ToArgb()));
    }
    // Both brush colours are written, so a brush of a single colour shows it twice, as in
    // "FillPath 1 ffa0a8a8 ffa0a8a8".
    int FillPath(const CVNBrush& brush) override {
        return Record("FillPath", brush.m_style, Hex(brush.m_color1.ToArgb()),
                      Hex(brush.m_color2.ToArgb()));
    }
    // Unlike FillPath, this leaves the brush's second colour out of the line.
    int FillStrokePath(const GraphicsPen& pen, const CVNBrush& brush) override {
        return Record("FillStrokePath", pen.style, pen.width, Hex(pen.color.ToArgb()),
                      brush.m_style, Hex(brush.m_color1.ToArgb()));
    }
    using IVNGraphics::AddLine;
    // Overriding one overload would hide the base class's others of the same name; the using
    // declaration before it keeps them callable. The same holds for the other using lines in this
    // class.
    int AddLine(double x1, double y1, double x2, double y2) override {
        return Record("AddLine", x1, y1, x2, y2);
    }
    // Builds its line by hand because the number of points varies. Points 0,0 and 5,2 give
    // "AddPolyline 0,0 5,2".
    int AddPolyline(const DoublePoint* points, int count) override {
        std::ostringstream out;
        out << "AddPolyline";
        for (int i = 0; i < count; ++i)
            out << ' ' << points[i].x << ',' << points[i].y;
        calls.push_back(out.str());
        return 0;
    }
    using IVNGraphics::AddRectangle;
    int AddRectangle(double x, double y, double width, double height) override {
        return Record("AddRectangle", x, y, width, height);
    }
    int AddEllipse(double x, double y, double width, double height) override {
        return Record("AddEllipse", x, y, width, height);
    }
    using IVNGraphics::AddArc;
    int AddArc(double x, double y, double width, double height, double start,
               double sweep) override {
        return Record("AddArc", x, y, width, height, start, sweep);
    }
    int Translate(double dx, double dy) override { return Record("Translate", dx, dy); }
    int Rotate(double degrees) override { return Record("Rotate", degrees); }
    int Scale(double sx, double sy) override { return Record("Scale", sx, sy); }
    int SaveTransform() override { return Record("SaveTransform"); }
    int RestoreTransform() override { return Record("RestoreTransform"); }
    using IVNGraphics::DrawImage;
    // An image is identified by its size alone, so two images of equal size give the same line.
    int DrawImage(double x, double y, const GraphicsImage& image, const DoubleRect* clip) override {
        return Record("DrawImage", x, y, image.GetWidth(), image.GetHeight(), Clip(clip));
    }
    using IVNGraphics::DrawImageRect;
    int DrawImageRect(double x, double y, double width, double height, const GraphicsImage& image,
                      const DoubleRect* clip) override {
        return Record("DrawImageRect", x, y, width, height, image.GetWidth(), Clip(clip));
    }
    // The font is not written down; a test cannot tell from the line which one was used.
    int DrawTextInRect(double x, double y, double width, double height, const wchar_t* text,
                       int length, const CVNFontData&, const CVNBrush& brush,
                       UINT format) override {
        return Record("DrawTextInRect", x, y, width, height, Narrow(text, length),
                      Hex(brush.m_color1.ToArgb()), Hex(format));
    }
    int DrawTextAt(double x, double y, const wchar_t* text, int length, const CVNFontData&,
                   const CVNBrush* brush, double* width) override {
        // The width is handed back only if asked for: "Plan" at 7 a character gives 28. The last
        // word of the line tells whether a brush was passed, 1 or 0.
        if (width != nullptr)
            *width = textWidthPerCharacter * Narrow(text, length).size();
        return Record("DrawTextAt", x, y, Narrow(text, length), brush != nullptr);
    }
    int MeasureCharacterWidths(const wchar_t* text, int length, const CVNFontData&, double* widths,
                               int count) override {
        // Never fills more than count entries. Four characters with room for 3 set three widths
        // and return 3; here the result is a number of characters, not the 0 of the drawing calls.
        const int measured = std::min(static_cast<int>(Narrow(text, length).size()), count);
        for (int i = 0; i < measured; ++i)
            widths[i] = textWidthPerCharacter;
        return measured;
    }
    int GetTextMetrics(const CVNFontData&, TextMetricsInfo& metrics) override {
        // The same numbers for every font, so expected layouts do not depend on the fonts
        // installed.
        metrics = {12, 3, 1, 13, 1, 8, 1};
        return 0;
    }
    int PushClipRect(double x, double y, double width, double height) override {
        return Record("PushClipRect", x, y, width, height);
    }
    int PopClip() override { return Record("PopClip"); }

    // Every character measures this wide.
    double textWidthPerCharacter = 7.0;

private:
    // Writes the arguments from left to right, each after a space, in the stream's default form:
    // 85.0 appears as "85", a bool as 0 or 1, and a fraction is rounded to six significant digits.
    template <class... Args> int Record(const char* name, const Args&... args) {
        std::ostringstream out;
        out << name;
        ((out << ' ' << args), ...);
        calls.push_back(out.str());
        return 0;
    }
    // Without leading zeros, so an opaque colour has eight digits and one with zero alpha has
    // fewer.
    static std::string Hex(unsigned value) {
        std::ostringstream out;
        out << std::hex << value;
        return out.str();
    }
    static std::string Clip(const DoubleRect* clip) {
        if (clip == nullptr)
            return "-";
        std::ostringstream out;
        out << clip->left << ',' << clip->top << ',' << clip->right << ',' << clip->bottom;
        return out.str();
    }
    static std::string Narrow(const wchar_t* text, int length) {
        std::string out;
        // A negative length means the text runs to its terminating zero; otherwise exactly length
        // characters are read. Null text gives an empty string.
        for (int i = 0; text != nullptr && (length < 0 ? text[i] != 0 : i < length); ++i)
            out += static_cast<char>(text[i] < 128 ? text[i] : '?');
        return out;
    }

    bool m_pathBegun = false;
    bool m_fixedDpiMode = false;
    float m_fixedDpi = 96.0f;
};
