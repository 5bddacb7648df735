/*
 * Forwards scroll bar operations to an implementation made by the controls factory. Attach lets go
 * of the held one and takes another for the given window, while Create works only when none is
 * held. Without a scroll bar implementation the range setters do nothing and SetPos answers 0.
 */
#include "framework/ScrollBarControl.h"

#include "framework/ControlsFactory.h"
#include "framework/ScrollBarCtrlImpWin.h"

CVNCtrlImp* CVNScrollBarControl::Attach(HWND window) {
    Detach();
    return Hold(GetControlsFactory()->CreateScrollBarImp(window));
}

bool CVNScrollBarControl::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent,
                                 UINT id) {
    if (GetImp() != nullptr)
        return false;
    // Made without a window; the implementation then creates its own.
    CVNCtrlImp* imp = Hold(GetControlsFactory()->CreateScrollBarImp(nullptr));
    return imp != nullptr && imp->Create(exStyle, style, rect, parent, id);
}

void CVNScrollBarControl::SetRangeMin(int minimum) {
    if (auto* imp = As<CVNScrollBarCtrlImp>())
        imp->SetRangeMin(minimum);
}

void CVNScrollBarControl::SetRangeMax(int maximum) {
    if (auto* imp = As<CVNScrollBarCtrlImp>())
        imp->SetRangeMax(maximum);
}

int CVNScrollBarControl::SetPos(int position) {
    auto* imp = As<CVNScrollBarCtrlImp>();
    return imp != nullptr ? imp->SetPos(position) : 0;
}
