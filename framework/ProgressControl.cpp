/*
 * Passes progress bar calls on to an implementation that the controls factory makes for a window
 * in Attach. Each call asks for the implementation anew and, when there is none, does nothing or
 * returns a fixed value, so callers need no test of their own.
 */
#include "framework/ProgressControl.h"

#include "framework/ControlsFactory.h"
#include "framework/ProgressCtrlImpWin.h"

CVNCtrlImp* CVNProgressControl::Attach(HWND window) {
    Detach();
    return Hold(GetControlsFactory()->CreateProgressImp(window));
}

void CVNProgressControl::SetRange(int minimum, int maximum) {
    if (auto* imp = As<CVNProgressCtrlImp>())
        imp->SetRange32(minimum, maximum);
}

int CVNProgressControl::GetRangeMax() {
    auto* imp = As<CVNProgressCtrlImp>();
    // CVNProgressWnd passes this value on to CVNProgressInterface, where StartSteps multiplies it
    // by the range share.
    return imp != nullptr ? imp->GetRangeMax() : 2147483647;
}

int CVNProgressControl::SetPos(int position) {
    auto* imp = As<CVNProgressCtrlImp>();
    return imp != nullptr ? imp->SetPos(position) : 0;
}

int CVNProgressControl::GetPos() {
    auto* imp = As<CVNProgressCtrlImp>();
    return imp != nullptr ? imp->GetPos() : 0;
}

int CVNProgressControl::SetStep(int step) {
    auto* imp = As<CVNProgressCtrlImp>();
    return imp != nullptr ? imp->SetStep(step) : 0;
}

int CVNProgressControl::StepIt() {
    auto* imp = As<CVNProgressCtrlImp>();
    return imp != nullptr ? imp->StepIt() : 0;
}
