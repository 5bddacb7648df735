/*
 * Turns slider operations into trackbar messages, all sent through one helper that checks for a
 * window first.
 */
#include "framework/SliderCtrlImpWin.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"

int CVNSliderCtrlImpWin::Message(UINT message, WPARAM wParam, LPARAM lParam) const {
    return GetHwnd() != nullptr ? static_cast<int>(Send(message, wParam, lParam)) : 0;
}

int CVNSliderCtrlImpWin::SetRange(int minimum, int maximum) {
    // FALSE holds back the redraw for both ends, so the slider is not drawn with a half-changed
    // range.
    Message(TBM_SETRANGEMIN, FALSE, minimum);
    return Message(TBM_SETRANGEMAX, FALSE, maximum);
}

int CVNSliderCtrlImpWin::GetRangeMin() {
    return Message(TBM_GETRANGEMIN);
}

int CVNSliderCtrlImpWin::GetRangeMax() {
    return Message(TBM_GETRANGEMAX);
}

int CVNSliderCtrlImpWin::SetPos(int position) {
    // TRUE redraws the slider at its new position, unlike SetRange.
    return Message(TBM_SETPOS, TRUE, position);
}

int CVNSliderCtrlImpWin::GetPos() {
    return Message(TBM_GETPOS);
}
