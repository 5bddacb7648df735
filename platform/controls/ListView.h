#pragma once
// The "SysListView32" class: items with a label, an image, a state, a data value and, in
// the report view, the texts of further columns under a header. The report view lists the
// items in rows (the whole row selects with LVS_EX_FULLROWSELECT); the icon view lays them
// out in rows of cells, a large image over each label.
//
// Selection: one item (LVS_SINGLESEL) or several (Ctrl toggles, Shift takes a range), with a
// focus item; every state change is offered to the parent as LVN_ITEMCHANGING (a non-zero
// answer refuses it) and reported as LVN_ITEMCHANGED. Keys reach the parent first as
// LVN_KEYDOWN. With LVS_EDITLABELS a click on the focused item's label (or F2) opens an edit
// box over it: LVN_BEGINLABELEDIT may refuse, LVN_ENDLABELEDIT hands over the new text (none
// when cancelled) and keeps it when the parent answers non-zero.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <string>
#include <vector>

namespace platform::controls {

class LabelEditor;

class ListView : public Control {
public:
    ListView(HWND hwnd, const CREATESTRUCTW& create);
    ~ListView() override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    struct Item {
        std::vector<std::wstring> texts; // the label, then one text per further column
        bool callbackText = false;
        int image = 0;
        UINT state = 0;
        LPARAM data = 0;
        int indent = 0;
    };
    struct Column {
        std::wstring text;
        int width = 0;
        int format = LVCFMT_LEFT;
        int subItem = 0;
    };

    DWORD View() const { return Style() & LVS_TYPEMASK; }
    bool IsIconView() const { return View() == LVS_ICON; }
    bool IsSingleSelect() const { return (Style() & LVS_SINGLESEL) != 0; }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    std::wstring Text(int index, int subItem) const;

    // ---- Layout
    void Layout();
    int HeaderHeight() const;
    int RowHeight() const;
    SIZE CellSize() const;
    int PerRow() const;
    int TotalWidth() const;
    // Rectangles of an item in client coordinates (LVIR_* codes).
    CRect ItemRect(int index, int code) const;
    CRect SubItemRect(int index, int subItem) const;
    // The item under a point; `wholeRow`: anywhere in a report row counts, not only the label.
    int HitTest(POINT point, UINT* flags, int* subItem, bool wholeRow = false) const;
    int VisibleRows() const;
    void ScrollBy(int dx, int dy);
    void EnsureVisible(int index, bool partial);
    void UpdateScrollBars();

    // ---- Items and columns
    int InsertItem(const LVITEMW& item);
    bool SetItem(const LVITEMW& item);
    bool GetItem(LVITEMW& item) const;
    bool DeleteItem(int index);
    void DeleteAll();
    int InsertColumn(int index, const LVCOLUMNW& column);
    bool DeleteColumn(int index);
    bool SetColumnWidth(int index, int width);
    void SyncHeader();

    // ---- State
    // Changes the masked state bits of an item, asking and telling the parent; false when
    // refused or nothing changed.
    bool ChangeState(int index, UINT state, UINT mask);
    void SelectOnly(int index);
    void FocusItem(int index);
    int FocusIndex() const;
    int NextItem(int start, LPARAM flags) const;
    LRESULT NotifyItem(UINT code, int index, int subItem = 0, UINT newState = 0, UINT oldState = 0,
                       UINT changed = 0, POINT action = {0, 0});

    // ---- Input
    void OnButtonDown(POINT point, bool doubleClick);
    void OnKeyDown(UINT vk);
    HWND EditLabel(int index);

    std::vector<Item> m_items;
    std::vector<Column> m_columns;
    HWND m_header = nullptr;
    HIMAGELIST m_images[3] = {};
    DWORD m_exStyle = 0;
    COLORREF m_background;
    COLORREF m_textColor = CLR_DEFAULT;
    int m_top = 0;     // first row shown (report), or pixels scrolled (icon view)
    int m_scrollX = 0; // pixels scrolled to the right
    int m_anchor = -1;
    int m_hot = -1;
    int m_selectionMark = -1;
    LabelEditor* m_editor = nullptr;
    int m_editing = -1;
    int m_pendingEdit = -1;         // a click on the focused label waits for the double-click time
    DWORD m_viewStyle = 0xFFFFFFFF; // the style the layout was made for; none before creation
};

} // namespace platform::controls
