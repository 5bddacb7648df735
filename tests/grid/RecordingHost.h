/*
 * Stands in for a window so that grid tests can run on plain data. One object answers all the
 * grid's host interfaces and appends the arguments of its calls to public vectors, which a test
 * reads afterwards. A colour kind goes out to the grid in GetSysColor and comes back in a brush or
 * pen, where KindOf recovers it. GridFixture attaches the host, fills a grid and then clears the
 * records, so a test starts with only the calls its own actions cause.
 */
#pragma once
// A grid host that records what the grid asks of it: a fixed client rectangle, colours that
// encode their kind, and lists of every redraw, scroll, cursor and drawing call.

#include "grid/KTGDraw.h"
#include "grid/KTGKeyBroadcaster.h"
#include "grid/KTGMouseBroadcaster.h"
#include "grid/KTGScrollBroadcaster.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"

#include <string>
#include <vector>

struct RecordedText {
    std::wstring text;
    DoubleRect rect;
    int colourKind;
    unsigned format;
    bool printing;
};

// Also holds check boxes, where colourKind is 1 for checked and 0 for unchecked and penWidth is 0.
struct RecordedFill {
    DoubleRect rect;
    int colourKind;
    double penWidth;
};

struct RecordedLine {
    double x1, y1, x2, y2;
    int colourKind;
    double width;
};

class RecordingHost : public IKTGDraw,
                      public IKTGScrollBroadcaster,
                      public IKTGMouseBroadcaster,
                      public IKTGKeyBroadcaster {
public:
    explicit RecordingHost(DoubleRect client = DoubleRect{0, 0, 400, 100}) : m_client(client) {}

    // The same object is passed once for each interface, so it must outlive the grid's use of it
    // or be detached first.
    void Attach(CKTGridCross& grid) { grid.AttachHost(this, this, this, this); }
    // Colours carry their kind in the red byte, so a recorded colour names its role.
    static int KindOf(const GraphicsColor& colour) { return colour.red; }

    int GetDefaultSpacing() override { return spacing; }
    // An empty client still fills the rectangle but returns false. m_client is public, so a test
    // can resize the client between calls.
    bool GetClientRect(DoubleRect& rect) override {
        rect = m_client;
        return m_client.Width() > 0 && m_client.Height() > 0;
    }
    // Only the low eight bits of the kind survive, so kinds must stay within 0 to 255 to be told
    // apart.
    void GetSysColor(GraphicsColor& colour, int kind) override {
        colour = GraphicsColor{};
        colour.red = static_cast<std::uint8_t>(kind);
    }
    CVNFont* GetFont() override { return &font; }
    void SetCursor(int kind) override { cursors.push_back(kind); }
    void SetFocus() override { ++focusCount; }
    void InvertRect(const DoubleRect& rect) override { inverted.push_back(rect); }
    void DrawCheckBox(const DoubleRect& rect, bool checked) override {
        checkBoxes.push_back({rect, checked ? 1 : 0, 0});
    }
    void DrawText(const std::wstring& text, const DoubleRect& rect, const CVNFont*,
                  const CVNBrush& brush, unsigned format, bool printing) override {
        texts.push_back({text, rect, KindOf(brush.m_color1), format, printing});
    }
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) override {
        lines.push_back({x1, y1, x2, y2, KindOf(pen.color), pen.width});
    }
    void FillRect(double left, double top, double right, double bottom, const GraphicsPen& pen,
                  const CVNBrush& brush) override {
        fills.push_back({DoubleRect{left, top, right, bottom}, KindOf(brush.m_color1), pen.width});
    }
    void DrawHeaderCell(double left, double top, double right, double bottom, bool) override {
        headers.push_back(DoubleRect{left, top, right, bottom});
    }
    // Nothing is culled here, so the recorded drawing is never thinned out by the host.
    bool IsRectVisible(const DoubleRect&) override { return true; }
    void DrawOutlineGlyph(const DoubleRect&, bool, bool) override {}
    // Both lists grow together, so entry i of one belongs to entry i of the other.
    void InvalidateRect(const DoubleRect* rect, bool updateNow) override {
        invalidated.push_back(rect != nullptr ? *rect : DoubleRect{-1, -1, -1, -1});
        updateNowFlags.push_back(updateNow);
    }

    // Keeps just the latest range and position, not a list of calls.
    void SetVertScroll(int minimum, int maximum, int position) override {
        vertScroll = {minimum, maximum, position};
    }
    void SetHorzScroll(int minimum, int maximum, int position) override {
        horzScroll = {minimum, maximum, position};
    }
    // The horizontal distance is cut to a whole number, 2.7 to 2, while the vertical one keeps its
    // fraction.
    void ScrollWindow(double dx, double dy, const DoubleRect& rect) override {
        scrolls.push_back({rect, static_cast<int>(dx), dy});
    }

    // The scroll bars and focusCount keep their values, so a test that counts focus calls must
    // compare with the count before its action.
    void ClearRecords() {
        invalidated.clear();
        updateNowFlags.clear();
        scrolls.clear();
        texts.clear();
        fills.clear();
        lines.clear();
        headers.clear();
        checkBoxes.clear();
        inverted.clear();
        cursors.clear();
    }

    DoubleRect m_client;
    int spacing = 3;
    CVNFont font;
    int focusCount = 0;
    std::vector<int> cursors;
    std::vector<DoubleRect> inverted;
    std::vector<DoubleRect> invalidated; // (-1,-1,-1,-1) for the whole client
    std::vector<bool> updateNowFlags;
    struct Scroll {
        DoubleRect rect;
        int dx;
        double dy;
    };
    std::vector<Scroll> scrolls;
    std::vector<RecordedText> texts;
    std::vector<RecordedFill> fills;
    std::vector<RecordedLine> lines;
    std::vector<DoubleRect> headers;
    std::vector<RecordedFill> checkBoxes;
    struct ScrollBar {
        // Stays at -1 until the grid first sets the bar.
        int minimum = -1, maximum = -1, position = -1;
    };
    ScrollBar vertScroll;
    ScrollBar horzScroll;
};

// A grid on a recording host with `columns` columns of `width` and `rows` data rows of the
// default height 20 under the header row.
struct GridFixture {
    // With the defaults the ten rows need 200 units in a client 100 high, so the grid overflows
    // vertically.
    explicit GridFixture(int rows = 10, int columns = 3, double width = 80,
                         DoubleRect client = DoubleRect{0, 0, 400, 100})
        : host(client) {
        host.Attach(grid);
        for (int column = 0; column < columns; ++column)
            grid.AppendColumn(width, L"C" + std::to_wstring(column));
        for (int row = 0; row < rows; ++row) {
            // The cell texts use the index the grid returned, not the loop counter, so "r3c1"
            // names the row and column to pass to GetCell.
            const int index = grid.AppendRow();
            for (int column = 0; column < columns; ++column)
                grid.GetCell(index, column)
                    ->SetText(L"r" + std::to_wstring(index) + L"c" + std::to_wstring(column));
        }
        host.ClearRecords();
    }
    // The host goes first, so the contents are destroyed with none attached.
    ~GridFixture() {
        grid.DetachHost();
        grid.DestroyContents();
    }

    // Declared before the grid, so it is built earlier and destroyed later than the grid that
    // points to it.
    RecordingHost host;
    CKTGridCross grid;
};
