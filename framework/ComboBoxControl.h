#pragma once
// A combo box, attached to one of a dialog template or created. A created one hands every key
// press to ProcessKey first; a true answer swallows the key.

#include "framework/Control.h"

class CVNComboBoxControl : public CVNControl {
public:
    // Attaching registers no owner: keys go straight to the dialog.
    CVNCtrlImp* Attach(HWND window) override;
    // False, changing nothing, when an implementation is already held.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    // A hook for editors that handle keys of their own.
    virtual bool ProcessKey(UINT key);
    // -1 without an implementation.
    virtual void ResetContent();
    virtual int GetCount();
    virtual int SetCurSel(int index);
    virtual int GetCurSel();
    virtual int AddString(const CString& text);
    virtual int DeleteString(int index);
    virtual int SetItemData(int index, DWORD data);
    virtual int GetItemData(int index);
    virtual int GetLBText(int index, CString& text);
};
