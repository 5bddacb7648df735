/*
 * Gives an edit box control its implementation from the controls factory and passes the selection
 * on to it.
 */
#include "framework/EditControl.h"

#include "framework/ControlsFactory.h"
#include "framework/EditCtrlImpWin.h"

CVNCtrlImp* CVNEditControl::Attach(HWND window) {
    Detach();
    return Hold(GetControlsFactory()->CreateEditImp(window));
}

bool CVNEditControl::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (GetImp() != nullptr)
        return false;
    // Made without a window; the implementation's own Create has to supply it.
    CVNCtrlImp* imp = Hold(GetControlsFactory()->CreateEditImp(nullptr));
    return imp != nullptr && imp->Create(exStyle, style, rect, parent, id);
}

void CVNEditControl::SetSel(int start, int end) {
    // Does nothing when no edit implementation is held.
    if (auto* imp = As<CVNEditCtrlImp>())
        imp->SetSel(start, end);
}
