/*
 * Paints a colour swatch button from the draw item it is handed and ties that painting to an
 * existing window. The implementation owns a button object that subclasses the window given to the
 * constructor. SetColor only writes into that object, and DrawItem reads the colour at the next
 * paint.
 */
#include "framework/ColorButtonCtrlImpWin.h"

#include "platform/afx/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

void CVNColorButtonCtrlWnd::DrawItem(DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    const int previousMode = SetMapMode(dc, MM_TEXT);
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    const COLORREF fill = disabled ? GetSysColor(COLOR_GRAYTEXT) : m_color;
    const COLORREF frame = disabled ? GetSysColor(COLOR_BTNHIGHLIGHT) : RGB(0, 0, 0);
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF topLeft = GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    const COLORREF bottomRight = GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);

    RECT rect = item->rcItem;
    CDC* cdc = CDC::FromHandle(dc);
    cdc->FillSolidRect(&rect, GetSysColor(COLOR_GRAYTEXT));
    cdc->Draw3dRect(&rect, topLeft, bottomRight);

    // The insets add up: in a 40 by 20 item the outline spans 32 by 12, and the fill, two further
    // in, covers 28 by 8.
    InflateRect(&rect, -4, -4);
    HPEN pen = CreatePen(PS_SOLID, 1, frame);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 1, 0);
    // The pen has to leave the device context before DeleteObject below, because GDI does not
    // delete a pen that is still selected.
    SelectObject(dc, previousPen);

    InflateRect(&rect, -2, -2);
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &rect, brush);
    SetMapMode(dc, previousMode);
    DeleteObject(pen);
    DeleteObject(brush);
}

CVNColorButtonCtrlImpWin::CVNColorButtonCtrlImpWin(HWND window)
    : CVNButtonCtrlImpWin(window), m_button(std::make_unique<CVNColorButtonCtrlWnd>()) {
    if (window != nullptr)
        m_button->SubclassWindow(window);
}

CVNColorButtonCtrlImpWin::~CVNColorButtonCtrlImpWin() {
    // The handle is null when the constructor got no window, and then there is no subclassing to
    // undo.
    if (m_button->GetSafeHwnd() != nullptr)
        m_button->UnsubclassWindow();
}

COLORREF CVNColorButtonCtrlImpWin::SetColor(COLORREF color) {
    m_button->m_color = color;
    return color;
}

COLORREF CVNColorButtonCtrlImpWin::GetColor() {
    return m_button->m_color;
}
