/*
 * Passes the date of a picker to and from the implementation that Attach gets from the controls
 * factory; without one, reading gives 0.0 and setting does nothing.
 */
#include "framework/DataTimePickerControl.h"

#include "framework/ControlsFactory.h"
#include "framework/DataTimePickerCtrlImpWin.h"

CVNCtrlImp* CVNDataTimePickerControl::Attach(HWND window) {
    Detach();
    return Hold(GetControlsFactory()->CreateDateTimePickerImp(window));
}

double CVNDataTimePickerControl::GetTime() {
    auto* imp = As<CVNDataTimePickerCtrlImp>();
    return imp != nullptr ? imp->GetTime() : 0.0;
}

void CVNDataTimePickerControl::SetTime(double date) {
    if (auto* imp = As<CVNDataTimePickerCtrlImp>())
        imp->SetTime(date);
}
