// What a dialog does with a message its dialog procedure leaves alone.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/Dialog.h"
#include "platform/user/DialogApi.h"
#include "platform/user/DialogNavigation.h"
#include "platform/user/User.h"

using namespace platform::user;

namespace {

// Messages whose answer is the dialog procedure's return value rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
    constexpr UINT kQueryDragIcon = 0x0037;
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == kQueryDragIcon || message == WM_INITDIALOG;
}

void SaveFocus(HWND hwnd, Dialog& record) {
    const HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus))
        record.savedFocus = focus;
}

// The control that had the focus last, else the first tab stop; null when there is none.
HWND FocusTarget(HWND hwnd, const Dialog& record) {
    HWND target = record.savedFocus;
    if (!IsWindow(target) || !IsChild(hwnd, target))
        target = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    return target && IsWindowEnabled(target) ? target : nullptr;
}

LRESULT DefaultHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Dialog& record) {
    switch (message) {
    case WM_ERASEBKGND: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        if (!brush)
            brush = GetSysColorBrush(COLOR_3DFACE);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, brush);
        return TRUE;
    }
    case WM_SHOWWINDOW:
        if (!wParam)
            SaveFocus(hwnd, record);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            SaveFocus(hwnd, record);
        } else {
            // A dialog without a control to take the focus keeps it itself.
            const HWND target = FocusTarget(hwnd, record);
            SetFocus(target ? target : hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        if (const HWND target = FocusTarget(hwnd, record))
            SetFocus(target);
        return 0;
    case WM_CLOSE: {
        const HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel))
            MessageBeep(0);
        else
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID:
        return record.defaultId ? MAKELRESULT(record.defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        record.defaultId = static_cast<WORD>(wParam);
        UpdateDefaultButton(hwnd, GetFocus());
        return TRUE;
    case WM_NEXTDLGCTL: {
        const HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                           : NextTabItem(hwnd, GetFocus(), wParam != 0);
        SetDialogFocus(hwnd, target);
        return 0;
    }
    case WM_SETFONT:
        record.font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(record.font);
    case WM_INITDIALOG:
        return TRUE;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT DefDlgProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Before the dialog manager has taken the window on (while it is being made) and for
    // windows that are no dialogs, the default window procedure answers.
    if (!Dialog::Of(hwnd))
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC))) {
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(hwnd, message, wParam, lParam);
        if (handled || message == WM_INITDIALOG) {
            if (AnswersDirectly(message))
                return handled;
            return IsWindow(hwnd) ? GetWindowLongPtrW(hwnd, DWLP_MSGRESULT) : 0;
        }
    }
    Dialog* record = Dialog::Of(hwnd);
    if (!record)
        return 0;
    return DefaultHandling(hwnd, message, wParam, lParam, *record);
}
