#pragma once
// A combo box with an edit field, attached to one of a dialog template: the combo box
// operations and the edit field's selection. It never gets an owner window.

#include "framework/ComboBoxCtrlImpWin.h"

class CVNEditComboBoxCtrlImp : public virtual CVNComboBoxCtrlImp {
public:
    virtual int SetEditSel(int start, int end) = 0;
    virtual void SelectAll() = 0;
    // Answers the end; both stay as they were without a window.
    virtual int GetEditSel(int& start, int& end) = 0;
};

class CVNEditComboBoxCtrlImpWin : public CVNComboBoxCtrlImpWin, public CVNEditComboBoxCtrlImp {
public:
    explicit CVNEditComboBoxCtrlImpWin(HWND window) : CVNComboBoxCtrlImpWin(window) {}
    void Show(bool show) override { CVNCtrlImpWin::Show(show); }
    void MoveWindow(const RECT& rect) override { CVNCtrlImpWin::MoveWindow(rect); }
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    void SetOwnerControl(CVNComboBoxControl*) override {}
    int SetEditSel(int start, int end) override;
    void SelectAll() override { SetEditSel(0, -1); }
    int GetEditSel(int& start, int& end) override;
};
