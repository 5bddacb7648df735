/*
 * Turns key messages into focus moves and button presses inside a dialog. HandleDialogKeys asks
 * the focused control which keys it wants, then routes the rest to the arrow, Enter and mnemonic
 * helpers or back to the dialog as a message. The searches work on a flat list of controls that is
 * rebuilt on each call, so a change in z-order counts at the next key. Focus moves made here go
 * through SetDialogFocus, which also settles which push button is the default.
 */
#include "platform/user/DialogNavigation.h"

#include "platform/user/Dialog.h"
#include "platform/user/Mnemonic.h"
#include "platform/user/User.h"

#include <algorithm>
#include <string>

namespace platform::user {

namespace {

// Pages inside pages are rare; a deeper nesting than this is not followed.
constexpr int kMaxNesting = 8;

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// With a message the control can answer for that one key; without one it is asked about its
// general kind, with both parameters 0.
LRESULT CodeOf(HWND hwnd, const MSG* msg = nullptr) {
    return SendMessageW(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// Visible and enabled as far as the dialog is concerned: the dialog itself may still be
// hidden (while it initialises).
bool Usable(HWND dialog, HWND control) {
    // The walk covers the parents too, so a visible control on a hidden or disabled page is not
    // usable.
    for (HWND w = control; w && w != dialog; w = GetParent(w)) {
        const DWORD style = StyleOf(w);
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED))
            return false;
    }
    return true;
}

void Collect(HWND parent, std::vector<HWND>& controls, int depth) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // A container that is followed is not listed itself, only its children are. One found at
        // depth 8 is listed as a plain control instead.
        const bool container = (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
        if (container && depth < kMaxNesting)
            Collect(child, controls, depth + 1);
        else
            controls.push_back(child);
    }
}

// The position of `control` (or of the control that holds it, such as a combo box's edit).
std::size_t PositionOf(const std::vector<HWND>& controls, HWND control) {
    for (std::size_t i = 0; control && i < controls.size(); ++i) {
        if (controls[i] == control || IsChild(controls[i], control))
            return i;
    }
    // The size of the list means "not found", which is also the answer for a null control; callers
    // test for it before indexing.
    return controls.size();
}

bool IsPushButton(LRESULT code) {
    // A push button reports one bit or the other depending on whether it is currently the default,
    // so either identifies it.
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

bool IsGroupBox(HWND hwnd, LRESULT code) {
    return (code & DLGC_BUTTON) && (StyleOf(hwnd) & BS_TYPEMASK) == BS_GROUPBOX;
}

void SendCommand(HWND dialog, int id, HWND control) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

// Presses the button a command names, unless it is there and disabled.
void PressCommand(HWND dialog, int id) {
    // A missing control does not stop the command: Esc still sends IDCANCEL to a dialog without a
    // Cancel button, with a null handle in lParam.
    const HWND control = GetDlgItem(dialog, id);
    if (control && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendCommand(dialog, id, control);
}

bool OnReturn(HWND dialog, HWND focus) {
    // A focused push button takes Enter ahead of the dialog's default. If it is disabled the key
    // is used up and nothing is sent.
    if (focus && IsPushButton(CodeOf(focus))) {
        if (IsWindowEnabled(focus))
            SendCommand(dialog, GetDlgCtrlID(focus), focus);
        return true;
    }
    const LRESULT defaultId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    // The high word tells a real answer from a plain 0: 0x534B0005 means default id 5, while 0
    // falls back to IDOK.
    const int id = HIWORD(static_cast<DWORD>(defaultId)) == DC_HASDEFID
                       ? LOWORD(static_cast<DWORD>(defaultId))
                       : IDOK;
    PressCommand(dialog, id);
    return true;
}

bool OnArrow(HWND dialog, HWND focus, bool previous) {
    const HWND next = NextGroupItem(dialog, focus, previous);
    if (!next || next == focus)
        return true;
    SetDialogFocus(dialog, next);
    // Moving onto an automatic radio button checks it.
    if ((CodeOf(next) & DLGC_RADIOBUTTON) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessageW(next, BM_CLICK, 0, 0);
    return true;
}

std::wstring TextOf(HWND hwnd) {
    // The extra character leaves room for the terminator; the resize then trims the text to what
    // was actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool OnMnemonic(HWND dialog, HWND focus, wchar_t typed) {
    const std::vector<HWND> controls = DialogControls(dialog);
    if (controls.empty())
        return false;
    const std::size_t start = PositionOf(controls, focus);
    std::vector<HWND> matches;
    // Starts after the focus and comes to the focused control last: with five controls and the
    // focus at 3 the order is 4, 0, 1, 2, 3.
    for (std::size_t step = 1; step <= controls.size(); ++step) {
        const HWND control = controls[(start + step) % controls.size()];
        if (!Usable(dialog, control))
            continue;
        const LRESULT code = CodeOf(control);
        const bool isStatic = (code & DLGC_STATIC) != 0;
        const bool isButton =
            (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) !=
            0;
        if (!isStatic && !isButton)
            continue;
        if (isStatic && (StyleOf(control) & SS_NOPREFIX))
            continue;
        if (MatchesMnemonic(TextOf(control), typed))
            matches.push_back(control);
    }
    if (matches.empty())
        return false;
    const HWND target = matches.front();
    const LRESULT code = CodeOf(target);
    if ((code & DLGC_STATIC) || IsGroupBox(target, code)) {
        // A label leads to the control after it.
        const std::size_t at = PositionOf(controls, target);
        // The search does not wrap, and skips further labels and group boxes. The key counts as
        // handled even when nothing usable follows.
        for (std::size_t i = at + 1; i < controls.size(); ++i) {
            const LRESULT next = CodeOf(controls[i]);
            if (Usable(dialog, controls[i]) && !(next & DLGC_STATIC) &&
                !IsGroupBox(controls[i], next)) {
                SetDialogFocus(dialog, controls[i]);
                break;
            }
        }
        return true;
    }
    if (matches.size() > 1) {
        // Several buttons share the letter: each press moves on to the next.
        SetDialogFocus(dialog, target);
        return true;
    }
    // A push button is clicked without taking the focus first; check boxes and radio buttons get
    // it before the click.
    if (!IsPushButton(code))
        SetDialogFocus(dialog, target);
    SendMessageW(target, BM_CLICK, 0, 0);
    return true;
}

} // namespace

std::vector<HWND> DialogControls(HWND dialog) {
    std::vector<HWND> controls;
    Collect(dialog, controls, 0);
    return controls;
}

HWND NextTabItem(HWND dialog, HWND control, bool previous) {
    const std::vector<HWND> controls = DialogControls(dialog);
    auto stop = [&](HWND hwnd) { return (StyleOf(hwnd) & WS_TABSTOP) && Usable(dialog, hwnd); };
    const std::size_t count = controls.size();
    const std::size_t at = PositionOf(controls, control);
    for (std::size_t step = 1; step <= count; ++step) {
        std::size_t index = 0;
        // Without a starting control the steps run from one end of the list. Otherwise the count
        // is added before subtracting so the unsigned index cannot wrap: at 0 of 5, one step back
        // is (0 + 5 - 1) % 5 = 4. The last step lands on the starting position itself.
        if (at == count)
            index = previous ? count - step : step - 1;
        else
            index = previous ? (at + count - step) % count : (at + step) % count;
        if (stop(controls[index]))
            return controls[index];
    }
    return control;
}

HWND NextGroupItem(HWND dialog, HWND control, bool previous) {
    const std::vector<HWND> controls = DialogControls(dialog);
    const std::size_t at = PositionOf(controls, control);
    if (at == controls.size())
        return control;
    // The group runs from the nearest WS_GROUP control at or before this one, or the start of the
    // list, up to but not including the next WS_GROUP control.
    std::size_t first = at;
    while (first > 0 && !(StyleOf(controls[first]) & WS_GROUP))
        --first;
    std::size_t end = at + 1;
    while (end < controls.size() && !(StyleOf(controls[end]) & WS_GROUP))
        ++end;
    const std::size_t size = end - first;
    for (std::size_t step = 1; step < size; ++step) {
        // Offsets count from the start of the group: with a group at 2 to 4 and the control at 2,
        // one step back gives (0 + 3 - 1) % 3 = 2, which is index 4.
        const std::size_t offset =
            previous ? (at - first + size - step) % size : (at - first + step) % size;
        const HWND candidate = controls[first + offset];
        if (Usable(dialog, candidate))
            return candidate;
    }
    return control;
}

void UpdateDefaultButton(HWND dialog, HWND focus) {
    // A focused push button wins; otherwise the id the dialog reports is used. If neither exists,
    // chosen stays null and the loop below demotes every listed default button.
    HWND chosen = focus && IsPushButton(CodeOf(focus)) ? focus : nullptr;
    if (!chosen) {
        const LRESULT defaultId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(static_cast<DWORD>(defaultId)) == DC_HASDEFID)
            chosen = GetDlgItem(dialog, LOWORD(static_cast<DWORD>(defaultId)));
    }
    for (HWND control : DialogControls(dialog)) {
        if (control != chosen && (CodeOf(control) & DLGC_DEFPUSHBUTTON))
            SendMessageW(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    // Promoted only after the others are demoted, and only if it is not the default yet, so an
    // unchanged button gets no style message.
    if (chosen && (CodeOf(chosen) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(chosen, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void SetDialogFocus(HWND dialog, HWND control) {
    if (!control)
        return;
    // The range 0 to -1 selects the whole text, so typing replaces it.
    if (CodeOf(control) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    UpdateDefaultButton(dialog, control);
    // Visibility is tested on the root window, so a page inside a sheet that is still hidden also
    // has its focus saved for later.
    if (IsWindowVisible(GetAncestor(dialog, GA_ROOT))) {
        SetFocus(control);
    } else if (Dialog* record = Dialog::Of(dialog)) {
        record->savedFocus = control;
    }
}

bool HandleDialogKeys(HWND dialog, const MSG& msg) {
    const HWND focus = msg.hwnd;
    switch (msg.message) {
    case WM_KEYDOWN: {
        // The message itself is passed along so that the control can claim this particular key
        // before the dialog acts on it.
        const LRESULT code = CodeOf(focus, &msg);
        if (code & DLGC_WANTMESSAGE)
            return false;
        switch (msg.wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                return false;
            // Sent to the dialog instead of moving the focus here, so its procedure can step in.
            // The FALSE marks wParam as a direction (1 for back), not a control handle.
            SendMessageW(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, FALSE);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS)
                return false;
            return OnArrow(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        case VK_RETURN:
            return OnReturn(dialog, focus);
        case VK_ESCAPE:
            PressCommand(dialog, IDCANCEL);
            return true;
        default:
            return false;
        }
    }
    case WM_CHAR: {
        const LRESULT code = CodeOf(focus, &msg);
        // Codes below the space are control characters and cannot be mnemonics.
        if ((code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) || msg.wParam < L' ')
            return false;
        return OnMnemonic(dialog, focus, static_cast<wchar_t>(msg.wParam));
    }
    case WM_SYSCHAR:
        // Alt with a letter does not ask the control first, so mnemonics work even from an edit
        // that wants characters.
        return OnMnemonic(dialog, focus, static_cast<wchar_t>(msg.wParam));
    default:
        return false;
    }
}

} // namespace platform::user
