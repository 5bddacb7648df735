#include "DocumentFixture.h"

#include "app/KTTimeScale.h"
#include "app/KTTimeScaleEventListener.h"

#include <cmath>
#include <limits>

namespace apptest {
namespace {

// OLE dates worked out here, apart from the product's date code: days since 30 December 1899.
double Ole(int year, int month, int day, int hour = 0, int minute = 0) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const double days = era * 146097.0 + dayOfEra - 719468 + 25569; // 1970-01-01 is 25569
    return days + (hour * 60 + minute) / 1440.0;
}

class CRecordingListener : public CKTTimeScaleEventListener {
public:
    void OnScaleChanged() override { ++scaleChanges; }
    void OnOriginChanged(double old) override { oldOrigins.push_back(old); }
    void OnVisibleRangeChanged(double start, double finish) override {
        ranges.emplace_back(start, finish);
    }
    int scaleChanges = 0;
    std::vector<double> oldOrigins;
    std::vector<std::pair<double, double>> ranges;
};

class KTTimeScaleTest : public ::testing::Test {
protected:
    CKTTimeScale& MakeScale(double origin = Ole(2026, 7, 6)) {
        m_scale = std::make_unique<CKTTimeScale>(&m_undo);
        m_scale->SetOriginNoNotify(origin);
        m_scale->SetVisibleRange(origin, origin + 28);
        return *m_scale;
    }

    CSUUndoManager m_undo{5};
    std::unique_ptr<CKTTimeScale> m_scale;
};

TEST_F(KTTimeScaleTest, TickWidthsFollowTheTiersAndCount) {
    CKTTimeScale& scale = MakeScale();
    const double presetWidths[] = {80, 110, 125, 120, 70, 70, 70, 70, 70};
    for (int preset = 0; preset < CKTTimeScale::kPresetCount; ++preset) {
        scale.ApplyPreset(preset);
        EXPECT_EQ(scale.GetTickWidth(), presetWidths[preset]) << "preset " << preset;
    }
    scale.SetTopUnit(dsuDay);
    scale.SetBottomUnit(dsuDay);
    scale.SetBottomCount(1);
    EXPECT_EQ(scale.GetTickWidth(), 230);
    scale.SetTopUnit(dsuHour);
    scale.SetBottomUnit(dsuMinute);
    scale.SetBottomCount(15);
    EXPECT_EQ(scale.GetTickWidth(), 70);
}

TEST_F(KTTimeScaleTest, DatesAndChartXConvertBothWays) {
    CKTTimeScale& scale = MakeScale();
    scale.ApplyPreset(6);
    const double origin = scale.GetOrigin();
    EXPECT_EQ(scale.DateToX(origin), 70 * origin * 4.0 * 0.4);
    EXPECT_EQ(scale.DateToOffsetX(origin), 0.0);
    // 4 ticks a day of 70 units: 112 units a day.
    EXPECT_NEAR(scale.DateToOffsetX(origin + 1.5), 168.0, 1e-6);
    for (double date : {Ole(1950, 1, 1), origin + 0.3, Ole(2100, 5, 17, 13, 45)}) {
        EXPECT_NEAR(scale.XToDate(scale.DateToX(date)), date, 1e-9);
        EXPECT_NEAR(scale.OffsetXToDate(scale.DateToOffsetX(date)), date, 1e-9);
    }
}

TEST_F(KTTimeScaleTest, AlignmentGoesToTheNearestPeriodStart) {
    CKTTimeScale& scale = MakeScale();
    struct Case {
        int unit;
        int count;
        int weekStart;
        double date;
        double aligned;
    } cases[] = {
        {dsuYear, 1, 0, Ole(2026, 12, 31), Ole(2026, 1, 1)},
        {dsuHalfYear, 1, 0, Ole(2026, 4, 10), Ole(2026, 7, 1)},
        {dsuHalfYear, 1, 0, Ole(2026, 3, 31), Ole(2026, 1, 1)},
        {dsuHalfYear, 1, 0, Ole(2026, 12, 20), Ole(2027, 1, 1)},
        {dsuQuarter, 1, 0, Ole(2026, 3, 15), Ole(2026, 4, 1)},
        {dsuQuarter, 1, 0, Ole(2026, 2, 14), Ole(2026, 1, 1)},
        {dsuMonth, 1, 0, Ole(2026, 7, 31), Ole(2026, 7, 1)},
        {dsuMonth, 2, 0, Ole(2026, 8, 31), Ole(2026, 7, 1)},
        {dsuTenDays, 1, 0, Ole(2026, 7, 15), Ole(2026, 7, 11)},
        {dsuTenDays, 1, 0, Ole(2026, 7, 31), Ole(2026, 7, 21)},
        // Weeks from Sunday: a Wednesday falls back, a Thursday goes on.
        {dsuWeek, 1, 0, Ole(2026, 7, 8, 11), Ole(2026, 7, 5)},
        {dsuWeek, 1, 0, Ole(2026, 7, 9), Ole(2026, 7, 12)},
        // Weeks from Monday: the nearest Monday.
        {dsuWeek, 1, 1, Ole(2026, 7, 9), Ole(2026, 7, 6)},
        {dsuWeek, 1, 1, Ole(2026, 7, 10), Ole(2026, 7, 13)},
        {dsuDay, 1, 0, Ole(2026, 7, 6, 13), Ole(2026, 7, 7)},
        {dsuDay, 1, 0, Ole(2026, 7, 6, 11), Ole(2026, 7, 6)},
        {dsuHour, 1, 0, Ole(2026, 7, 6, 10, 29), Ole(2026, 7, 6, 10)},
        {dsuHour, 1, 0, Ole(2026, 7, 6, 10, 31), Ole(2026, 7, 6, 11)},
        {dsuHour, 5, 0, Ole(2026, 7, 6, 10, 31), Ole(2026, 7, 6, 10, 31)},
        {dsuMinute, 15, 0, Ole(2026, 7, 6, 10, 7), Ole(2026, 7, 6, 10)},
        {dsuMinute, 15, 0, Ole(2026, 7, 6, 10, 8), Ole(2026, 7, 6, 10, 15)},
        {dsuMinute, 7, 0, Ole(2026, 7, 6, 10, 8), Ole(2026, 7, 6, 10, 8)},
    };
    for (const Case& c : cases) {
        scale.SetWeekStartDay(c.weekStart);
        double date = c.date;
        scale.AlignToUnit(c.unit, c.count, date);
        EXPECT_NEAR(date, c.aligned, 1e-9) << "unit " << c.unit << " date " << c.date;
    }
    double never = std::numeric_limits<double>::quiet_NaN();
    scale.AlignToUnit(dsuDay, 1, never);
    EXPECT_TRUE(std::isnan(never));
}

TEST_F(KTTimeScaleTest, ZoomGoesThroughTheNinePresets) {
    EXPECT_EQ(CKTTimeScale::FindNearestPreset(1.0), 5);
    EXPECT_EQ(CKTTimeScale::FindNearestPreset(2.5), 6); // a tie goes to the finer preset
    EXPECT_EQ(CKTTimeScale::FindNearestPreset(1.0 / 31), 2);
    EXPECT_EQ(CKTTimeScale::FindNearestPreset(0.0), 0);
    EXPECT_EQ(CKTTimeScale::FindNearestPreset(1e6), 8);

    CKTTimeScale& scale = MakeScale(Ole(2026, 7, 8));
    CRecordingListener listener;
    scale.AddListener(&listener);
    scale.ZoomIn();
    EXPECT_EQ(scale.GetZoom(), 4.0);
    EXPECT_EQ(scale.GetTopUnit(), dsuDay);
    EXPECT_EQ(scale.GetBottomUnit(), dsuHour);
    EXPECT_EQ(scale.GetBottomCount(), 6);
    EXPECT_EQ(listener.scaleChanges, 1);
    scale.ApplyPreset(8);
    int index = 0;
    EXPECT_FALSE(scale.CanZoomIn(index));
    scale.ZoomIn();
    EXPECT_EQ(scale.GetZoom(), 96.0);
    // Zooming out to months over weeks moves the origin to the nearest Sunday and says so.
    scale.ApplyPreset(3);
    EXPECT_EQ(scale.GetOrigin(), Ole(2026, 7, 5));
    EXPECT_EQ(listener.oldOrigins.back(), Ole(2026, 7, 8));
    scale.ApplyPreset(0);
    EXPECT_FALSE(scale.CanZoomOut(index));
    scale.ZoomOut();
    EXPECT_EQ(scale.GetZoom(), 1.0 / 186);
}

// A change of scale keeps a date where the user saw it: at every preset, for a date inside a
// tick at the chart's left edge, centre and right edge, the origin's tick alignment moves the
// date by less than a tick (a month or a ten-day period may be a little longer than its
// nominal tick) and never out of the chart.
TEST_F(KTTimeScaleTest, KeepInViewPutsTheDateWithinATickOfItsPlace) {
    constexpr double kWidth = 490;
    CKTTimeScale& scale = MakeScale();
    for (int weekStart : {0, 1}) {
        scale.SetWeekStartDay(weekStart);
        for (int preset = 0; preset < CKTTimeScale::kPresetCount; ++preset) {
            scale.ApplyPreset(preset);
            const double tick = 0.4 * scale.GetTickWidth() * 1.1;
            for (double x : {0.0, kWidth / 2, kWidth}) {
                const double date = Ole(2026, 7, 8, 13, 17);
                scale.KeepInView(date, x, kWidth);
                const double offset = scale.DateToOffsetX(date);
                const std::string where = "preset " + std::to_string(preset) + " x " +
                                          std::to_string(x) + " week start " +
                                          std::to_string(weekStart);
                EXPECT_GE(offset, 0.0) << where;
                EXPECT_LE(offset, kWidth) << where;
                EXPECT_LE(std::fabs(offset - x), tick) << where;
                double aligned = scale.GetOrigin();
                scale.AlignToUnit(scale.GetBottomUnit(), scale.GetBottomCount(), aligned);
                EXPECT_EQ(aligned, scale.GetOrigin()) << where << ": the origin starts a tick";
            }
        }
    }
}

TEST_F(KTTimeScaleTest, ListenersHearRealChangesOnlyAndWhileEnabled) {
    CKTTimeScale& scale = MakeScale();
    CRecordingListener listener;
    CRecordingListener off;
    off.SetEnabled(false);
    scale.AddListener(&listener);
    scale.AddListener(&off);
    scale.SetOrigin(Ole(2026, 7, 6, 9)); // aligns back to the origin
    EXPECT_TRUE(listener.oldOrigins.empty());
    scale.SetOrigin(Ole(2026, 7, 9));
    ASSERT_EQ(listener.oldOrigins, std::vector<double>{Ole(2026, 7, 6)});
    scale.SetOrigin(std::numeric_limits<double>::infinity());
    EXPECT_EQ(scale.GetOrigin(), Ole(2026, 7, 9));
    scale.SetVisibleRange(Ole(2026, 1, 1), Ole(2026, 12, 31));
    EXPECT_EQ(listener.ranges.size(), 1u);
    scale.SetBottomCount(0);
    EXPECT_EQ(scale.GetBottomCount(), 1);
    EXPECT_TRUE(off.oldOrigins.empty() && off.ranges.empty());

    // A listener joins one timescale at a time; detached, it answers as a chart with no axis.
    CKTTimeScale other(&m_undo);
    other.AddListener(&listener);
    EXPECT_EQ(listener.GetTimeScale(), &other);
    scale.SetOrigin(Ole(2026, 8, 1));
    EXPECT_EQ(listener.oldOrigins.size(), 1u);
    other.RemoveListener(&listener);
    double start = 1.0;
    double end = 2.0;
    EXPECT_EQ(listener.DateToX(5.0), 5.0);
    EXPECT_EQ(listener.GetOrigin(), 0.0);
    EXPECT_EQ(listener.GetBottomUnit(), dsuDay);
    EXPECT_FALSE(listener.GetTickAround(3.0, start, end));
    EXPECT_EQ(listener.SnapFinishDate(7.5), 7.5);
    {
        CKTTimeScale gone(&m_undo);
        gone.AddListener(&listener);
    }
    EXPECT_EQ(listener.GetTimeScale(), nullptr);
}

TEST_F(KTTimeScaleTest, ScrollingMapsTheVisibleRangeToTicks) {
    CKTTimeScale& scale = MakeScale();
    int min = -1;
    int max = -1;
    scale.GetScrollRange(min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 28);
    scale.SetScrollPos(14);
    EXPECT_EQ(scale.GetOrigin(), Ole(2026, 7, 20));
    EXPECT_EQ(scale.GetScrollPos(), 14);

    // Past the visible finish the range grows and the next range is counted again.
    scale.SetOrigin(Ole(2026, 8, 3));
    CRecordingListener listener;
    scale.AddListener(&listener);
    scale.ScrollOriginForward(false);
    EXPECT_EQ(scale.GetOrigin(), Ole(2026, 8, 4));
    EXPECT_EQ(scale.GetVisibleFinish(), Ole(2026, 8, 4));
    scale.GetScrollRange(min, max);
    EXPECT_EQ(max, 29);
    scale.ScrollOriginForward(true); // one week: to the nearest day of the next week's start
    EXPECT_EQ(scale.GetOrigin(), Ole(2026, 8, 9));
    EXPECT_EQ(listener.oldOrigins, (std::vector<double>{Ole(2026, 8, 3), Ole(2026, 8, 4)}));

    scale.SetOrigin(Ole(2026, 7, 6));
    scale.ScrollOriginBack(false);
    EXPECT_EQ(scale.GetVisibleStart(), Ole(2026, 7, 5));
    scale.GetScrollRange(min, max);
    EXPECT_EQ(max, 35);

    // Three days a tick: positions count ticks, the origin lands on a tick.
    scale.ApplyPreset(4);
    scale.SetVisibleRange(Ole(2026, 7, 6), Ole(2026, 8, 5));
    scale.GetScrollRange(min, max);
    EXPECT_EQ(max, 10);
    scale.SetScrollPos(5);
    EXPECT_EQ(scale.GetOrigin(), Ole(2026, 7, 21));
    EXPECT_EQ(scale.GetScrollPos(), 5);
}

TEST_F(KTTimeScaleTest, SteppingToTheLastSupportedYearEndsAtEveryPreset) {
    // Visible from Monday 6 July 2026 to 31 December 9999: the counts the stepping loop
    // reaches, worked out with a calendar library. Half-years, quarters and weeks stop where
    // the next step would leave the year 9999; minutes beyond what an int holds saturate.
    const int expected[] = {15946,    31893,    95681,
                            416036,   970752,   2912256,
                            11649024, 34947072, std::numeric_limits<int>::max() / 15};
    CKTTimeScale& scale = MakeScale();
    for (int preset = 0; preset < CKTTimeScale::kPresetCount; ++preset) {
        scale.ApplyPreset(preset);
        scale.SetVisibleRange(Ole(2026, 7, 6), Ole(9999, 12, 31));
        int min = 0;
        int max = 0;
        scale.GetScrollRange(min, max);
        EXPECT_EQ(max, expected[preset]) << "preset " << preset;
    }
}

TEST_F(KTTimeScaleTest, TickAroundFindsTheTickHoldingTheDate) {
    CKTTimeScale& scale = MakeScale();
    scale.ApplyPreset(8);
    struct Case {
        double date;
        double start;
        double end;
    } cases[] = {
        {Ole(2076, 7, 6, 10, 7), Ole(2076, 7, 6, 10), Ole(2076, 7, 6, 10, 15)},
        // On a boundary after the origin: the tick that starts there.
        {Ole(2076, 7, 6, 10, 15), Ole(2076, 7, 6, 10, 15), Ole(2076, 7, 6, 10, 30)},
        // The origin itself and dates before it: the tick that ends there.
        {Ole(2026, 7, 6), Ole(2026, 7, 5, 23, 45), Ole(2026, 7, 6)},
        {Ole(1976, 7, 6, 10, 7), Ole(1976, 7, 6, 10), Ole(1976, 7, 6, 10, 15)},
        {Ole(9999, 12, 31, 23, 50), Ole(9999, 12, 31, 23, 45), Ole(9999, 12, 31, 23, 45)},
    };
    for (const Case& c : cases) {
        double start = 0.0;
        double end = 0.0;
        ASSERT_TRUE(scale.GetTickAround(c.date, start, end));
        EXPECT_NEAR(start, c.start, 1e-9) << c.date;
        EXPECT_NEAR(end, c.end, 1e-9) << c.date;
    }
    EXPECT_EQ(scale.CountUnits(dsuHour, Ole(2026, 7, 6), Ole(2076, 7, 6)), 18263 * 24);
    scale.ApplyPreset(2);
    double start = 0.0;
    double end = 0.0;
    scale.GetTickAround(Ole(9999, 12, 20), start, end);
    EXPECT_EQ(start, Ole(9999, 12, 1));
}

TEST_F(KTTimeScaleTest, DraggedDatesSnapToTheWorkspaceCalendar) {
    CKTDocumentCore document;
    document.OnNewDocument();
    CKTTimeScale& scale = MakeScale();
    scale.SetCalendar(document.GetKernel()->GetCalendarManager()->GetDefaultCalendar());
    // Day ticks: a start at the day's work start goes to 0:00, a finish at its work end to
    // the next day's 0:00; later starts, earlier finishes and non-working days are kept.
    EXPECT_EQ(scale.SnapStartDate(Ole(2026, 7, 6, 8)), Ole(2026, 7, 6));
    EXPECT_EQ(scale.SnapStartDate(Ole(2026, 7, 6, 9)), Ole(2026, 7, 6, 9));
    EXPECT_EQ(scale.SnapFinishDate(Ole(2026, 7, 10, 17)), Ole(2026, 7, 11));
    EXPECT_EQ(scale.SnapFinishDate(Ole(2026, 7, 10, 16)), Ole(2026, 7, 10, 16));
    EXPECT_EQ(scale.SnapFinishDate(Ole(2026, 7, 12, 17)), Ole(2026, 7, 12, 17));
    // Six-hour ticks: a tick without work gives way to its edge.
    scale.ApplyPreset(6);
    EXPECT_NEAR(scale.SnapStartDate(Ole(2026, 7, 6, 3)), Ole(2026, 7, 6, 6), 1e-9);
    EXPECT_NEAR(scale.SnapStartDate(Ole(2026, 7, 6, 7)), Ole(2026, 7, 6, 6), 1e-9);
    EXPECT_NEAR(scale.SnapStartDate(Ole(2026, 7, 6, 9)), Ole(2026, 7, 6, 9), 1e-9);
    EXPECT_NEAR(scale.SnapFinishDate(Ole(2026, 7, 6, 20)), Ole(2026, 7, 6, 18), 1e-9);
    EXPECT_NEAR(scale.SnapFinishDate(Ole(2026, 7, 6, 17, 30)), Ole(2026, 7, 6, 18), 1e-9);
    // Without a calendar and at other units nothing moves.
    scale.ApplyPreset(3);
    EXPECT_EQ(scale.SnapStartDate(Ole(2026, 7, 6, 8)), Ole(2026, 7, 6, 8));
    scale.SetCalendar(nullptr);
    scale.ApplyPreset(5);
    EXPECT_EQ(scale.SnapStartDate(Ole(2026, 7, 6, 8)), Ole(2026, 7, 6, 8));
}

// Days and months come in the order every other date of the program is written in: month
// first, as the short date "7/6/2026" of US English.
TEST_F(KTTimeScaleTest, TickLabelsInBothForms) {
    const double monday = Ole(2026, 7, 6, 10, 5);
    struct Case {
        int unit;
        const wchar_t* longForm;
        const wchar_t* shortForm;
    } cases[] = {
        {dsuYear, L"2026", L" '26"},
        {dsuHalfYear, L"2nd Half 2026", L"H2"},
        {dsuQuarter, L"3rd Quarter 2026", L"Qtr 3"},
        {dsuMonth, L"July 2026", L"Jul"},
        {dsuTenDays, L"July 06", L"B"},
        {dsuWeek, L"Jul 06 2026", L"07/06"},
        {dsuDay, L"Mon Jul 06", L"06"},
        {dsuHour, L"10:05", L"10"},
        {dsuMinute, L"10:05", L"05"},
        {9, L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKTTimeScale::FormatTickLabel(monday, c.unit, true), c.longForm);
        EXPECT_EQ(CKTTimeScale::FormatTickLabel(monday, c.unit, false), c.shortForm);
    }
    EXPECT_EQ(CKTTimeScale::FormatTickLabel(Ole(2026, 1, 1), dsuHalfYear, true), L"1st Half 2026");
    EXPECT_EQ(CKTTimeScale::FormatTickLabel(Ole(2026, 10, 1), dsuQuarter, false), L"Qtr 4");
    EXPECT_EQ(CKTTimeScale::FormatTickLabel(Ole(2026, 7, 15), dsuTenDays, false), L"M");
    EXPECT_EQ(CKTTimeScale::FormatTickLabel(Ole(2026, 7, 21), dsuTenDays, false), L"E");
    EXPECT_EQ(CKTTimeScale::FormatTickLabel(Ole(2026, 7, 12), dsuDay, true), L"Sun Jul 12");
    EXPECT_EQ(CKTTimeScale::FormatTickLabel(Ole(2027, 1, 11), dsuWeek, false), L"01/11");
}

TEST_F(KTTimeScaleTest, RulerTicksStartAtThePeriodHoldingTheOrigin) {
    // Week over day from a Wednesday: 28 units a day.
    CKTTimeScale& scale = MakeScale(Ole(2026, 7, 8));
    std::vector<CKTTimeScaleTick> top;
    std::vector<CKTTimeScaleTick> bottom;
    scale.BuildTicks(top, bottom, 100);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].date, Ole(2026, 7, 5));
    EXPECT_NEAR(top[0].x, -84, 1e-6);
    EXPECT_EQ(top[0].label, L"Jul 05 2026");
    EXPECT_NEAR(top[1].x, 112, 1e-6);
    ASSERT_EQ(bottom.size(), 5u);
    EXPECT_EQ(bottom[0].x, 0);
    EXPECT_EQ(bottom[0].label, L"08");
    EXPECT_NEAR(bottom[4].x, 112, 1e-6);
    EXPECT_EQ(bottom[4].label, L"12");

    // Years over quarters.
    scale.SetTopUnit(dsuYear);
    scale.SetBottomUnit(dsuQuarter);
    scale.UpdateZoom();
    scale.SetOrigin(Ole(2026, 1, 1));
    scale.BuildTicks(top, bottom, 500);
    ASSERT_GE(bottom.size(), 5u);
    EXPECT_EQ(top[0].label, L"2026");
    EXPECT_EQ(bottom[0].label, L"Qtr 1");
    EXPECT_EQ(bottom[3].label, L"Qtr 4");
    EXPECT_EQ(bottom[4].label, L"Qtr 1");

    // A ruler reaching past the last supported date stops there.
    scale.ApplyPreset(0);
    scale.SetOrigin(Ole(9990, 1, 1));
    scale.BuildTierTicks(bottom, dsuHalfYear, 1, 1e12);
    EXPECT_EQ(bottom.back().date, Ole(9999, 7, 1));
}

TEST_F(KTTimeScaleTest, NonWorkingTicksJoinIntoRuns) {
    CKTDocumentCore document;
    document.OnNewDocument();
    // From Wednesday 8 July for two weeks of day ticks: two weekends.
    CKTTimeScale& scale = MakeScale(Ole(2026, 7, 8));
    std::vector<CKTTimeScaleTick> top;
    std::vector<CKTTimeScaleTick> bottom;
    scale.BuildTicks(top, bottom, 14 * 28);
    EXPECT_TRUE(scale.BuildNonWorkingRuns(bottom).empty()); // no calendar: nothing to shade
    scale.SetCalendar(document.GetKernel()->GetCalendarManager()->GetDefaultCalendar());
    const auto runs = scale.BuildNonWorkingRuns(bottom);
    ASSERT_EQ(runs.size(), 2u);
    const double expected[2][2] = {{3 * 28, 5 * 28}, {10 * 28, 12 * 28}};
    for (int run = 0; run < 2; ++run) {
        EXPECT_NEAR(runs[run].first, expected[run][0], 1e-6);
        EXPECT_NEAR(runs[run].second, expected[run][1], 1e-6);
    }
}

} // namespace
} // namespace apptest
