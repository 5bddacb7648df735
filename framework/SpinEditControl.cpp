/*
 * Keeps an integer value and its limits beside an edit field with spin buttons. GetValue parses
 * the text before answering, while spinning, arrow keys and commits end by updating the text.
 * Attach and Create give the implementation a pointer back to this control before its parts or
 * window are made.
 */
#include "framework/SpinEditControl.h"

#include "framework/ControlsFactory.h"
#include "framework/SpinEditCtrlImpWin.h"

#include "platform/user/User.h"

CVNSpinEditCtrlImp* CVNSpinEditControl::SpinImp() const {
    return As<CVNSpinEditCtrlImp>();
}

CVNCtrlImp* CVNSpinEditControl::Attach(HWND window) {
    Detach();
    CVNSpinEditCtrlImp* imp = GetControlsFactory()->CreateSpinEditImp(window);
    Hold(imp);
    if (imp != nullptr) {
        imp->SetOwnerControl(this);
        imp->CreateParts();
        // The implementation gets the whole int range; the control's own limits are applied in
        // SetValue.
        imp->SetRange(INT_MIN, INT_MAX);
    }
    return imp;
}

bool CVNSpinEditControl::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent,
                                UINT id) {
    bool created = false;
    if (GetImp() == nullptr) {
        CVNSpinEditCtrlImp* imp = GetControlsFactory()->CreateSpinEditImp(nullptr);
        Hold(imp);
        if (imp != nullptr) {
            imp->SetOwnerControl(this);
            created = imp->Create(exStyle, style, rect, parent, id);
        }
    }
    // Runs whether or not the window was created, for whichever implementation is held.
    if (CVNSpinEditCtrlImp* imp = SpinImp())
        imp->SetRange(INT_MIN, INT_MAX);
    return created;
}

CString CVNSpinEditControl::ReadText() {
    CString text;
    GetText(text);
    return text;
}

int CVNSpinEditControl::GetValue() {
    ParseText();
    return m_value;
}

void CVNSpinEditControl::GetRange(int& minimum, int& maximum) {
    minimum = m_minimum;
    maximum = m_maximum;
}

// With limits 0 and 10, a value of 15 is stored as 10. The text is updated even when the value
// stays the same, but a change is notified only when the stored value differs from the previous
// one, which is the answer.
int CVNSpinEditControl::SetValue(int value) {
    const int previous = m_value;
    value = Clamp(value, m_minimum, m_maximum);
    m_value = value;
    UpdateText();
    if (value != previous)
        NotifyChanged();
    return previous;
}

void CVNSpinEditControl::SetRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    // Setting the current value again brings it within the new limits: 50 under a new range of 0
    // to 20 becomes 20 and is notified.
    SetValue(m_value);
}

void CVNSpinEditControl::SetSel(int start, int end) {
    if (CVNSpinEditCtrlImp* imp = SpinImp())
        imp->SetSel(start, end);
}

void CVNSpinEditControl::SelectAll() {
    SetSel(0, ReadText().GetLength());
}

void CVNSpinEditControl::GetSel(int& start, int& end) {
    if (CVNSpinEditCtrlImp* imp = SpinImp())
        imp->GetSel(start, end);
}

bool CVNSpinEditControl::SetReadOnly(bool readOnly) {
    CVNSpinEditCtrlImp* imp = SpinImp();
    // Without an implementation the request itself is the answer.
    return imp != nullptr ? imp->SetReadOnly(readOnly) : readOnly;
}

void CVNSpinEditControl::SetModify(bool modified) {
    if (CVNSpinEditCtrlImp* imp = SpinImp())
        imp->SetModify(modified);
}

bool CVNSpinEditControl::GetModify() {
    CVNSpinEditCtrlImp* imp = SpinImp();
    return imp != nullptr && imp->GetModify();
}

void CVNSpinEditControl::Spin(int, int delta) {
    // The sign of delta alone counts: 1 and 5 both make one upward call, and zero or less makes
    // one the other way.
    Increment(delta > 0);
    UpdateText();
}

void CVNSpinEditControl::Commit() {
    ParseText();
    UpdateText();
}

bool CVNSpinEditControl::ProcessKey(UINT key) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        Increment(key == VK_UP);
        UpdateText();
        return true;
    case VK_RETURN:
        ParseText();
        UpdateText();
        // Return commits the text but answers false like an unhandled key, whereas the arrows
        // answer true.
        return false;
    default:
        return false;
    }
}
