/*
 * Turns each progress bar operation into one message to the window. All but SetRange32 go through
 * Message, which narrows the result to int and gives -1 without a window; SetRange32 sends its
 * own, as its answer is then 0.
 */
#include "framework/ProgressCtrlImpWin.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"

int CVNProgressCtrlImpWin::Message(UINT message, WPARAM wParam, LPARAM lParam) const {
    return GetHwnd() != nullptr ? static_cast<int>(Send(message, wParam, lParam)) : -1;
}

int CVNProgressCtrlImpWin::SetRange32(int minimum, int maximum) {
    return GetHwnd() != nullptr
               ? static_cast<int>(Send(PBM_SETRANGE32, static_cast<WPARAM>(minimum),
                                       static_cast<LPARAM>(maximum)))
               : 0;
}

int CVNProgressCtrlImpWin::GetRangeMin() {
    // PBM_GETRANGE returns the low limit for TRUE and the high limit for FALSE.
    return Message(PBM_GETRANGE, TRUE);
}

int CVNProgressCtrlImpWin::GetRangeMax() {
    return Message(PBM_GETRANGE, FALSE);
}

int CVNProgressCtrlImpWin::SetPos(int position) {
    // The result is the position before the call, not the new one.
    return Message(PBM_SETPOS, static_cast<WPARAM>(position));
}

int CVNProgressCtrlImpWin::GetPos() {
    return Message(PBM_GETPOS);
}

int CVNProgressCtrlImpWin::SetStep(int step) {
    return Message(PBM_SETSTEP, static_cast<WPARAM>(step));
}

int CVNProgressCtrlImpWin::StepIt() {
    return Message(PBM_STEPIT);
}
