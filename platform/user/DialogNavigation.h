#pragma once
// Moving around a dialog from the keyboard: the tab order, groups, the default push button,
// Enter, Esc and mnemonics. The controls of a dialog are its child windows in z-order; a
// child with WS_EX_CONTROLPARENT (a page inside a sheet) contributes its own controls in its
// place.

#include "platform/user/DialogTypes.h"

#include <vector>

namespace platform::user {

// The dialog's controls in tab order.
std::vector<HWND> DialogControls(HWND dialog);
// The next (or previous) control with WS_TABSTOP after `control`, wrapping around; with no
// control, the first (or last). `control` itself when there is no other.
HWND NextTabItem(HWND dialog, HWND control, bool previous);
// The next (or previous) control of `control`'s group (from a WS_GROUP control to the one
// before the next), wrapping around inside the group.
HWND NextGroupItem(HWND dialog, HWND control, bool previous);
// Gives a control the focus the way the dialog manager does: an edit's text is selected and
// a push button with the focus becomes the default one. While the dialog is hidden the
// control is remembered and gets the focus when the dialog is shown.
void SetDialogFocus(HWND dialog, HWND control);
// Makes the push button with the focus the default one, or the dialog's own default when the
// focus is elsewhere.
void UpdateDefaultButton(HWND dialog, HWND focus);
// Tab, the arrow keys, Enter, Esc and mnemonics; false when the message is not the dialog
// manager's to handle (it is then dispatched as usual).
bool HandleDialogKeys(HWND dialog, const MSG& msg);

} // namespace platform::user
