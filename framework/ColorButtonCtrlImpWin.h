#pragma once
// An owner-drawn button showing a colour swatch in a grey frame: raised, sunken while
// pressed, grey with a light outline while disabled. It attaches to an owner-draw button of a
// dialog template and draws it when the dialog reflects WM_DRAWITEM back to it.

#include "framework/ButtonCtrlImpWin.h"

#include "platform/afx/Button.h"

#include <memory>

class CVNColorButtonCtrlImp : public virtual CVNButtonCtrlImp {
public:
    virtual COLORREF SetColor(COLORREF color) = 0;
    virtual COLORREF GetColor() = 0;
};

class CVNColorButtonCtrlWnd : public CButton {
public:
    // Black until set.
    COLORREF m_color = RGB(0, 0, 0);

protected:
    void DrawItem(DRAWITEMSTRUCT* item) override;
};

class CVNColorButtonCtrlImpWin : public CVNButtonCtrlImpWin, public CVNColorButtonCtrlImp {
public:
    explicit CVNColorButtonCtrlImpWin(HWND window);
    ~CVNColorButtonCtrlImpWin() override;
    // Stored for the next paint; the button is not repainted.
    COLORREF SetColor(COLORREF color) override;
    COLORREF GetColor() override;

private:
    std::unique_ptr<CVNColorButtonCtrlWnd> m_button;
};
