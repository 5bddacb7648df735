#pragma once
// A combo box. One the bridge creates sits in an owner window of its own, which hands every
// key press to the owning wrapper before the dialog's keyboard handling sees it.

#include "framework/CtrlImpWin.h"

#include "platform/afx/ComboBox.h"

#include <memory>

class CVNComboBoxControl;

class CVNComboBoxCtrlImp : public virtual CVNCtrlImp {
public:
    virtual void ResetContent() = 0;
    virtual int GetCount() = 0;
    virtual int SetCurSel(int index) = 0;
    virtual int GetCurSel() = 0;
    virtual int AddString(const CString& text) = 0;
    virtual int DeleteString(int index) = 0;
    virtual int InsertString(int index, const CString& text) = 0;
    // The system's search: case-insensitive, after `start`, wrapping round.
    virtual int FindStringExact(int start, const CString& text) = 0;
    // From `start` itself, case-sensitive, without wrapping.
    virtual int FindExactText(int start, const CString& text) = 0;
    virtual int SetItemData(int index, DWORD data) = 0;
    virtual DWORD GetItemData(int index) = 0;
    virtual int GetLBText(int index, CString& text) = 0;
    // Posted, so the list opens after the current message is handled.
    virtual void ShowDropDown(bool show) = 0;
    virtual void SetOwnerControl(CVNComboBoxControl* owner) = 0;
};

// The owner window of a created combo box: key presses go to the wrapper first.
class CComboBaseWnd : public CWnd {
public:
    explicit CComboBaseWnd(CVNComboBoxControl* owner) : m_owner(owner) {}
    BOOL PreTranslateMessage(MSG* message) override;

private:
    CVNComboBoxControl* m_owner;
};

class CVNComboBoxCtrlImpWin : public CVNCtrlImpWin, public virtual CVNComboBoxCtrlImp {
public:
    explicit CVNComboBoxCtrlImpWin(HWND window);
    ~CVNComboBoxCtrlImpWin() override;
    void Show(bool show) override;
    void MoveWindow(const RECT& rect) override;
    // A drop-down list with a vertical scroll bar inside an owner window (control id 0); the
    // combo box has the id. SetOwnerControl comes first; false when no combo box was made.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void ResetContent() override;
    int GetCount() override;
    int SetCurSel(int index) override;
    int GetCurSel() override;
    int AddString(const CString& text) override;
    int DeleteString(int index) override;
    int InsertString(int index, const CString& text) override;
    int FindStringExact(int start, const CString& text) override;
    int FindExactText(int start, const CString& text) override;
    int SetItemData(int index, DWORD data) override;
    DWORD GetItemData(int index) override;
    int GetLBText(int index, CString& text) override;
    void ShowDropDown(bool show) override;
    // A second call replaces (and releases) the first owner window.
    void SetOwnerControl(CVNComboBoxControl* owner) override;

protected:
    int Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    std::unique_ptr<CComboBaseWnd> m_ownerWindow;
    std::unique_ptr<CComboBox> m_combo;
};
