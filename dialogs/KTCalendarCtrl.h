#pragma once
// A month calendar drawn by itself: six weeks of days, a row of weekday headers and a caption
// with arrows that step the year and the month. Days and weekday columns are selected with the
// mouse (Shift for a range, Ctrl to toggle); every change of the selection, month or year is
// first offered to the listener, which may refuse it and which decides each day's colours.
// Keys do nothing.

#include "dialogs/KTCDraw.h"
#include "dialogs/KTCalendarCtrlCell.h"
#include "dialogs/KTCalendarCtrlListener.h"

#include <array>
#include <memory>
#include <vector>

class CKTCStateBase;

class CKTCalendarCtrl : public IKTCDrawListener, public IKTCMouseListener, public IKTCKeyListener {
public:
    enum HitCode {
        kHitNone = 0,
        kHitPrevYear = 1,
        kHitNextYear = 2,
        kHitPrevMonth = 3,
        kHitNextMonth = 4,
        kHitCaption = 5,
        kHitHeader = 6,
        kHitDay = 7,
        kHitOtherMonthDay = 8
    };
    // Fill and text of the four day states.
    struct Colours {
        COLORREF fill;
        COLORREF text;
    };

    CKTCalendarCtrl(IKTCDraw* draw, IKTCMouseBroadcaster* mouse, IKTCKeyBroadcaster* keys);
    ~CKTCalendarCtrl() override;

    void SetListener(IKTCalendarCtrlListener* listener) { m_listener = listener; }
    // Clamped to 0 (Sunday) .. 6.
    void SetWeekStart(int day);
    int GetWeekStart() const { return m_weekStart; }
    // Shows the date's month, makes its day the current item and selects it alone.
    void SetDate(double date);
    void Refresh();
    // (column + week start) mod 7 of each selected header, in column order.
    std::vector<int> GetSelectedWeekdays() const;
    std::vector<double> GetSelectedDates() const;
    // False without one; else a weekday (isWeekday) or a date.
    bool GetCurrentItem(bool& isWeekday, int& weekday, double& date) const;
    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetHighlight() const { return m_highlight; }
    int GetStateIndex() const { return m_state; }
    const CKTCalendarCtrlCell& GetCell(int row, int column) const {
        return m_cells[static_cast<std::size_t>(row * 7 + column)];
    }
    const CKTCalendarCtrlHeaderCell& GetHeader(int column) const {
        return m_headers[static_cast<std::size_t>(column)];
    }
    HitCode HitTest(int x, int y, int& column, int& row);

    void OnPaint() override;
    int OnLButtonUp(int modifiers, int x, int y) override;
    int OnLButtonDown(int modifiers, int x, int y) override;
    int OnMouseMove(int modifiers, int x, int y) override;
    int OnLButtonDblClk(int modifiers, int x, int y) override;
    int OnKeyDown(unsigned, int) override { return 0; }
    int OnChar(unsigned, int) override { return 0; }

private:
    friend class CKTCStateBase;
    friend class CKTCStateNothing;
    friend class CKTCStateStartSel;
    friend class CKTCStateStartSelWeek;
    friend class CKTCStateDown;

    struct Place {
        int column = -1;
        int row = -1;
        bool IsNone() const { return column < 0; }
        bool IsHeader() const { return column >= 0 && row < 0; }
        bool operator==(const Place&) const = default;
    };

    CKTCStateBase& State();
    void SetState(int index) { m_state = index; }
    void Rebuild();
    void Repaint();
    void SetHighlight(int highlight);
    CKTCalendarCtrlCell& Cell(int row, int column) {
        return m_cells[static_cast<std::size_t>(row * 7 + column)];
    }
    void Select(CKTCalendarCtrlCellBase& cell, bool selected);
    void ClearDays();
    void ClearHeaders();
    // Days from the anchor to the place in row-major order selected, the other days not.
    void SelectDayRange(const Place& to);
    void SelectHeaderRange(int fromColumn, int toColumn);
    void BeginSelectionChange();
    void EndSelectionChange();
    void StepYear(int delta);
    void StepMonth(int delta);
    RECT ButtonRect(int hit) const;
    void PaintButton(int hit);

    IKTCDraw* m_draw;
    IKTCMouseBroadcaster* m_mouse;
    IKTCKeyBroadcaster* m_keys;
    IKTCalendarCtrlListener* m_listener = nullptr;
    int m_year = 0;
    int m_month = 1;
    int m_weekStart = 0;
    std::array<Colours, 4> m_currentColours;
    std::array<Colours, 4> m_adjacentColours;
    std::array<CKTCalendarCtrlCell, 42> m_cells;
    std::array<CKTCalendarCtrlHeaderCell, 7> m_headers;
    std::vector<std::unique_ptr<CKTCStateBase>> m_states;
    int m_state = 0;
    int m_highlight = 0;
    Place m_anchor;
    Place m_currentItem;
    // The selection change under way: its starting selection and whether a flag moved.
    int m_changeDepth = 0;
    bool m_changeMoved = false;
    std::vector<int> m_changeWeekdays;
    std::vector<double> m_changeDates;
    int m_width = 0;
    int m_height = 0;
};
