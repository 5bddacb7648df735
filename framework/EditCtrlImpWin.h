#pragma once
// An edit box: selection, modification flag, limit and the clipboard commands. Without a
// window the answers are false and 0, and the selection counts as empty.

#include "framework/CtrlImpWin.h"

class CVNSpinEditControl;

class CVNEditCtrlImp : public virtual CVNCtrlImp {
public:
    virtual bool SetReadOnly(bool readOnly) = 0;
    virtual void SetModify(bool modified) = 0;
    virtual bool GetModify() = 0;
    virtual void SetSel(int start, int end) = 0;
    virtual void GetSel(int* start, int* end) = 0;
    virtual void LimitText(int maximum) = 0;
    virtual int GetLimitText() = 0;
    virtual bool Cut() = 0;
    virtual bool Copy() = 0;
    // Deletes the selection, or the character after the caret when nothing is selected.
    virtual bool Clear() = 0;
    virtual bool Paste() = 0;
    virtual bool CanCut() = 0;
    virtual bool CanClear() = 0;
    virtual bool CanCopy() = 0;
    virtual bool CanPaste() = 0;
    virtual void SetOwnerControl(CVNSpinEditControl* owner) = 0;
};

class CVNEditCtrlImpWin : public CVNCtrlImpWin, public virtual CVNEditCtrlImp {
public:
    explicit CVNEditCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}
    // An "Edit" child window with the control id.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    bool SetReadOnly(bool readOnly) override;
    void SetModify(bool modified) override;
    bool GetModify() override;
    void SetSel(int start, int end) override;
    void GetSel(int* start, int* end) override;
    void LimitText(int maximum) override;
    int GetLimitText() override;
    bool Cut() override;
    bool Copy() override;
    bool Clear() override;
    bool Paste() override;
    bool CanCut() override { return HasSelection(); }
    bool CanClear() override { return true; }
    bool CanCopy() override { return HasSelection(); }
    bool CanPaste() override;
    void SetOwnerControl(CVNSpinEditControl*) override {}

private:
    bool HasSelection();
};
