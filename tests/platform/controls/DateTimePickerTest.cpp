/*
 * Drives date and time pickers by keyboard, mouse and message, and checks the date they hold and
 * the changes they report. The fixture watches the host's notifications: each reported change is
 * copied into a list, and text typed for the parent to read goes to a function the test may
 * supply. Setting a date by message reports nothing, so a test can start from a known date and
 * count just what its input causes. For the drop-down calendar, helpers fetch its window and
 * search it by hit test for a day or a button.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

// The part of a reported change the tests compare; the time of day is left out. The flags are
// GDT_VALID for a date and GDT_NONE for none. Tests also build one from what the picker answers,
// to compare both in the same form.
struct Change {
    DWORD flags;
    WORD year;
    WORD month;
    WORD day;
    bool operator==(const Change&) const = default;
};

class DateTimePickerTest : public ControlTest {
protected:
    DateTimePickerTest() {
        // All paths return nullopt, so the handler records and leaves the answer to the default
        // procedure.
        OnHost([this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY)
                return std::nullopt;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == DTN_DATETIMECHANGE) {
                const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
                changes.push_back(
                    Change{change->dwFlags, change->st.wYear, change->st.wMonth, change->st.wDay});
            }
            if (header->code == DTN_USERSTRINGW && parse) {
                // The text is copied before parse runs, because the record belongs to the sender
                // and is gone after the message. The function writes the date and flags into that
                // same record, where the picker reads them once the message returns.
                auto* typed = reinterpret_cast<NMDATETIMESTRINGW*>(lParam);
                userString = typed->pszUserString;
                parse(*typed);
            }
            return std::nullopt;
        });
    }
    HWND MakePicker(DWORD style, const RECT& rect = CRect(10, 10, 160, 31)) {
        const HWND picker = Make(DATETIMEPICK_CLASSW, L"", style | WS_TABSTOP, rect, 400);
        // Empties the notice lists of the base class but not the fixture's own list of changes.
        ClearNotices();
        return picker;
    }
    // The day of the week stays 0 even where that is wrong for the date; the picker works it out
    // for itself, as the test with 1 January 2005 checks.
    static SYSTEMTIME Date(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0) {
        SYSTEMTIME time{};
        time.wYear = year;
        time.wMonth = month;
        time.wDay = day;
        time.wHour = hour;
        time.wMinute = minute;
        return time;
    }
    // Pass result to learn whether the picker holds a date at all: it receives GDT_VALID or
    // GDT_NONE, which the returned time does not show.
    SYSTEMTIME Get(HWND picker, LRESULT* result = nullptr) const {
        SYSTEMTIME time{};
        const LRESULT answer =
            SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
        if (result)
            *result = answer;
        return time;
    }
    void Set(HWND picker, const SYSTEMTIME& time) {
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    }
    // Null while no calendar is open, which is how the tests tell open from closed.
    HWND Calendar(HWND picker) const {
        return reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
    }
    // A point of the open calendar where the hit test names the wanted part (and day).
    std::optional<POINT> CalendarPoint(HWND calendar, UINT hit, WORD month = 0, WORD day = 0) {
        const CRect client = harness.ClientRect(calendar);
        // Probes every second pixel, row by row from the top left, so the first match lies at the
        // upper edge of the wanted part. The returned point is moved 3 pixels further in, away
        // from that edge. Nothing found gives nullopt, which callers assert on before clicking.
        for (int y = 0; y < client.bottom; y += 2) {
            for (int x = 0; x < client.right; x += 2) {
                MCHITTESTINFO info{};
                info.cbSize = sizeof(info);
                info.pt = POINT{x, y};
                // The whole code is compared and not single bits, so days of the neighbouring
                // months, whose codes add a flag to MCHT_CALENDARDATE, do not match.
                if (static_cast<UINT>(SendMessageW(calendar, MCM_HITTEST, 0,
                                                   reinterpret_cast<LPARAM>(&info))) != hit)
                    continue;
                // Month and day matter just for a day cell; a button matches by its code alone.
                if (hit != MCHT_CALENDARDATE || (info.st.wMonth == month && info.st.wDay == day))
                    return POINT{x + 3, y + 3};
            }
        }
        return std::nullopt;
    }

    // Grows through the whole test unless the test clears it, so the counts checked are totals.
    std::vector<Change> changes;
    // Left unset, text typed for the parent goes unread and unrecorded.
    std::function<void(NMDATETIMESTRINGW&)> parse;
    std::wstring userString;
};

TEST_F(DateTimePickerTest, StartsOnTodayAndTakesDatesByMessageQuietly) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    LRESULT result = 0;
    const SYSTEMTIME today = Get(picker, &result);
    EXPECT_EQ(result, static_cast<LRESULT>(GDT_VALID));
    // Today is expected to be 4 March 2024 on any run, so the test depends on a clock that does
    // not follow the machine's date.
    EXPECT_EQ(today.wYear, 2024);
    EXPECT_EQ(today.wMonth, 3);
    EXPECT_EQ(today.wDay, 4);

    // Date returns a temporary, whose address cannot be taken directly. The cast to a const
    // reference makes it addressable, and the temporary lives until the whole expression ends,
    // after SendMessageW has returned.
    EXPECT_TRUE(SendMessageW(
        picker, DTM_SETSYSTEMTIME, GDT_VALID,
        reinterpret_cast<LPARAM>(&static_cast<const SYSTEMTIME&>(Date(2005, 1, 1, 14, 30)))));
    const SYSTEMTIME set = Get(picker);
    EXPECT_EQ(set.wYear, 2005);
    EXPECT_EQ(set.wHour, 14);
    EXPECT_EQ(set.wMinute, 30);
    EXPECT_EQ(set.wDayOfWeek, 6) << "1 January 2005 was a Saturday";
    // February has no 30th, so the message answers FALSE and reports no change.
    const SYSTEMTIME impossible = Date(2005, 2, 30);
    EXPECT_FALSE(
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&impossible)));
    EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0)) << "no 'none' box";
    EXPECT_TRUE(changes.empty());
}

TEST_F(DateTimePickerTest, ArrowsMoveBetweenFieldsAndStepThem) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    Set(picker, Date(2024, 3, 31));
    SetFocus(picker);
    // Month, day and year, in the order the locale writes them.
    Key(VK_UP);
    // One month after 31 March would be 31 April, so the day is cut to 30.
    EXPECT_EQ(changes.back(), (Change{GDT_VALID, 2024, 4, 30})) << "the day fits the month";
    Key(VK_RIGHT);
    Key(VK_UP);
    // Up from 30 goes to 1 and leaves the month at April, with no carry into May.
    EXPECT_EQ(changes.back(), (Change{GDT_VALID, 2024, 4, 1})) << "the day wraps in its month";
    Key(VK_DOWN);
    EXPECT_EQ(changes.back(), (Change{GDT_VALID, 2024, 4, 30}));
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(changes.back(), (Change{GDT_VALID, 2023, 4, 30}));
    Key(VK_LEFT);
    Key(VK_LEFT);
    Key(VK_DOWN);
    // The two moves to the left lead from the year back to the month, and Down takes April to
    // March while the day stays 30.
    EXPECT_EQ(changes.back(), (Change{GDT_VALID, 2023, 3, 30}));
    // Three steps down and two up make five changes; moving between the fields reports nothing.
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(DateTimePickerTest, TypedDigitsFillTheFieldAndMoveOn) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    Set(picker, Date(2024, 3, 4));
    SetFocus(picker);
    // Two digits fill the month, so the next ones land in the day with no arrow pressed, and after
    // those the year takes its four.
    Type(L"12");
    EXPECT_EQ(Get(picker).wMonth, 12);
    Type(L"25");
    EXPECT_EQ(Get(picker).wDay, 25);
    Type(L"1999");
    EXPECT_EQ(Get(picker).wYear, 1999);
    // A digit that cannot start a longer number completes the field at once.
    Key(VK_LEFT);
    Key(VK_LEFT);
    // No month has two digits beginning with 7, so the field is complete after one key and the 4
    // goes to the day.
    Type(L"7");
    Type(L"4");
    const SYSTEMTIME typed = Get(picker);
    EXPECT_EQ(typed.wMonth, 7);
    EXPECT_EQ(typed.wDay, 4);
    EXPECT_EQ(typed.wYear, 1999) << "the field not typed into keeps its value";
    // A year cut short is no date the short form shows: leaving the field keeps the year.
    Key(VK_LEFT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    // The harness counts beeps from the start, so the test compares with a count taken just before
    // the typing.
    const int beeps = harness.Beeps();
    Type(L"98");
    Key(VK_LEFT);
    EXPECT_EQ(Get(picker).wYear, 1999);
    EXPECT_EQ(harness.Beeps(), beeps + 1);
}

// A date typed whole, as the short form shows it: a leading zero is a field's first digit and
// a separator ends a number typed short. Each time the picker gains the focus, typing begins
// in its first field, wherever the last typing left off.
TEST_F(DateTimePickerTest, ADateTypedWholeStartsInTheFirstField) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    // Without separators the digits split by field width: 01112027 is 01, 11 and 2027. In 1/4/2027
    // the separator is needed, since 1 could still begin 10, 11 or 12. Dashes and dots serve as
    // well as the slash.
    const struct {
        const wchar_t* typed;
        Change date;
    } cases[] = {
        {L"01042027", {GDT_VALID, 2027, 1, 4}},     {L"01112027", {GDT_VALID, 2027, 1, 11}},
        {L"1/4/2027", {GDT_VALID, 2027, 1, 4}},     {L"1/25/2027", {GDT_VALID, 2027, 1, 25}},
        {L"12/25/2027", {GDT_VALID, 2027, 12, 25}}, {L"09-07-1999", {GDT_VALID, 1999, 9, 7}},
        {L"7.4.1999", {GDT_VALID, 1999, 7, 4}},
    };
    for (const auto& c : cases) {
        Set(picker, Date(2024, 3, 4));
        SetFocus(host);
        SetFocus(picker);
        Type(c.typed);
        // No key has ended the typing yet, so this reads the date the typed digits would give.
        const SYSTEMTIME typed = Get(picker);
        EXPECT_EQ((Change{GDT_VALID, typed.wYear, typed.wMonth, typed.wDay}), c.date) << c.typed;
    }
}

// What was typed is read whole when the typing ends, however it ends, together with the fields
// not typed into: a date sets exactly that day and is reported once; anything else beeps and
// keeps the date from before. Until then nothing is reported, and the picker answers the date
// the typing would give.
TEST_F(DateTimePickerTest, TypedDigitsAreReadWholeWhenTheTypingEnds) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    // Gives the focus somewhere to go in the case where it leaves. The fixture records changes
    // from any picker, so a report from this one would also upset the counts.
    const HWND other = Make(DATETIMEPICK_CLASSW, L"", WS_TABSTOP, CRect(10, 40, 160, 61), 401);
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"Enter", [&] { Key(VK_RETURN); }},
        {"Tab", [&] { Key(VK_TAB); }},
        {"Left", [&] { Key(VK_LEFT); }},
        {"the focus leaving", [&] { SetFocus(other); }},
        {"the calendar",
         [&] {
             // Opening the calendar is what ends the typing; Escape then shuts it without a
             // choice, so that the next round starts with it closed.
             Key(VK_F4);
             Key(VK_ESCAPE);
         }},
    };
    // The refused ones have a day their month lacks or, in 00042027, month 0. 29 February passes
    // for 2028, a leap year, and fails for 2027. 0230 names no year, but 30 February exists in
    // none, so the year shown cannot save it.
    const struct {
        const wchar_t* typed;
        WORD year; // 0: refused, the date stays 3/4/2024
        WORD month;
        WORD day;
    } cases[] = {
        {L"01042027", 2027, 1, 4},
        {L"1/4/2027", 2027, 1, 4},
        {L"02292028", 2028, 2, 29},
        {L"02302027", 0, 0, 0},
        {L"2/30/2027", 0, 0, 0},
        {L"02292027", 0, 0, 0},
        {L"04312027", 0, 0, 0},
        {L"00042027", 0, 0, 0},
        // The fields not typed into keep their values: 1/4 of the year shown.
        {L"0104", 2024, 1, 4},
        {L"0230", 0, 0, 0},
    };
    // Ten inputs with five endings make fifty rounds on the same picker, so each round has to
    // restore the focus, the date and the list of changes first.
    for (const auto& c : cases) {
        for (const auto& end : ends) {
            SCOPED_TRACE(::testing::Message() << c.typed << ", ended by " << end.name);
            // Moving away before setting the date lets the picker take the focus anew below, which
            // starts the typing in the month again.
            SetFocus(host);
            Set(picker, Date(2024, 3, 4));
            SetFocus(picker);
            // Cleared after the focus has moved and the date is set, so that the list holds just
            // what this round's typing reports.
            changes.clear();
            const int beeps = harness.Beeps();
            Type(c.typed);
            EXPECT_TRUE(changes.empty()) << "nothing is reported while typing";
            // Read before the typing ends. It must equal the date kept afterwards, so even for a
            // refused input the picker already answers 4 March 2024 here.
            const SYSTEMTIME answered = Get(picker);
            end.end();
            const SYSTEMTIME kept = Get(picker);
            const Change expected =
                c.year ? Change{GDT_VALID, c.year, c.month, c.day} : Change{GDT_VALID, 2024, 3, 4};
            EXPECT_EQ((Change{GDT_VALID, kept.wYear, kept.wMonth, kept.wDay}), expected);
            EXPECT_EQ((Change{GDT_VALID, answered.wYear, answered.wMonth, answered.wDay}),
                      expected);
            EXPECT_EQ(changes, c.year ? std::vector<Change>{expected} : std::vector<Change>{});
            EXPECT_EQ(harness.Beeps(), beeps + (c.year ? 0 : 1));
        }
    }
}

// A whole date typed into a later field is that date, laid out from the first field as if typed
// there. A field takes at most its width: a key with no place beeps and is not taken. What
// gives no date is refused when the typing ends, with a beep, and the date stays.
TEST_F(DateTimePickerTest, AWholeDateTypedIntoALaterFieldIsThatDate) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    // Digits that fit the field change it alone: 2027 in the year keeps 3/4, and 29 in the day
    // keeps March 2024. In 010420271 the ninth digit finds the year full, so it beeps and the date
    // before it stands. 20271 typed in the year field is not cut down to 2027: it gives no date,
    // and one beep comes with the old date kept.
    const struct {
        int field; // 0 month, 1 day, 2 year
        const wchar_t* typed;
        Change date;
        int beeps;
    } cases[] = {
        {2, L"1/29/2027", {GDT_VALID, 2027, 1, 29}, 0},
        {1, L"1/29/2027", {GDT_VALID, 2027, 1, 29}, 0},
        {2, L"01292027", {GDT_VALID, 2027, 1, 29}, 0},
        {2, L"12-25-2027", {GDT_VALID, 2027, 12, 25}, 0},
        {2, L"2027", {GDT_VALID, 2027, 3, 4}, 0},
        {1, L"29", {GDT_VALID, 2024, 3, 29}, 0},
        {0, L"010420271", {GDT_VALID, 2027, 1, 4}, 1},
        {2, L"1/29/2027/", {GDT_VALID, 2027, 1, 29}, 1},
        {2, L"1/29/20277", {GDT_VALID, 2027, 1, 29}, 1},
        {2, L"20271", {GDT_VALID, 2024, 3, 4}, 1},
        {2, L"2/30/2027", {GDT_VALID, 2024, 3, 4}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << " in field " << c.field);
        SetFocus(host);
        Set(picker, Date(2024, 3, 4));
        SetFocus(picker);
        // The focus arrives in the month, so the number of moves to the right is the index of the
        // field: none for the month, two for the year.
        for (int i = 0; i < c.field; ++i)
            Key(VK_RIGHT);
        // Counted before the typing, so the difference covers both a key not taken on the way and
        // a refusal at Return.
        const int beeps = harness.Beeps();
        Type(c.typed);
        const SYSTEMTIME answered = Get(picker);
        Key(VK_RETURN);
        const SYSTEMTIME kept = Get(picker);
        EXPECT_EQ((Change{GDT_VALID, kept.wYear, kept.wMonth, kept.wDay}), c.date);
        EXPECT_EQ((Change{GDT_VALID, answered.wYear, answered.wMonth, answered.wDay}), c.date);
        EXPECT_EQ(harness.Beeps(), beeps + c.beeps);
    }
}

// The fields show the digits as they are typed, leading zeros included, until the typing ends:
// the highlighted year field, where typing a whole date ends, stands after them. An arrow that
// steps a field steps the date the typing gave.
TEST_F(DateTimePickerTest, TheFieldsShowTheDigitsAsTyped) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    const CRect client = harness.ClientRect(picker);
    // Measures the width of the text before the year: the year holds the highlight, and wider
    // month and day text pushes its left edge to the right.
    const auto yearLeft = [&] {
        return Render(picker)->Bounds(client, GetSysColor(COLOR_HIGHLIGHT)).left;
    };
    // Gives the edge before and after Return, the key that ends the typing and has the fields
    // drawn from the date kept.
    const auto typedAndEnded = [&](const wchar_t* typed) {
        Set(picker, Date(2024, 3, 4));
        SetFocus(host);
        SetFocus(picker);
        Type(typed);
        const LONG whileTyping = yearLeft();
        Key(VK_RETURN);
        return std::pair{whileTyping, yearLeft()};
    };
    const auto [zeros, read] = typedAndEnded(L"01042027");
    EXPECT_GT(zeros, read) << "01/04/ while typing, 1/4/ once read";
    // 12 and 25 have no leading zero to lose, so the year stands in the same place before and
    // after. This shows that the shifts in the other two cases come from the digits shown.
    const auto [plain, same] = typedAndEnded(L"12252027");
    EXPECT_EQ(plain, same);
    const auto [refused, kept] = typedAndEnded(L"02302027");
    EXPECT_GT(refused, kept) << "02/30/ until refused, 3/4/ after";

    SetFocus(host);
    SetFocus(picker);
    Type(L"01042027");
    Key(VK_DOWN);
    const SYSTEMTIME stepped = Get(picker);
    EXPECT_EQ((Change{GDT_VALID, stepped.wYear, stepped.wMonth, stepped.wDay}),
              (Change{GDT_VALID, 2026, 1, 4}))
        << "the year the typing ended in steps down";
}

TEST_F(DateTimePickerTest, PickingADayInTheCalendar) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    Set(picker, Date(2024, 3, 4));
    const CRect client = harness.ClientRect(picker);
    // Five pixels in from the right edge is the button that opens the calendar.
    Click(picker, {client.right - 5, 10});
    const HWND calendar = Calendar(picker);
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(IsWindowVisible(calendar));
    EXPECT_EQ(NotifyCodes(400), (std::vector<UINT>{NM_SETFOCUS, DTN_DROPDOWN}));
    EXPECT_EQ(harness.ScreenRect(calendar).top, harness.ScreenRect(picker).bottom);
    SYSTEMTIME shown{};
    SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
    // The calendar opens on the date the picker holds.
    EXPECT_EQ(shown.wDay, 4);

    const auto day = CalendarPoint(calendar, MCHT_CALENDARDATE, 3, 15);
    ASSERT_TRUE(day);
    ClearNotices();
    Click(calendar, *day);
    // A pick destroys the calendar window, so the old handle names nothing and the picker answers
    // null for it.
    EXPECT_FALSE(IsWindow(calendar));
    EXPECT_FALSE(Calendar(picker));
    EXPECT_EQ(Get(picker).wDay, 15);
    // The change is reported before the close, so a host that reads the date at DTN_CLOSEUP gets
    // the new one.
    EXPECT_EQ(NotifyCodes(400), (std::vector<UINT>{DTN_DATETIMECHANGE, DTN_CLOSEUP}));
    EXPECT_EQ(changes.back(), (Change{GDT_VALID, 2024, 3, 15}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DateTimePickerTest, TheCalendarTurnsToTheNextMonth) {
    // Placed well away from the left side of the host, since a calendar aligned to the picker's
    // right edge reaches out to the left.
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN, CRect(300, 10, 450, 31));
    Set(picker, Date(2024, 3, 4));
    SetFocus(picker);
    Key(VK_F4);
    const HWND calendar = Calendar(picker);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(harness.ScreenRect(calendar).right, harness.ScreenRect(picker).right);
    const auto next = CalendarPoint(calendar, MCHT_TITLEBTNNEXT);
    ASSERT_TRUE(next);
    Click(calendar, *next);
    EXPECT_EQ(Calendar(picker), calendar) << "turning the page keeps it open";
    // The point is searched for only after the page has turned, because the same spot shows
    // another day in April than it did in March.
    const auto day = CalendarPoint(calendar, MCHT_CALENDARDATE, 4, 10);
    ASSERT_TRUE(day);
    Click(calendar, *day);
    const SYSTEMTIME picked = Get(picker);
    EXPECT_EQ(picked.wMonth, 4);
    EXPECT_EQ(picked.wDay, 10);
}

TEST_F(DateTimePickerTest, TheKeyboardWorksTheOpenCalendar) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    Set(picker, Date(2024, 3, 4));
    SetFocus(picker);
    Key(VK_DOWN, platform::testing::kAlt);
    ASSERT_TRUE(Calendar(picker));
    Key(VK_RIGHT);
    Key(VK_DOWN);
    // Right goes one day on, from 4 to 5, and Down one week, from 5 to 12. Both are reported while
    // the calendar is still open, so Return has nothing left to do but close it.
    EXPECT_EQ(changes, (std::vector<Change>{{GDT_VALID, 2024, 3, 5}, {GDT_VALID, 2024, 3, 12}}));
    Key(VK_RETURN);
    EXPECT_FALSE(Calendar(picker));
    EXPECT_EQ(Get(picker).wDay, 12);

    // Escape closes without a change; so does a click anywhere else.
    Key(VK_F4);
    ASSERT_TRUE(Calendar(picker));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Calendar(picker));
    Key(VK_F4);
    ClearNotices();
    Click(host, {600, 500});
    EXPECT_FALSE(Calendar(picker));
    EXPECT_EQ(NotifyCodes(400), std::vector<UINT>{DTN_CLOSEUP});
    // Still the two changes made by the arrows, because ClearNotices leaves this list alone.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(DateTimePickerTest, TheNoneBoxSaysWhetherThereIsADate) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT | DTS_SHOWNONE);
    SetFocus(picker);
    // Pressed as soon as the focus arrives, Space acts on the box and takes the date away.
    Key(VK_SPACE);
    LRESULT result = 0;
    Get(picker, &result);
    EXPECT_EQ(result, static_cast<LRESULT>(GDT_NONE));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].flags, GDT_NONE);
    Key(VK_UP);
    EXPECT_EQ(changes.size(), 1u) << "no fields to step without a date";
    // This close to the left edge the click falls on the box and brings the date back.
    Click(picker, {8, 10});
    Get(picker, &result);
    EXPECT_EQ(result, static_cast<LRESULT>(GDT_VALID));
    EXPECT_TRUE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    Get(picker, &result);
    EXPECT_EQ(result, static_cast<LRESULT>(GDT_NONE));
    // Space made one change and the click the other; taking the date away by message added none.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(DateTimePickerTest, TimeFieldsStepWithinTheirRanges) {
    const HWND picker = MakePicker(DTS_TIMEFORMAT);
    Set(picker, Date(2024, 3, 4, 11, 59));
    SetFocus(picker);
    Key(VK_UP);
    // Up from 11 in the morning gives 0 and not 12, so stepping the hour does not cross into the
    // afternoon.
    EXPECT_EQ(Get(picker).wHour, 0) << "the hour wraps within the morning";
    Key(VK_RIGHT);
    Key(VK_UP);
    // Minute 59 wraps to 0 in the same way.
    EXPECT_EQ(Get(picker).wMinute, 0);
    // Two moves lead from the minute past the seconds to the morning or afternoon mark.
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Type(L"p");
    // The letter p makes the hour 0 into 12, the same time of day in the afternoon.
    EXPECT_EQ(Get(picker).wHour, 12);
    EXPECT_FALSE(Calendar(picker));
    Key(VK_F4);
    EXPECT_FALSE(Calendar(picker)) << "a time has no calendar";
    // The up-down's arrows step the focused field.
    const HWND updown = FindWindowExW(picker, nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_TRUE(updown);
    // Back past the seconds to the minute, the field the up-down has to step.
    Key(VK_LEFT);
    Key(VK_LEFT);
    // A point near the top lies on the upper arrow, so the minute goes up from 0 to 1.
    Click(updown, {5, 2});
    EXPECT_EQ(Get(picker).wMinute, 1);
}

TEST_F(DateTimePickerTest, TheStyleCanTurnADateIntoATime) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    Set(picker, Date(2024, 3, 4, 9, 0));
    // The style changes on a living picker that keeps its date and time. The first field is then
    // the hour and no longer the month, so Up takes 9 to 10 and leaves March alone.
    SetWindowLongW(picker, GWL_STYLE, GetWindowLongW(picker, GWL_STYLE) | DTS_TIMEFORMAT);
    SetFocus(picker);
    Key(VK_UP);
    EXPECT_EQ(Get(picker).wHour, 10);
    EXPECT_EQ(Get(picker).wMonth, 3);
}

TEST_F(DateTimePickerTest, TheRangeHoldsTheDate) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    SYSTEMTIME range[2] = {Date(2024, 1, 1), Date(2024, 12, 31)};
    EXPECT_TRUE(
        SendMessageW(picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    Set(picker, Date(2024, 12, 15));
    SetFocus(picker);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_UP);
    EXPECT_EQ(Get(picker).wYear, 2024);
    EXPECT_EQ(Get(picker).wMonth, 12);
    // Up in the year would give 15 December 2025, past the end of the range. The picker stops at
    // the latest date allowed, 31 December 2024, and does not stay on the 15th.
    EXPECT_EQ(Get(picker).wDay, 31);
    SYSTEMTIME read[2] = {};
    // The answer names the limits that are set, here both of them.
    EXPECT_EQ(SendMessageW(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(read)),
              static_cast<LRESULT>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(read[1].wDay, 31);
}

TEST_F(DateTimePickerTest, TypedTextGoesToTheParentToRead) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT | DTS_APPCANPARSE);
    // Stands in for a parent that understands a single phrase. Setting dwFlags to GDT_VALID tells
    // the picker that the text was a date and that st holds it.
    parse = [](NMDATETIMESTRINGW& typed) {
        if (std::wstring(typed.pszUserString) == L"new year") {
            typed.st = Date(2025, 1, 1);
            typed.dwFlags = GDT_VALID;
        }
    };
    SetFocus(picker);
    Key(VK_F2);
    // F2 opens an edit child over the picker and gives it the focus, so asking for the focus is
    // how the test gets hold of that window.
    const HWND edit = GetFocus();
    ASSERT_NE(edit, picker);
    EXPECT_EQ(GetParent(edit), picker);
    Type(L"new year");
    // Return sends the text to the parent, takes the date it answers, destroys the edit field and
    // gives the focus back to the picker.
    Key(VK_RETURN);
    EXPECT_EQ(userString, L"new year");
    EXPECT_EQ(Get(picker).wYear, 2025);
    EXPECT_EQ(GetFocus(), picker);
    EXPECT_FALSE(IsWindow(edit));
}

TEST_F(DateTimePickerTest, TheFocusedFieldIsHighlighted) {
    const HWND picker = MakePicker(DTS_SHORTDATEFORMAT);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const CRect client = harness.ClientRect(picker);
    EXPECT_EQ(Render(picker)->Count(client, highlight), 0);
    SetFocus(picker);
    // A low threshold is enough, since the highlight covers one field, here the month, and not the
    // whole client area.
    EXPECT_GT(Render(picker)->Count(client, highlight), 20);
}

} // namespace
} // namespace platform::controls::testing
