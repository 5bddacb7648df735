/*
 * Passes the check state between callers and the implementation that the controls factory makes
 * for a window.
 */
#include "framework/ButtonControl.h"

#include "framework/ButtonCtrlImpWin.h"
#include "framework/ControlsFactory.h"

CVNCtrlImp* CVNButtonControl::Attach(HWND window) {
    Detach();
    return Hold(GetControlsFactory()->CreateButtonImp(window));
}

void CVNButtonControl::SetCheck(int state) {
    if (auto* imp = GetButtonImp())
        imp->SetCheck(state);
}

int CVNButtonControl::GetCheck() {
    auto* imp = GetButtonImp();
    // An unattached control reads as 0, and SetCheck on it does nothing.
    return imp != nullptr ? imp->GetCheck() : 0;
}

CVNButtonCtrlImp* CVNButtonControl::GetButtonImp() const {
    return As<CVNButtonCtrlImp>();
}
