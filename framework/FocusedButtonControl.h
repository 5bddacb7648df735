#pragma once
// A bitmap button whose focus image follows the mouse.

#include "framework/Control.h"

class CVNFocusedButtonCtrlImp;

class CVNFocusedButtonControl : public CVNControl {
public:
    CVNCtrlImp* Attach(HWND window) override;
    virtual void LoadBitmaps(UINT normalId, UINT focusedId, UINT pressedId);
};
