/*
 * Turns MFS_ style bits into window styles when a mini frame is made, and later answers float
 * status messages from its owner. Create goes through CreateEx, which adjusts the styles before
 * the window exists. OnFloatStatus reads MFS_SYNCACTIVE back from the window's style, so that bit
 * must stay in the style passed on.
 */
#include "platform/afx/MiniFrameWnd.h"

#include "platform/afx/AfxApi.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
ON_MESSAGE(WM_FLOATSTATUS, &CMiniFrameWnd::OnFloatStatus)
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::Create(LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle,
                           const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                             DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    m_strTitle = lpWindowName;
    if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME))
        dwStyle |= WS_THICKFRAME;
    if (dwStyle & MFS_BLOCKSYSMENU)
        dwStyle &= ~WS_SYSMENU;
    // A caption of a mini frame is the small one of tool windows.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        dwExStyle |= WS_EX_TOOLWINDOW;
    // Windows reads this argument as an id only for a WS_CHILD window; for others it is a menu
    // handle, so nID is dropped.
    HMENU id = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    // The rectangle holds corners but the call wants a size: left 10 and right 110 give width 100.
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top,
                          pParentWnd ? pParentWnd->m_hWnd : nullptr, id);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return cs.lpszClass != nullptr;
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & MFS_SYNCACTIVE))
        return FALSE;
    // This only asks whether the frame syncs; the style test above has settled that, so the
    // caption is left alone.
    if (wParam & FS_SYNCACTIVE)
        return TRUE;
    if (wParam & (FS_ACTIVATE | FS_DEACTIVATE))
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) ? TRUE : FALSE);
    return TRUE;
}
