#pragma once
// The "Edit" class: single-line and multi-line text boxes with a caret, a selection made
// with the mouse or Shift and the movement keys, the clipboard (cut, copy, paste, clear),
// one level of undo, a text limit, read-only, digits-only, upper- and lower-case, password
// and horizontal auto-scroll styles, and word wrap for multi-line boxes that do not scroll
// horizontally.
//
// The text is the control's own (WM_GETTEXT and WM_SETTEXT read and write it); multi-line
// text keeps its lines apart with CR LF. A change tells the parent EN_UPDATE before the new
// text shows and EN_CHANGE after it; typing, pasting and EM_REPLACESEL mark the text
// modified, WM_SETTEXT clears that mark.

#include "platform/controls/Control.h"

#include <string>
#include <vector>

namespace platform::controls {

class Edit : public Control {
public:
    Edit(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    // One displayed line: `length` characters from `start`, then `breakLength` characters of
    // line break (2 for CR LF, 1 for a lone LF, 0 for a wrapped line and the last line).
    struct Line {
        int start;
        int length;
        int breakLength;
    };

    bool IsMultiLine() const { return (Style() & ES_MULTILINE) != 0; }
    bool IsReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool WrapsWords() const { return IsMultiLine() && !(Style() & ES_AUTOHSCROLL); }
    int Length() const { return static_cast<int>(m_text.size()); }
    int SelMin() const { return std::min(m_anchor, m_caret); }
    int SelMax() const { return std::max(m_anchor, m_caret); }
    // The text as shown: password characters in place of the text of a password box.
    std::wstring Shown(int start, int length) const;

    // ---- Layout
    void Layout();
    CRect TextArea() const;
    int LineOf(int index) const;
    POINT PositionOf(int index) const; // client coordinates of the caret before the index
    int IndexAt(POINT client) const;
    int VisibleLines() const;
    void ScrollCaretIntoView();
    void PlaceCaret();
    // The window's bars of a multi-line box follow the lines and the horizontal scroll.
    void UpdateScrollBars();
    void OnScroll(int bar, WORD code);

    // ---- Changes
    // Replaces [from, to) with the text (filtered by the style and cut to the limit);
    // answers whether anything changed. `user`: typed, pasted or replaced by a message that
    // marks the text modified.
    bool Replace(int from, int to, std::wstring insert, bool user, bool canUndo);
    void ReplaceSelection(const std::wstring& text, bool canUndo);
    void SetText(const std::wstring& text);
    void Select(int anchor, int caret);
    void SaveUndo();
    void Undo();

    // ---- Input
    void OnKeyDown(UINT vk);
    void OnChar(wchar_t ch);
    void Move(int index, bool extend);
    int WordLeft(int index) const;
    int WordRight(int index) const;
    void Copy() const;
    void Cut();
    void Paste();
    void Clear();

    LRESULT DialogCode(const MSG* msg) const;

    std::wstring m_text;
    std::vector<Line> m_lines;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = 30000;
    bool m_modified = false;
    wchar_t m_password = 0;
    int m_leftMargin = 1;
    int m_rightMargin = 1;
    int m_scrollX = 0;
    int m_firstLine = 0;
    int m_lineHeight = 0;
    bool m_tracking = false;
    bool m_verticalBar = false;
    bool m_horizontalBar = false;
    // One level of undo: the text and selection before the last change; undoing swaps them
    // with the current ones, so a second undo redoes.
    std::wstring m_undoText;
    int m_undoAnchor = 0;
    int m_undoCaret = 0;
    bool m_canUndo = false;
    // Characters typed one after another make one change to undo.
    bool m_typing = false;
};

} // namespace platform::controls
