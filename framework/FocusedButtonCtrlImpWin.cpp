/*
 * Gives the subclassed button the focus whenever the mouse moves over it, so that it draws its
 * focus image.
 */
#include "framework/FocusedButtonCtrlImpWin.h"

#include "platform/afx/MessageMap.h"

BEGIN_MESSAGE_MAP(CFBitmapButton, CBitmapButton)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CFBitmapButton::OnMouseMove(UINT flags, CPoint point) {
    SetFocus();
    CBitmapButton::OnMouseMove(flags, point);
}

CVNFocusedButtonCtrlImpWin::CVNFocusedButtonCtrlImpWin(HWND window)
    : CVNCtrlImpWin(window), m_button(std::make_unique<CFBitmapButton>()) {
    if (window != nullptr)
        m_button->SubclassWindow(window);
}

CVNFocusedButtonCtrlImpWin::~CVNFocusedButtonCtrlImpWin() {
    if (m_button->GetSafeHwnd() != nullptr)
        m_button->UnsubclassWindow();
}

void CVNFocusedButtonCtrlImpWin::LoadBitmaps(UINT normalId, UINT focusedId, UINT pressedId) {
    // CBitmapButton takes its images in the order normal, selected, focused, disabled, so the
    // pressed id goes before the focused one.
    m_button->LoadBitmaps(normalId, pressedId, focusedId, 0);
    m_button->SizeToContent();
}
