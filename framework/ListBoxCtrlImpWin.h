/*
 * Separates what callers may ask of a list box from the way a real window carries it out. Callers
 * can hold the abstract interface, while the window class implements it by passing requests to its
 * private Message helper. Both classes also bring the base GetText into scope, because the
 * overload taking an index would otherwise hide it.
 */
#pragma once
// A list box: each operation is one message; -1 (0 for the count) without a window.

#include "framework/CtrlImpWin.h"

class CVNListBoxCtrlImp : public virtual CVNCtrlImp {
public:
    virtual int GetCount() = 0;
    virtual void ResetContent() = 0;
    using CVNCtrlImp::GetText;
    // The item's text; the string is left alone for an index outside the list.
    virtual void GetText(int index, CString& text) = 0;
    virtual int GetTextLen(int index) = 0;
    // Adding and inserting answer the new item's index, or a negative list box error.
    virtual int AddString(const CString& text) = 0;
    virtual int InsertString(int index, const CString& text) = 0;
    virtual int DeleteString(int index) = 0;
    virtual int FindString(int start, const CString& text) = 0;
    virtual int FindStringExact(int start, const CString& text) = 0;
    virtual int SelectString(int start, const CString& text) = 0;
    virtual int GetSelCount() = 0;
    virtual int GetSel(int index) = 0;
    virtual int SetSel(int index, bool select) = 0;
    virtual int GetCurSel() = 0;
    virtual int SetCurSel(int index) = 0;
};

class CVNListBoxCtrlImpWin : public CVNCtrlImpWin, public CVNListBoxCtrlImp {
public:
    explicit CVNListBoxCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}
    // Refuses to make a window: the list box works only on the handle given to the constructor.
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    using CVNCtrlImpWin::GetText;
    int GetCount() override;
    void ResetContent() override;
    void GetText(int index, CString& text) override;
    int GetTextLen(int index) override;
    int AddString(const CString& text) override;
    int InsertString(int index, const CString& text) override;
    int DeleteString(int index) override;
    int FindString(int start, const CString& text) override;
    int FindStringExact(int start, const CString& text) override;
    int SelectString(int start, const CString& text) override;
    int GetSelCount() override;
    int GetSel(int index) override;
    int SetSel(int index, bool select) override;
    int GetCurSel() override;
    int SetCurSel(int index) override;

private:
    // Sends to the window and narrows the answer to int; without a window it sends nothing and
    // answers -1.
    int Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
