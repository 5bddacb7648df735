// CWnd's own message map and its default handlers: what the window does when a derived
// class passes a message on to its base.

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Menu.h"
#include "platform/afx/ScrollBar.h"
#include "platform/afx/Wnd.h"

// Routes the messages that need more than a plain pass-on to their handlers, and gives derived
// classes a base version of many others. Messages a parent receives about a control, such as
// colour, scroll and owner-draw messages, are first offered to that control, and Default() runs
// when it does not take them. Setting and colour changes travel down the window tree after default
// processing. Destruction undoes the subclassing and detaches the object before PostNcDestroy().
// The plain handlers ignore their arguments and call Default(), which takes none, so values
// altered by a derived class are not forwarded.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_PARENTNOTIFY()
ON_WM_SETTINGCHANGE()
ON_WM_SYSCOLORCHANGE()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_DELETEITEM()
ON_WM_COMPAREITEM()
END_MESSAGE_MAP()

void CWnd::OnNcDestroy() {
    // The procedure is noted before Default() because that call may replace it. If the slot holds
    // something else afterwards, it is left alone.
    const WNDPROC ours = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
    Default();
    // Give the window back to the procedure it had, unless someone subclassed it after us.
    if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == ours)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    // This runs before Detach(), while the object still carries its handle.
    platform::afx::WindowEnded(this);
    Detach();
    // This comes last because an override may delete the object, as ThreadToolTip does. No member
    // may be touched after it.
    PostNcDestroy();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT brush = 0;
    // The control may supply its own brush, which comes back through the second argument. Without
    // a control object, or when the control declines, the default brush is returned.
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &brush))
        return reinterpret_cast<HBRUSH>(brush);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    // lParam holds the handle of the scroll bar control, and is null when the message comes from
    // the window's own scroll bar.
    if (!ReflectLastMsg(reinterpret_cast<HWND>(GetCurrentMessage()->lParam)))
        Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    if (!ReflectLastMsg(reinterpret_cast<HWND>(GetCurrentMessage()->lParam)))
        Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
    // The low word names the event. For creation and destruction lParam is the child's handle, but
    // for a mouse click it holds packed coordinates, so the event must be tested before lParam is
    // used as a window.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
        ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

void CWnd::OnSettingChange(UINT uFlags, LPCWSTR lpszSection) {
    // A child window stops after this call, because its top-level window does the broadcast. The
    // two TRUE arguments ask for every level of the tree and for windows with a permanent CWnd
    // only.
    Default();
    // A top-level window tells its whole tree.
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SETTINGCHANGE, uFlags, reinterpret_cast<LPARAM>(lpszSection),
                                 TRUE, TRUE);
}

void CWnd::OnSysColorChange() {
    Default();
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
}

void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* lpDrawItemStruct) {
    // An owner-drawn menu item is its menu's to draw; a control draws itself when it can.
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // For a menu, hwndItem carries the menu handle instead of a window. A menu without a
        // permanent CMenu falls through to Default().
        if (CMenu* menu =
                CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem))) {
            menu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnDeleteItem(int, DELETEITEMSTRUCT* lpDeleteItemStruct) {
    if (!ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        Default();
}

int CWnd::OnCompareItem(int, COMPAREITEMSTRUCT* lpCompareItemStruct) {
    LRESULT result = 0;
    // The result is the sort order of the two items (negative, zero or positive), so the control's
    // answer must be returned and not just noted as handled.
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}

void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT* lpMeasureItemStruct) {
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        // MEASUREITEMSTRUCT has no window handle, so the control is searched for by its id, at any
        // depth and among permanent objects only.
        CWnd* control = GetDescendantWindow(static_cast<int>(lpMeasureItemStruct->CtlID), TRUE);
        if (control && control->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

// ---- Handlers that only pass the message on

int CWnd::OnCreate(CREATESTRUCTW*) {
    // A result of -1 makes window creation fail, so it has to reach the caller.
    return static_cast<int>(Default());
}
BOOL CWnd::OnNcCreate(CREATESTRUCTW*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    // DefWindowProc answers WM_CLOSE by destroying the window, so an override that wants to keep
    // it open must not call this.
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnSizing(UINT, LPRECT) {
    Default();
}
void CWnd::OnMoving(UINT, LPRECT) {
    Default();
}
void CWnd::OnEnterSizeMove() {
    Default();
}
void CWnd::OnExitSizeMove() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnNcPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    // DefWindowProc turns this message into WM_CONTEXTMENU, so an override that skips the base
    // call also loses the context menu.
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseHover(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseLeave() {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnNcMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnNcLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnNcLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnNcLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnNcRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnNcRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnNcMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnNcMButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return Default();
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    Default();
}
BOOL CWnd::OnNcActivate(BOOL) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*) {
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*) {
    // DefWindowProc sends WM_SIZE and WM_MOVE from this message. An override that skips the base
    // call also silences OnSize() and OnMove().
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD) {
    Default();
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    return static_cast<int>(Default());
}
void CWnd::OnChildActivate() {
    Default();
}
void CWnd::OnCancelMode() {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnEnable(BOOL) {
    Default();
}
BOOL CWnd::OnHelpInfo(HELPINFO*) {
    return static_cast<BOOL>(Default());
}
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) {
    return Default();
}

void CWnd::OnEnterMenuLoop(BOOL) {
    Default();
}

void CWnd::OnExitMenuLoop(BOOL) {
    Default();
}

void CWnd::OnInitMenu(CMenu*) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU) {
    Default();
}
void CWnd::OnEnterIdle(UINT, CWnd*) {
    Default();
}
void CWnd::OnStyleChanged(int, STYLESTRUCT*) {
    Default();
}
BOOL CWnd::OnQueryEndSession() {
    return static_cast<BOOL>(Default());
}
void CWnd::OnEndSession(BOOL) {
    Default();
}
