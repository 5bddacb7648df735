#pragma once
// The "SysTabControl32" class: a row of tabs over a framed display area, as property sheets
// show their pages. A click on a tab, or Left and Right while the control has the focus,
// offers the change to the parent as TCN_SELCHANGING (a non-zero answer refuses it) and
// reports it as TCN_SELCHANGE; TCM_SETCURSEL changes the selection quietly.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <string>
#include <vector>

namespace platform::controls {

class TabControl : public Control {
public:
    TabControl(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    struct Item {
        std::wstring text;
        int image = -1;
        LPARAM data = 0;
        DWORD state = 0;
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    int TabHeight() const;
    CRect ItemRect(int index) const;
    int HitTest(POINT point) const;
    // The display area of a window rectangle, or the window rectangle of a display area.
    RECT Adjust(RECT rect, bool larger) const;
    // Marks the row of tabs and the display area's frame for painting, not the area inside:
    // a page shown there lies below the control and would not paint again over what the
    // control painted in it.
    void InvalidateTabs();
    // The user's choice of a tab; false when the parent refused it.
    bool UserSelect(int index);

    std::vector<Item> m_items;
    int m_selected = -1;
    int m_focus = -1;
    HIMAGELIST m_images = nullptr;
    SIZE m_fixedSize{0, 0};
};

} // namespace platform::controls
