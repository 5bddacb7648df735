/*
 * Validates the time typed into an edit box when Return is pressed or focus leaves, and sends
 * result codes to the parent window. The subclassed edit window calls back its owner, which ends
 * by destroying a box it created or releasing one it was only attached to.
 */
#include "framework/TimeEditCtrlImpWin.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CVNTimeEditCtrl, CEdit)
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CVNTimeEditCtrl::OnKillFocus(CWnd* newWindow) {
    CEdit::OnKillFocus(newWindow);
    m_owner->ValidateText();
}

void CVNTimeEditCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CEdit::OnKeyDown(key, repeat, flags);
    if (key == VK_RETURN)
        m_owner->ValidateText();
}

CVNTimeEditCtrlImpWin::CVNTimeEditCtrlImpWin(HWND window)
    : CVNCtrlImpWin(window), m_edit(std::make_unique<CVNTimeEditCtrl>(this)) {
    if (window != nullptr)
        m_edit->SubclassWindow(window);
}

CVNTimeEditCtrlImpWin::~CVNTimeEditCtrlImpWin() {
    if (m_edit->GetSafeHwnd() == nullptr)
        return;
    if (m_release == Release::Destroy)
        m_edit->DestroyWindow();
    else
        m_edit->UnsubclassWindow();
}

bool CVNTimeEditCtrlImpWin::Create(DWORD, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!m_edit->Create(style, rect, parent, id))
        return false;
    m_release = Release::Destroy;
    // Notify finds the parent and the control id through this handle, so it has to be set for a
    // created box too.
    SetHwnd(m_edit->GetSafeHwnd());
    return true;
}

void CVNTimeEditCtrlImpWin::Notify(int code) {
    HWND edit = GetHwnd();
    const auto id = static_cast<UINT_PTR>(::GetWindowLongW(edit, GWL_ID));
    // SendMessage returns only after the parent has handled the message, so the header can live on
    // the stack.
    NMHDR header{edit, id, static_cast<UINT>(code)};
    ::SendMessageW(::GetParent(edit), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}
