#pragma once
// The "SysMonthCal32" class: one month as a grid of days under a title with buttons to the
// previous and next month, the weekday names, the days of the neighbouring months in grey,
// the selected day highlighted, today framed in red and named at the foot. A click on a
// day selects it and tells the parent MCN_SELCHANGE (when it changed) and MCN_SELECT.
//
// The date-time picker opens one as a popup under itself: it then holds the mouse, and a
// click outside it, or losing the mouse to another window, closes it without a choice.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

namespace platform::controls {

class MonthCalendar : public Control {
public:
    // A popup calendar comes with the window to tell as its creation parameter.
    MonthCalendar(HWND hwnd, const CREATESTRUCTW& create);

    // ---- For the date-time picker, which keeps the keyboard while its calendar is open.
    void MoveSelection(int days);
    void MoveMonths(int months);
    // Chooses the selected day, as a click on it does.
    void Choose();
    SIZE IdealSize() const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;
    HWND NotifyTarget() const override;

private:
    struct Metrics {
        int cellWidth;
        int cellHeight;
        int titleHeight;
        int margin;
    };
    Metrics Measure() const;
    CRect TitleRect() const;
    CRect PreviousRect() const;
    CRect NextRect() const;
    CRect GridRect() const;
    CRect TodayRect() const;
    // The date in a cell of the grid (row 0..5, column 0..6) of the month shown.
    SYSTEMTIME CellDate(int row, int column) const;
    // Hit test: MCHT_* code and the date under a point.
    UINT HitTest(POINT point, SYSTEMTIME* date) const;
    // Selects a date (showing its month); tells the parent MCN_SELCHANGE when it changed.
    void Select(const SYSTEMTIME& date);
    void Tell(UINT code) const;
    bool IsPopup() const { return (Style() & WS_CHILD) == 0; }
    void ClosePopup() const;

    HWND m_notify = nullptr;
    SYSTEMTIME m_selection{};
    SYSTEMTIME m_today{};
    int m_year = 0;
    int m_month = 0;
};

} // namespace platform::controls
