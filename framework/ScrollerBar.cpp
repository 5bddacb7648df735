/*
 * Hosts one scroll bar in a docked control bar and passes its scroll messages on to the owner or
 * parent window. The style given to Create decides the orientation: OnCreate makes a matching
 * child, and OnSize keeps it fitted to the client area. With neither docking style, or when the
 * child cannot be created, GetScrollBar answers null.
 */
#include "framework/ScrollerBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/afx/ScrollBar.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(CVNScrollerBar, CControlBar)

BEGIN_MESSAGE_MAP(CVNScrollerBar, CControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Alignment and border bits must both be present for a style to match, as the tests compare
// against the whole mask.
constexpr DWORD kVerticalBar = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD kHorizontalBar = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr UINT kControlId = 100;

} // namespace

CVNScrollerBar::CVNScrollerBar() = default;
CVNScrollerBar::~CVNScrollerBar() = default;

bool CVNScrollerBar::Create(CWnd* parent, DWORD style, UINT id) {
    // Stored before the window is made, because OnCreate runs inside CWnd::Create and reads it to
    // choose the orientation.
    m_dwStyle = style & CBRS_ALL;
    LPCWSTR className = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            ::GetSysColorBrush(COLOR_BTNFACE));
    return CWnd::Create(className, nullptr, style | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent,
                        id) != FALSE;
}

CSize CVNScrollerBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // The 4 extra pixels match the margins of 2 above and 2 below the child that OnSize keeps.
    if (bHorz)
        size.cy = ::GetSystemMetrics(SM_CYHSCROLL) + 4;
    else
        size.cx = ::GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

int CVNScrollerBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_dwStyle &= ~DWORD(0x80);
    DWORD controlStyle = 0;
    if ((m_dwStyle & kVerticalBar) == kVerticalBar)
        controlStyle = WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN;
    else if ((m_dwStyle & kHorizontalBar) == kHorizontalBar)
        controlStyle = WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN;
    else
        return 0;
    CRect client;
    GetClientRect(&client);
    m_scrollBar = std::make_unique<CScrollBar>();
    // A child that fails to open is dropped, and the bar itself is still created.
    if (!m_scrollBar->Create(controlStyle, client, this, kControlId))
        m_scrollBar.reset();
    return 0;
}

void CVNScrollerBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    CRect client;
    GetClientRect(&client);
    // An unchanged client area needs no layout, which saves moving and repainting the child.
    if (::EqualRect(&client, &m_lastClient))
        return;
    m_lastClient = client;
    if (!m_scrollBar)
        return;
    if ((m_dwStyle & kHorizontalBar) == kHorizontalBar) {
        // A client 500 wide gives a length of 382, so the child starts at 118 and ends at the
        // right edge.
        const int length = client.Width() - kLeftGap;
        m_scrollBar->MoveWindow(client.Width() - length, 2, length, client.Height() - 4, FALSE);
    } else {
        m_scrollBar->MoveWindow(client.left, client.top, client.Width(),
                                client.Height() - 4 - ::GetSystemMetrics(SM_CXVSCROLL), FALSE);
    }
    // The moves above pass FALSE for repainting, so the child is invalidated once here.
    m_scrollBar->Invalidate();
}

void CVNScrollerBar::OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(&dc.m_ps.rcPaint, ::GetSysColor(COLOR_BTNFACE));
}

LRESULT CVNScrollerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The child sends its scroll messages to this bar. They go on unchanged, with lParam still
    // naming the scroll bar control, and the receiver's result is returned. A bar that is a child
    // window has no owner, so its parent is used.
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        if (!owner)
            owner = ::GetParent(m_hWnd);
        return owner ? ::SendMessageW(owner, message, wParam, lParam) : 0;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
