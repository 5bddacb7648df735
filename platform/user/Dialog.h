#pragma once
// What the dialog manager keeps for each dialog window, making dialogs from their templates,
// and the modal loop of a modal dialog.

#include "platform/base/Rect.h"
#include "platform/user/DialogTypes.h"

#include <memory>

namespace platform::user {

struct DialogTemplate;

class Dialog {
public:
    ~Dialog();

    HFONT font = nullptr;
    bool ownsFont = false;
    CSize baseUnits;
    // The command of the default push button; 0 for none.
    WORD defaultId = 0;
    bool ended = false;
    INT_PTR result = 0;
    // The owner a modal dialog disabled, enabled again when the dialog ends.
    HWND disabledOwner = nullptr;
    // The control that gets the focus back when the dialog is activated again.
    HWND savedFocus = nullptr;

    // The record of a dialog window; null for other windows.
    static Dialog* Of(HWND hwnd);
    static void WindowGone(HWND hwnd);

    // Makes the dialog and its controls and sends WM_INITDIALOG; a template with WS_VISIBLE
    // is shown unless `hidden`. Null when the window or (without DS_NOFAILCREATE) a control
    // cannot be made.
    static HWND Create(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent,
                       DLGPROC proc, LPARAM param, bool hidden);
    // Shows a dialog made hidden, disables its owner and runs its message loop until
    // EndDialog; answers EndDialog's result. The dialog is destroyed afterwards.
    static INT_PTR RunModal(HWND hwnd, HWND owner);
};

} // namespace platform::user
