/*
 * Runs an edit box inside the owner window until the user accepts or cancels the text, then hands
 * the result to a callback. Open puts Proc in front of the box's own window procedure, and Proc
 * turns Return and loss of focus into acceptance and Escape into a cancel. The window owns the
 * object: WM_NCDESTROY deletes it, so the pointer Open returns dies with the box.
 */
#include "platform/controls/LabelEditor.h"

#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"

namespace platform::controls {

namespace {

constexpr wchar_t kEditorProperty[] = L"Pellmark.LabelEditor";

} // namespace

LabelEditor::LabelEditor(HWND edit, Done done) : m_edit(edit), m_done(std::move(done)) {}

LabelEditor* LabelEditor::Open(HWND owner, const RECT& rect, const std::wstring& text, HFONT font,
                               Done done) {
    const HWND edit = CreateWindowExW(0, WC_EDITW, L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL,
                                      rect.left, rect.top, rect.right - rect.left,
                                      rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
    if (!edit)
        return nullptr;
    auto* editor = new LabelEditor(edit, std::move(done));
    // Proc finds the editor through this property, so it is set before the procedure is swapped.
    SetPropW(edit, kEditorProperty, editor);
    editor->m_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowTextW(edit, text.c_str());
    SendMessageW(edit, EM_SETSEL, 0, -1);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    return editor;
}

void LabelEditor::End(bool accept) {
    if (m_ended)
        return;
    // Set first, since the callback or the destruction can take the focus away and lead back here
    // through WM_KILLFOCUS.
    m_ended = true;
    const int length = GetWindowTextLengthW(m_edit);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(m_edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    // Moved to a local because the callback may destroy the box and this object with it.
    const Done done = std::move(m_done);
    const HWND edit = m_edit;
    done(accept, text);
    // Destroying the box deletes this object.
    DestroyWindow(edit);
}

void LabelEditor::Abandon() {
    // Keeps the loss of focus during destruction from calling the callback.
    m_ended = true;
    DestroyWindow(m_edit);
}

void LabelEditor::Discard() {
    if (IsWindow(m_edit))
        Abandon();
    else
        delete this;
}

LRESULT LabelEditor::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* editor = static_cast<LabelEditor*>(GetPropW(hwnd, kEditorProperty));
    if (!editor)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC original = editor->m_original;
    switch (message) {
    case WM_GETDLGCODE:
        // Without this a dialog would take Return and Escape for itself.
        return CallWindowProcW(original, hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            editor->End(wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        // Return and Escape end the editing; they are no text.
        if (wParam == L'\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS: {
        // The box handles the message first, because End destroys it.
        const LRESULT result = CallWindowProcW(original, hwnd, message, wParam, lParam);
        editor->End(true);
        return result;
    }
    case WM_NCDESTROY: {
        RemovePropW(hwnd, kEditorProperty);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        // The original procedure is in a local, so the last call does not touch the deleted
        // editor.
        delete editor;
        return CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    default:
        break;
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

} // namespace platform::controls
