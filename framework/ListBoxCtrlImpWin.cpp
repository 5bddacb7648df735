/*
 * Turns list box calls into LB_ messages that funnel through Message, which checks for a window
 * first. The control's answer is passed on unchanged, and since LB_ERR is also -1, a caller cannot
 * tell a refused request from an absent window. GetCount is the exception and answers 0, so loops
 * over the items simply do not run.
 */
#include "framework/ListBoxCtrlImpWin.h"

#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"

#include <vector>

namespace {

LPARAM TextParam(const CString& text) {
    return reinterpret_cast<LPARAM>(text.GetString());
}

} // namespace

int CVNListBoxCtrlImpWin::Message(UINT message, WPARAM wParam, LPARAM lParam) const {
    return GetHwnd() != nullptr ? static_cast<int>(Send(message, wParam, lParam)) : -1;
}

int CVNListBoxCtrlImpWin::GetCount() {
    return GetHwnd() != nullptr ? Message(LB_GETCOUNT) : 0;
}

void CVNListBoxCtrlImpWin::ResetContent() {
    Message(LB_RESETCONTENT);
}

void CVNListBoxCtrlImpWin::GetText(int index, CString& text) {
    // An empty list has a count of 0, so the upper limit is -1 and any index is turned away.
    if (GetHwnd() == nullptr || index < 0 || index > GetCount() - 1)
        return;
    // The reported length leaves out the terminator: 5 characters need 6 units. An error answer of
    // -1 is raised to 0, which keeps the size at least 1.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(std::max(0, GetTextLen(index))) + 1);
    Message(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = CString(buffer.data());
}

int CVNListBoxCtrlImpWin::GetTextLen(int index) {
    return Message(LB_GETTEXTLEN, static_cast<WPARAM>(index));
}

int CVNListBoxCtrlImpWin::AddString(const CString& text) {
    return Message(LB_ADDSTRING, 0, TextParam(text));
}

int CVNListBoxCtrlImpWin::InsertString(int index, const CString& text) {
    return Message(LB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text));
}

int CVNListBoxCtrlImpWin::DeleteString(int index) {
    return Message(LB_DELETESTRING, static_cast<WPARAM>(index));
}

int CVNListBoxCtrlImpWin::FindString(int start, const CString& text) {
    return Message(LB_FINDSTRING, static_cast<WPARAM>(start), TextParam(text));
}

int CVNListBoxCtrlImpWin::FindStringExact(int start, const CString& text) {
    return Message(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), TextParam(text));
}

int CVNListBoxCtrlImpWin::SelectString(int start, const CString& text) {
    return Message(LB_SELECTSTRING, static_cast<WPARAM>(start), TextParam(text));
}

int CVNListBoxCtrlImpWin::GetSelCount() {
    return Message(LB_GETSELCOUNT);
}

int CVNListBoxCtrlImpWin::GetSel(int index) {
    return Message(LB_GETSEL, static_cast<WPARAM>(index));
}

int CVNListBoxCtrlImpWin::SetSel(int index, bool select) {
    // LB_SETSEL takes the flag in wParam and the index in lParam, the reverse of the usual place
    // for the index.
    return Message(LB_SETSEL, select, index);
}

int CVNListBoxCtrlImpWin::GetCurSel() {
    return Message(LB_GETCURSEL);
}

int CVNListBoxCtrlImpWin::SetCurSel(int index) {
    return Message(LB_SETCURSEL, static_cast<WPARAM>(index));
}
