#pragma once
// The composite spin edit: a container window holding an edit box and an up-down button. Keys,
// the edit box's loss of focus and button clicks go back to the owning wrapper, where the
// value logic lives.

#include "framework/CtrlImpWin.h"

#include "platform/afx/Wnd.h"

#include <memory>

class CVNEditCtrlImpWin;
class CVNSpinButtonCtrlImpWin;
class CVNSpinEditControl;

class CVNSpinEditCtrlImp : public virtual CVNCtrlImp {
public:
    virtual bool SetReadOnly(bool readOnly) = 0;
    virtual void SetModify(bool modified) = 0;
    virtual bool GetModify() = 0;
    virtual void SetSel(int start, int end) = 0;
    virtual void GetSel(int& start, int& end) = 0;
    virtual void LimitText(int maximum) = 0;
    virtual int GetLimitText() = 0;
    virtual int GetPos() = 0;
    virtual int GetRange(int* minimum, int* maximum) = 0;
    virtual int SetPos(int position) = 0;
    virtual int SetRange(int minimum, int maximum) = 0;
    virtual void SetOwnerControl(CVNSpinEditControl* owner) = 0;
    virtual void CreateParts() = 0;
};

// The container: hands key-downs to the owner, Tab onto it on to the edit box (its text
// selected), a double click in the edit box to selecting its whole text, the edit box's loss of
// focus and the button's clicks to the owner.
class CVDBaseWnd : public CWnd {
public:
    explicit CVDBaseWnd(CVNSpinEditControl* owner) : m_owner(owner) {}
    void SetEditWindow(HWND edit) { m_edit = edit; }
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CVNSpinEditControl* m_owner;
    HWND m_edit = nullptr;
};

class CVNSpinEditCtrlImpWin : public CVNCtrlImpWin, public virtual CVNSpinEditCtrlImp {
public:
    static constexpr int kSpinWidth = 16;

    explicit CVNSpinEditCtrlImpWin(HWND window);
    ~CVNSpinEditCtrlImpWin() override;

    void Enable(bool enable) override;
    bool IsEnabled() override;
    void Show(bool show) override;
    bool IsVisible() override;
    void Redraw(bool updateNow) override;
    void Invalidate() override;
    void SetFocus() override;
    void SetText(const CString& text) override;
    void GetText(CString& text) override;
    bool HasFocus() override;
    void SetFont(const CVNFontData& font) override;
    void MoveWindow(const RECT& rect) override;
    // The container ("STATIC", control id 0) and its parts; false when no container was made.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    bool SetReadOnly(bool readOnly) override;
    void SetModify(bool modified) override;
    bool GetModify() override;
    void SetSel(int start, int end) override;
    void GetSel(int& start, int& end) override;
    void LimitText(int maximum) override;
    int GetLimitText() override;
    int GetPos() override;
    int GetRange(int* minimum, int* maximum) override;
    int SetPos(int position) override;
    int SetRange(int minimum, int maximum) override;
    // Makes the container object; on an attached placeholder it takes over that window. A
    // second call releases the first container.
    void SetOwnerControl(CVNSpinEditControl* owner) override;
    // The edit box (the container's id) and the button (id + 1) inside the container.
    void CreateParts() override;

private:
    void ReleaseContainer();

    std::unique_ptr<CVNEditCtrlImpWin> m_edit;
    std::unique_ptr<CVNSpinButtonCtrlImpWin> m_spin;
    std::unique_ptr<CVDBaseWnd> m_container;
    bool m_createdContainer = false;
};
