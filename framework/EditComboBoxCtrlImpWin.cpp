/*
 * Reads and sets the selection of a combo box's edit field by window messages, with both positions
 * packed into one 32-bit value.
 */
#include "framework/EditComboBoxCtrlImpWin.h"

#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"

int CVNEditComboBoxCtrlImpWin::SetEditSel(int start, int end) {
    if (GetHwnd() == nullptr)
        return 0;
    // An end of -1 becomes 0xFFFF, which selects to the end of the text.
    return static_cast<int>(
        Send(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end))));
}

int CVNEditComboBoxCtrlImpWin::GetEditSel(int& start, int& end) {
    if (GetHwnd() == nullptr)
        return 0;
    const auto selection = static_cast<DWORD>(Send(CB_GETEDITSEL));
    start = LOWORD(selection);
    end = HIWORD(selection);
    return end;
}
