/*
 * Shows one month as a grid of six weeks, with paging buttons above and a line for today below,
 * and lets a click or the arrow and page keys pick a single date. Painting and hit testing use the
 * same rectangle functions, all worked out from the font through Measure, so a click lands on what
 * was drawn. The month on view (m_year, m_month) is held apart from m_selection: the buttons page
 * the view alone, while Select sets both and reports a changed date. Notices go to m_notify when
 * it is set, otherwise to the target of the base class.
 */
#include "platform/controls/MonthCalendar.h"

#include "platform/base/DateFormat.h"
#include "platform/base/ProcessClock.h"
#include "platform/controls/CalendarDate.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/MeasureDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <string>

namespace platform::controls {

namespace {

// Six rows hold any month: 31 days starting in the last column need 6 + 31 = 37 cells, more than
// the 35 of five weeks.
constexpr int kRows = 6;
constexpr int kColumns = 7;
constexpr UINT MCM_GETMINREQRECT_MESSAGE = 0x1009;

// A null picture gives the user's short date format. The buffer starts zeroed, so a date that
// cannot be formatted yields an empty string.
std::wstring Format(const SYSTEMTIME& date, const wchar_t* picture) {
    wchar_t buffer[64] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, 0, &date, picture, buffer, 64);
    return buffer;
}

// Clears the time fields and works out the weekday afresh, so a wrong wDayOfWeek from a caller is
// not carried along. It does not check the date; the message handlers do that with
// CalendarDate::IsValid before storing one.
SYSTEMTIME DateOnly(const SYSTEMTIME& time) {
    SYSTEMTIME date{};
    date.wYear = time.wYear;
    date.wMonth = time.wMonth;
    date.wDay = time.wDay;
    date.wDayOfWeek =
        static_cast<WORD>(CalendarDate::DayOfWeek(time.wYear, time.wMonth, time.wDay));
    return date;
}

} // namespace

MonthCalendar::MonthCalendar(HWND hwnd, const CREATESTRUCTW& create) : Control(hwnd) {
    // For a window without WS_CHILD the create parameter is taken as the window to notify, so its
    // creator must pass a window handle or null there. A child's create parameter is ignored.
    if (!(create.style & WS_CHILD))
        m_notify = static_cast<HWND>(create.lpCreateParams);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    m_today = DateOnly(now);
    m_selection = m_today;
    m_year = m_today.wYear;
    m_month = m_today.wMonth;
}

HWND MonthCalendar::NotifyTarget() const {
    return m_notify ? m_notify : Control::NotifyTarget();
}

// ---- Geometry

MonthCalendar::Metrics MonthCalendar::Measure() const {
    MeasureDc measure(Font());
    const int height = measure.Height();
    const int cell = std::max(measure.Width(L"Wed"), measure.Width(L"00")) + 8;
    return Metrics{cell, height + 3, height + 10, 4};
}

SIZE MonthCalendar::IdealSize() const {
    const Metrics m = Measure();
    // The three margins lie above the title, above the today line and below it; the 2 is the gap
    // holding the rule. With cells of 30 by 19, a title of 26 and a margin of 4, the size is 7 *
    // 30 + 8 = 218 by 26 + 7 * 19 + 2 + 19 + 12 = 192.
    return SIZE{kColumns * m.cellWidth + 2 * m.margin,
                m.titleHeight + (kRows + 1) * m.cellHeight + 2 + m.cellHeight + 3 * m.margin};
}

CRect MonthCalendar::TitleRect() const {
    const Metrics m = Measure();
    const CRect client = Client();
    return CRect(client.left + m.margin, client.top + m.margin, client.right - m.margin,
                 client.top + m.margin + m.titleHeight);
}

CRect MonthCalendar::PreviousRect() const {
    const CRect title = TitleRect();
    // The button is a square 3 pixels inside the title: a title 26 high gives a side of 20.
    const int side = title.Height() - 6;
    return CRect(title.left + 3, title.top + 3, title.left + 3 + side, title.top + 3 + side);
}

CRect MonthCalendar::NextRect() const {
    const CRect title = TitleRect();
    const int side = title.Height() - 6;
    return CRect(title.right - 3 - side, title.top + 3, title.right - 3, title.top + 3 + side);
}

CRect MonthCalendar::GridRect() const {
    const Metrics m = Measure();
    const CRect title = TitleRect();
    // The weekday names, a rule under them, then the six weeks.
    const int top = title.bottom + m.cellHeight + 2;
    // The far edges come from whole cells, not from the client area. As PtInRect leaves those
    // edges out, the divisions in HitTest stay within columns 0 to 6 and rows 0 to 5, even in a
    // larger window.
    return CRect(title.left, top, title.left + kColumns * m.cellWidth, top + kRows * m.cellHeight);
}

CRect MonthCalendar::TodayRect() const {
    const Metrics m = Measure();
    const CRect grid = GridRect();
    return CRect(grid.left, grid.bottom + m.margin, grid.right,
                 grid.bottom + m.margin + m.cellHeight);
}

SYSTEMTIME MonthCalendar::CellDate(int row, int column) const {
    SYSTEMTIME first{};
    first.wYear = static_cast<WORD>(m_year);
    first.wMonth = static_cast<WORD>(m_month);
    first.wDay = 1;
    // The weekday of the 1st, with Sunday as 0, is the number of cells before it. If the 1st is a
    // Wednesday, lead is 3: row 0, column 0 adds -3 days and shows the previous month, and row 1,
    // column 2 adds 7 + 2 - 3 = 6 and shows the 7th.
    const int lead = CalendarDate::DayOfWeek(m_year, m_month, 1);
    SYSTEMTIME date = first;
    CalendarDate::AddDays(date, static_cast<long long>(row) * kColumns + column - lead);
    return date;
}

UINT MonthCalendar::HitTest(POINT point, SYSTEMTIME* date) const {
    // The date is written only when a day or the today line is hit; for the buttons and empty
    // space the caller's value stays as it was.
    if (PreviousRect().PtInRect(point))
        return MCHT_TITLEBTNPREV;
    if (NextRect().PtInRect(point))
        return MCHT_TITLEBTNNEXT;
    const CRect grid = GridRect();
    if (grid.PtInRect(point)) {
        const Metrics m = Measure();
        const int column = (point.x - grid.left) / m.cellWidth;
        const int row = (point.y - grid.top) / m.cellHeight;
        if (date)
            *date = CellDate(row, column);
        return MCHT_CALENDARDATE;
    }
    if (TodayRect().PtInRect(point)) {
        if (date)
            *date = m_today;
        // The today line answers as an ordinary date, so a click on it takes the same path as a
        // click on a day.
        return MCHT_CALENDARDATE;
    }
    return MCHT_NOWHERE;
}

// ---- Selection

void MonthCalendar::Tell(UINT code) const {
    // The control selects one day, so both ends of the range carry the same date. SendMessageW
    // returns after the target has handled the notice, so m_selection must be up to date before
    // this is called.
    NMSELCHANGE notice{};
    notice.stSelStart = m_selection;
    notice.stSelEnd = m_selection;
    HWND target = NotifyTarget();
    if (!target)
        return;
    notice.nmhdr.hwndFrom = Window();
    notice.nmhdr.idFrom = static_cast<UINT_PTR>(Id());
    notice.nmhdr.code = code;
    SendMessageW(target, WM_NOTIFY, notice.nmhdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

void MonthCalendar::Select(const SYSTEMTIME& date) {
    const SYSTEMTIME chosen = DateOnly(date);
    // The view follows the date before the equality test, so choosing the date already selected
    // still brings its month back after paging. Only a different date sends MCN_SELCHANGE.
    m_year = chosen.wYear;
    m_month = chosen.wMonth;
    Invalidate();
    if (CalendarDate::CompareDates(chosen, m_selection) == 0)
        return;
    m_selection = chosen;
    Tell(MCN_SELCHANGE);
}

void MonthCalendar::MoveSelection(int days) {
    // The step starts from the selected day, not from the month on view, so a key pressed after
    // paging returns the view to the selection's neighbourhood.
    SYSTEMTIME date = m_selection;
    CalendarDate::AddDays(date, days);
    Select(date);
}

void MonthCalendar::MoveMonths(int months) {
    SYSTEMTIME date = m_selection;
    CalendarDate::AddMonths(date, months);
    Select(date);
}

// Reports a final choice, and does so even when the date is unchanged, where Select stays silent.
void MonthCalendar::Choose() {
    Tell(MCN_SELECT);
}

void MonthCalendar::ClosePopup() const {
    // The picker does the closing; if the control behind m_notify is not a DateTimePicker, nothing
    // happens.
    if (auto* picker = dynamic_cast<DateTimePicker*>(Control::From(m_notify)))
        picker->CloseCalendar();
}

LRESULT MonthCalendar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MCM_GETCURSEL:
        if (!lParam)
            return FALSE;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = m_selection;
        return TRUE;
    case MCM_SETCURSEL: {
        const auto* date = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (!date)
            return FALSE;
        SYSTEMTIME checked = DateOnly(*date);
        // The check comes before any member is written, so a refused date leaves the selection and
        // the view alone. An accepted one is stored directly rather than through Select, so the
        // parent gets no notice of a change it asked for.
        if (!CalendarDate::IsValid(checked))
            return FALSE;
        m_selection = checked;
        m_year = checked.wYear;
        m_month = checked.wMonth;
        Invalidate();
        return TRUE;
    }
    case MCM_SETTODAY:
        if (const auto* date = reinterpret_cast<const SYSTEMTIME*>(lParam)) {
            if (CalendarDate::IsValid(DateOnly(*date)))
                m_today = DateOnly(*date);
        }
        Invalidate();
        return 0;
    case MCM_GETTODAY:
        if (!lParam)
            return FALSE;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = m_today;
        return TRUE;
    case MCM_HITTEST: {
        auto* info = reinterpret_cast<MCHITTESTINFO*>(lParam);
        if (!info)
            return static_cast<LRESULT>(MCHT_NOWHERE);
        info->uHit = HitTest(info->pt, &info->st);
        return static_cast<LRESULT>(info->uHit);
    }
    case MCM_GETMINREQRECT_MESSAGE:
        if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
            const SIZE size = IdealSize();
            *rect = RECT{0, 0, size.cx, size.cy};
            return TRUE;
        }
        return FALSE;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move between its controls, and they
        // would not arrive as WM_KEYDOWN.
        return DLGC_WANTARROWS;
    case WM_MOUSEACTIVATE:
        // A click in the popup must not activate it, so the window the user was working in stays
        // active.
        return IsPopup() ? MA_NOACTIVATE : Default(message, wParam, lParam);
    case WM_LBUTTONDOWN: {
        const CPoint point(lParam);
        // Clicks outside the client area arrive while the window holds the mouse capture. Such a
        // click dismisses the popup and picks nothing.
        if (IsPopup() && !Client().PtInRect(point)) {
            ClosePopup();
            return 0;
        }
        if (!IsPopup())
            SetFocus(Window());
        SYSTEMTIME date{};
        switch (HitTest(point, &date)) {
        case MCHT_TITLEBTNPREV:
        case MCHT_TITLEBTNNEXT: {
            SYSTEMTIME shown{};
            shown.wYear = static_cast<WORD>(m_year);
            shown.wMonth = static_cast<WORD>(m_month);
            // The 1st exists in every month, so stepping from it always lands in the neighbouring
            // month. The selection is untouched and no notice is sent.
            shown.wDay = 1;
            CalendarDate::AddMonths(shown, HitTest(point, nullptr) == MCHT_TITLEBTNPREV ? -1 : 1);
            m_year = shown.wYear;
            m_month = shown.wMonth;
            Invalidate();
            return 0;
        }
        case MCHT_CALENDARDATE:
            // Select comes first so that MCN_SELECT carries the new date and follows any
            // MCN_SELCHANGE.
            Select(date);
            Choose();
            return 0;
        default:
            return 0;
        }
    }
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture, or null on a plain release. Either way the
        // popup would miss clicks outside it, so it closes; taking the capture again itself does
        // not count.
        if (IsPopup() && reinterpret_cast<HWND>(lParam) != Window())
            ClosePopup();
        return 0;
    case WM_KEYDOWN:
        // Keys go through Select alone, so they send MCN_SELCHANGE but no MCN_SELECT. Up from the
        // 3rd goes back seven days into the previous month, and the view follows.
        switch (wParam) {
        case VK_LEFT:
            MoveSelection(-1);
            return 0;
        case VK_RIGHT:
            MoveSelection(1);
            return 0;
        case VK_UP:
            MoveSelection(-kColumns);
            return 0;
        case VK_DOWN:
            MoveSelection(kColumns);
            return 0;
        case VK_PRIOR:
            MoveMonths(-1);
            return 0;
        case VK_NEXT:
            MoveMonths(1);
            return 0;
        default:
            return Default(message, wParam, lParam);
        }
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void MonthCalendar::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    FillColor(dc, client, GetSysColor(COLOR_WINDOW));
    // Text is drawn over fills already in place, such as the caption and the highlight, and an
    // opaque background would cover them.
    SetBkMode(dc, TRANSPARENT);
    const Metrics m = Measure();

    // The title: the month and year between the two buttons, on the caption colour.
    const CRect title = TitleRect();
    FillColor(dc, title, GetSysColor(COLOR_ACTIVECAPTION));
    for (const auto& [rect, glyph] :
         {std::pair{PreviousRect(), DFCS_SCROLLLEFT}, std::pair{NextRect(), DFCS_SCROLLRIGHT}}) {
        RECT button = rect;
        DrawFrameControl(dc, &button, DFC_SCROLL, glyph);
    }
    SYSTEMTIME shown{};
    shown.wYear = static_cast<WORD>(m_year);
    shown.wMonth = static_cast<WORD>(m_month);
    // Formatting needs a complete date; with the day left at 0 the heading would come out empty.
    shown.wDay = 1;
    const std::wstring heading = Format(shown, L"MMMM yyyy");
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT headingRect = title;
    DrawTextW(dc, heading.c_str(), static_cast<int>(heading.size()), &headingRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    // The weekday names over a rule.
    const CRect grid = GridRect();
    SetTextColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
    for (int column = 0; column < kColumns; ++column) {
        // The first week's own dates supply the names, so the headings keep to the column order
        // set by CellDate.
        const SYSTEMTIME day = CellDate(0, column);
        const std::wstring name = Format(day, L"ddd");
        RECT cell{grid.left + column * m.cellWidth, title.bottom,
                  grid.left + (column + 1) * m.cellWidth, title.bottom + m.cellHeight};
        DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &cell,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The rule takes the first pixel of the 2-pixel gap above the grid and leaves the second
    // blank.
    const RECT rule{grid.left, grid.top - 2, grid.right, grid.top - 1};
    FillColor(dc, rule, GetSysColor(COLOR_BTNSHADOW));

    // The weeks.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const SYSTEMTIME day = CellDate(row, column);
            const CRect cell(grid.left + column * m.cellWidth, grid.top + row * m.cellHeight,
                             grid.left + (column + 1) * m.cellWidth,
                             grid.top + (row + 1) * m.cellHeight);
            // Comparing the month number is enough, since 42 consecutive days cannot reach the
            // same month of another year.
            const bool inMonth = day.wMonth == m_month;
            const bool selected = CalendarDate::CompareDates(day, m_selection) == 0;
            // The highlight wins over the grey of neighbouring months, so a selected day stays
            // visible when the view shows it as a leading or trailing day.
            if (selected) {
                FillColor(dc, cell, GetSysColor(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                SetTextColor(dc, GetSysColor(inMonth ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            }
            const std::wstring number = std::to_wstring(day.wDay);
            RECT text = cell;
            DrawTextW(dc, number.c_str(), static_cast<int>(number.size()), &text,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            // The frame is drawn after the fill and the number, so today stays marked even when it
            // is selected.
            if (CalendarDate::CompareDates(day, m_today) == 0) {
                const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
                FrameRect(dc, cell, red);
                DeleteObject(red);
            }
        }
    }

    // Today, at the foot.
    const CRect today = TodayRect();
    const std::wstring label = L"Today: " + Format(m_today, nullptr);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT labelRect = today;
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &labelRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace platform::controls
