/*
 * Turns the edit box operations into window messages. Cut and Copy depend on HasSelection, which
 * asks GetSel, while Paste depends on the clipboard. True from these commands means that the
 * message was sent, not that the text changed.
 */
#include "framework/EditCtrlImpWin.h"

#include "platform/controls/ControlTypes.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/User.h"

bool CVNEditCtrlImpWin::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent,
                               UINT id) {
    return CreateChild(L"Edit", exStyle, style, rect, parent, id);
}

bool CVNEditCtrlImpWin::SetReadOnly(bool readOnly) {
    return GetHwnd() != nullptr && Send(EM_SETREADONLY, readOnly) != 0;
}

void CVNEditCtrlImpWin::SetModify(bool modified) {
    if (GetHwnd() != nullptr)
        Send(EM_SETMODIFY, modified);
}

bool CVNEditCtrlImpWin::GetModify() {
    return GetHwnd() != nullptr && Send(EM_GETMODIFY) != 0;
}

void CVNEditCtrlImpWin::SetSel(int start, int end) {
    // A start of 0 with an end of -1 selects the whole text.
    if (GetHwnd() != nullptr)
        Send(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CVNEditCtrlImpWin::GetSel(int* start, int* end) {
    if (GetHwnd() == nullptr)
        return;
    // The message's return value has only 16 bits per position, so the full positions are fetched
    // through pointers. Either output may be null.
    DWORD first = 0;
    DWORD last = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    if (start != nullptr)
        *start = static_cast<int>(first);
    if (end != nullptr)
        *end = static_cast<int>(last);
}

void CVNEditCtrlImpWin::LimitText(int maximum) {
    if (GetHwnd() != nullptr)
        Send(EM_LIMITTEXT, static_cast<WPARAM>(maximum));
}

int CVNEditCtrlImpWin::GetLimitText() {
    return GetHwnd() != nullptr ? static_cast<int>(Send(EM_GETLIMITTEXT)) : 0;
}

bool CVNEditCtrlImpWin::HasSelection() {
    // GetSel leaves these zeros alone without a window, which makes the comparison below false.
    int start = 0;
    int end = 0;
    GetSel(&start, &end);
    return start != end;
}

bool CVNEditCtrlImpWin::Cut() {
    if (!HasSelection())
        return false;
    Send(WM_CUT);
    return true;
}

bool CVNEditCtrlImpWin::Copy() {
    if (!HasSelection())
        return false;
    Send(WM_COPY);
    return true;
}

bool CVNEditCtrlImpWin::Clear() {
    int start = 0;
    int end = 0;
    GetSel(&start, &end);
    // A caret at 3 becomes the selection 3 to 4, so the message deletes the character after it.
    if (start == end)
        SetSel(start, start + 1);
    Send(WM_CLEAR);
    return true;
}

bool CVNEditCtrlImpWin::Paste() {
    if (!CanPaste())
        return false;
    Send(WM_PASTE);
    return true;
}

bool CVNEditCtrlImpWin::CanPaste() {
    // Windows offers CF_TEXT for Unicode text as well, converting it on demand.
    return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}
