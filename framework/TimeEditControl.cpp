/*
 * Forwards each call to the time edit implementation that the controls factory creates for the
 * window. Without one, queries answer 0.0 or false and changes are dropped.
 */
#include "framework/TimeEditControl.h"

#include "framework/ControlsFactory.h"
#include "framework/TimeEditCtrlImpWin.h"

CVNCtrlImp* CVNTimeEditControl::Attach(HWND window) {
    // The previous implementation is let go before the new one is created and held.
    Detach();
    return Hold(GetControlsFactory()->CreateTimeEditImp(window));
}

double CVNTimeEditControl::GetTime() {
    auto* imp = As<CVNTimeEditCtrlImp>();
    return imp != nullptr ? imp->GetTime() : 0.0;
}

void CVNTimeEditControl::SetTime(double value) {
    if (auto* imp = As<CVNTimeEditCtrlImp>())
        imp->SetTime(value);
}

bool CVNTimeEditControl::ValidateText() {
    auto* imp = As<CVNTimeEditCtrlImp>();
    return imp != nullptr && imp->ValidateText();
}

bool CVNTimeEditControl::HasTime() {
    auto* imp = As<CVNTimeEditCtrlImp>();
    return imp != nullptr && imp->HasTime();
}

void CVNTimeEditControl::Clear() {
    if (auto* imp = As<CVNTimeEditCtrlImp>())
        imp->Clear();
}
