#pragma once
// The "SysHeader32" class: a row of column headings with text aligned by their format, in
// the order their order numbers give. A click on a heading (pressed while held with
// HDS_BUTTONS) tells the parent HDN_ITEMCLICK; dragging the divider at a heading's right
// edge changes its width: HDN_BEGINTRACK (a non-zero answer refuses), HDN_TRACK while it
// moves, then HDN_ENDTRACK, with HDN_ITEMCHANGING and HDN_ITEMCHANGED around the change.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <string>
#include <vector>

namespace platform::controls {

class Header : public Control {
public:
    Header(HWND hwnd, const CREATESTRUCTW& create);

    // The height the header wants in its font.
    int IdealHeight() const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    struct Item {
        std::wstring text;
        int width = 0;
        int format = HDF_LEFT;
        LPARAM data = 0;
        int image = 0;
        int order = 0;
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    // Item indices in the order they show.
    std::vector<int> DisplayOrder() const;
    CRect ItemRect(int index) const;
    // The item under a point, and whether the point is on its divider.
    int HitTest(POINT point, UINT* flags) const;
    int Insert(int index, const HDITEMW& item);
    bool Delete(int index);
    bool Get(int index, HDITEMW& item) const;
    bool Set(int index, const HDITEMW& item);
    // Tells the parent a notification about an item; answers the parent's result.
    LRESULT Tell(UINT code, int index, HDITEMW* item = nullptr, int button = 0) const;

    std::vector<Item> m_items;
    int m_pressed = -1; // a heading held down
    bool m_pressedOver = false;
    int m_tracking = -1;  // a divider being dragged
    int m_trackStart = 0; // the pointer's x where the drag began
    int m_trackWidth = 0; // the width at that moment
};

} // namespace platform::controls
