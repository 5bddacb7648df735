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

bool Send(HWND editor, UINT message) {
    ::SendMessageW(editor, message, 0, 0);
    return true;
}

} // namespace

bool CVNLabelEdit::HasSelection(HWND editor) {
    if (editor == nullptr)
        return false;
    DWORD start = 0;
    DWORD end = 0;
    Selection(editor, start, end);
    return start != end;
}

bool CVNLabelEdit::Cut(HWND editor) {
    return HasSelection(editor) && Send(editor, WM_CUT);
}

bool CVNLabelEdit::Copy(HWND editor) {
    return HasSelection(editor) && Send(editor, WM_COPY);
}

bool CVNLabelEdit::CanPaste(HWND editor) {
    return editor != nullptr && IsClipboardFormatAvailable(CF_TEXT);
}

bool CVNLabelEdit::Paste(HWND editor) {
    return CanPaste(editor) && Send(editor, WM_PASTE);
}

bool CVNLabelEdit::Clear(HWND editor) {
    if (editor == nullptr)
        return false;
    if (!HasSelection(editor)) {
        DWORD start = 0;
        DWORD end = 0;
        Selection(editor, start, end);
        ::SendMessageW(editor, EM_SETSEL, start, start + 1);
        ::SendMessageW(editor, EM_SCROLLCARET, 0, 0);
    }
    return Send(editor, WM_CLEAR);
}

bool CVNLabelEdit::IsModified(HWND editor) {
    return editor != nullptr && ::SendMessageW(editor, EM_GETMODIFY, 0, 0) == 1;
}

void CVNLabelEdit::End(HWND editor, bool cancel) {
    if (editor != nullptr)
        ::SendMessageW(editor, WM_KEYDOWN, cancel ? VK_ESCAPE : VK_RETURN, 0);
}
