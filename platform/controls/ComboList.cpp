/*
 * Turns mouse messages on a combo box's list into highlights, picks and closes. Each message looks
 * the combo box up again, then WS_CHILD separates two cases. The simple list selects through
 * UserSelect and hands the focus to the edit field. The popup's moves, presses and releases act
 * only while IsDropped() is true: a move or press highlights, and the release calls Pick.
 */
#include "platform/controls/ComboList.h"

#include "platform/controls/ComboBox.h"
#include "platform/user/User.h"

namespace platform::controls {

ComboList::ComboList(HWND hwnd, const CREATESTRUCTW& create)
    : ListBox(hwnd, create), m_combo(static_cast<HWND>(create.lpCreateParams)) {}

ComboBox* ComboList::Combo() const {
    // dynamic_cast gives null when the control found is not a ComboBox; OnMessage then falls back
    // to plain list box handling.
    return dynamic_cast<ComboBox*>(Control::From(m_combo));
}

void ComboList::Highlight(int index) {
    // Leaving out the current item spares a reselection and scroll on every mouse move within one
    // row.
    if (!IsValid(index) || index == CurrentSelection())
        return;
    SetSingleSelection(index);
    EnsureVisible(index);
}

LRESULT ComboList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBox* combo = Combo();
    if (!combo)
        return ListBox::OnMessage(message, wParam, lParam);
    const CPoint point(lParam);
    if (!IsPopup()) {
        // The simple combo box's list selects like a list box but leaves the focus in the
        // field.
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            bool outside = false;
            const int index = ItemAt(point, &outside);
            if (index >= 0 && !outside)
                UserSelect(index, false, false);
            if (HWND edit = combo->EditWindow())
                SetFocus(edit);
            if (message == WM_LBUTTONDBLCLK)
                Notify(LBN_DBLCLK);
            return 0;
        }
        default:
            return ListBox::OnMessage(message, wParam, lParam);
        }
    }
    switch (message) {
    case WM_MOUSEACTIVATE:
        // Keeps a click from activating the popup, so the window the user works in stays active.
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        if (combo->IsDropped() && InList(point))
            Highlight(ItemAt(point));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!combo->IsDropped())
            return 0;
        if (InList(point)) {
            Highlight(ItemAt(point));
        } else {
            // A click anywhere else closes the list, the combo box's own field included.
            combo->CloseList(false);
        }
        return 0;
    case WM_LBUTTONUP:
        if (combo->IsDropped() && InList(point)) {
            bool outside = false;
            const int index = ItemAt(point, &outside);
            if (index >= 0 && !outside)
                combo->Pick(index);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the mouse capture while open counts as closing without a pick.
        if (combo->IsDropped())
            combo->CloseList(false);
        return 0;
    default:
        return ListBox::OnMessage(message, wParam, lParam);
    }
}

} // namespace platform::controls
