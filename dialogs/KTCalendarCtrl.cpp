/*
 * Keeps a grid of 42 day cells and seven weekday headers, works out what lies under a point, and
 * paints it all through the host's drawing interface. Mouse messages go to the current state
 * object, which calls back into the selection and step methods here. Rebuild refills the cells
 * from m_year, m_month and m_weekStart and must follow a change to any of them; Repaint only
 * invalidates, and the drawing happens later in OnPaint. Selection edits run between
 * BeginSelectionChange and EndSelectionChange, so the listener judges a whole gesture step at once
 * and a refusal restores the earlier flags.
 */
#include "dialogs/KTCalendarCtrl.h"

#include "dialogs/KTCState.h"
#include "dialogs/KTDialogDates.h"

#include "kernel/DateTimeParts.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed by weekday number, 0 being Sunday, not by column.
constexpr const wchar_t* kWeekdayLetters[] = {L"S", L"M", L"T", L"W", L"T", L"F", L"S"};
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr int kCaptionBottom = 19;
constexpr int kHeaderTop = 20;
constexpr int kHeaderBottom = 39;
constexpr int kGridTop = 40;

double FirstOfMonth(int year, int month) {
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = 1;
    return parts.ToOleDate();
}

// Right and bottom edges are outside, so y = 39 is below the headers (20 to 38) and above the grid
// (from 40) and hits nothing.
bool Contains(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

} // namespace

CKTCalendarCtrl::CKTCalendarCtrl(IKTCDraw* draw, IKTCMouseBroadcaster* mouse,
                                 IKTCKeyBroadcaster* keys)
    : m_draw(draw), m_mouse(mouse),
      m_keys(keys), m_currentColours{{{RGB(0, 0, 255), RGB(255, 255, 255)},
                                      {RGB(255, 255, 255), RGB(0, 0, 0)},
                                      {RGB(155, 155, 155), RGB(0, 0, 0)},
                                      {RGB(200, 200, 200), RGB(0, 0, 0)}}},
      m_adjacentColours{{{RGB(0, 0, 255), RGB(255, 255, 255)},
                         {RGB(255, 255, 255), RGB(150, 150, 150)},
                         {RGB(155, 155, 155), RGB(200, 200, 200)},
                         {RGB(200, 200, 200), RGB(150, 150, 150)}}} {
    // The order must match CalendarStateIndex, because State uses m_state as the index into this
    // list.
    m_states.push_back(std::make_unique<CKTCStateNothing>(*this));
    m_states.push_back(std::make_unique<CKTCStateStartSel>(*this));
    m_states.push_back(std::make_unique<CKTCStateStartSelWeek>(*this));
    m_states.push_back(std::make_unique<CKTCStateDownPrevYear>(*this));
    m_states.push_back(std::make_unique<CKTCStateDownNextYear>(*this));
    m_states.push_back(std::make_unique<CKTCStateDownPrevMonth>(*this));
    m_states.push_back(std::make_unique<CKTCStateDownNextMonth>(*this));
    if (m_mouse != nullptr)
        m_mouse->AddListener(this);
    if (m_keys != nullptr)
        m_keys->AddListener(this);
    // Each cell points at its column's header in this same object, which lets OnPaint show the
    // whole column as selected without touching the cells' own flags.
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 6; ++row)
            Cell(row, column).header = &m_headers[static_cast<std::size_t>(column)];
}

// Defined here, where CKTCStateBase is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete the states.
CKTCalendarCtrl::~CKTCalendarCtrl() = default;

CKTCStateBase& CKTCalendarCtrl::State() {
    const int index = m_state >= 0 && m_state < static_cast<int>(m_states.size()) ? m_state : 0;
    return *m_states[static_cast<std::size_t>(index)];
}

void CKTCalendarCtrl::SetWeekStart(int day) {
    m_weekStart = std::clamp(day, 0, 6);
    Rebuild();
    Repaint();
}

void CKTCalendarCtrl::SetDate(double date) {
    DateTimeParts parts;
    parts.FromOleDate(date);
    m_year = parts.year;
    m_month = parts.month;
    Rebuild();
    Repaint();
    // Begun after the rebuild, so the recorded old selection holds only dates the new grid shows.
    // A refusal restores those flags, but the new month stays on display.
    BeginSelectionChange();
    ClearHeaders();
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            CKTCalendarCtrlCell& cell = Cell(row, column);
            // Whole days are compared, so 45000.75 selects the cell dated 45000.
            const bool match = std::floor(cell.date) == std::floor(date);
            Select(cell, match);
            if (match)
                m_currentItem = Place{column, row};
        }
    }
    EndSelectionChange();
}

void CKTCalendarCtrl::Refresh() {
    Rebuild();
    Repaint();
}

std::vector<int> CKTCalendarCtrl::GetSelectedWeekdays() const {
    std::vector<int> weekdays;
    // With a week start of 1, column 0 gives weekday 1 and column 6 gives (6 + 1) % 7 = 0.
    for (int column = 0; column < 7; ++column)
        if (m_headers[static_cast<std::size_t>(column)].selected)
            weekdays.push_back((column + m_weekStart) % 7);
    return weekdays;
}

std::vector<double> CKTCalendarCtrl::GetSelectedDates() const {
    std::vector<double> dates;
    for (const CKTCalendarCtrlCell& cell : m_cells)
        if (cell.selected)
            dates.push_back(cell.date);
    return dates;
}

bool CKTCalendarCtrl::GetCurrentItem(bool& isWeekday, int& weekday, double& date) const {
    // The current item is a place in the grid, not a date: after a month step it yields the date
    // now shown there. Only the output that applies is written.
    if (m_currentItem.IsNone())
        return false;
    isWeekday = m_currentItem.IsHeader();
    if (isWeekday)
        weekday = (m_currentItem.column + m_weekStart) % 7;
    else
        date = GetCell(m_currentItem.row, m_currentItem.column).date;
    return true;
}

// Rebuilt in place: a day keeps its selection when its date is still shown.
void CKTCalendarCtrl::Rebuild() {
    for (int column = 0; column < 7; ++column)
        m_headers[static_cast<std::size_t>(column)].text =
            kWeekdayLetters[(column + m_weekStart) % 7];
    // Until a date is set there is no month to lay out, so only the header letters are filled in.
    if (m_year == 0)
        return;
    // Taken before the loop, which overwrites the cells it is read from.
    const std::vector<double> selected = GetSelectedDates();
    const double first = FirstOfMonth(m_year, m_month);
    // Steps back to the week start on or before the 1st. For a 1st on weekday 0 with week start 1,
    // (0 - 1 + 7) % 7 = 6 days of the earlier month come first; the + 7 keeps the remainder from
    // going negative. Even then 6 + 31 = 37 days fit in the 42 cells.
    const double start = first - ((WeekdayOfDate(first) - m_weekStart + 7) % 7);
    for (int index = 0; index < 42; ++index) {
        CKTCalendarCtrlCell& cell = m_cells[static_cast<std::size_t>(index)];
        cell.date = start + index;
        DateTimeParts parts;
        parts.FromOleDate(cell.date);
        cell.year = parts.year;
        cell.month = parts.month;
        cell.day = parts.day;
        cell.text = std::to_wstring(parts.day);
        // Written directly rather than through Select, so a day scrolled out of view loses its
        // selection without the listener being asked.
        cell.selected = std::find(selected.begin(), selected.end(), cell.date) != selected.end();
    }
}

void CKTCalendarCtrl::Repaint() {
    if (m_draw != nullptr)
        m_draw->Invalidate();
}

void CKTCalendarCtrl::SetHighlight(int highlight) {
    // Mouse moves call this constantly; the early return keeps them from repainting when nothing
    // changed.
    if (highlight == m_highlight)
        return;
    m_highlight = highlight;
    Repaint();
}

// ---- Hit testing

RECT CKTCalendarCtrl::ButtonRect(int hit) const {
    // The right-hand buttons are placed from m_width, so callers must refresh it first. At width
    // 140 the next-month button spans 106 to 121 and the next-year button 122 to 137.
    const int w = m_width;
    switch (hit) {
    case kHitPrevYear:
        return RECT{2, 2, 17, 17};
    case kHitNextYear:
        return RECT{w - 18, 2, w - 3, 17};
    case kHitPrevMonth:
        return RECT{18, 2, 33, 17};
    default:
        return RECT{w - 34, 2, w - 19, 17};
    }
}

CKTCalendarCtrl::HitCode CKTCalendarCtrl::HitTest(int x, int y, int& column, int& row) {
    column = row = -1;
    if (m_draw != nullptr) {
        const RECT client = m_draw->GetClientRect();
        m_width = client.right - client.left;
        m_height = client.bottom - client.top;
    }
    // Tested before the caption, which contains them and would otherwise take every arrow press.
    for (const int hit : {kHitPrevYear, kHitNextYear, kHitPrevMonth, kHitNextMonth})
        if (Contains(ButtonRect(hit), x, y))
            return static_cast<HitCode>(hit);
    const int right = m_width - 1;
    if (Contains(RECT{0, 0, right, kCaptionBottom}, x, y))
        return kHitCaption;
    if (right <= 0)
        return kHitNone;
    if (Contains(RECT{0, kHeaderTop, right, kHeaderBottom}, x, y)) {
        // The grid painting uses the same proportions: with right = 140, x = 50 gives 350 / 140 =
        // 2, the column drawn from 40 to 60.
        column = std::min(x * 7 / right, 6);
        return kHitHeader;
    }
    const int bottom = m_height - 1;
    // The height check also keeps the row division below from dividing by zero in a very short
    // window.
    if (bottom > kGridTop && Contains(RECT{0, kGridTop, right, bottom}, x, y)) {
        column = std::min(x * 7 / right, 6);
        row = std::min((y - kGridTop) * 6 / (bottom - kGridTop), 5);
        return Cell(row, column).month == m_month ? kHitDay : kHitOtherMonthDay;
    }
    return kHitNone;
}

// ---- Selection

void CKTCalendarCtrl::Select(CKTCalendarCtrlCellBase& cell, bool selected) {
    // Only a real flip marks the change as moved, so reselecting what is already selected asks the
    // listener nothing.
    if (cell.selected == selected)
        return;
    cell.selected = selected;
    m_changeMoved = true;
}

void CKTCalendarCtrl::ClearDays() {
    for (CKTCalendarCtrlCell& cell : m_cells)
        Select(cell, false);
}

void CKTCalendarCtrl::ClearHeaders() {
    for (CKTCalendarCtrlHeaderCell& header : m_headers)
        Select(header, false);
}

void CKTCalendarCtrl::SelectDayRange(const Place& to) {
    const Place from = m_anchor.IsNone() || m_anchor.IsHeader() ? to : m_anchor;
    // Places become row-major indexes, so dragging backwards works too: anchor row 2, column 1 is
    // 15, target row 1, column 3 is 10, and days 10 to 15 are selected.
    const int first = std::min(from.row * 7 + from.column, to.row * 7 + to.column);
    const int last = std::max(from.row * 7 + from.column, to.row * 7 + to.column);
    for (int index = 0; index < 42; ++index)
        Select(m_cells[static_cast<std::size_t>(index)], index >= first && index <= last);
}

void CKTCalendarCtrl::SelectHeaderRange(int fromColumn, int toColumn) {
    const int first = std::min(fromColumn, toColumn);
    const int last = std::max(fromColumn, toColumn);
    for (int column = 0; column < 7; ++column)
        Select(m_headers[static_cast<std::size_t>(column)], column >= first && column <= last);
}

void CKTCalendarCtrl::BeginSelectionChange() {
    // Only the outermost call records the starting selection; nested pairs join that change. Every
    // call needs its matching EndSelectionChange.
    if (m_changeDepth++ > 0)
        return;
    m_changeMoved = false;
    m_changeWeekdays = GetSelectedWeekdays();
    m_changeDates = GetSelectedDates();
}

void CKTCalendarCtrl::EndSelectionChange() {
    if (--m_changeDepth > 0 || !m_changeMoved)
        return;
    m_changeMoved = false;
    // The flags already hold the proposed selection at this point, so the listener can read it
    // through the getters, while the arguments carry the old one.
    if (m_listener == nullptr ||
        m_listener->OnSelectionChanging(*this, m_changeWeekdays, m_changeDates)) {
        if (m_listener != nullptr)
            m_listener->OnSelectionChanged(*this);
        Repaint();
        return;
    }
    // Refused: the flags are put back from the recorded weekdays and dates. The anchor and current
    // item are not restored.
    for (int column = 0; column < 7; ++column)
        m_headers[static_cast<std::size_t>(column)].selected =
            std::find(m_changeWeekdays.begin(), m_changeWeekdays.end(),
                      (column + m_weekStart) % 7) != m_changeWeekdays.end();
    for (CKTCalendarCtrlCell& cell : m_cells)
        cell.selected = std::any_of(m_changeDates.begin(), m_changeDates.end(), [&](double date) {
            return std::floor(date) == std::floor(cell.date);
        });
    // Ends the drag as well, so further moves do not offer the refused range again.
    SetState(csNothing);
    Repaint();
}

// ---- Steps

void CKTCalendarCtrl::StepYear(int delta) {
    const int year = m_year + delta;
    if (m_listener != nullptr && !m_listener->OnYearChanging(*this, m_year, year))
        return;
    m_year = year;
    Rebuild();
    // Told after the rebuild, so the listener can already read the new year's cells.
    if (m_listener != nullptr)
        m_listener->OnYearChanged(*this);
}

void CKTCalendarCtrl::StepMonth(int delta) {
    const int old = m_month;
    // Wraps within 1 to 12: January back gives (1 - 1 + 11) % 12 + 1 = 12, December forward gives
    // (12 + 1 + 11) % 12 + 1 = 1.
    const int month = (old + delta + 11) % 12 + 1;
    if (m_listener == nullptr || m_listener->OnMonthChanging(*this, old, month)) {
        m_month = month;
        Rebuild();
        if (m_listener != nullptr)
            m_listener->OnMonthChanged(*this);
    }
    // Across the turn of the year the year steps too, with its own question.
    if ((old == 1 && delta < 0) || (old == 12 && delta > 0))
        StepYear(delta);
}

// ---- Mouse

int CKTCalendarCtrl::OnLButtonUp(int modifiers, int x, int y) {
    return State().OnLButtonUp(modifiers, x, y);
}

int CKTCalendarCtrl::OnLButtonDown(int modifiers, int x, int y) {
    return State().OnLButtonDown(modifiers, x, y);
}

int CKTCalendarCtrl::OnMouseMove(int modifiers, int x, int y) {
    return State().OnMouseMove(modifiers, x, y);
}

int CKTCalendarCtrl::OnLButtonDblClk(int modifiers, int x, int y) {
    return State().OnLButtonDblClk(modifiers, x, y);
}

// ---- Painting

void CKTCalendarCtrl::PaintButton(int hit) {
    IKTCDraw& draw = *m_draw;
    const RECT rect = ButtonRect(hit);
    draw.SetFillColor(draw.GetButtonFaceColor());
    // A highlight equal to the hit code means hovered, and hit + 4 means held down. Either way the
    // arrow turns green; otherwise it keeps the button face colour set above.
    if (m_highlight == hit) {
        draw.RaisedPanel(rect);
        draw.SetFillColor(kGreen);
    } else if (m_highlight == hit + 4) {
        draw.SunkenPanel(rect);
        draw.SetFillColor(kGreen);
    }
    static constexpr POINT kRight[] = {{2, 2}, {5, 5}, {2, 8}};
    static constexpr POINT kLeft[] = {{5, 2}, {2, 5}, {5, 8}};
    const bool next = hit == kHitNextYear || hit == kHitNextMonth;
    const POINT* arrow = next ? kRight : kLeft;
    // Year buttons get two triangles 4 pixels apart, month buttons a single one between those
    // positions.
    if (hit == kHitPrevYear || hit == kHitNextYear) {
        draw.Polygon(arrow, 3, rect.left + 2, rect.top + 2);
        draw.Polygon(arrow, 3, rect.left + 6, rect.top + 2);
    } else {
        draw.Polygon(arrow, 3, rect.left + 4, rect.top + 2);
    }
}

void CKTCalendarCtrl::OnPaint() {
    if (m_draw == nullptr)
        return;
    IKTCDraw& draw = *m_draw;
    const RECT client = draw.GetClientRect();
    // Must be set before the buttons are painted, since ButtonRect works from m_width.
    m_width = client.right - client.left;
    m_height = client.bottom - client.top;
    const int right = m_width - 1;
    const int bottom = m_height - 1;

    draw.SetPenColor(kBlack);
    draw.SetFillColor(draw.GetButtonFaceColor());
    draw.RaisedPanel(0, 0, right, kCaptionBottom);
    for (const int hit : {kHitPrevYear, kHitPrevMonth, kHitNextMonth, kHitNextYear})
        PaintButton(hit);
    draw.SetTextColor(draw.GetWindowTextColor());
    draw.DrawText(std::to_wstring(m_month) + L"-" + std::to_wstring(m_year),
                  RECT{0, 0, right, kCaptionBottom}, kCAlignCentre);

    for (int column = 0; column < 7; ++column) {
        const CKTCalendarCtrlHeaderCell& header = m_headers[static_cast<std::size_t>(column)];
        const RECT rect{right * column / 7 + (column > 0 ? 1 : 0), kHeaderTop,
                        right * (column + 1) / 7, kHeaderBottom};
        if (header.selected)
            draw.SunkenPanel(rect);
        else
            draw.RaisedPanel(rect);
        draw.SetTextColor(header.selected ? draw.GetHighlightTextColor()
                                          : draw.GetWindowTextColor());
        draw.DrawText(header.text, rect, kCAlignCentre);
    }

    const int height = bottom - kGridTop;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const CKTCalendarCtrlCell& cell = GetCell(row, column);
            // Multiplying before dividing spreads the leftover pixels: with right = 143 the edges
            // fall at 0, 20, 40, 61 and so on, and the last one lands exactly on 143.
            const RECT rect{right * column / 7, kGridTop + height * row / 6,
                            right * (column + 1) / 7, kGridTop + height * (row + 1) / 6};
            Colours colours{};
            // Selection overrides the listener's colours, so GetDayState is asked only about days
            // that show as unselected.
            if (cell.selected || cell.header->selected) {
                colours = {draw.GetHighlightColor(), draw.GetHighlightTextColor()};
            } else {
                int state =
                    m_listener != nullptr ? m_listener->GetDayState(*this, cell.date) : cdsDefault;
                // The listener's answer indexes a four-entry colour table, so anything outside 0
                // to 3 is pulled to the nearest end.
                state = std::clamp(state, 0, 3);
                colours =
                    (cell.month == m_month ? m_currentColours
                                           : m_adjacentColours)[static_cast<std::size_t>(state)];
            }
            draw.SetPenColor(kBlack);
            draw.SetFillColor(colours.fill);
            draw.Rectangle(rect);
            draw.SetTextColor(colours.text);
            draw.DrawText(cell.text, rect, kCAlignCentre);
        }
    }
}
