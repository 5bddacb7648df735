/*
 * Wraps the system tooltip window: each call becomes one TTM_ message to the control, which keeps
 * the tools, their texts and the timing itself. The calls that work on one tool of a window first
 * build its identity in FillInToolInfo, so a tool added with a given window and id is found again
 * only with the same pair. No copy of that state is held here. The window must be created before
 * other calls can reach the control, and mouse messages then come to it through RelayEvent.
 */
#include "platform/afx/ToolTipCtrl.h"

#include "platform/afx/AfxApi.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    return CreateEx(pParentWnd, dwStyle, 0);
}

// Create comes here too, with no extended style. WS_POPUP is put in whatever the caller passes,
// because a tip floats above its owner instead of being clipped inside it. A null parent gives a
// tooltip without an owner.
BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
    return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

// Builds the key by which the control tells tools apart: the pair hwnd and uId. The caller's
// structure is overwritten completely, so rectangle and text have to be set after this call.
void CToolTipCtrl::FillInToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    ti = TTTOOLINFOW{};
    ti.cbSize = sizeof(ti);
    if (nIDTool == 0) {
        // The window itself is the tool, named by its handle.
        ti.hwnd = ::GetParent(pWnd->GetSafeHwnd());
        // This flag makes the control read uId as a window handle. Without it the handle would be
        // taken for a plain id and the tool would be a rectangle of the parent.
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
    } else {
        // A tool with an id is a part of pWnd itself, so pWnd is the owner and the rectangle is in
        // its client coordinates.
        ti.hwnd = pWnd->GetSafeHwnd();
        ti.uId = nIDTool;
    }
}

// ---- Tools

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // With id 0 and no rectangle, the rectangle stays zero: the tool is a whole window, whose area
    // the control knows by the handle.
    if (lpRectTool)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        pWnd->GetClientRect(&ti.rect);
    // The cast is needed only because the structure has a non-const field. LPSTR_TEXTCALLBACKW is
    // a marker and not an address, so the value is passed on without being read.
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        pWnd->GetClientRect(&ti.rect);
    // The text travels as a string resource id together with the module that holds it.
    // MAKEINTRESOURCEW keeps 16 bits, so ids must not exceed 65535.
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = MAKEINTRESOURCEW(nIDText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TTTOOLINFOW ti;
    // Identity alone is enough to delete: pWnd and nIDTool must be those given to AddTool.
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // lpRect is read without a check, so it must not be null.
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
    // Here the string is loaded first and sent as text, unlike AddTool, which hands the resource
    // id to the control.
    CString text;
    text.LoadString(nIDText);
    UpdateTipText(text, pWnd, nIDTool);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    constexpr int kMaxTip = 1024;
    // GetBuffer leaves room for 1024 characters and the terminator, which is why the message is
    // told 1025.
    ti.lpszText = str.GetBuffer(kMaxTip);
    // An empty string is put in first, so ReleaseBuffer finds a terminator even if the control
    // writes nothing.
    ti.lpszText[0] = 0;
    SendMessage(TTM_GETTEXTW, kMaxTip + 1, reinterpret_cast<LPARAM>(&ti));
    str.ReleaseBuffer();
}

BOOL CToolTipCtrl::GetToolInfo(TTTOOLINFOW& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
    // The caller's content is cleared here, including a text buffer set in lpszText; GetText is
    // the way to read the text.
    FillInToolInfo(toolInfo, pWnd, nIDTool);
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&toolInfo)));
}

void CToolTipCtrl::SetToolInfo(const TTTOOLINFOW* pToolInfo) {
    SendMessage(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(pToolInfo));
}

int CToolTipCtrl::GetToolCount() const {
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, TTTOOLINFOW* lpToolInfo) const {
    TTHITTESTINFOW hit{};
    // The window searched is pWnd itself, so a tool added with id 0, which is filed under the
    // parent, is looked up through the parent.
    hit.hwnd = pWnd->GetSafeHwnd();
    hit.pt = pt;
    hit.ti.cbSize = sizeof(hit.ti);
    if (!SendMessage(TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)))
        return FALSE;
    // On a miss the caller's structure is left as it was.
    if (lpToolInfo)
        *lpToolInfo = hit.ti;
    return TRUE;
}

// ---- Showing

void CToolTipCtrl::Activate(BOOL bActivate) {
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}

void CToolTipCtrl::RelayEvent(MSG* lpMsg) {
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Pop() {
    SendMessage(TTM_POP);
}

void CToolTipCtrl::Update() {
    SendMessage(TTM_UPDATE);
}

void CToolTipCtrl::SetDelayTime(UINT nDelay) {
    // TTDT_AUTOMATIC lets the control work out the initial, reshow and display times from this one
    // value.
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
    // Despite its name, dwDuration selects which time to set (a TTDT_ value) and iTime is the time
    // in milliseconds. Only the low 16 bits of iTime are sent.
    SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration));
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
    // Setting a width also lets the control break long texts into lines; -1 allows any width. The
    // result is the previous width.
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth));
}

int CToolTipCtrl::GetMaxTipWidth() const {
    return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH));
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr) {
    SendMessage(TTM_SETTIPBKCOLOR, clr);
}

COLORREF CToolTipCtrl::GetTipBkColor() const {
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR));
}

void CToolTipCtrl::SetTipTextColor(COLORREF clr) {
    SendMessage(TTM_SETTIPTEXTCOLOR, clr);
}

COLORREF CToolTipCtrl::GetTipTextColor() const {
    return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR));
}
