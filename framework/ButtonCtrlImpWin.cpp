/*
 * Reads and sets a button's state by window message, choosing check or pushed state by style.
 */
#include "framework/ButtonCtrlImpWin.h"

#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"

bool CVNButtonCtrlImpWin::HasCheckState() const {
    // Check boxes, three-state boxes and radio buttons; push buttons have a pushed state.
    const auto style = static_cast<DWORD>(::GetWindowLongW(GetHwnd(), GWL_STYLE));
    // BS_AUTORADIOBUTTON is 9, with neither bit 2 nor bit 4 set, so it needs its own test;
    // BS_DEFPUSHBUTTON, 1, passes none.
    return (style & 0x2) != 0 || (style & 0x4) != 0 || (style & 0x9) == 0x9;
}

int CVNButtonCtrlImpWin::SetCheck(int state) {
    if (GetHwnd() == nullptr)
        return 0;
    return static_cast<int>(
        Send(HasCheckState() ? BM_SETCHECK : BM_SETSTATE, static_cast<WPARAM>(state)));
}

int CVNButtonCtrlImpWin::GetCheck() {
    if (GetHwnd() == nullptr)
        return 0;
    return static_cast<int>(Send(HasCheckState() ? BM_GETCHECK : BM_GETSTATE));
}
