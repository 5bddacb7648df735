#pragma once
// The "Button" class: push buttons (default or not), check boxes (two or three states,
// automatic or not), radio buttons (automatic ones uncheck the rest of their group), group
// boxes and owner-drawn buttons that the parent paints on WM_DRAWITEM.
//
// A press follows the mouse while it is held (the button shows pushed only while the
// pointer is over it) and clicks on release over the button; Space does the same from the
// keyboard. A click toggles automatic check boxes, checks automatic radio buttons and then
// tells the parent BN_CLICKED.

#include "platform/controls/Control.h"

namespace platform::controls {

class Button : public Control {
public:
    Button(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    DWORD Type() const { return Style() & BS_TYPEMASK; }
    bool IsCheckType() const;
    bool IsRadio() const;
    bool IsPushType() const;
    // Sends BN_DOUBLECLICKED for a double click rather than taking it as a second press.
    bool NotifiesDoubleClick() const;

    void SetPushed(bool pushed);
    void SetCheck(int check);
    // The release of a press: what the button type does, then BN_CLICKED.
    void Click();
    // Unchecks the other radio buttons of this button's group.
    void UncheckGroup();
    LRESULT DialogCode() const;

    void PaintPush(HDC dc, const CRect& client);
    void PaintCheck(HDC dc, const CRect& client);
    void PaintGroup(HDC dc, const CRect& client);
    void PaintOwnerDrawn(HDC dc, const CRect& client);
    // The text or image of the button in a rectangle, aligned by the BS_* alignment bits
    // (`horizontal` and `vertical` are the DrawText defaults when the style names none).
    void PaintLabel(HDC dc, RECT area, UINT horizontal, UINT vertical, RECT* drawn);

    int m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_tracking = false; // a mouse press is held
    bool m_spaceDown = false;
    HANDLE m_image = nullptr;
    UINT m_imageType = 0;
};

} // namespace platform::controls
