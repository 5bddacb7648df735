#pragma once
// The "ComboBox" class: a selection field over a list. CBS_SIMPLE shows an edit field with
// the list always open under it; CBS_DROPDOWN an edit field and a button that opens the list
// as a popup; CBS_DROPDOWNLIST a field showing the selected item and opens the list on a
// click anywhere. F4 and Alt+Up or Alt+Down open and close the list; the arrows step
// through the items, open or closed; Enter keeps what the open list highlights, Escape
// closes it without choosing.
//
// The parent hears CBN_DROPDOWN before the list opens (so it can fill it) and CBN_CLOSEUP
// after it closed; a pick is CBN_SELCHANGE (when the selection changed), then CBN_SELENDOK,
// then the close; closing without a pick is CBN_SELENDCANCEL. Typing in the field reports
// CBN_EDITUPDATE and CBN_EDITCHANGE. The window of a drop-down combo box is as high as its
// field; the height it was given is the height of the open list and field together.

#include "platform/controls/Control.h"

#include <string>

namespace platform::controls {

class ComboList;

class ComboBox : public Control {
public:
    ComboBox(HWND hwnd, const CREATESTRUCTW& create);

    // ---- For the list
    bool IsDropped() const { return m_dropped; }
    // The user chose an item of the open list.
    void Pick(int index);
    void CloseList(bool picked);
    // The simple list's selection changed by the user.
    void ListSelectionChanged();
    HWND EditWindow() const { return m_edit; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    DWORD Kind() const { return Style() & 3; }
    bool HasEdit() const { return Kind() != CBS_DROPDOWNLIST; }
    bool IsSimple() const { return Kind() == CBS_SIMPLE; }
    LRESULT ToList(UINT message, WPARAM wParam, LPARAM lParam) const;
    int Count() const;
    int Selection() const;
    std::wstring ItemText(int index) const;

    void Create(const CREATESTRUCTW& create);
    void Layout();
    CRect ButtonRect() const;
    CRect FieldRect() const;
    int FieldHeight() const;

    void DropDown(bool byPress);
    // Selects an item as the user's choice from the keyboard: the field shows it and the
    // parent hears CBN_SELCHANGE.
    void KeySelect(int index);
    void SetSelection(int index);
    void ShowSelectionText();
    void SetEditText(const std::wstring& text);
    // Keys the combo box takes, from itself or its edit field; false: not taken.
    bool OnKey(UINT vk, bool alt);
    void OnFocus(bool gained, HWND other);
    bool Owns(HWND hwnd) const;

    static LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    WNDPROC m_editProc = nullptr;
    int m_droppedHeight = 0;
    int m_droppedWidth = 0;
    int m_itemHeight = 0;
    bool m_dropped = false;
    bool m_focused = false;
    bool m_buttonPushed = false;
    bool m_settingText = false;
    int m_savedSelection = -1;
};

} // namespace platform::controls
