#pragma once
// The edit box a list view or tree view opens over an item's label: it starts with the
// label's text all selected and the keyboard focus. Return ends it keeping the text, Escape
// ends it throwing the text away, losing the focus ends it keeping the text. The owner hears
// the end once, while the box still exists; then the box goes, and this object with it.

#include "platform/user/UserTypes.h"

#include <functional>
#include <string>

namespace platform::controls {

class LabelEditor {
public:
    using Done = std::function<void(bool accepted, const std::wstring& text)>;

    // Opens the box as a child of `owner` over `rect` (owner client coordinates).
    static LabelEditor* Open(HWND owner, const RECT& rect, const std::wstring& text, HFONT font,
                             Done done);

    HWND Window() const { return m_edit; }
    // Ends the editing: tells the owner, then destroys the box (and this object).
    void End(bool accept);
    // The owner is going: the box goes without telling it.
    void Abandon();
    // The owner's object is deleted: the box goes if it is still there, this object anyway.
    void Discard();

private:
    LabelEditor(HWND edit, Done done);
    ~LabelEditor() = default;
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_edit;
    WNDPROC m_original = nullptr;
    Done m_done;
    bool m_ended = false;
};

} // namespace platform::controls
