#pragma once
// An edit box with an up-down button holding a value in a range. The value and range live
// here and survive Detach and a later Attach; the implementation calls back ProcessKey for
// every key-down, Commit when its edit box loses the focus, and Commit then Spin for a click
// of the button. Variants supply the text form of the value.

#include "framework/Control.h"

#include <climits>

class CVNSpinEditCtrlImp;

class CVNSpinEditControl : public CVNControl {
public:
    // The new implementation gets this wrapper as owner, its parts and the full 32-bit range.
    CVNCtrlImp* Attach(HWND window) override;
    // False when an implementation is already held; the button's range is reset either way.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    // The typed but uncommitted text is taken over first.
    virtual int GetValue();
    virtual void GetRange(int& minimum, int& maximum);
    // Clamped into the range (the minimum wins over a smaller maximum); re-formats the text
    // and notifies when the value changed. Answers the previous value.
    virtual int SetValue(int value);
    virtual void SetRange(int minimum, int maximum);
    virtual void SetSel(int start, int end);
    virtual void SelectAll();
    virtual void GetSel(int& start, int& end);
    // Answers the flag itself without an implementation.
    virtual bool SetReadOnly(bool readOnly);
    virtual void SetModify(bool modified);
    virtual bool GetModify();
    virtual void Spin(int position, int delta);
    virtual void Commit();
    // Up and down step the value and swallow the key; Return commits and lets the key go on.
    virtual bool ProcessKey(UINT key);
    virtual void Increment(bool up) = 0;
    virtual void UpdateText() = 0;
    virtual bool ParseText() = 0;
    virtual void NotifyChanged() {}

protected:
    // Into the range; when the minimum exceeds the maximum the minimum wins.
    template <class Value> static Value Clamp(Value value, Value minimum, Value maximum) {
        if (value > maximum)
            value = maximum;
        return value < minimum ? minimum : value;
    }
    CVNSpinEditCtrlImp* SpinImp() const;
    // The window text; empty without an implementation.
    CString ReadText();

    int m_value = 0;
    int m_minimum = INT_MIN;
    int m_maximum = INT_MAX;
};
