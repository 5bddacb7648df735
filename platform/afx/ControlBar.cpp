/*
 * Lays a bar out along a frame edge, relays its controls' messages and refreshes their state at
 * idle time. PreCreateWindow moves the CBRS_* bits into m_dwStyle, and the later layout and
 * tooltip code reads them there. On WM_SIZEPARENT the bar cuts its strip from a rectangle shared
 * through lParam, so the order in which bars are asked decides who gets the outer strip. Messages
 * from child controls are tried on the bar or the control first and then sent to the owner.
 */
#include "platform/afx/ControlBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/FrameWnd.h"
#include "platform/gdi/UserDraw.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_DELETEITEM()
ON_WM_COMPAREITEM()
END_MESSAGE_MAP()

BOOL CControlBar::PreCreateWindow(CREATESTRUCTW& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The bar's own styles are kept by the bar.
    m_dwStyle = static_cast<DWORD>(cs.style) & CBRS_ALL;
    // These bits overlap window styles: CBRS_GRIPPER has the value of WS_DLGFRAME, so leaving it
    // in would give the window a frame.
    cs.style &= ~static_cast<LONG>(CBRS_ALL);
    cs.style |= WS_CLIPSIBLINGS;
    return cs.lpszClass != nullptr;
}

int CControlBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pDockSite = GetParentFrame();
    return 0;
}

void CControlBar::PostNcDestroy() {
    // The window is gone by now, so the object may go too. A bar with m_bAutoDelete set must come
    // from new, and nothing may touch it after this.
    if (m_bAutoDelete)
        delete this;
}

BOOL CControlBar::IsVisible() const {
    return (GetStyle() & WS_VISIBLE) != 0;
}

// 32767 means "as long as there is room"; OnSizeParent cuts it down to the available size. The
// other dimension is 0, so a derived bar has to supply its own thickness.
CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

// Takes the bar's strip out of layout->rect and adds its size to sizeTotal. With a rectangle of
// 0,0 to 800,600 and a stretched bar 30 high, a top bar gets 0,0 to 800,30 and leaves top at 30; a
// bottom bar gets 0,570 to 800,600 and leaves bottom at 570.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden or unaligned bar leaves the rectangle untouched, so its space goes to the others.
    if (!IsVisible() || !(m_dwStyle & CBRS_ALIGN_ANY))
        return 0;
    CRect rect(layout->rect);
    const CSize available = rect.Size();
    const bool horizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    DWORD mode = layout->bStretch ? LM_STRETCH : 0;
    mode |= horizontal ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, mode);
    size.cx = std::min(size.cx, available.cx);
    size.cy = std::min(size.cy, available.cy);
    if (horizontal) {
        // Thickness adds up across stacked bars, while along the edge only the longest bar counts.
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            layout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            layout->rect.bottom -= size.cy;
        }
    } else {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            layout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            layout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // A query only measures.
    if (layout->hDWP)
        AfxRepositionWindow(layout, m_hWnd, &rect);
    return 0;
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
    if ((m_dwStyle & CBRS_TOOLTIPS) && !(m_nFlags & WF_TOOLTIPS))
        FilterToolTipMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        LRESULT result = 0;
        // The bar's own message map gets the first chance. A handled message stops here, so the
        // owner does not see it twice.
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        if (CWnd* owner = GetOwner())
            return owner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Must run while the message is being handled, because it resends the current message with its
// original parameters. The result starts as TRUE in case the control handles the message without
// setting one.
LRESULT CControlBar::ReflectOrForward(HWND hWndItem) {
    LRESULT result = TRUE;
    if (ReflectLastMsg(hWndItem, &result))
        return result;
    const MSG& msg = *GetCurrentMessage();
    CWnd* owner = GetOwner();
    return owner ? owner->SendMessage(msg.message, msg.wParam, msg.lParam) : Default();
}

void CControlBar::OnDrawItem(int, DRAWITEMSTRUCT* lpDrawItemStruct) {
    // For a menu, hwndItem holds a menu handle, which must not be taken for a child window.
    ReflectOrForward(lpDrawItemStruct->CtlType == ODT_MENU ? nullptr : lpDrawItemStruct->hwndItem);
}

void CControlBar::OnMeasureItem(int, MEASUREITEMSTRUCT* lpMeasureItemStruct) {
    // MEASUREITEMSTRUCT carries no window handle, so the control is looked up by its ID.
    ReflectOrForward(lpMeasureItemStruct->CtlType == ODT_MENU
                         ? nullptr
                         : ::GetDlgItem(m_hWnd, static_cast<int>(lpMeasureItemStruct->CtlID)));
}

void CControlBar::OnDeleteItem(int, DELETEITEMSTRUCT* lpDeleteItemStruct) {
    ReflectOrForward(lpDeleteItemStruct->hwndItem);
}

int CControlBar::OnCompareItem(int, COMPAREITEMSTRUCT* lpCompareItemStruct) {
    return static_cast<int>(ReflectOrForward(lpCompareItemStruct->hwndItem));
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!IsVisible())
        return 0;
    CWnd* owner = GetOwner();
    // An owner that is not a frame cannot route the commands, so the enclosing frame takes its
    // place. wParam carries the bDisableIfNoHndler choice.
    CFrameWnd* target =
        owner && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : GetParentFrame();
    if (target)
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}
