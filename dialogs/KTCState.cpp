/*
 * Turns mouse messages into selections, arrow presses and highlights on the calendar. A press in
 * the resting state hit-tests the point, switches the control to a drag or button state and makes
 * the first selection; moves then extend the range from m_anchor or track the held arrow, and the
 * release returns to rest. The states work directly on the control's fields, and each selection
 * edit sits between BeginSelectionChange and EndSelectionChange, where the listener may refuse it.
 */
#include "dialogs/KTCState.h"

namespace {

bool IsDay(int hit) {
    return hit == CKTCalendarCtrl::kHitDay || hit == CKTCalendarCtrl::kHitOtherMonthDay;
}

} // namespace

int CKTCStateNothing::OnMouseMove(int, int x, int y) {
    int column = 0;
    int row = 0;
    const int hit = m_control.HitTest(x, y, column, row);
    m_control.SetHighlight(
        hit >= CKTCalendarCtrl::kHitPrevYear && hit <= CKTCalendarCtrl::kHitNextMonth ? hit : 0);
    return 1;
}

int CKTCStateNothing::OnLButtonDown(int modifiers, int x, int y) {
    CKTCalendarCtrl& c = m_control;
    int column = 0;
    int row = 0;
    const int hit = c.HitTest(x, y, column, row);
    c.m_currentItem = CKTCalendarCtrl::Place{column, row};
    c.SetHighlight(0);
    if (hit >= CKTCalendarCtrl::kHitPrevYear && hit <= CKTCalendarCtrl::kHitNextMonth) {
        // Relies on the states and hit codes listing the arrows in the same order: hit 3 gives 3 +
        // 3 - 1 = 5, csDownPrevMonth. Its highlight then becomes 3 + 4 = 7, the pressed look.
        c.SetState(csDownPrevYear + hit - CKTCalendarCtrl::kHitPrevYear);
        c.SetHighlight(hit + 4);
        c.m_anchor = {};
        return 1;
    }
    const bool shift = (modifiers & kCModShift) != 0;
    const bool ctrl = (modifiers & kCModCtrl) != 0;
    if (hit == CKTCalendarCtrl::kHitHeader) {
        // Set before the change is offered: a refusal in EndSelectionChange puts the state back to
        // csNothing, which a later SetState would override.
        c.SetState(csStartSelWeek);
        c.BeginSelectionChange();
        CKTCalendarCtrlHeaderCell& header = c.m_headers[static_cast<std::size_t>(column)];
        if (ctrl) {
            c.Select(header, !header.selected);
            c.m_anchor = c.m_currentItem;
        } else if (shift && c.m_anchor.IsHeader()) {
            c.SelectHeaderRange(c.m_anchor.column, column);
        } else {
            // Shift after a day, or with no anchor at all, starts anew from this header.
            c.ClearDays();
            c.SelectHeaderRange(column, column);
            c.m_anchor = c.m_currentItem;
        }
        c.EndSelectionChange();
        return 1;
    }
    if (IsDay(hit)) {
        c.SetState(csStartSel);
        c.BeginSelectionChange();
        // Shift wins over Ctrl here, while on headers Ctrl is tested first. With no day as anchor,
        // this day becomes it and the range is one day.
        if (shift) {
            if (c.m_anchor.IsNone() || c.m_anchor.IsHeader())
                c.m_anchor = c.m_currentItem;
            c.SelectDayRange(c.m_currentItem);
        } else if (ctrl) {
            CKTCalendarCtrlCell& cell = c.Cell(row, column);
            c.Select(cell, !cell.selected);
            c.m_anchor = c.m_currentItem;
        } else {
            c.ClearHeaders();
            c.m_anchor = c.m_currentItem;
            c.SelectDayRange(c.m_currentItem);
        }
        c.EndSelectionChange();
        return 1;
    }
    c.m_anchor = {};
    c.m_currentItem = {};
    return 1;
}

int CKTCStateStartSel::OnMouseMove(int, int x, int y) {
    CKTCalendarCtrl& c = m_control;
    int column = 0;
    int row = 0;
    const int hit = c.HitTest(x, y, column, row);
    const CKTCalendarCtrl::Place place{column, row};
    // A move within the same cell is dropped, so the listener is not asked about it again.
    if (!IsDay(hit) || place == c.m_currentItem || c.m_anchor.IsNone() || c.m_anchor.IsHeader())
        return 0;
    c.BeginSelectionChange();
    c.SelectDayRange(place);
    // Moved before the change ends, so a listener calling GetCurrentItem already gets the day
    // under the pointer.
    c.m_currentItem = place;
    c.EndSelectionChange();
    return 1;
}

int CKTCStateStartSel::OnLButtonUp(int, int, int) {
    m_control.SetState(csNothing);
    return 1;
}

// Without a header anchor a drag along the headers selects nothing.
int CKTCStateStartSelWeek::OnMouseMove(int, int x, int y) {
    CKTCalendarCtrl& c = m_control;
    int column = 0;
    int row = 0;
    const int hit = c.HitTest(x, y, column, row);
    const CKTCalendarCtrl::Place place{column, -1};
    if (hit != CKTCalendarCtrl::kHitHeader || place == c.m_currentItem || !c.m_anchor.IsHeader())
        return 0;
    c.BeginSelectionChange();
    c.SelectHeaderRange(c.m_anchor.column, column);
    c.m_currentItem = place;
    c.EndSelectionChange();
    return 1;
}

int CKTCStateStartSelWeek::OnLButtonUp(int, int, int) {
    m_control.SetState(csNothing);
    return 1;
}

int CKTCStateDown::OnMouseMove(int, int x, int y) {
    int column = 0;
    int row = 0;
    m_control.SetHighlight(m_control.HitTest(x, y, column, row) == m_hit ? m_hit + 4 : 0);
    return 1;
}

int CKTCStateDown::OnLButtonUp(int, int, int) {
    CKTCalendarCtrl& c = m_control;
    // The release point is not tested: the press or the last move has left m_hit + 4 over the
    // button or 0 off it, so dragging away cancels the step.
    if (c.m_highlight == m_hit + 4) {
        switch (m_hit) {
        case CKTCalendarCtrl::kHitPrevYear:
            c.StepYear(-1);
            break;
        case CKTCalendarCtrl::kHitNextYear:
            c.StepYear(1);
            break;
        case CKTCalendarCtrl::kHitPrevMonth:
            c.StepMonth(-1);
            break;
        default:
            c.StepMonth(1);
            break;
        }
    }
    c.SetState(csNothing);
    c.SetHighlight(m_hit);
    c.Repaint();
    return 1;
}
