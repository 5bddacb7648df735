/*
 * Wraps the common up-down control by its 32-bit messages, so values beyond 16 bits are kept.
 * Without a window the position calls answer -1 and the range calls 0, and GetRange leaves the
 * caller's variables unwritten.
 */
#include "framework/SpinButtonCtrlImpWin.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"

bool CVNSpinButtonCtrlImpWin::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent,
                                     UINT id) {
    return CreateChild(L"msctls_updown32", exStyle, style, rect, parent, id);
}

void CVNSpinButtonCtrlImpWin::SetBuddy(CVNCtrlImp* buddy) {
    // The buddy's handle is reached through the window-based class; null or another kind of
    // implementation is ignored.
    auto* window = dynamic_cast<CVNCtrlImpWin*>(buddy);
    if (window != nullptr && GetHwnd() != nullptr)
        Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(window->GetHwnd()));
}

int CVNSpinButtonCtrlImpWin::GetPos() {
    // -1 can also be a real position, so it does not by itself prove that the window is missing.
    return GetHwnd() != nullptr ? static_cast<int>(Send(UDM_GETPOS32)) : -1;
}

int CVNSpinButtonCtrlImpWin::GetRange(int* minimum, int* maximum) {
    if (GetHwnd() == nullptr)
        return 0;
    return static_cast<int>(
        Send(UDM_GETRANGE32, reinterpret_cast<WPARAM>(minimum), reinterpret_cast<LPARAM>(maximum)));
}

int CVNSpinButtonCtrlImpWin::SetPos(int position) {
    return GetHwnd() != nullptr ? static_cast<int>(Send(UDM_SETPOS32, 0, position)) : -1;
}

int CVNSpinButtonCtrlImpWin::SetRange(int minimum, int maximum) {
    if (GetHwnd() == nullptr)
        return 0;
    return static_cast<int>(
        Send(UDM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum)));
}
