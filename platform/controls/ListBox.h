#pragma once
// The "ListBox" class: a scrolling list of text items (sorted or in insertion order) with
// item data, one selected item or several (LBS_MULTIPLESEL toggles with clicks and Space,
// LBS_EXTENDEDSEL selects ranges with Shift and single items with Ctrl), a focus item, type-
// ahead by first letter, and owner-drawn items of fixed or variable height.
//
// With LBS_NOTIFY the parent hears LBN_SELCHANGE when the user changes the selection and
// LBN_DBLCLK for a double click; selection set by messages is never reported.

#include "platform/controls/Control.h"

#include <string>
#include <vector>

namespace platform::controls {

class ListBox : public Control {
public:
    ListBox(HWND hwnd, const CREATESTRUCTW& create);

protected:
    struct Item {
        std::wstring text;
        ULONG_PTR data = 0;
        bool selected = false;
        int height = 0;
    };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    bool IsMultiple() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool HasStrings() const;
    bool IsOwnerDrawn() const {
        return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    }

    int CurrentSelection() const;
    int ItemAt(POINT client, bool* outside = nullptr) const;
    CRect ItemRect(int index) const;
    void SetTop(int index);
    // The highest top index: the one that shows the last item at the bottom.
    int MaxTop() const;
    void FitHeight();
    void EnsureVisible(int index);
    int VisibleCount() const;
    // Selection by the user: selects `index` the way the style and modifiers say, moves the
    // focus item there and reports LBN_SELCHANGE when the selection changed.
    void UserSelect(int index, bool shift, bool ctrl);
    void SetSingleSelection(int index);
    void Notify(WORD code) const;

    int m_caret = 0;

private:
    int Insert(int index, std::wstring text, ULONG_PTR data);
    int SortedPosition(const std::wstring& text) const;
    int Find(int start, LPCWSTR text, bool exact) const;
    void Delete(int index);
    void Reset();
    void MeasureItem(int index);
    // The window's vertical bar follows the items and the top index.
    void UpdateScrollBar();
    void OnKeyDown(UINT vk);
    void OnChar(wchar_t ch);
    std::vector<bool> SelectionState() const;

    std::vector<Item> m_items;
    int m_top = 0;
    int m_anchor = 0;
    int m_itemHeight = 0;
    bool m_tracking = false;
    bool m_scrolls = false; // created with WS_VSCROLL
    bool m_fitting = false; // FitHeight is resizing the window
};

} // namespace platform::controls
