/*
 * Drives a combo box through window messages and, for one it creates, puts it inside a STATIC
 * owner window that offers key presses to the wrapper. SetOwnerControl makes the owner window
 * object, and Create then makes both windows. From then on Show and MoveWindow act on the pair,
 * while without an owner window object they fall back to the base class. The content calls go
 * through Message and so need only the combo box's handle.
 */
#include "framework/ComboBoxCtrlImpWin.h"

#include "framework/ComboBoxControl.h"

#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"

#include <vector>

namespace {

constexpr int kDroppedListHeight = 100;
constexpr int kDroppedWidth = 100;

// The result points into the string itself, so it is good only for a message that is handled
// before the string changes or goes away.
LPARAM TextParam(const CString& text) {
    return reinterpret_cast<LPARAM>(text.GetString());
}

} // namespace

// MFC offers a message to the focused window and then to its parents, which is how keys typed in
// the combo box reach this window. Only WM_KEYDOWN is offered to the wrapper. Answering TRUE ends
// the handling, so a swallowed key is neither translated to a character nor dispatched.
BOOL CComboBaseWnd::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && m_owner != nullptr &&
        m_owner->ProcessKey(static_cast<UINT>(message->wParam)))
        return TRUE;
    return CWnd::PreTranslateMessage(message);
}

CVNComboBoxCtrlImpWin::CVNComboBoxCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}

// The owner window goes first, and with its window the combo box inside it.
CVNComboBoxCtrlImpWin::~CVNComboBoxCtrlImpWin() {
    if (m_ownerWindow != nullptr && m_ownerWindow->GetSafeHwnd() != nullptr)
        m_ownerWindow->DestroyWindow();
    m_ownerWindow.reset();
    m_combo.reset();
}

// Without a window the answer is -1, the same value as CB_ERR, so callers test for one failure
// value.
int CVNComboBoxCtrlImpWin::Message(UINT message, WPARAM wParam, LPARAM lParam) const {
    return GetHwnd() != nullptr ? static_cast<int>(Send(message, wParam, lParam)) : -1;
}

void CVNComboBoxCtrlImpWin::Show(bool show) {
    if (m_ownerWindow == nullptr) {
        CVNCtrlImpWin::Show(show);
        return;
    }
    m_ownerWindow->ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
    // The combo box has a visible flag of its own; showing only the owner window would leave a
    // hidden combo box hidden.
    if (m_combo != nullptr)
        m_combo->ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
}

void CVNComboBoxCtrlImpWin::MoveWindow(const RECT& rect) {
    if (m_ownerWindow == nullptr) {
        CVNCtrlImpWin::MoveWindow(rect);
        return;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    m_ownerWindow->MoveWindow(rect.left, rect.top, width, height, TRUE);
    // The height of a drop-down combo box includes its list.
    if (m_combo != nullptr)
        m_combo->MoveWindow(0, 0, width, height + kDroppedListHeight, TRUE);
}

bool CVNComboBoxCtrlImpWin::Create(DWORD, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The owner window object comes from SetOwnerControl; an implementation that never had that
    // call cannot create its window.
    if (m_ownerWindow == nullptr)
        return false;
    m_ownerWindow->Create(L"STATIC", L"", style, rect, parent, 0);
    m_combo = std::make_unique<CComboBox>();
    // Coordinates are relative to the owner window. A rectangle from (10, 10) to (110, 32) gives a
    // combo box at (0, 0) that is 100 wide and 22 + 100 = 122 high, list included.
    const RECT inside{0, 0, rect.right - rect.left, rect.bottom - rect.top + kDroppedListHeight};
    m_combo->Create(style | CBS_DROPDOWNLIST | WS_VSCROLL, inside, m_ownerWindow.get(), id);
    // The combo box's handle, not the owner window's, becomes this object's window, so that the
    // CB_ messages reach the combo box.
    SetHwnd(m_combo->GetSafeHwnd());
    // This is a minimum: the list is never narrower than the combo box, so one 150 wide keeps a
    // list of 150.
    Message(CB_SETDROPPEDWIDTH, kDroppedWidth);
    return GetHwnd() != nullptr;
}

void CVNComboBoxCtrlImpWin::ResetContent() {
    Message(CB_RESETCONTENT);
}

int CVNComboBoxCtrlImpWin::GetCount() {
    return Message(CB_GETCOUNT);
}

int CVNComboBoxCtrlImpWin::SetCurSel(int index) {
    return Message(CB_SETCURSEL, static_cast<WPARAM>(index));
}

int CVNComboBoxCtrlImpWin::GetCurSel() {
    return Message(CB_GETCURSEL);
}

int CVNComboBoxCtrlImpWin::AddString(const CString& text) {
    return Message(CB_ADDSTRING, 0, TextParam(text));
}

int CVNComboBoxCtrlImpWin::DeleteString(int index) {
    return Message(CB_DELETESTRING, static_cast<WPARAM>(index));
}

int CVNComboBoxCtrlImpWin::InsertString(int index, const CString& text) {
    return Message(CB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(text));
}

int CVNComboBoxCtrlImpWin::FindStringExact(int start, const CString& text) {
    return Message(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), TextParam(text));
}

// A negative start counts as 0. With the items "ab" and "AB", looking for "AB" from -1 answers 1,
// whereas FindStringExact ignores case and answers 0.
int CVNComboBoxCtrlImpWin::FindExactText(int start, const CString& text) {
    for (int index = std::max(start, 0); index < GetCount(); ++index) {
        CString item;
        if (GetLBText(index, item) >= 0 && item == text)
            return index;
    }
    return -1;
}

int CVNComboBoxCtrlImpWin::SetItemData(int index, DWORD data) {
    return Message(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
}

// Without a window the -1 from Message turns into 0xFFFFFFFF here.
DWORD CVNComboBoxCtrlImpWin::GetItemData(int index) {
    return static_cast<DWORD>(Message(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CVNComboBoxCtrlImpWin::GetLBText(int index, CString& text) {
    // An empty list has a count of 0, so every index fails this test. On this path the caller's
    // text is left as it was.
    if (GetHwnd() == nullptr || index < 0 || index > GetCount() - 1)
        return -1;
    const int length = Message(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    // The length excludes the terminating zero, hence the extra character. A failed length of -1
    // is raised to 0, which leaves one zeroed character that reads as empty text.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(std::max(0, length)) + 1);
    const int result =
        Message(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = CString(buffer.data());
    return result;
}

void CVNComboBoxCtrlImpWin::ShowDropDown(bool show) {
    ::PostMessageW(GetHwnd(), CB_SHOWDROPDOWN, show, 0);
}

void CVNComboBoxCtrlImpWin::SetOwnerControl(CVNComboBoxControl* owner) {
    if (m_ownerWindow != nullptr && m_ownerWindow->GetSafeHwnd() != nullptr)
        m_ownerWindow->DestroyWindow();
    // Only the object is made here; its window follows in Create. The owner is kept as a bare
    // pointer and used at key presses, so it must outlive this window.
    m_ownerWindow = std::make_unique<CComboBaseWnd>(owner);
}
