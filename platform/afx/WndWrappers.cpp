// CWnd's members that stand for one window call each, plus the walks over relatives.

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/Menu.h"
#include "platform/afx/ThreadState.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/controls/Controls.h"
#include "platform/user/OwnerPlacement.h"

// ---- Styles and relations

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Returns TRUE only if the bits changed. Removal comes before addition, so a bit in both masks
// ends up set: 0x50000000 with 0x10000000 removed and 0x00010000 added gives 0x40010000.
BOOL ModifyLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    const auto style = static_cast<DWORD>(::GetWindowLongW(hWnd, index));
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, index, static_cast<LONG>(newStyle));
    // Windows caches frame data, so a changed border or caption shows only after a SetWindowPos()
    // with SWP_FRAMECHANGED, which the caller passes in nFlags. The fixed flags keep size,
    // position, order and activation as they are.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

// The static forms work on a bare handle, and the member forms below pass their own m_hWnd to
// them.
BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

CWnd* CWnd::GetParent() const {
    // For a popup window the system call returns the owner instead of a parent.
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    // A null argument makes the desktop the parent. The result is the previous parent, not the new
    // one.
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const {
    // An owner set explicitly in m_hWndOwner takes precedence over the parent.
    return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

CFrameWnd* CWnd::GetParentFrame() const {
    if (!m_hWnd)
        return nullptr;
    // The search begins at the parent, so a frame window never finds itself here. IsFrameWnd() is
    // what makes the cast valid.
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (parent->IsFrameWnd())
            return static_cast<CFrameWnd*>(parent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    if (!m_hWnd)
        return nullptr;
    CFrameWnd* frame =
        IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    // Climbs from frame to frame until one has no frame above it. For a view in a child frame
    // inside a main frame, the start is the child frame and the result the main frame.
    while (frame) {
        CFrameWnd* outer = frame->GetParentFrame();
        if (!outer)
            break;
        frame = outer;
    }
    return frame;
}

CWnd* CWnd::GetTopLevelParent() const {
    if (!m_hWnd)
        return nullptr;
    // Up through parents, then through owners.
    HWND top = m_hWnd;
    for (;;) {
        // The step depends on the style, because GetParent() does not report the owner of an
        // overlapped window. A button in a dialog owned by a main window goes button, dialog, main
        // window, and ends there if that has no owner.
        const bool child = (::GetWindowLongW(top, GWL_STYLE) & WS_CHILD) != 0;
        HWND next = child ? ::GetParent(top) : ::GetWindow(top, GW_OWNER);
        if (!next)
            break;
        top = next;
    }
    return FromHandle(top);
}

CWnd* CWnd::GetTopLevelOwner() const {
    return GetTopLevelParent();
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

// This form gives the bare handle, without going through a CWnd object.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID) {
    // The result is the id the control had before.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const {
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetLastActivePopup() const {
    return FromHandle(::GetLastActivePopup(m_hWnd));
}

namespace {

// Looks through all direct children before going deeper, so a near match wins over a nested one.
// If child A contains id 7 and its later sibling B has id 7 itself, B is returned.
HWND FindDescendant(HWND parent, int nID, bool onlyPermanent) {
    for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == nID && (!onlyPermanent || CWnd::FromHandlePermanent(child)))
            return child;
    }
    // The descent enters children without a permanent CWnd too, since a window that qualifies may
    // lie below one that does not.
    for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (HWND found = FindDescendant(child, nID, onlyPermanent))
            return found;
    }
    return nullptr;
}

void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, bool deep,
                       bool onlyPermanent) {
    for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // With onlyPermanent the message goes straight to the object's window procedure through
        // AfxCallWndProc(), and windows without an object are skipped. Otherwise each child gets
        // an ordinary SendMessage.
        if (!onlyPermanent)
            ::SendMessageW(child, message, wParam, lParam);
        else if (CWnd* wnd = CWnd::FromHandlePermanent(child))
            AfxCallWndProc(wnd, child, message, wParam, lParam);
        // The handler may have destroyed the child, so the handle is checked before its own
        // children are visited. The descent also passes through windows that were skipped
        // themselves.
        if (deep && ::IsWindow(child))
            SendToDescendants(child, message, wParam, lParam, deep, onlyPermanent);
    }
}

} // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
    return FromHandle(FindDescendant(m_hWnd, nID, bOnlyPerm != FALSE));
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep != FALSE, bOnlyPerm != FALSE);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    // A null pWnd gives FALSE. Any depth counts, not just direct children.
    return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    // The result tells whether the window was disabled before the call, not whether the call
    // succeeded.
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}

CWnd* CWnd::GetDesktopWindow() {
    return FromHandle(::GetDesktopWindow());
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CWnd* CWnd::GetForegroundWindow() {
    return FromHandle(::GetForegroundWindow());
}

CWnd* CWnd::WindowFromPoint(POINT point) {
    return FromHandle(::WindowFromPoint(point));
}

CWnd* CWnd::SetActiveWindow() {
    // Returns the window that was active before.
    return FromHandle(::SetActiveWindow(m_hWnd));
}

BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::SetFocus() {
    // Returns the window that had the focus before, so a caller can give it back later.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    // The point is in client coordinates. A point inside this window but on no child returns this
    // window.
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const {
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

// ---- Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    // The message is handled after this call returns, so whatever a pointer in wParam or lParam
    // refers to must still exist by then.
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// ---- Text and font

int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    // The length excludes the terminating null, so the copy is allowed one more: for "Save" the
    // length is 4 and the count passed is 5.
    const int length = ::GetWindowTextLengthW(m_hWnd);
    ::GetWindowTextW(m_hWnd, rString.GetBufferSetLength(length), length + 1);
    // The reported length may be larger than the real text. Releasing the buffer sets the string's
    // length from the terminator that was written.
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetWindowText(LPCWSTR lpszString) {
    ::SetWindowTextW(m_hWnd, lpszString);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    // A null font selects the system font. The window does not take ownership, so the CFont must
    // live as long as the window uses it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr),
                bRedraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// ---- Geometry

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

// A rectangle is mapped as two points, its top left and bottom right corners, in one call.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(lpRect), 2);
}

// A null pwndTo means the screen, so the points come out in screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    MapWindowPoints(pwndTo, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
    // The system call wants a size, not a second corner: {10, 20, 110, 70} becomes position 10, 20
    // and size 100 by 50.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // A null pWndInsertAfter equals HWND_TOP, which raises the window unless nFlags contains
    // SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    // The result tells whether the window was visible before.
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::BringWindowToTop() {
    ::BringWindowToTop(m_hWnd);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
    // The caller must set the length member first, as nothing here fills it in.
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
    return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    CRect rect;
    GetWindowRect(&rect);
    // A top-level window is placed in screen coordinates, relative to the given window or its
    // owner. A child is placed in client coordinates, hence the two separate paths.
    if (!(GetStyle() & WS_CHILD)) {
        const HWND owner =
            pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        const CPoint position = platform::user::CentredOnOwner(owner, rect.Size());
        SetWindowPos(nullptr, position.x, position.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const HWND parent = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
    CRect area;
    ::GetClientRect(parent, &area);
    // Half of the spare room goes on each side: a 100 by 50 child in a 400 by 300 area lands at
    // 150, 125. A child wider than the area gets a negative offset, 500 in 400 giving -50, so it
    // sticks out equally on both sides.
    SetWindowPos(nullptr, area.left + (area.Width() - rect.Width()) / 2,
                 area.top + (area.Height() - rect.Height()) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Painting

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

// A null region marks the whole client area.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
    ::InvalidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::ValidateRgn(CRgn* pRgn) {
    ::ValidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(*pRgn) : nullptr);
}

// Sends WM_PAINT at once, past the message queue, but only if something is waiting to be painted.
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
                          prgnUpdate ? static_cast<HRGN>(*prgnUpdate) : nullptr, flags);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) {
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

void CWnd::SetRedraw(BOOL bRedraw) {
    // Turning redraw back on does not paint what changed meanwhile, so the caller has to
    // invalidate the window afterwards.
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw));
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

CDC* CWnd::GetDC() {
    // Each device context obtained here or from GetWindowDC() must go back through ReleaseDC() on
    // the same window.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC() {
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

// ---- Menus

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    // A null pMenu removes the menu. The previous menu is not destroyed, so the caller remains
    // responsible for it.
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

// Needed after a change to the menu of a window already on screen, as the bar is not redrawn by
// itself.
void CWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    // With bRevert TRUE the window's own copy of the system menu is discarded and the default one
    // restored; the system call then returns null.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// ---- Dialog items and data exchange

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    CCmdUI state;
    // One stand-in over each control in turn, so that no temporary objects pile up.
    CWnd control;
    state.m_pOther = &control;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        control.m_hWnd = child;
        // Command ids are 16 bits wide, so a control with id -1 is looked up as 65535.
        state.m_nID = LOWORD(static_cast<DWORD>(::GetDlgCtrlID(child)));
        // A control that keeps itself up to date needs nobody else.
        if (CWnd* own = FromHandlePermanent(child);
            own &&
            own->CWnd::OnCmdMsg(0, MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state, nullptr))
            continue;
        // The qualified call bypasses virtual dispatch: this window's own message maps are asked
        // first, and pTarget gets its turn in DoUpdate() only if they have no handler.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // Only push buttons go grey for want of a handler: check boxes, radio buttons and
        // group boxes are the user's to set.
        bool disable = bDisableIfNoHndler != FALSE;
        if (disable) {
            // Controls that do not report themselves as buttons, such as edit fields, are never
            // disabled for lack of a handler.
            if (!(control.SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)) {
                disable = false;
            } else {
                // The exceptions are the automatic check and radio kinds, the automatic
                // three-state kind and group boxes. Every other button type stays subject to
                // disabling.
                const DWORD type = control.GetStyle() & BS_TYPEMASK;
                disable = type != BS_AUTOCHECKBOX && type != BS_AUTO3STATE && type != BS_GROUPBOX &&
                          type != BS_AUTORADIOBUTTON;
            }
        }
        state.DoUpdate(pTarget, disable);
    }
    control.m_hWnd = nullptr;
}

// A derived class overrides this with its exchange calls; UpdateData() runs it for both
// directions. The base has nothing to transfer.
void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    // Notifications the exchange itself causes (EN_CHANGE from setting a text) are not the
    // user's and reach nobody.
    platform::afx::ThreadState& state = platform::afx::State();
    // The former value is kept because an exchange may run inside another one, and the outer
    // window's lockout must be back in force when the inner one ends.
    HWND previous = state.lockoutNotifyWindow;
    state.lockoutNotifyWindow = m_hWnd;
    BOOL ok = FALSE;
    try {
        DoDataExchange(&exchange);
        // Reached only if the whole exchange went through. A CUserException from a failed
        // validation leaves ok FALSE, which tells the caller to keep the dialog open.
        ok = TRUE;
    } catch (CUserException&) {
        // The user was told what is wrong.
    }
    state.lockoutNotifyWindow = previous;
    return ok;
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) {
    // TRUE means the message has been dealt with, and the caller must not translate or dispatch it
    // again.
    return ::IsDialogMessageW(m_hWnd, lpMsg);
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg) {
    // Only keyboard and mouse messages are offered to the dialog code. Others, such as WM_TIMER or
    // WM_PAINT, return FALSE and go the normal way.
    const bool key = lpMsg->message >= WM_KEYFIRST && lpMsg->message <= WM_KEYLAST;
    const bool mouse = lpMsg->message >= WM_MOUSEFIRST && lpMsg->message <= WM_MOUSELAST;
    return (key || mouse) && IsDialogMessage(lpMsg);
}

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) {
    ::SetDlgItemTextW(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const {
    return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing control yields an empty string and length 0 rather than the
    // caller's old text.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    // Zero is returned both for the text "0" and for text that is no number; lpTrans tells the two
    // apart.
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

// Checks one button and clears the others in the range, so the ids of the group must be
// consecutive.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

int CWnd::MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
    // Without a caption the application's name is used. If there is no application object either,
    // null goes through and Windows shows its own default title.
    if (!lpszCaption) {
        CWinApp* app = AfxGetApp();
        lpszCaption = app ? app->m_pszAppName : nullptr;
    }
    return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType);
}

// ---- Scroll bars

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    // The size and mask are filled in here, so whatever the caller left in these two fields is
    // overwritten.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    // Only the size is filled in. The caller must set fMask to say which of the other fields
    // count.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The system call returns the scroll position, where 0 is an ordinary value, so its result is
    // not passed on as success or failure.
    return TRUE;
}

int CWnd::GetScrollPos(int nBar) const {
    return ::GetScrollPos(m_hWnd, nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    // The result is the previous position.
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const {
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

int CWnd::GetScrollLimit(int nBar) {
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last reachable position lies one page minus one unit below the maximum, so that the
    // final page ends exactly at nMax. With nMax 99 and a page of 10 the limit is 90; with no page
    // size it is 99.
    const int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
    return info.nMax - page;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

// ---- Timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    // Without a callback the timer arrives as WM_TIMER and so reaches OnTimer(). Reusing the id of
    // a running timer replaces that timer.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

// ---- Layout of control bars

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
    // The window's present rectangle is converted from screen to parent coordinates, the system
    // lpRect is given in, so the two can be compared. An unchanged window is not moved, which
    // avoids needless repainting.
    CRect old;
    ::GetWindowRect(hWnd, &old);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&old), 2);
    if (old == *lpRect)
        return;
    const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
    const int cx = lpRect->right - lpRect->left;
    const int cy = lpRect->bottom - lpRect->top;
    // Inside a batch the move is only recorded and takes effect at EndDeferWindowPos(). Each call
    // may return a different handle, so it has to be stored back. Without a batch the window moves
    // at once.
    if (lpLayout && lpLayout->hDWP)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                          cx, cy, flags);
    else
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, cx, cy, flags);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag,
                          LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch) {
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    // The layout starts from the given rectangle or else the whole client area. The same structure
    // goes to each bar in turn, so the bars' z-order decides who is served first.
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        GetClientRect(&layout.rect);
    // reposNoPosLeftOver is a modifier that can accompany any mode, so it is masked off before the
    // mode is compared.
    const bool query = (nFlag & ~reposNoPosLeftOver) == reposQuery;
    // A query must move nothing, so no batch is opened for it. The 8 is just a starting capacity,
    // which the system enlarges as needed.
    layout.hDWP = query ? nullptr : ::BeginDeferWindowPos(8);
    HWND leftOver = nullptr;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const auto id = static_cast<UINT>(LOWORD(static_cast<DWORD>(::GetDlgCtrlID(child))));
        // The leftover window is remembered rather than asked, because its place is known only
        // after the bars have taken theirs. This test comes first, so it is not treated as a bar
        // even if its id lies within the range.
        if (id == nIDLeftOver)
            leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast && FromHandlePermanent(child))
            ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (query) {
        // A query needs a valid lpRectParam. When stretching it receives the rectangle that
        // remains; otherwise it gets the total size of the bars, placed at 0, 0.
        if (bStretch)
            *lpRectParam = layout.rect;
        else
            *lpRectParam = CRect(0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        return;
    }
    if (nIDLeftOver != 0 && leftOver) {
        // In this mode lpRectParam holds four margins, not a position: margins of 2 turn {0, 0,
        // 400, 300} into {2, 2, 398, 298}.
        if ((nFlag & ~reposNoPosLeftOver) == reposExtra && lpRectParam) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        if (!(nFlag & reposNoPosLeftOver)) {
            // The remaining rectangle is meant for the client area, so the window adjusts it for
            // its own borders before it is positioned.
            FromHandle(leftOver)->CalcWindowRect(&layout.rect);
            AfxRepositionWindow(&layout, leftOver, &layout.rect);
        }
    }
    // All recorded moves happen together here, so the bars and the leftover window do not repaint
    // one after another. The handle is null for a query or when no batch could be kept.
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
}
