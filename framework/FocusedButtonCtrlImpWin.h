#pragma once
// A bitmap button whose focus image follows the mouse: moving over it gives it the focus.

#include "framework/CtrlImpWin.h"

#include "platform/afx/BitmapButton.h"

#include <memory>

class CVNFocusedButtonCtrlImp : public virtual CVNCtrlImp {
public:
    virtual void LoadBitmaps(UINT normalId, UINT focusedId, UINT pressedId) = 0;
};

class CFBitmapButton : public CBitmapButton {
protected:
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CVNFocusedButtonCtrlImpWin : public CVNCtrlImpWin, public CVNFocusedButtonCtrlImp {
public:
    explicit CVNFocusedButtonCtrlImpWin(HWND window);
    ~CVNFocusedButtonCtrlImpWin() override;
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    // Sized to the normal image; no disabled image.
    void LoadBitmaps(UINT normalId, UINT focusedId, UINT pressedId) override;

private:
    std::unique_ptr<CFBitmapButton> m_button;
};
