// The ruler and the chart's background drawn into recording hosts: separators, labels only
// where they fit, non-working time hatched in day mode only, dashed top-tier lines and the
// today line.

#include "gantt/KTTimeScaleDraw.h"
#include "gantt/KTTimeScaleBkgrDraw.h"

#include "app/KTDocumentCore.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "kernel/DateTimeParts.h"
#include "kernel/IteratorT.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gantttest {
namespace {

constexpr double kSunday = 46026.0; // 4 January 2026

// A ruler host 200 wide and 40 high whose text is 6 units a character.
class RecordingRulerHost : public IKTLDraw {
public:
    void SetRulerListener(IKTLDrawListener* listener) override { ruler = listener; }
    void GetRulerRect(DoubleRect& rect) override { rect = {0, 0, width, 40}; }
    void RulerChanged(int) override { ++changes; }
    void FillRect(double, double, double, double, const GraphicsPen&, const CVNBrush&) override {}
    void DrawLine(double, double, double, double, const GraphicsPen&) override {}
    void DrawHeaderCell(double, double, double, double) override { ++headerCells; }
    void Draw3DLine(double x1, double y1, double, double) override {
        (y1 < 20 ? topSeparators : bottomSeparators).push_back(x1);
    }
    void DrawText(const wchar_t* text, int length, const DoubleRect&, const CVNFontData*,
                  const CVNBrush&, int flags) override {
        labels.emplace_back(text, static_cast<std::size_t>(length));
        textFlags.push_back(flags);
    }
    double MeasureText(const wchar_t*, int length, const CVNFontData*) override {
        return characterWidth * length;
    }
    IKTPrintDrawing* GetPrintDrawing() override { return nullptr; }

    IKTLDrawListener* ruler = nullptr;
    double width = 200;
    double characterWidth = 6;
    int changes = 0;
    int headerCells = 0;
    std::vector<double> topSeparators;
    std::vector<double> bottomSeparators;
    std::vector<std::wstring> labels;
    std::vector<int> textFlags;
};

// A background host with a 400 x 300 chart area.
class RecordingBackgroundHost : public IKTBDraw {
public:
    struct Line {
        double x;
        int style;
        COLORREF colour;
    };
    void SetBackgroundListener(IKTBDrawListener* listener) override { background = listener; }
    bool IsRectVisible(const DoubleRect&) override { return true; }
    bool GetChartArea(DoubleRect& rect) override {
        rect = {0, 0, 400, 300};
        return false;
    }
    void FillRect(const DoubleRect& rect, const GraphicsPen*, const CVNBrush* brush) override {
        if (brush != nullptr && brush->m_style == CVNBrush::kHatch)
            hatched.push_back(rect);
    }
    void DrawLine(double x1, double, double, double, const GraphicsPen& pen) override {
        lines.push_back({x1, pen.style, static_cast<COLORREF>(pen.color.ToArgb() & 0xFFFFFF)});
    }
    GraphicsColor GetColor(int) override { return GraphicsColor(RGB(255, 255, 255)); }
    IKTPrintDrawing* GetPrintDrawing() override { return nullptr; }

    IKTBDrawListener* background = nullptr;
    std::vector<DoubleRect> hatched;
    std::vector<Line> lines;
};

class FixedDayBackground : public CKTTimeScaleBkgrDraw {
public:
    using CKTTimeScaleBkgrDraw::CKTTimeScaleBkgrDraw;
    double GetToday() const override { return today; }
    double today = 0;
};

class KTTimeScaleDrawTest : public ::testing::Test {
protected:
    KTTimeScaleDrawTest() {
        document.OnNewDocument();
        scale = document.GetTimeScaleManager()->GetTimeScale(
            document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent());
        scale->SetCalendar(document.GetKernel()->GetCalendarManager()->GetDefaultCalendar());
        scale->SetOriginNoNotify(kSunday + 3); // a Wednesday
    }
    CKTDocumentCore document;
    CKTTimeScale* scale = nullptr;
};

TEST_F(KTTimeScaleDrawTest, TheRulerSeparatesTicksAndLabelsOnlyCellsWideEnough) {
    RecordingRulerHost host;
    CKTTimeScaleDraw ruler(scale);
    ruler.Attach(&host, nullptr);
    EXPECT_EQ(host.ruler, &ruler);
    ruler.Paint();
    EXPECT_EQ(host.headerCells, 2);
    // Week over day from Wednesday: the week began on Sunday, three cells to the left; the
    // day ticks start at the origin, 28 apart.
    ASSERT_FALSE(host.topSeparators.empty());
    EXPECT_DOUBLE_EQ(host.topSeparators[0], -84);
    EXPECT_DOUBLE_EQ(host.topSeparators[1], 112);
    ASSERT_GE(host.bottomSeparators.size(), 8u);
    EXPECT_DOUBLE_EQ(host.bottomSeparators[0], 0);
    EXPECT_DOUBLE_EQ(host.bottomSeparators[1], 28);
    // "Jan 04 2026" (66 wide) fits its 192-wide cell, each day's two digits their 24.
    EXPECT_EQ(host.labels.front(), L"Jan 04 2026");
    EXPECT_EQ(std::count(host.labels.begin(), host.labels.end(), L"07"), 1);
    EXPECT_EQ(host.textFlags.front(), CKTTimeScaleDraw::AlignmentFlags(scale->GetTopAlign()));
    // With text 14 a character, "07" (28) no longer fits its 24-wide cell; the weeks' labels
    // (154) still fit their 192.
    host.labels.clear();
    host.characterWidth = 14;
    ruler.Paint();
    EXPECT_EQ(host.labels, (std::vector<std::wstring>{L"Jan 04 2026", L"Jan 11 2026"}));
    ruler.Detach();
    EXPECT_EQ(host.ruler, nullptr);
}

TEST_F(KTTimeScaleDrawTest, NonWorkingDaysAreHatchedInDayModeOnlyUnderDashedWeekLines) {
    scale->SetOriginNoNotify(kSunday);
    RecordingBackgroundHost host;
    FixedDayBackground background(scale, document.GetKernel());
    background.Attach(&host);
    background.today = kSunday + 2; // Tuesday
    background.Paint();
    // 400 units from Sunday: Sunday alone, Saturday and Sunday together, Saturday again.
    ASSERT_EQ(host.hatched.size(), 3u);
    EXPECT_DOUBLE_EQ(host.hatched[0].left, 0);
    EXPECT_DOUBLE_EQ(host.hatched[0].right, 28);
    EXPECT_DOUBLE_EQ(host.hatched[1].left, 28 * 6);
    EXPECT_DOUBLE_EQ(host.hatched[1].right, 28 * 8);
    EXPECT_DOUBLE_EQ(host.hatched[2].left, 28 * 13);
    std::vector<double> dashed;
    std::vector<double> dotted;
    for (const auto& line : host.lines)
        (line.style == GraphicsPen::kDash ? dashed : dotted).push_back(line.x);
    EXPECT_EQ(dashed, (std::vector<double>{0, 196, 392, 588})) << "the last one beyond the area";
    EXPECT_EQ(dotted, (std::vector<double>{56})) << "today, Tuesday";
    EXPECT_EQ(host.lines.back().colour, RGB(128, 128, 128));
    // Weeks at the bottom: no hatching; today far away: no today line.
    host.hatched.clear();
    host.lines.clear();
    scale->ApplyPreset(3); // month over week
    background.today = kSunday + 400;
    background.Paint();
    EXPECT_TRUE(host.hatched.empty());
    for (const auto& line : host.lines)
        EXPECT_EQ(line.style, GraphicsPen::kDash);
}

} // namespace
} // namespace gantttest
