/*
 * Shows a date or a time as a row of fields and edits it in place. BuildFields derives the fields
 * from the style, FieldText gives their text, and FieldRects measures that text for hit testing
 * and painting alike. Digits typed into a date collect in m_typedDate and reach m_time only when
 * EndTypedDate reads them whole; digits typed into a time go through Change at once. Change
 * applies the range and reports to the parent, while dates set by message bypass it and are not
 * reported. OnMessage rebuilds the fields first when the format style has changed, because the
 * handlers index into them.
 */
#include "platform/controls/DateTimePicker.h"

#include "platform/base/DateFormat.h"
#include "platform/base/ProcessClock.h"
#include "platform/controls/CalendarDate.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/MeasureDc.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "platform/user/WindowKinds.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace platform::controls {

namespace {

constexpr int kCheckSize = 13;
constexpr int kTextIndent = 2;
constexpr int kUpDownId = 1;

// GetDateFormatW wants zero flags when a picture is given, so the flags count only without one.
// The buffer starts zeroed, which makes a failed call yield an empty string.
std::wstring FormatDate(const SYSTEMTIME& date, DWORD flags, const wchar_t* picture) {
    wchar_t buffer[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, picture ? 0 : flags, &date, picture, buffer, 128);
    return buffer;
}

std::wstring TwoDigits(int value) {
    wchar_t buffer[8] = {};
    std::swprintf(buffer, 8, L"%02d", value);
    return buffer;
}

} // namespace

DateTimePicker::DateTimePicker(HWND hwnd, const CREATESTRUCTW& create) : Control(hwnd) {
    GetLocalTime(&m_time);
    // Change drops the milliseconds too, so the picker works in whole seconds.
    m_time.wMilliseconds = 0;
    // A picker is always drawn sunken into its surroundings.
    SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(create.dwExStyle | WS_EX_CLIENTEDGE));
}

// ---- Fields

bool DateTimePicker::IsEditable(Kind kind) {
    // The weekday follows from the other parts of the date, so the user can neither focus nor type
    // it.
    return kind != Kind::Literal && kind != Kind::Weekday;
}

// Rebuilds the row of fields for the current style. Indexes into the old row lose their meaning,
// so a half-typed date is thrown away and the focus is checked again at the end.
void DateTimePicker::BuildFields() {
    m_fieldsStyle = FormatStyle();
    m_fields.clear();
    m_typedDate.clear();
    if (ShowsTime()) {
        m_fields = {{Kind::Hour, L""},     {Kind::Literal, L":"}, {Kind::Minute, L""},
                    {Kind::Literal, L":"}, {Kind::Second, L""},   {Kind::Literal, L" "},
                    {Kind::AmPm, L""}};
    } else {
        // The locale's layout, learned from a date whose parts cannot be mistaken for one
        // another: every part is found in its text, the rest is literal.
        SYSTEMTIME probe{2033, 11, 0, 22, 0, 0, 0, 0};
        probe.wDayOfWeek = static_cast<WORD>(CalendarDate::DayOfWeek(2033, 11, 22));
        // A format value of 0x0C takes the short layout even where the DTS_LONGDATEFORMAT bit is
        // set in it.
        const DWORD flags = (Style() & DTS_LONGDATEFORMAT) && FormatStyle() != 0x0C
                                ? DATE_LONGDATE
                                : DATE_SHORTDATE;
        const std::wstring text = FormatDate(probe, flags, nullptr);
        struct Part {
            Kind kind;
            const wchar_t* picture;
        };
        // The order matters: a full name is tried before its short form, or "Tue" would match the
        // start of "Tuesday" and leave "sday" as literal text. The picture that matched is stored
        // in the field's text, and FieldText later formats the real date with it.
        const Part parts[] = {{Kind::Weekday, L"dddd"},   {Kind::Weekday, L"ddd"},
                              {Kind::MonthName, L"MMMM"}, {Kind::MonthName, L"MMM"},
                              {Kind::Year, L"yyyy"},      {Kind::Day, L"d"},
                              {Kind::Month, L"M"}};
        std::size_t at = 0;
        // With a short date of "11/22/2033" the loop finds Month at 0, a literal "/", Day at 3,
        // another "/" and Year at 6. Each turn either takes a matched part or moves on by one
        // character, so it ends.
        while (at < text.size()) {
            bool matched = false;
            for (const Part& part : parts) {
                const std::wstring value = FormatDate(probe, 0, part.picture);
                // An empty value would match at any position without moving on, and the loop would
                // never finish.
                if (!value.empty() && text.compare(at, value.size(), value) == 0) {
                    m_fields.push_back({part.kind, part.picture});
                    at += value.size();
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
            // Neighbouring literal characters gather in one field, so ", " becomes a single
            // literal.
            if (m_fields.empty() || m_fields.back().kind != Kind::Literal)
                m_fields.push_back({Kind::Literal, L""});
            m_fields.back().text += text[at++];
        }
    }
    // The focus may now lie beyond the row or on a literal; it then goes to the first editable
    // field, or to -1 if there is none.
    if (m_focus >= static_cast<int>(m_fields.size()) ||
        (m_focus >= 0 && !IsEditable(m_fields[static_cast<std::size_t>(m_focus)].kind)))
        m_focus = NextEditable(-1, 1);
}

// Text typed but not yet read hides the value from m_time. m_typedDate is empty while no date is
// being typed, hence the check of its size.
std::wstring DateTimePicker::FieldText(std::size_t index) const {
    if (index < m_typedDate.size() && !m_typedDate[index].empty())
        return m_typedDate[index];
    const Field& field = m_fields[index];
    switch (field.kind) {
    case Kind::Literal:
        return field.text;
    case Kind::Hour:
        // Twelve-hour clock: 0 and 12 both show as 12, and 13 shows as 1.
        return std::to_wstring(m_time.wHour % 12 == 0 ? 12 : m_time.wHour % 12);
    case Kind::Minute:
        return TwoDigits(m_time.wMinute);
    case Kind::Second:
        return TwoDigits(m_time.wSecond);
    case Kind::AmPm:
        return m_time.wHour < 12 ? L"AM" : L"PM";
    default:
        // The date kinds keep a format picture in their text, set by BuildFields, rather than text
        // to show.
        return FormatDate(m_time, 0, field.text.c_str());
    }
}

// Searches from the neighbour of `from`, which is itself left out, so (-1, 1) finds the first
// editable field. The search does not wrap; -1 means that nothing editable lies that way.
int DateTimePicker::NextEditable(int from, int direction) const {
    for (int i = from + direction; i >= 0 && i < static_cast<int>(m_fields.size());
         i += direction) {
        if (IsEditable(m_fields[static_cast<std::size_t>(i)].kind))
            return i;
    }
    return -1;
}

// The rectangle is empty without a check box, so a hit test on it fails by itself. In a client
// area 23 pixels high the box starts at (23 - 13) / 2 = 5.
CRect DateTimePicker::CheckRect() const {
    if (!HasNone())
        return {};
    const CRect client = Client();
    const int top = client.top + (client.Height() - kCheckSize) / 2;
    return CRect(client.left + 2, top, client.left + 2 + kCheckSize, top + kCheckSize);
}

CRect DateTimePicker::ButtonRect() const {
    const CRect client = Client();
    if (!HasButton())
        return {};
    return CRect(client.right - GetSystemMetrics(SM_CXVSCROLL), client.top, client.right,
                 client.bottom);
}

// What is left between the check box and whichever stands at the right, the drop-down button or
// the up-down. With a check box the text starts at 2 + 13 + 2 = 17 from the client's left edge.
CRect DateTimePicker::TextRect() const {
    CRect text = Client();
    if (HasNone())
        text.left = CheckRect().right + 2;
    if (HasButton())
        text.right = ButtonRect().left;
    else if (m_updown) {
        CRect updown;
        GetWindowRect(m_updown, &updown);
        text.right -= updown.Width();
    }
    return text;
}

// One rectangle for each field, literals included, so that the indexes match m_fields. The widths
// come from the text now shown, so they change as the user types and must be measured afresh for
// each use.
std::vector<CRect> DateTimePicker::FieldRects() const {
    std::vector<CRect> rects;
    MeasureDc measure(Font());
    const CRect text = TextRect();
    int x = text.left + kTextIndent;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const int width = measure.Width(FieldText(i));
        rects.emplace_back(x, text.top, x + width, text.bottom);
        x += width;
    }
    return rects;
}

// ---- Changes

void DateTimePicker::Report() {
    NMDATETIMECHANGE notice{};
    notice.dwFlags = IsShown() ? GDT_VALID : GDT_NONE;
    notice.st = m_time;
    Notify(DTN_DATETIMECHANGE, notice.nmhdr);
}

// A limit counts only while its bit is set in m_range; otherwise m_min or m_max is ignored.
SYSTEMTIME DateTimePicker::InRange(SYSTEMTIME time) const {
    if ((m_range & GDTR_MIN) && CalendarDate::Compare(time, m_min) < 0)
        return m_min;
    if ((m_range & GDTR_MAX) && CalendarDate::Compare(time, m_max) > 0)
        return m_max;
    return time;
}

// The way by which edits reach m_time. An invalid date is dropped without a notice; one outside
// the range is moved to the nearer limit. The weekday is worked out here, so callers may leave an
// old one in place.
void DateTimePicker::Change(SYSTEMTIME next) {
    next.wMilliseconds = 0;
    if (!CalendarDate::IsValid(next))
        return;
    next = InRange(next);
    next.wDayOfWeek =
        static_cast<WORD>(CalendarDate::DayOfWeek(next.wYear, next.wMonth, next.wDay));
    // Must be read before m_checked is set. Choosing the same date again is silent while it is
    // shown, but on an unchecked picker it checks the box, which the parent has to hear about.
    const bool wasShown = IsShown();
    m_checked = true;
    if (CalendarDate::Compare(next, m_time) == 0 && wasShown)
        return;
    m_time = next;
    Invalidate();
    Report();
}

void DateTimePicker::SetChecked(bool checked) {
    if (checked == m_checked)
        return;
    m_checked = checked;
    Invalidate();
    Report();
}

// Moves the focused field by delta. A date being typed is ended first, so that the step starts
// from what the user sees. Stepping one field does not carry into the next: minute 59 steps up to
// 0 and the hour stays.
void DateTimePicker::StepField(int delta) {
    EndTypedDate();
    if (m_focus < 0 || !IsShown())
        return;
    FinishTyping();
    SYSTEMTIME next = m_time;
    // The second addition of span keeps the remainder from being negative. Day 1 stepped down in a
    // month of 31 gives (0 - 1) % 31 = -1, then 30, and so 31; month 12 stepped up gives 12 % 12 =
    // 0, and so 1.
    auto wrap = [](int value, int low, int high) {
        const int span = high - low + 1;
        return low + ((value - low) % span + span) % span;
    };
    switch (m_fields[static_cast<std::size_t>(m_focus)].kind) {
    case Kind::Day:
        next.wDay = static_cast<WORD>(
            wrap(next.wDay + delta, 1, CalendarDate::DaysInMonth(next.wYear, next.wMonth)));
        break;
    case Kind::Month:
    case Kind::MonthName:
        next.wMonth = static_cast<WORD>(wrap(next.wMonth + delta, 1, 12));
        // A shorter month or a year without a leap day cuts the day back, as 31 January stepped up
        // becomes the last day of February. Change would refuse the date otherwise.
        next.wDay = static_cast<WORD>(
            std::min<int>(next.wDay, CalendarDate::DaysInMonth(next.wYear, next.wMonth)));
        break;
    case Kind::Year:
        // The year stops at its ends instead of wrapping; 1601 is the first year a Windows file
        // time can hold.
        next.wYear = static_cast<WORD>(std::clamp(next.wYear + delta, 1601, 9999));
        next.wDay = static_cast<WORD>(
            std::min<int>(next.wDay, CalendarDate::DaysInMonth(next.wYear, next.wMonth)));
        break;
    case Kind::Hour: {
        // The hour steps within its half of the day.
        const int half = next.wHour >= 12 ? 12 : 0;
        // 11 PM is hour 23: its 11 steps to 12, wraps to 0, and with the half of 12 added gives
        // noon rather than midnight.
        next.wHour = static_cast<WORD>(half + wrap(next.wHour % 12 + delta, 0, 11));
        break;
    }
    case Kind::Minute:
        next.wMinute = static_cast<WORD>(wrap(next.wMinute + delta, 0, 59));
        break;
    case Kind::Second:
        next.wSecond = static_cast<WORD>(wrap(next.wSecond + delta, 0, 59));
        break;
    case Kind::AmPm:
        // There are only two halves, so a step either way does the same.
        next.wHour = static_cast<WORD>((next.wHour + 12) % 24);
        break;
    default:
        return;
    }
    Change(next);
}

// Ends the number being typed into a time field, so the next digit starts a new one. The value
// itself is already in m_time.
void DateTimePicker::FinishTyping() {
    m_typed = m_typedDigits = 0;
}

void DateTimePicker::TypeDigit(int digit) {
    if (m_focus < 0 || !IsShown())
        return;
    if (ShowsTime())
        TypeTimeDigit(digit);
    else
        TypeDateKey(static_cast<wchar_t>(L'0' + digit));
}

// Adds a digit to the number in the focused time field and applies it at once. In the hour field
// "1" waits for a second digit, as 10 is still within 12, while "2" is complete, since 20 is not;
// the focus then moves on.
void DateTimePicker::TypeTimeDigit(int digit) {
    const Kind kind = m_fields[static_cast<std::size_t>(m_focus)].kind;
    if (kind != Kind::Hour && kind != Kind::Minute && kind != Kind::Second)
        return;
    m_typed = m_typed * 10 + digit;
    ++m_typedDigits;
    const int highest = kind == Kind::Hour ? 12 : 59;
    // A digit that would pass the highest value starts the number again: "1" then "3" in the hour
    // gives 3, not 13.
    if (m_typed > highest) {
        m_typed = digit;
        m_typedDigits = 1;
    }
    SYSTEMTIME next = m_time;
    if (kind == Kind::Hour) {
        // A lone 0 is no hour on a twelve-hour clock, so the hour stays until the next digit. The
        // half of the day is kept, and 12 counts as 0 within it: 12 typed in the afternoon gives
        // hour 12, in the morning hour 0.
        if (m_typed >= 1)
            next.wHour = static_cast<WORD>((next.wHour >= 12 ? 12 : 0) + m_typed % 12);
    } else {
        (kind == Kind::Minute ? next.wMinute : next.wSecond) = static_cast<WORD>(m_typed);
    }
    // A leading zero counts as the field's first digit: "04" is as complete as "12".
    const bool complete = m_typedDigits >= 2 || m_typed * 10 > highest;
    Change(next);
    if (complete) {
        m_typed = m_typedDigits = 0;
        const int following = NextEditable(m_focus, 1);
        if (following >= 0)
            FocusField(following);
    }
}

bool DateTimePicker::TakesDigits(Kind kind) {
    return kind == Kind::Day || kind == Kind::Month || kind == Kind::Year;
}

// Lays all the keys typed so far over the fields, beginning at `start`, and answers false when
// they do not fit. It works from scratch on the caller's `typed` and `focus` and changes no
// member, so a refused key costs nothing. With `run` the keys are digits alone, and day and month
// take exactly two each.
bool DateTimePicker::LayTypedDate(std::wstring_view keys, int start, bool run,
                                  std::vector<std::wstring>& typed, int& focus) const {
    typed.assign(m_fields.size(), std::wstring());
    focus = start;
    // For month, day, year, "1/4/2027" goes like this: "1" waits in the month, as 10 is within 12;
    // "/" moves to the day; "4" fills the day, as 40 is over 31, and moves to the year; the second
    // "/" finds the year empty and is passed over; "2027" fills the year.
    for (const wchar_t key : keys) {
        const Kind kind = m_fields[static_cast<std::size_t>(focus)].kind;
        const int next = NextEditable(focus, 1);
        std::wstring& field = typed[static_cast<std::size_t>(focus)];
        if (key < L'0' || key > L'9') {
            // A separator ends a number typed short ("1/4/2027"); after a field that filled
            // itself and moved on, it has nothing left to end.
            if (run || (!field.empty() && next < 0))
                return false;
            if (!field.empty())
                focus = next;
            continue;
        }
        const std::size_t width = kind == Kind::Year ? 4 : 2;
        // A full last field keeps the focus, so one digit more arrives here and is refused. A
        // month shown by name takes no digits at all.
        if (!TakesDigits(kind) || field.size() >= width)
            return false;
        field += key;
        // A leading zero counts as the field's first digit: "04" is as full as "12"; a digit
        // that no second can follow in any month fills the field alone. The day is not held to
        // its month here: what was typed is read whole when the typing ends.
        const int highest = kind == Kind::Month ? 12 : 31;
        const bool full = field.size() >= width ||
                          (!run && kind != Kind::Year && std::stoi(field) * 10 > highest);
        if (full && next >= 0)
            focus = next;
    }
    return true;
}

// Takes one more key of a typed date, a digit or a separator. The caller must have checked that
// m_focus is a field. m_typedDate has an entry for each field while typing goes on and is empty
// otherwise, and that emptiness is the test for it.
void DateTimePicker::TypeDateKey(wchar_t key) {
    const bool digit = key >= L'0' && key <= L'9';
    if (m_typedDate.empty()) {
        // Typing begins with a digit in a field that takes one.
        if (!digit || !TakesDigits(m_fields[static_cast<std::size_t>(m_focus)].kind))
            return;
        m_typedKeys.clear();
        m_typingStart = m_focus;
        m_typingRun = false;
    }
    // The key joins m_typedKeys only once the whole sequence has been laid out; after a refusal
    // the earlier typing stands as it was.
    const std::wstring keys = m_typedKeys + key;
    std::vector<std::wstring> typed;
    int focus = -1;
    bool laid = LayTypedDate(keys, m_typingStart, m_typingRun, typed, focus);
    const int first = NextEditable(-1, 1);
    // Typing "1/4/2027" from the day field puts 1 in the day and 4 in the year, and the second "/"
    // has nowhere to go. Laid again from the month, the same keys give month 1 and day 4, with the
    // year still to come.
    if (!laid && m_typingStart != first) {
        // More than the later field it began in holds: a whole date typed there, laid out from
        // the first field as if typed there (digits alone as the date reader takes them).
        const bool run = keys.find_first_not_of(L"0123456789") == std::wstring::npos;
        laid = LayTypedDate(keys, first, run, typed, focus);
        if (laid) {
            m_typingStart = first;
            m_typingRun = run;
        }
    }
    if (!laid) {
        MessageBeep(MB_OK);
        return;
    }
    m_typedKeys = keys;
    m_typedDate = std::move(typed);
    m_focus = focus;
    Invalidate();
}

// Reads the typed date without ending the typing, so DTM_GETSYSTEMTIME can use it too. Answers
// false, with `date` untouched, when nothing is typed or the text is no date.
bool DateTimePicker::ReadTypedDate(SYSTEMTIME& date) const {
    if (m_typedDate.empty())
        return false;
    // The date's numbers as the fields show them, in their order: typed where the user typed,
    // as they were elsewhere.
    std::wstring text;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Kind kind = m_fields[i].kind;
        if (kind != Kind::Day && kind != Kind::Month && kind != Kind::MonthName &&
            kind != Kind::Year)
            continue;
        if (!text.empty())
            text += L'/';
        // With 3/8/2026 held and "15" typed in the day, the text read is "3/15/2026". A month
        // shown by name goes in as its number.
        if (!m_typedDate[i].empty())
            text += m_typedDate[i];
        else
            text += std::to_wstring(kind == Kind::Day    ? m_time.wDay
                                    : kind == Kind::Year ? m_time.wYear
                                                         : m_time.wMonth);
    }
    SYSTEMTIME read{};
    if (!platform::ReadShortDate(text, read))
        return false;
    // Starting from m_time keeps the time of day, which the typed text does not contain.
    date = m_time;
    date.wYear = read.wYear;
    date.wMonth = read.wMonth;
    date.wDay = read.wDay;
    date = InRange(date);
    date.wDayOfWeek =
        static_cast<WORD>(CalendarDate::DayOfWeek(date.wYear, date.wMonth, date.wDay));
    return true;
}

// Turns the typed fields into the date, or beeps and falls back to the date held. Without typing
// it does nothing, so handlers call it freely before they act on m_time.
void DateTimePicker::EndTypedDate() {
    if (m_typedDate.empty())
        return;
    SYSTEMTIME next{};
    const bool read = ReadTypedDate(next);
    // Cleared after the reading, which needs it, and before Change, whose notice may bring the
    // parent back in with a message: by then the typing is over.
    m_typedDate.clear();
    Invalidate();
    if (read)
        Change(next);
    else
        MessageBeep(MB_OK);
}

void DateTimePicker::SkipToNextField() {
    if (m_focus < 0)
        return;
    if (!ShowsTime()) {
        // Any punctuation counts as the same separator. TypeDateKey ignores it unless a date is
        // already being typed.
        TypeDateKey(L'/');
        return;
    }
    // A separator ends a number typed short; after a field that filled itself and moved on,
    // the separator the user types next has nothing left to end.
    const int next = NextEditable(m_focus, 1);
    if (m_typedDigits == 0)
        return;
    if (next >= 0)
        FocusField(next);
    else
        FinishTyping();
}

// Moves the focus to a field and closes whatever was being typed in the old one. An index of -1 or
// the field already focused changes nothing further.
void DateTimePicker::FocusField(int index) {
    EndTypedDate();
    if (index < 0 || index == m_focus)
        return;
    FinishTyping();
    m_focus = index;
    Invalidate();
}

// ---- The calendar

void DateTimePicker::DropDown() {
    if (m_dropped || !HasButton() || ShowsTime())
        return;
    EndTypedDate();
    const HWND self = Window();
    // The parent's handler may destroy the picker, so the handle is kept in a local and tested
    // before any member is used again.
    Notify(DTN_DROPDOWN);
    if (!IsWindow(self))
        return;
    // The picker is the popup's owner, and a popup's notifications go to its owner, so the
    // calendar's choices arrive in the picker's WM_NOTIFY.
    m_calendar = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MONTHCAL_CLASSW, L"",
                                 WS_POPUP | WS_BORDER, 0, 0, 0, 0, self, nullptr, nullptr, self);
    platform::user::SetWindowType(m_calendar, platform::backend::WindowType::Combo);
    auto* calendar = dynamic_cast<MonthCalendar*>(Control::From(m_calendar));
    if (!calendar)
        return;
    SendMessageW(m_calendar, WM_SETFONT, reinterpret_cast<WPARAM>(SetFontHandle()), FALSE);
    SendMessageW(m_calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&m_time));
    const SIZE size = calendar->IdealSize();
    // The border takes one pixel on each side of the calendar's ideal size.
    const int width = size.cx + 2;
    const int height = size.cy + 2;
    CRect screen;
    GetWindowRect(self, &screen);
    const int left = (Style() & DTS_RIGHTALIGN) ? screen.right - width : screen.left;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(self, MONITOR_DEFAULTTONEAREST), &monitor);
    int top = screen.bottom;
    // The calendar opens below, and above only if it does not fit below but does above. With a
    // work area from 0 to 1000, a picker from 950 to 974 and a height of 160, it would end at
    // 1134, so it starts at 790.
    if (top + height > monitor.rcWork.bottom && screen.top - height >= monitor.rcWork.top)
        top = screen.top - height;
    SetWindowPos(m_calendar, HWND_TOPMOST, left, top, width, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_dropped = true;
    // With the capture, clicks outside the calendar reach it as well.
    SetCapture(m_calendar);
    Invalidate();
}

void DateTimePicker::CloseCalendar() {
    if (!m_dropped)
        return;
    // The members are reset before the capture is released and the window destroyed, because both
    // send messages that can lead back here; a second call then returns at once. The handle lives
    // on in the local.
    m_dropped = false;
    const HWND calendar = m_calendar;
    m_calendar = nullptr;
    if (GetCapture() == calendar)
        ReleaseCapture();
    DestroyWindow(calendar);
    Invalidate();
    Notify(DTN_CLOSEUP);
}

void DateTimePicker::OnCalendarNotice(const NMHDR& header) {
    if (header.code != MCN_SELCHANGE && header.code != MCN_SELECT)
        return;
    const auto& change = reinterpret_cast<const NMSELCHANGE&>(header);
    // Only the date comes from the calendar; the time of day stays. MCN_SELCHANGE follows the
    // selection with the calendar left open, MCN_SELECT also closes it.
    SYSTEMTIME next = m_time;
    next.wYear = change.stSelStart.wYear;
    next.wMonth = change.stSelStart.wMonth;
    next.wDay = change.stSelStart.wDay;
    Change(next);
    if (header.code == MCN_SELECT)
        CloseCalendar();
}

// ---- Typing the whole text

void DateTimePicker::BeginTyping() {
    if (m_typing || !(Style() & DTS_APPCANPARSE))
        return;
    EndTypedDate();
    const CRect text = TextRect();
    std::wstring shown;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        shown += FieldText(i);
    m_typing = CreateWindowExW(0, WC_EDITW, shown.c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                               text.left, text.top, text.Width(), text.Height(), Window(), nullptr,
                               nullptr, nullptr);
    SendMessageW(m_typing, WM_SETFONT, reinterpret_cast<WPARAM>(SetFontHandle()), FALSE);
    m_typingProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_typing, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TypingProc)));
    SendMessageW(m_typing, EM_SETSEL, 0, -1);
    // Comes last: the picker's WM_KILLFOCUS compares the window gaining the focus with m_typing,
    // which must be set by then.
    SetFocus(m_typing);
}

void DateTimePicker::EndTyping(bool accept) {
    const HWND typing = m_typing;
    if (!typing)
        return;
    // Destroying a focused edit box sends it WM_KILLFOCUS, and TypingProc would end the typing a
    // second time. With m_typing null it passes the message on instead.
    m_typing = nullptr;
    const int length = GetWindowTextLengthW(typing);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(typing, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    DestroyWindow(typing);
    // The picker takes the focus back only if it was lost with the edit box; a window the user has
    // moved to keeps it.
    if (GetFocus() == nullptr || GetFocus() == typing)
        SetFocus(Window());
    if (!accept)
        return;
    NMDATETIMESTRINGW notice{};
    notice.pszUserString = text.c_str();
    // The parent parses the text and writes its answer into the notice. Filled in beforehand with
    // the present date, a notice left unanswered changes nothing.
    notice.st = m_time;
    notice.dwFlags = GDT_VALID;
    Notify(DTN_USERSTRINGW, notice.nmhdr);
    if (notice.dwFlags == GDT_NONE && HasNone())
        SetChecked(false);
    else if (notice.dwFlags == GDT_VALID)
        Change(notice.st);
}

// Window procedure of the edit box. Enter accepts the text, Escape drops it, and losing the focus
// accepts it. The original procedure is copied to a local before anything can end the typing.
LRESULT DateTimePicker::TypingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* picker = dynamic_cast<DateTimePicker*>(Control::From(GetParent(hwnd)));
    if (!picker || !picker->m_typingProc)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC original = picker->m_typingProc;
    if (picker->m_typing == hwnd) {
        if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            picker->EndTyping(wParam == VK_RETURN);
            return 0;
        }
        // Inside a dialog, Enter and Escape would otherwise go to its default and cancel buttons.
        if (message == WM_GETDLGCODE)
            return CallWindowProcW(original, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
        if (message == WM_KILLFOCUS) {
            // The edit box handles the loss of focus first, since EndTyping destroys it.
            const LRESULT result = CallWindowProcW(original, hwnd, message, wParam, lParam);
            picker->EndTyping(true);
            return result;
        }
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

// ---- Messages

LRESULT DateTimePicker::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_fieldsStyle != FormatStyle())
        BuildFields();
    switch (message) {
    case WM_CREATE:
        if (Style() & DTS_UPDOWN) {
            const CRect client = Client();
            const int width = GetSystemMetrics(SM_CXVSCROLL);
            m_updown = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE,
                                       client.right - width, 0, width, client.Height(), Window(),
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kUpDownId)),
                                       nullptr, nullptr);
            // A rising range, so that the up arrow offers a positive step.
            SendMessageW(m_updown, UDM_SETRANGE32, 0, 1);
        }
        return 0;
    case WM_DESTROY:
        // Closes the popup while the picker can still send DTN_CLOSEUP.
        CloseCalendar();
        return 0;
    case WM_SIZE:
        if (m_updown) {
            const CRect client = Client();
            const int width = GetSystemMetrics(SM_CXVSCROLL);
            MoveWindow(m_updown, client.right - width, 0, width, client.Height(), TRUE);
        }
        return 0;
    case WM_STYLECHANGED:
        if (m_fieldsStyle != FormatStyle())
            BuildFields();
        Invalidate();
        return 0;
    case WM_GETDLGCODE:
        // With the calendar open, Enter and Escape belong to it and not to the dialog around the
        // picker.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTALLKEYS : 0);
    case DTM_GETSYSTEMTIME: {
        auto* time = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (!time)
            return GDT_ERROR;
        if (!IsShown())
            return static_cast<LRESULT>(GDT_NONE);
        // A date still being typed is answered as if the typing had ended, but the typing goes on.
        // If it cannot be read, the date held is the answer.
        if (!ReadTypedDate(*time))
            *time = m_time;
        return static_cast<LRESULT>(GDT_VALID);
    }
    case DTM_SETSYSTEMTIME: {
        // A date set by message replaces whatever was being typed.
        m_typedDate.clear();
        if (wParam == GDT_NONE) {
            if (!HasNone())
                return FALSE;
            m_checked = false;
            Invalidate();
            return TRUE;
        }
        const auto* time = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (wParam != GDT_VALID || !time)
            return FALSE;
        // The date is stored directly and not through Change, so the program's own setting brings
        // it no DTN_DATETIMECHANGE. The weekday is worked out again, whatever the caller gave.
        SYSTEMTIME next = *time;
        next.wMilliseconds = 0;
        if (!CalendarDate::IsValid(next))
            return FALSE;
        next.wDayOfWeek =
            static_cast<WORD>(CalendarDate::DayOfWeek(next.wYear, next.wMonth, next.wDay));
        m_time = next;
        m_checked = true;
        Invalidate();
        return TRUE;
    }
    case DTM_GETRANGE: {
        auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (range) {
            range[0] = m_range & GDTR_MIN ? m_min : SYSTEMTIME{};
            range[1] = m_range & GDTR_MAX ? m_max : SYSTEMTIME{};
        }
        return static_cast<LRESULT>(m_range);
    }
    case DTM_SETRANGE: {
        const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (!range)
            return FALSE;
        // Both limits are checked before either is stored, so a refused call leaves the old range
        // whole. A wParam without either bit removes the range, though the pointer must still be
        // given.
        if ((wParam & GDTR_MIN) && !CalendarDate::IsValid(range[0]))
            return FALSE;
        if ((wParam & GDTR_MAX) && !CalendarDate::IsValid(range[1]))
            return FALSE;
        m_range = static_cast<DWORD>(wParam & (GDTR_MIN | GDTR_MAX));
        if (m_range & GDTR_MIN)
            m_min = range[0];
        if (m_range & GDTR_MAX)
            m_max = range[1];
        // The date held is moved into the new range at once, without a notice.
        if ((m_range & GDTR_MIN) && CalendarDate::Compare(m_time, m_min) < 0)
            m_time = m_min;
        if ((m_range & GDTR_MAX) && CalendarDate::Compare(m_time, m_max) > 0)
            m_time = m_max;
        Invalidate();
        return TRUE;
    }
    case DTM_GETMONTHCAL:
        return reinterpret_cast<LRESULT>(m_calendar);
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->hwndFrom == m_calendar && m_calendar) {
            OnCalendarNotice(*header);
            return 0;
        }
        if (header && header->hwndFrom == m_updown && header->code == UDN_DELTAPOS) {
            // Comes before the step: gaining the focus puts m_focus on the first field. If the
            // picker has the focus already, the field the user chose stays and is the one stepped.
            SetFocus(Window());
            StepField(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1);
            return 1; // the up-down keeps no position of its own here
        }
        return 0;
    }
    case WM_SETFOCUS:
        // Typing always begins with the first field, whichever field was left last time.
        m_focus = NextEditable(-1, 1);
        m_typed = m_typedDigits = 0;
        m_typedDate.clear();
        Invalidate();
        Notify(NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        EndTypedDate();
        FinishTyping();
        // When the focus goes to the picker's own edit box, the calendar is left alone.
        if (reinterpret_cast<HWND>(wParam) != m_typing)
            CloseCalendar();
        Invalidate();
        Notify(NM_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (m_typing)
            EndTyping(true);
        EndTypedDate();
        // The focus is taken before the hit test because WM_SETFOCUS moves to the first field and
        // would undo the choice of the clicked one.
        SetFocus(Window());
        const CPoint point(lParam);
        if (CheckRect().PtInRect(point)) {
            SetChecked(!m_checked);
            return 0;
        }
        if (ButtonRect().PtInRect(point)) {
            DropDown();
            return 0;
        }
        const std::vector<CRect> rects = FieldRects();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (rects[i].PtInRect(point) && IsEditable(m_fields[i].kind)) {
                FocusField(static_cast<int>(i));
                break;
            }
        }
        return 0;
    }
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) {
            m_dropped ? CloseCalendar() : DropDown();
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_KEYDOWN: {
        // The keyboard focus stays with the picker while the calendar is open, so keys it does not
        // use itself are passed on by hand.
        if (m_dropped) {
            auto* calendar = dynamic_cast<MonthCalendar*>(Control::From(m_calendar));
            switch (wParam) {
            case VK_ESCAPE:
            case VK_F4:
                CloseCalendar();
                return 0;
            case VK_RETURN:
                if (calendar)
                    calendar->Choose();
                return 0;
            default:
                if (m_calendar)
                    SendMessageW(m_calendar, message, wParam, lParam);
                return 0;
            }
        }
        switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT: {
            EndTypedDate();
            const int next = NextEditable(m_focus, wParam == VK_LEFT ? -1 : 1);
            if (next >= 0)
                FocusField(next);
            return 0;
        }
        case VK_UP:
        case VK_DOWN:
            StepField(wParam == VK_UP ? 1 : -1);
            return 0;
        case VK_F4:
            DropDown();
            return 0;
        case VK_SPACE:
            EndTypedDate();
            if (HasNone())
                SetChecked(!m_checked);
            return 0;
        case VK_F2:
            BeginTyping();
            return 0;
        case VK_RETURN:
        case VK_TAB:
            // The typed date is settled before the dialog acts on Enter or Tab, so the parent
            // finds the finished date.
            EndTypedDate();
            [[fallthrough]];
        default:
            return Default(message, wParam, lParam);
        }
    }
    case WM_CHAR:
        if (wParam >= L'0' && wParam <= L'9') {
            TypeDigit(static_cast<int>(wParam - L'0'));
        } else if (std::iswpunct(static_cast<wint_t>(wParam))) {
            SkipToNextField();
        } else if (m_focus >= 0 && m_fields[static_cast<std::size_t>(m_focus)].kind == Kind::AmPm &&
                   IsShown()) {
            const wchar_t letter = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wParam)));
            const bool afternoon = m_time.wHour >= 12;
            // Only the letter of the other half acts: "p" at 9 in the morning steps hour 9 to 21,
            // and a second "p" does nothing.
            if ((letter == L'a' && afternoon) || (letter == L'p' && !afternoon))
                StepField(1);
        }
        return 0;
    case WM_ENABLE:
        if (m_updown)
            EnableWindow(m_updown, wParam != 0);
        Invalidate();
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void DateTimePicker::Paint(HDC dc) {
    if (m_fieldsStyle != FormatStyle())
        BuildFields();
    const CRect client = Client();
    SelectObject(dc, Font());
    const bool enabled = IsEnabled();
    FillColor(dc, client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    if (HasNone()) {
        RECT check = CheckRect();
        DrawFrameControl(dc, &check, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (m_checked ? DFCS_CHECKED : 0) |
                             (enabled ? 0 : DFCS_INACTIVE));
    }
    // An unchecked or disabled picker draws its fields grey and without the highlight.
    const bool shown = IsShown() && enabled;
    const std::vector<CRect> rects = FieldRects();
    const CRect text = TextRect();
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // The same FieldText was measured by FieldRects, so each cell is as wide as its text and
        // the highlight covers just that field.
        const std::wstring value = FieldText(i);
        const bool focused = HasFocus() && !m_dropped && static_cast<int>(i) == m_focus && shown;
        CRect cell(rects[i].left, text.top, rects[i].right, text.bottom);
        if (focused) {
            FillColor(dc, cell, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, GetSysColor(shown ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
        DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), cell,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (HasButton()) {
        RECT button = ButtonRect();
        DrawFrameControl(dc, &button, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (m_dropped ? DFCS_PUSHED | DFCS_FLAT : 0) |
                             (enabled ? 0 : DFCS_INACTIVE));
    }
}

} // namespace platform::controls
