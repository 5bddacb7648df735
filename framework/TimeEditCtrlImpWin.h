#pragma once
// The time edit on an edit box of a dialog template, which it subclasses: Return and the loss
// of focus validate the text; changes and invalid entries go to the dialog as WM_NOTIFY.

#include "framework/CtrlImpWin.h"
#include "framework/TimeEditCtrlImp.h"

#include "platform/afx/Edit.h"

#include <memory>

class CVNTimeEditCtrlImpWin;

class CVNTimeEditCtrl : public CEdit {
public:
    explicit CVNTimeEditCtrl(CVNTimeEditCtrlImpWin* owner) : m_owner(owner) {}

protected:
    void OnKillFocus(CWnd* newWindow);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    CVNTimeEditCtrlImpWin* m_owner;
};

class CVNTimeEditCtrlImpWin : public CVNCtrlImpWin, public CVNTimeEditCtrlImp {
public:
    explicit CVNTimeEditCtrlImpWin(HWND window);
    ~CVNTimeEditCtrlImpWin() override;
    // Invalidates only; the box paints with the next round of painting.
    void Redraw(bool) override { Invalidate(); }
    // An edit box with the control id, destroyed with this object.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void Notify(int code) override;

private:
    enum class Release { Unsubclass = 1, Destroy = 2 };

    Release m_release = Release::Unsubclass;
    std::unique_ptr<CVNTimeEditCtrl> m_edit;
};
