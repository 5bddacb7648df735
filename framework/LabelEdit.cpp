/*
 * Works on an open label editor by sending it the standard edit-control messages. Each command
 * asks LabelEditor() for the window again, so nothing about an edit is remembered here, and a null
 * editor stops a command before it sends anything.
 */
#include "framework/LabelEdit.h"

#include "platform/controls/ControlTypes.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/User.h"

namespace {

void Selection(HWND editor, DWORD& start, DWORD& end) {
    start = end = 0;
    ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
}

// A bare caret reports the same start and end, so it counts as no selection.
bool HasSelection(HWND editor) {
    if (editor == nullptr)
        return false;
    DWORD start = 0;
    DWORD end = 0;
    Selection(editor, start, end);
    return start != end;
}

bool Send(HWND editor, UINT message) {
    ::SendMessageW(editor, message, 0, 0);
    return true;
}

} // namespace

bool CVNLabelEditHost::LabelHasSelection() const {
    return HasSelection(LabelEditor());
}

bool CVNLabelEditHost::CutLabel() {
    HWND editor = LabelEditor();
    return HasSelection(editor) && Send(editor, WM_CUT);
}

bool CVNLabelEditHost::CopyLabel() {
    HWND editor = LabelEditor();
    return HasSelection(editor) && Send(editor, WM_COPY);
}

bool CVNLabelEditHost::CanPasteLabel() const {
    return LabelEditor() != nullptr && IsClipboardFormatAvailable(CF_TEXT);
}

bool CVNLabelEditHost::PasteLabel() {
    return CanPasteLabel() && Send(LabelEditor(), WM_PASTE);
}

bool CVNLabelEditHost::ClearLabel() {
    HWND editor = LabelEditor();
    if (editor == nullptr)
        return false;
    // With only a caret, the selection is first widened by one character: a caret at 3 selects 3
    // to 4, and WM_CLEAR then deletes just that.
    if (!HasSelection(editor)) {
        DWORD start = 0;
        DWORD end = 0;
        Selection(editor, start, end);
        ::SendMessageW(editor, EM_SETSEL, start, start + 1);
        ::SendMessageW(editor, EM_SCROLLCARET, 0, 0);
    }
    return Send(editor, WM_CLEAR);
}

bool CVNLabelEditHost::IsLabelModified() const {
    HWND editor = LabelEditor();
    return editor != nullptr && ::SendMessageW(editor, EM_GETMODIFY, 0, 0) == 1;
}

// The key goes straight to the editor window, whose own key handling then ends the edit.
void CVNLabelEditHost::EndLabelEdit(bool cancel) {
    if (HWND editor = LabelEditor())
        ::SendMessageW(editor, WM_KEYDOWN, cancel ? VK_ESCAPE : VK_RETURN, 0);
}
