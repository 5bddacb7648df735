/*
 * Splits the calendar's mouse handling into one object per state. The control creates them all
 * once, keeps the current index and forwards each mouse message to that object, which changes the
 * index through SetState. A message that a state does not override returns 0 and does nothing.
 */
#pragma once
// The month calendar's mouse states: nothing under way, selecting days, selecting weekday
// columns, and one of the four arrow buttons held down.

#include "dialogs/KTCalendarCtrl.h"

// Friendship is not inherited, so the control names as a friend each state class that touches its
// private members; the four arrow classes below only pass on a hit code and need none.
class CKTCStateBase {
public:
    explicit CKTCStateBase(CKTCalendarCtrl& control) : m_control(control) {}
    virtual ~CKTCStateBase() = default;
    virtual int OnLButtonUp(int, int, int) { return 0; }
    virtual int OnLButtonDown(int, int, int) { return 0; }
    virtual int OnRButtonUp(int, int, int) { return 0; }
    virtual int OnRButtonDown(int, int, int) { return 0; }
    virtual int OnMouseMove(int, int, int) { return 0; }
    virtual int OnLButtonDblClk(int, int, int) { return 0; }

protected:
    CKTCalendarCtrl& m_control;
};

// These values index the control's m_states, so they must match the order its constructor fills it
// in. 3 to 6 must also follow the arrow hit codes 1 to 4.
enum CalendarStateIndex : int {
    csNothing = 0,
    csStartSel = 1,
    csStartSelWeek = 2,
    csDownPrevYear = 3,
    csDownNextYear = 4,
    csDownPrevMonth = 5,
    csDownNextMonth = 6
};

class CKTCStateNothing : public CKTCStateBase {
public:
    using CKTCStateBase::CKTCStateBase;
    int OnLButtonDown(int modifiers, int x, int y) override;
    // The second press of a quick pair arrives as a double click; handled as a press, it lets fast
    // clicks on an arrow step each time.
    int OnLButtonDblClk(int modifiers, int x, int y) override {
        return OnLButtonDown(modifiers, x, y);
    }
    int OnMouseMove(int modifiers, int x, int y) override;
};

class CKTCStateStartSel : public CKTCStateBase {
public:
    using CKTCStateBase::CKTCStateBase;
    int OnLButtonUp(int modifiers, int x, int y) override;
    int OnMouseMove(int modifiers, int x, int y) override;
};

class CKTCStateStartSelWeek : public CKTCStateBase {
public:
    using CKTCStateBase::CKTCStateBase;
    int OnLButtonUp(int modifiers, int x, int y) override;
    int OnMouseMove(int modifiers, int x, int y) override;
};

// An arrow button held down: hit code 1..4 of the control.
class CKTCStateDown : public CKTCStateBase {
public:
    CKTCStateDown(CKTCalendarCtrl& control, int hit) : CKTCStateBase(control), m_hit(hit) {}
    int OnLButtonUp(int modifiers, int x, int y) override;
    int OnMouseMove(int modifiers, int x, int y) override;

private:
    // The plain hit code; m_hit + 4 is the same button's pressed highlight.
    int m_hit;
};

class CKTCStateDownPrevYear : public CKTCStateDown {
public:
    explicit CKTCStateDownPrevYear(CKTCalendarCtrl& control)
        : CKTCStateDown(control, CKTCalendarCtrl::kHitPrevYear) {}
};

class CKTCStateDownNextYear : public CKTCStateDown {
public:
    explicit CKTCStateDownNextYear(CKTCalendarCtrl& control)
        : CKTCStateDown(control, CKTCalendarCtrl::kHitNextYear) {}
};

class CKTCStateDownPrevMonth : public CKTCStateDown {
public:
    explicit CKTCStateDownPrevMonth(CKTCalendarCtrl& control)
        : CKTCStateDown(control, CKTCalendarCtrl::kHitPrevMonth) {}
};

class CKTCStateDownNextMonth : public CKTCStateDown {
public:
    explicit CKTCStateDownNextMonth(CKTCalendarCtrl& control)
        : CKTCStateDown(control, CKTCalendarCtrl::kHitNextMonth) {}
};
