// The month calendar without a window: its month, its paint through a recording drawing
// interface, and the mouse as a table of clicks.

#include "dialogs/KTCalendarCtrl.h"
#include "dialogs/KTShiftReader.h"

#include "kernel/DateTimeParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the month calendar control by calling its paint, mouse and key handlers directly. One
// drawing double stands in for the canvas and both input sources, and a test reads back its
// recorded texts or the control's selection. A listener double answers the control's questions
// about day states and changes, and its switches turn an answer into a refusal. The last test
// leaves the control and feeds rows of time texts to the shift reader.
double Date(int year, int month, int day) {
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return parts.ToOleDate();
}

// Keeps the fills and texts in order; the client is 211 x 166 (each day 30 x 21).
struct RecordingDraw : IKTCDraw, IKTCMouseBroadcaster, IKTCKeyBroadcaster {
    struct Text {
        std::wstring text;
        RECT rect;
        COLORREF colour;
        COLORREF fill;
    };
    void Invalidate() override { ++invalidated; }
    void SetPenColor(COLORREF) override {}
    void SetFillColor(COLORREF colour) override { fill = colour; }
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    using IKTCDraw::Rectangle;
    void Rectangle(const RECT&) override {}
    void Polygon(const POINT*, int, int dx, int dy) override { polygons.push_back({dx, dy, fill}); }
    using IKTCDraw::RaisedPanel;
    void RaisedPanel(const RECT& rect) override { panels.push_back({rect, false}); }
    using IKTCDraw::SunkenPanel;
    void SunkenPanel(const RECT& rect) override { panels.push_back({rect, true}); }
    RECT GetClientRect() override { return RECT{0, 0, 211, 166}; }
    void SetTextColor(COLORREF colour) override { text = colour; }
    // A text is stored with the text and fill colours set last before it, so a test can check the
    // colours of one cell although they arrive in separate calls.
    void DrawText(const std::wstring& value, const RECT& rect, unsigned) override {
        texts.push_back({value, rect, text, fill});
    }
    COLORREF GetWindowColor() override { return RGB(255, 255, 255); }
    COLORREF GetWindowFrameColor() override { return 0; }
    // One step off black, as the highlight text is one step off white, so an expected colour shows
    // whether it came from these getters or is the control's own.
    COLORREF GetWindowTextColor() override { return RGB(1, 1, 1); }
    COLORREF GetHighlightColor() override { return RGB(0, 0, 128); }
    COLORREF GetHighlightTextColor() override { return RGB(254, 254, 254); }
    COLORREF GetButtonFaceColor() override { return RGB(212, 208, 200); }

    struct Arrow {
        int dx;
        int dy;
        COLORREF fill;
    };
    struct Panel {
        RECT rect;
        bool sunken;
    };
    int invalidated = 0;
    COLORREF fill = 0;
    COLORREF text = 0;
    std::vector<Text> texts;
    std::vector<Arrow> polygons;
    std::vector<Panel> panels;
};

// Answers day states by weekday and can refuse changes; records what it was asked.
struct Listener : IKTCalendarCtrlListener {
    // Weekday 0 is Sunday and 6 is Saturday, so 25 February 2007 comes back as non-working.
    int GetDayState(CKTCalendarCtrl&, double date) override {
        DateTimeParts parts;
        parts.FromOleDate(date);
        parts.ComputeWeekday();
        return parts.weekday == 0 || parts.weekday == 6 ? cdsNonWorking : cdsDefault;
    }
    bool OnSelectionChanging(CKTCalendarCtrl&, const std::vector<int>&,
                             const std::vector<double>&) override {
        ++selectionAsked;
        return allowSelection;
    }
    bool OnMonthChanging(CKTCalendarCtrl&, int from, int to) override {
        // Logged before the answer is given, so a refused change still appears, in the order in
        // which it was asked.
        log.push_back("month " + std::to_string(from) + ">" + std::to_string(to));
        return allowMonth;
    }
    bool OnYearChanging(CKTCalendarCtrl&, int from, int to) override {
        log.push_back("year " + std::to_string(from) + ">" + std::to_string(to));
        return true;
    }
    bool allowSelection = true;
    bool allowMonth = true;
    int selectionAsked = 0;
    std::vector<std::string> log;
};

struct Calendar {
    // The control takes pointers to draw and listener, so both are declared before it: they are
    // built first and destroyed after it.
    Calendar() : control(&draw, &draw, &draw) { control.SetListener(&listener); }
    // The centre of a day cell and of a header.
    static POINT Day(int row, int column) { return {column * 30 + 15, 40 + row * 21 + 10}; }
    static POINT Header(int column) { return {column * 30 + 15, 30}; }
    void Click(POINT at, int modifiers = 0) {
        control.OnLButtonDown(modifiers, at.x, at.y);
        control.OnLButtonUp(modifiers, at.x, at.y);
    }
    // Weekday columns come first as w and their number, then single days as month/day without the
    // year: Monday's column plus 25 February reads w1, 2/25.
    std::vector<std::wstring> Selection() {
        std::vector<std::wstring> out;
        for (const int weekday : control.GetSelectedWeekdays())
            out.push_back(L"w" + std::to_wstring(weekday));
        for (const double date : control.GetSelectedDates()) {
            DateTimeParts parts;
            parts.FromOleDate(date);
            out.push_back(std::to_wstring(parts.month) + L"/" + std::to_wstring(parts.day));
        }
        return out;
    }

    RecordingDraw draw;
    Listener listener;
    CKTCalendarCtrl control;
};

TEST(CalendarCtrl, AMonthStartsOnTheWeekStartAndShowsSixWeeks) {
    Calendar c;
    c.control.SetWeekStart(1);
    c.control.SetDate(Date(2007, 3, 14));
    EXPECT_EQ(c.control.GetHeader(0).text, L"M");
    EXPECT_EQ(c.control.GetHeader(6).text, L"S");
    // 1 March 2007 was a Thursday: the first row starts on Monday 26 February.
    EXPECT_EQ(c.control.GetCell(0, 0).date, Date(2007, 2, 26));
    // The last cell is 5 * 7 + 6 = 41 days after the first, 8 April. Whole days are exact in a
    // double, so plain equality holds.
    EXPECT_EQ(c.control.GetCell(5, 6).date, Date(2007, 2, 26) + 41);
    // A month that starts on the week start begins in the first cell.
    c.control.SetDate(Date(2007, 1, 10));
    EXPECT_EQ(c.control.GetCell(0, 0).date, Date(2007, 1, 1));
    EXPECT_EQ(c.Selection(), (std::vector<std::wstring>{L"1/10"}));
}

TEST(CalendarCtrl, PaintShowsTheCaptionStatesAndSelection) {
    Calendar c;
    c.control.SetWeekStart(0);
    c.control.SetDate(Date(2007, 3, 14));
    c.control.OnPaint();
    // The 42 days run to 7 April, so 1 and 25 occur twice; with skip 0 the one painted first is
    // returned. A missing text records a failure and yields an empty record, so the later checks
    // still run.
    auto find = [&](const std::wstring& text, int skip = 0) {
        for (const auto& t : c.draw.texts)
            if (t.text == text && skip-- == 0)
                return t;
        ADD_FAILURE() << "no text";
        return RecordingDraw::Text{};
    };
    EXPECT_EQ(find(L"3-2007").colour, RGB(1, 1, 1));
    // Row 0 of March 2007 (Sunday start): 25 Feb .. 3 Mar.
    const auto sunday = find(L"25");
    EXPECT_EQ(sunday.fill, RGB(155, 155, 155)) << "a non-working day of the month before";
    EXPECT_EQ(sunday.colour, RGB(200, 200, 200));
    const auto thursday = find(L"1");
    EXPECT_EQ(thursday.fill, RGB(255, 255, 255));
    EXPECT_EQ(thursday.colour, RGB(0, 0, 0));
    const auto selected = find(L"14");
    EXPECT_EQ(selected.fill, RGB(0, 0, 128));
    EXPECT_EQ(selected.colour, RGB(254, 254, 254));
    EXPECT_EQ(c.draw.texts.size(), 1u + 7u + 42u);
}

TEST(CalendarCtrl, TheMouseSelectsDaysAndColumnsAsTheModifiersSay) {
    Calendar c;
    c.control.SetDate(Date(2007, 3, 14));
    // The rows build on each other, so their order matters. The first cell is Sunday 25 February,
    // which makes Day(1, 1) 5 March. Ctrl adds 3/11 and moves the anchor there, so the Shift click
    // on 3/10 gives 3/10 and 3/11 and drops the rest. Headers work alike, and Ctrl on the selected
    // w2 removes it. In the last row Shift has no day to extend from, so it adds just 2/25.
    struct Step {
        POINT at;
        int modifiers;
        std::vector<std::wstring> selection;
    } steps[] = {
        {Calendar::Day(1, 1), 0, {L"3/5"}},
        {Calendar::Day(1, 3), kCModShift, {L"3/5", L"3/6", L"3/7"}},
        {Calendar::Day(2, 0), kCModCtrl, {L"3/5", L"3/6", L"3/7", L"3/11"}},
        {Calendar::Day(1, 6), kCModShift, {L"3/10", L"3/11"}},
        {Calendar::Header(1), 0, {L"w1"}},
        {Calendar::Header(3), kCModShift, {L"w1", L"w2", L"w3"}},
        {Calendar::Header(2), kCModCtrl, {L"w1", L"w3"}},
        {Calendar::Day(0, 0), kCModShift, {L"w1", L"w3", L"2/25"}},
    };
    for (const Step& step : steps) {
        c.Click(step.at, step.modifiers);
        EXPECT_EQ(c.Selection(), step.selection) << step.at.x << "," << step.at.y;
        EXPECT_EQ(c.control.GetStateIndex(), 0);
    }
}

TEST(CalendarCtrl, WithoutAnAnchorShiftStartsAfreshAndAHeaderDragSelectsNothing) {
    Calendar c;
    c.control.SetDate(Date(2007, 3, 14));
    // This point lies above the headers. A click there keeps the selection but drops the anchor,
    // so the Shift click that follows has nothing to extend.
    c.Click({100, 10});
    c.Click(Calendar::Header(2), kCModShift);
    EXPECT_EQ(c.Selection(), (std::vector<std::wstring>{L"w2"}));
    c.Click({100, 10});
    c.control.OnLButtonDown(kCModCtrl, Calendar::Header(4).x, Calendar::Header(4).y);
    c.control.OnLButtonUp(0, 0, 0);
    c.Click({100, 10});
    c.control.OnLButtonDown(kCModShift, Calendar::Day(3, 3).x, Calendar::Day(3, 3).y);
    // Read before the release, since the selection changes on the press. Day(3, 3) is 21 March and
    // joins the two weekdays; the release at (0, 0) after w4 added no further column.
    EXPECT_EQ(c.Selection(), (std::vector<std::wstring>{L"w2", L"w4", L"3/21"}));
    c.control.OnLButtonUp(0, 0, 0);
}

TEST(CalendarCtrl, ARefusedChangeRestoresTheSelectionAndTheState) {
    Calendar c;
    c.control.SetDate(Date(2007, 3, 14));
    c.listener.allowSelection = false;
    // Taken after SetDate, so that only the questions asked by the press count.
    const int asked = c.listener.selectionAsked;
    // No release follows: the refused press itself has to put the old selection back and return to
    // state 0.
    c.control.OnLButtonDown(0, Calendar::Day(4, 4).x, Calendar::Day(4, 4).y);
    EXPECT_EQ(c.Selection(), (std::vector<std::wstring>{L"3/14"}));
    EXPECT_EQ(c.control.GetStateIndex(), 0);
    EXPECT_EQ(c.listener.selectionAsked, asked + 1);
}

TEST(CalendarCtrl, ArrowsStepOnReleaseOverThemAndJanuaryStepsTheYearEvenWhenRefused) {
    Calendar c;
    c.control.SetDate(Date(2007, 1, 10));
    const POINT prevMonth{25, 9};
    c.control.OnMouseMove(0, prevMonth.x, prevMonth.y);
    EXPECT_EQ(c.control.GetHighlight(), CKTCalendarCtrl::kHitPrevMonth);
    c.control.OnLButtonDown(0, prevMonth.x, prevMonth.y);
    EXPECT_EQ(c.control.GetHighlight(), 7);
    // Leaving the button while it is held clears the highlight, and a release out there neither
    // steps the month nor asks the listener.
    c.control.OnMouseMove(0, 100, 100);
    EXPECT_EQ(c.control.GetHighlight(), 0);
    c.control.OnLButtonUp(0, 100, 100);
    EXPECT_EQ(c.control.GetMonth(), 1) << "released away from the button";
    EXPECT_TRUE(c.listener.log.empty());

    c.listener.allowMonth = false;
    c.Click(prevMonth);
    // January back means month 12 of the year before, so month and year are asked in turn. The
    // month is refused and stays 1, yet the year is allowed and becomes 2006.
    EXPECT_EQ(c.listener.log, (std::vector<std::string>{"month 1>12", "year 2007>2006"}));
    EXPECT_EQ(c.control.GetMonth(), 1);
    EXPECT_EQ(c.control.GetYear(), 2006);
    EXPECT_EQ(c.control.GetHighlight(), CKTCalendarCtrl::kHitPrevMonth);

    c.listener.allowMonth = true;
    // At x = 201 lies the arrow that steps a whole year, from January 2006 to 2007.
    c.Click({211 - 10, 9});
    EXPECT_EQ(c.control.GetYear(), 2007);
    c.control.OnKeyDown('A', 0);
    EXPECT_EQ(c.control.GetYear(), 2007) << "keys do nothing";
}

TEST(ShiftReader, ReadsShiftsAndAnswersParseBackwardsOrOverlap) {
    using Rows = std::vector<std::pair<std::wstring, std::wstring>>;
    // The count is of the shifts read before the reader stopped. Equal start and end count as
    // backwards, and a start equal to the previous end, 12:00 after 12:00, as overlap. A row of
    // two empty texts ends the reading, so the xx after it is no error.
    struct Case {
        Rows rows;
        ShiftReadCode code;
        std::size_t shifts;
    } cases[] = {
        {{{L"25:00", L"26:00"}}, srParseError, 0},
        {{{L"08:00", L"8h"}}, srParseError, 0},
        {{{L"12:00", L"08:00"}}, srBackwards, 0},
        {{{L"08:00", L"08:00"}}, srBackwards, 0},
        {{{L"08:00", L"12:00"}, {L"12:00", L"16:00"}}, srOverlap, 1},
        {{{L"08:00", L"12:00"}, {L"07:00", L"13:00"}}, srOverlap, 1},
        {{{L"08:00", L"12:00"}, {L"", L""}, {L"13:00", L"xx"}}, srOk, 1},
        {{{L"08:00", L"12:00"}, {L"13:00", L"24:00"}}, srOk, 2},
    };
    for (const Case& c : cases) {
        const ShiftReadResult read = ReadShifts(c.rows);
        EXPECT_EQ(read.code, c.code) << c.rows[0].first << " " << c.rows.size();
        EXPECT_EQ(read.shifts.size(), c.shifts);
    }
    // Times are fractions of a day, so 24:00 is 1.0 and not 0, which keeps it later than 13:00.
    EXPECT_EQ(ReadShifts({{L"13:00", L"24:00"}}).shifts[0].second, 1.0);
    EXPECT_EQ(ReadShifts({{L"x", L"1"}}).badText, L"x");
}

} // namespace
