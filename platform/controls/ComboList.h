#pragma once
// The "ComboLBox" class: the list of a combo box. A drop-down combo box's list is a popup
// that holds the mouse while it is open: the pointer over an item highlights it, a click on
// an item picks it, a click anywhere else closes the list. A simple combo box's list is a
// child that stays open under the edit field and leaves the keyboard focus in the field.
// Either way its notifications go to the combo box, which owns it.

#include "platform/controls/ListBox.h"

namespace platform::controls {

class ComboBox;

class ComboList : public ListBox {
public:
    // The combo box comes as the creation parameter.
    ComboList(HWND hwnd, const CREATESTRUCTW& create);

    void Highlight(int index);
    int Selection() const { return CurrentSelection(); }
    void ScrollTo(int index) { EnsureVisible(index); }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND NotifyTarget() const override { return m_combo; }

private:
    ComboBox* Combo() const;
    bool IsPopup() const { return (Style() & WS_CHILD) == 0; }
    bool InList(POINT client) const { return Client().PtInRect(client) != FALSE; }

    HWND m_combo;
};

} // namespace platform::controls
