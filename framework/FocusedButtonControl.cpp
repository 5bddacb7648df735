/*
 * Binds the button to a window through an implementation made by the controls factory, and passes
 * image ids on to it.
 */
#include "framework/FocusedButtonControl.h"

#include "framework/ControlsFactory.h"
#include "framework/FocusedButtonCtrlImpWin.h"

CVNCtrlImp* CVNFocusedButtonControl::Attach(HWND window) {
    Detach();
    return Hold(GetControlsFactory()->CreateFocusedButtonImp(window));
}

void CVNFocusedButtonControl::LoadBitmaps(UINT normalId, UINT focusedId, UINT pressedId) {
    if (auto* imp = As<CVNFocusedButtonCtrlImp>())
        imp->LoadBitmaps(normalId, focusedId, pressedId);
}
