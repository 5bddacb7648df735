/*
 * Builds a spin edit from a container window, an edit box and an up-down button, and routes what
 * happens in them to the owning wrapper. The parts are children of the container, so their
 * notifications and key-downs pass through it and end in the owner's ProcessKey, Commit or Spin.
 * Calls in the other direction are forwarded to whichever part they concern. SetOwnerControl has
 * to run before Create or CreateParts, because the container object it makes is the parent of both
 * parts.
 */
#include "framework/SpinEditCtrlImpWin.h"

#include "framework/EditCtrlImpWin.h"
#include "framework/SpinButtonCtrlImpWin.h"
#include "framework/SpinEditControl.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"

// MFC offers a message here before dispatch, first for the target window and then for its parents,
// so key-downs aimed at the edit box pass through as well. TRUE ends the message: it is neither
// translated into a character nor dispatched. Tab is caught on key-up because its key-down went to
// the window that had the focus before; the window handle is compared so that a key-up in the edit
// box itself is left alone.
BOOL CVDBaseWnd::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && m_owner != nullptr &&
        m_owner->ProcessKey(static_cast<UINT>(message->wParam)))
        return TRUE;
    // Tabbing onto the container goes on into its edit box, its text selected as a dialog
    // selects a field's text that the keyboard enters, so that typing replaces it.
    if (message->message == WM_KEYUP && message->hwnd == GetSafeHwnd() &&
        message->wParam == VK_TAB && m_edit != nullptr) {
        ::SendMessageW(m_edit, EM_SETSEL, 0, -1);
        ::SetFocus(m_edit);
        return TRUE;
    }
    // A value and its unit ("3.0 d") are one entry: a double click selects all of it, not the
    // word under the pointer, so that a number typed next replaces the value.
    if (message->message == WM_LBUTTONDBLCLK && m_edit != nullptr && message->hwnd == m_edit) {
        ::SendMessageW(m_edit, EM_SETSEL, 0, -1);
        // Ending the message here keeps the edit box from seeing the double click and replacing
        // the selection with a single word.
        return TRUE;
    }
    return CWnd::PreTranslateMessage(message);
}

BOOL CVDBaseWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // An edit box sends its notification code in the high word of wParam.
    if (HIWORD(wParam) == EN_KILLFOCUS) {
        if (m_owner != nullptr)
            m_owner->Commit();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CVDBaseWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_owner != nullptr && header != nullptr && header->code == UDN_DELTAPOS) {
        const auto* upDown = reinterpret_cast<const NMUPDOWN*>(lParam);
        // Commit comes first so that the step starts from what was just typed. UDN_DELTAPOS
        // arrives before the button changes: iPos is its current position, iDelta the proposed
        // change.
        m_owner->Commit();
        m_owner->Spin(upDown->iPos, upDown->iDelta);
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

// The parts exist from the start, windowless until CreateParts, so that every forwarding
// operation has somewhere to go.
CVNSpinEditCtrlImpWin::CVNSpinEditCtrlImpWin(HWND window)
    : CVNCtrlImpWin(window), m_edit(std::make_unique<CVNEditCtrlImpWin>(nullptr)),
      m_spin(std::make_unique<CVNSpinButtonCtrlImpWin>(nullptr)) {}

// Left to themselves the members would go in reverse order of declaration, the container first.
// The explicit order releases the parts while their parent window still exists.
CVNSpinEditCtrlImpWin::~CVNSpinEditCtrlImpWin() {
    m_edit.reset();
    m_spin.reset();
    ReleaseContainer();
}

void CVNSpinEditCtrlImpWin::ReleaseContainer() {
    if (m_container == nullptr)
        return;
    // A container made here goes with its parts; a dialog's placeholder stays the dialog's.
    if (m_container->GetSafeHwnd() != nullptr) {
        if (m_createdContainer)
            m_container->DestroyWindow();
        else
            m_container->UnsubclassWindow();
    }
    m_container.reset();
}

// Without a window yet, the container object stays windowless until Create. With one, subclassing
// sends that window's messages through the new container.
void CVNSpinEditCtrlImpWin::SetOwnerControl(CVNSpinEditControl* owner) {
    ReleaseContainer();
    m_container = std::make_unique<CVDBaseWnd>(owner);
    m_createdContainer = false;
    if (GetHwnd() != nullptr)
        m_container->SubclassWindow(GetHwnd());
}

bool CVNSpinEditCtrlImpWin::Create(DWORD, DWORD style, const RECT& rect, CWnd* parent, UINT) {
    if (m_container == nullptr)
        return false;
    // The extended style and the id passed in are not used. The container's id 0 gives the edit
    // box id 0 and the button id 1 in CreateParts.
    m_createdContainer = m_container->Create(L"STATIC", L"", style, rect, parent, 0) != FALSE;
    SetHwnd(m_container->GetSafeHwnd());
    CreateParts();
    return GetHwnd() != nullptr;
}

// Replaces both part objects, so a text limit or range set on the earlier ones is not carried over
// and has to be set after this call. Without a window or a container the new parts stay
// windowless.
void CVNSpinEditCtrlImpWin::CreateParts() {
    m_edit = std::make_unique<CVNEditCtrlImpWin>(nullptr);
    m_spin = std::make_unique<CVNSpinButtonCtrlImpWin>(nullptr);
    if (GetHwnd() == nullptr || m_container == nullptr)
        return;
    RECT client{};
    ::GetClientRect(GetHwnd(), &client);
    const UINT id = static_cast<UINT>(::GetWindowLongW(GetHwnd(), GWL_ID));
    // The button takes the right edge with a two-pixel gap before it: a client width of 100 gives
    // the edit box 0 to 82 and the button 84 to 99.
    const RECT editRect{client.left, client.top, client.right - kSpinWidth - 2, client.bottom};
    const RECT spinRect{client.right - kSpinWidth, client.top, client.right - 1, client.bottom - 1};
    m_edit->Create(0, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, editRect, m_container.get(), id);
    m_spin->Create(0, WS_CHILD | WS_VISIBLE, spinRect, m_container.get(), id + 1);
    m_container->SetEditWindow(m_edit->GetHwnd());
    // A new edit box starts with the system font, so it is given the one the container was
    // assigned.
    const LRESULT font = Send(WM_GETFONT);
    ::SendMessageW(m_edit->GetHwnd(), WM_SETFONT, static_cast<WPARAM>(font), TRUE);
}

void CVNSpinEditCtrlImpWin::Enable(bool enable) {
    CVNCtrlImpWin::Enable(enable);
    m_edit->Enable(enable);
    m_spin->Enable(enable);
}

// True only when the container and both parts agree; one disabled part makes the whole control
// count as disabled.
bool CVNSpinEditCtrlImpWin::IsEnabled() {
    return CVNCtrlImpWin::IsEnabled() && m_edit->IsEnabled() && m_spin->IsEnabled();
}

void CVNSpinEditCtrlImpWin::Show(bool show) {
    CVNCtrlImpWin::Show(show);
    m_edit->Show(show);
    m_spin->Show(show);
}

bool CVNSpinEditCtrlImpWin::IsVisible() {
    return CVNCtrlImpWin::IsVisible() && m_edit->IsVisible() && m_spin->IsVisible();
}

void CVNSpinEditCtrlImpWin::Redraw(bool updateNow) {
    m_edit->Redraw(updateNow);
    m_spin->Redraw(updateNow);
}

void CVNSpinEditCtrlImpWin::Invalidate() {
    m_edit->Invalidate();
    m_spin->Invalidate();
}

// The focus goes straight to the edit box and the selection is left as it is, unlike on the Tab
// route.
void CVNSpinEditCtrlImpWin::SetFocus() {
    m_edit->SetFocus();
}

void CVNSpinEditCtrlImpWin::SetText(const CString& text) {
    m_edit->SetText(text);
}

void CVNSpinEditCtrlImpWin::GetText(CString& text) {
    m_edit->GetText(text);
}

bool CVNSpinEditCtrlImpWin::HasFocus() {
    return m_edit->HasFocus();
}

void CVNSpinEditCtrlImpWin::SetFont(const CVNFontData& font) {
    m_edit->SetFont(font);
}

// The rectangle places the container in its parent, while the parts are placed relative to the
// container and so start at 0. The split of the width has to match the one in CreateParts.
void CVNSpinEditCtrlImpWin::MoveWindow(const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (m_container != nullptr && m_container->GetSafeHwnd() != nullptr)
        m_container->MoveWindow(rect.left, rect.top, width, height, TRUE);
    else
        CVNCtrlImpWin::MoveWindow(rect);
    m_edit->MoveWindow(RECT{0, 0, width - kSpinWidth - 2, height});
    m_spin->MoveWindow(RECT{width - kSpinWidth, 0, width - 1, height - 1});
}

bool CVNSpinEditCtrlImpWin::SetReadOnly(bool readOnly) {
    return m_edit->SetReadOnly(readOnly);
}

void CVNSpinEditCtrlImpWin::SetModify(bool modified) {
    m_edit->SetModify(modified);
}

bool CVNSpinEditCtrlImpWin::GetModify() {
    return m_edit->GetModify();
}

void CVNSpinEditCtrlImpWin::SetSel(int start, int end) {
    m_edit->SetSel(start, end);
}

void CVNSpinEditCtrlImpWin::GetSel(int& start, int& end) {
    m_edit->GetSel(&start, &end);
}

void CVNSpinEditCtrlImpWin::LimitText(int maximum) {
    m_edit->LimitText(maximum);
}

int CVNSpinEditCtrlImpWin::GetLimitText() {
    return m_edit->GetLimitText();
}

// The position and range here are those of the button, separate from the value and range the owner
// keeps.
int CVNSpinEditCtrlImpWin::GetPos() {
    return m_spin->GetPos();
}

int CVNSpinEditCtrlImpWin::GetRange(int* minimum, int* maximum) {
    return m_spin->GetRange(minimum, maximum);
}

int CVNSpinEditCtrlImpWin::SetPos(int position) {
    return m_spin->SetPos(position);
}

int CVNSpinEditCtrlImpWin::SetRange(int minimum, int maximum) {
    return m_spin->SetRange(minimum, maximum);
}
