/*
 * Implements a pane that can stand at a frame edge behind a slider, beside another pane, as a tab,
 * in a floating frame or hidden at an edge. Mouse input leads to a caption button's action or to a
 * drag, whose drop DockWhileDragging resolves. The docking methods detach the pane from its old
 * place, attach it to the new one and have the layout recalculated. m_hDefaultSlider ties the pane
 * to its slider, and m_recentDockInfo remembers where to return. While m_bPinState is set, timers
 * drive Slide, SlideStep and CheckAutoHideCondition, and showing goes through the strip's button.
 */
#include "toolkit/docking/RXKMDockingControlBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/base/Archive.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMAutoHideButton.h"
#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMBarContainer.h"
#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMOutlookBar.h"
#include "toolkit/docking/RXKMMultiMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"
#include "toolkit/docking/RXKMTabbedControlBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRXKMDockingControlBar, CRXKMControlBar)

BEGIN_MESSAGE_MAP(CRXKMDockingControlBar, CRXKMControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_PAINT()
ON_WM_NCMOUSEMOVE()
ON_WM_NCLBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_SIZE()
ON_MESSAGE(WM_SETTEXT, &CRXKMDockingControlBar::OnSetText)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kDockingSensitivity = 15;
// Tabbed-style bits chosen at creation: the class of the tabbed bar a tab drop makes.
constexpr DWORD kTabbedStyleRegular = 0x20;
constexpr DWORD kTabbedStyleOutlook = 0x40;

} // namespace

CRXKMDockingControlBar::CRXKMDockingControlBar() = default;

CRXKMDockingControlBar::~CRXKMDockingControlBar() = default;

// ---- Creation

CRXKMSlider* CRXKMDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent) {
    const DWORD style = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 ? 0x2 : 0x1;
    auto* slider = new CRXKMSlider(TRUE, pParent);
    if (!slider->CreateEx(0, WS_VISIBLE | style,
                          CRect(0, 0, m_nDefaultSliderThickness, m_nDefaultSliderThickness),
                          pParent, static_cast<UINT>(-1))) {
        // Without a window the slider has no other owner, so it is freed here. DockToFrameEdgeEx
        // and SetAutoHideMode both test for the null.
        delete slider;
        return nullptr;
    }
    slider->SetAlignment(dwAlignment & CBRS_ALIGN_ANY);
    return slider;
}

BOOL CRXKMDockingControlBar::Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const CSize& sizeDefault,
                                    BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                                    DWORD dwControlBarStyle) {
    return CreateEx(0, lpszCaption, pParentWnd, CRect(CPoint(0, 0), sizeDefault), bHasCaption, nID,
                    dwStyle, dwTabbedStyle, dwControlBarStyle);
}

BOOL CRXKMDockingControlBar::Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const CRect& rect,
                                    BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                                    DWORD dwControlBarStyle, CCreateContext* pContext) {
    return CreateEx(0, lpszCaption, pParentWnd, rect, bHasCaption, nID, dwStyle, dwTabbedStyle,
                    dwControlBarStyle, pContext);
}

BOOL CRXKMDockingControlBar::CreateEx(DWORD dwStyleEx, LPCWSTR lpszCaption, CWnd* pParentWnd,
                                      const CRect& rect, BOOL bHasCaption, UINT nID, DWORD dwStyle,
                                      DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                                      CCreateContext* pContext) {
    // The outlook bit wins when both bits are set. With neither, the class pointer is left as it
    // was, and CreateTabbedBar falls back to a plain CRXKMTabbedControlBar if it is null.
    if ((dwTabbedStyle & kTabbedStyleOutlook) != 0) {
        m_pTabbedControlBarRTC = RUNTIME_CLASS(CRXKMOutlookBar);
    } else if ((dwTabbedStyle & kTabbedStyleRegular) != 0) {
        m_pTabbedControlBarRTC = RUNTIME_CLASS(CRXKMTabbedControlBar);
    }
    // The caption is drawn by this class in the non-client area, so WS_CAPTION is turned into
    // m_bHasCaption and taken out of the style; left in, Windows would reserve room for a title
    // bar of its own.
    if ((dwStyle & WS_CAPTION) != 0 || bHasCaption) {
        m_bHasCaption = TRUE;
        dwStyle &= ~WS_CAPTION;
    }
    if (!CRXKMControlBar::CreateEx(dwStyleEx, nullptr, dwStyle, rect, pParentWnd, nID,
                                   dwControlBarStyle, pContext)) {
        return FALSE;
    }
    SetAlignment(dwStyle & CBRS_ALIGN_ANY);
    ShowCaption(m_bHasCaption);
    SetWindowText(lpszCaption != nullptr ? lpszCaption : L"");
    return TRUE;
}

int CRXKMDockingControlBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMControlBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    if (m_wndToolTip.Create(this, TTS_ALWAYSTIP)) {
        m_wndToolTip.Activate(TRUE);
        // The tools start with empty rectangles because the buttons have no place yet;
        // UpdateLayout fills them in. Tool 1 belongs to m_arrButtons[0], the close button, and
        // tool 2 to m_arrButtons[1], the auto-hide button.
        CRect empty;
        m_wndToolTip.AddTool(this, IDS_RXKBARRES_CLOSEBAR, &empty, 1);
        m_wndToolTip.AddTool(this, IDS_RXKBARRES_AUTOHIDEBAR, &empty, 2);
    }
    return 0;
}

void CRXKMDockingControlBar::OnDestroy() {
    if (m_wndToolTip.GetSafeHwnd() != nullptr) {
        m_wndToolTip.DestroyWindow();
    }
    if (m_bPinState) {
        // A pane that goes takes its button, and with its last button the strip, along.
        KillTimer(kSlideHideTimer);
        KillTimer(kSlideShowTimer);
        KillTimer(kAutoHideCheckTimer);
        m_bPinState = FALSE;
        if (m_pAutoHideBar != nullptr) {
            CRXKMAutoHideToolBar* strip = m_pAutoHideBar;
            // Both pointers are cleared before the strip is called, since the strip may go with
            // its last button and this pane must not be left pointing at it.
            m_pAutoHideBar = nullptr;
            m_pAutoHideButton = nullptr;
            strip->RemoveAutoHideWindow(this);
        }
    }
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        mini->RemoveControlBar(this, FALSE, FALSE);
    } else {
        // Delayed, so no layout is recalculated around a pane whose window is on its way out.
        UndockControlBar(TRUE);
    }
    CRXKMControlBar::OnDestroy();
}

BOOL CRXKMDockingControlBar::PreTranslateMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // The tooltip learns of the mouse only through relayed messages. The message goes on to
        // the base class afterwards, whether relayed or not.
        if (m_wndToolTip.GetSafeHwnd() != nullptr) {
            m_wndToolTip.RelayEvent(pMsg);
        }
        break;
    default:
        break;
    }
    return CRXKMControlBar::PreTranslateMessage(pMsg);
}

// ---- Caption

void CRXKMDockingControlBar::ShowCaption(BOOL bShow) {
    // The height follows the text: 16 pixels of text with a vertical margin of 2 give 20. A pane
    // created without a caption gets 0 even when bShow is TRUE. SWP_FRAMECHANGED below makes
    // Windows ask for the client area again; without it the old caption space would remain.
    m_nCaptionHeight =
        bShow && m_bHasCaption ? RXKMGetGlobalData().textHeight + 2 * m_nCaptionVertMargin : 0;
    if (GetSafeHwnd() != nullptr) {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

// Gives the height in effect now, which is 0 while the pane floats alone. m_nCaptionHeight itself
// keeps its value then, so code working out positions in the window has to use this method or test
// ShowsOwnCaption first.
int CRXKMDockingControlBar::GetCaptionHeight() const {
    return ShowsOwnCaption() ? m_nCaptionHeight : 0;
}

BOOL CRXKMDockingControlBar::ShowsOwnCaption() const {
    // Floating alone, the pane's title is its frame's caption; among several it keeps its own.
    if (GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    CRXKMMiniFrameWnd* mini = GetParentMiniFrame();
    return mini == nullptr || (dynamic_cast<CRXKMMultiMiniFrameWnd*>(mini) != nullptr &&
                               mini->GetVisibleBarCount() > 1);
}

// Means no more than not floating: a tab of a docked tabbed bar and an auto-hidden pane count as
// docked too. ShowControlBar therefore tests for those two cases separately.
BOOL CRXKMDockingControlBar::IsDocked() const {
    return GetSafeHwnd() != nullptr && GetParentMiniFrame() == nullptr;
}

// Gives null when no button carries the code. The tracking code uses 0 for no button and relies on
// getting null for it.
CRXKMCaptionButton* CRXKMDockingControlBar::FindButton(int nHit) {
    for (CRXKMCaptionButton& button : m_arrButtons) {
        if (static_cast<int>(button.GetHit()) == nHit) {
            return &button;
        }
    }
    return nullptr;
}

void CRXKMDockingControlBar::ArrangeCaptionButtons(const CRect& rectWindow) {
    // Buttons are placed from the right edge inwards in window coordinates, and a hidden one takes
    // no room. In a window 200 wide, with buttons of 16 by 16, a gap of 2 and a caption of 20, the
    // close button goes to x 184 and the auto-hide button to 166, both at y 1; without the close
    // button the other moves to 184.
    CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(GetDockSiteFrame());
    CRXKMSlider* slider = GetSlider();
    // The auto-hide button shows only where the frame lets panes of this side hide.
    m_arrButtons[1].m_bHidden =
        manager == nullptr || slider == nullptr ||
        (manager->GetAutoHideAlignment() & slider->GetCurrentAlignment() & CBRS_ALIGN_ANY) == 0 ||
        !CanAutoHide();
    m_arrButtons[0].m_bHidden = !CanBeClosed();
    const CSize size = CRXKMCaptionButton::GetSize();
    int x = rectWindow.Width() - size.cx;
    const int y = (m_nCaptionHeight - size.cy) / 2 - 1;
    for (CRXKMCaptionButton& button : m_arrButtons) {
        // A new arrangement drops the pushed and focused looks, since a button may no longer lie
        // under the cursor.
        button.m_bPushed = FALSE;
        button.m_bFocused = FALSE;
        if (button.m_bHidden) {
            continue;
        }
        button.Move(CPoint(x, y));
        x -= size.cx + m_nButtonsGap;
    }
}

void CRXKMDockingControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
    if (!ShowsOwnCaption()) {
        CRXKMControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    RECT& rect = lpncsp->rgrc[0];
    // Copied before the top is moved, because the buttons are arranged across the whole window and
    // not the client part.
    const CRect window(rect);
    // The caption is cut off the top of the proposed rectangle. The limit keeps a window lower
    // than its caption from getting a client area with its top below its bottom: 12 pixels of
    // window under a caption of 20 leave a height of 0.
    rect.top = std::min<LONG>(rect.top + m_nCaptionHeight, rect.bottom);
    ArrangeCaptionButtons(window);
}

void CRXKMDockingControlBar::UpdateLayout() {
    CRXKMControlBar::UpdateLayout();
    if (m_wndToolTip.GetSafeHwnd() == nullptr) {
        return;
    }
    // The index plus one is the tool number given in OnCreate. Client coordinates start below the
    // caption, so the buttons get negative y values here.
    for (int i = 0; i < 2; ++i) {
        // Tool rectangles are client coordinates; the caption lies above the client area.
        CRect rect = m_arrButtons[i].GetRect();
        rect.OffsetRect(0, -m_nCaptionHeight);
        m_wndToolTip.SetToolRect(this, static_cast<UINT_PTR>(i + 1), rect);
    }
}

void CRXKMDockingControlBar::OnSize(UINT nType, int cx, int cy) {
    CRXKMControlBar::OnSize(nType, cx, cy);
    UpdateLayout();
}

void CRXKMDockingControlBar::OnNcPaint() {
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(window);
    window.OffsetRect(-window.left, -window.top);
    CRect client;
    GetClientRect(client);
    // The window DC counts from the window's corner, while GetClientRect counts from the client's.
    // Shifted by the caption height in effect, the client area is cut out of the clip region, so
    // the background fill below does not wipe what OnPaint drew.
    client.OffsetRect(0, GetCaptionHeight());
    dc.ExcludeClipRect(client);
    if (!m_rectRedraw.IsRectEmpty()) {
        dc.IntersectClipRect(m_rectRedraw);
    }
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    look->OnFillBarBackground(&dc, this, window, window, TRUE);
    if (m_nCaptionHeight > 0 && ShowsOwnCaption()) {
        DrawCaption(&dc, CRect(0, 0, window.Width(), m_nCaptionHeight - 2));
        for (CRXKMCaptionButton& button : m_arrButtons) {
            if (!button.m_bHidden) {
                // The auto-hide button shows as pinned while the pane is auto-hidden.
                const BOOL pinned = button.GetHit() == kHitAutoHide && m_bPinState;
                look->OnDrawCaptionButton(&dc, &button, IsHorizontal(), m_bActive, pinned, FALSE);
            }
        }
    }
}

void CRXKMDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption) {
    CRect buttons = m_arrButtons[1].GetRect();
    const COLORREF text = CRXKMVisualManager::GetInstance()->OnDrawCaption(pDC, this, m_bActive,
                                                                           rectCaption, buttons);
    CString title;
    GetWindowText(title);
    CRect rectText = rectCaption;
    rectText.DeflateRect(2 * m_nCaptionHorzMargin, 0);
    // The title ends at the leftmost visible button, whichever buttons are shown, and is shortened
    // with an ellipsis if it does not fit.
    for (const CRXKMCaptionButton& button : m_arrButtons) {
        if (!button.m_bHidden) {
            rectText.right = std::min<LONG>(rectText.right, button.GetRect().left);
        }
    }
    CFont* old = pDC->SelectObject(&RXKMGetGlobalData().fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(text);
    pDC->DrawText(title, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SelectObject(old);
}

void CRXKMDockingControlBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    CRXKMVisualManager::GetInstance()->OnFillBarBackground(&dc, this, client, client);
}

// ---- Hit tests

int CRXKMDockingControlBar::HitTest(CPoint point, BOOL bDetectCaption) {
    // Takes a screen point and answers in order: HTNOWHERE outside the window, a button's own
    // code, HTCLIENT, then the caption, and -2 for the rest, which OnNcHitTest passes to the base
    // class. Buttons are not reported without a dock manager or while its updates are locked.
    CRect window;
    GetWindowRect(window);
    if (!window.PtInRect(point)) {
        return HTNOWHERE;
    }
    CRXKMDockManager* manager = GetFrameDockManager();
    if (manager != nullptr && !manager->IsUpdateLocked()) {
        for (const CRXKMCaptionButton& button : m_arrButtons) {
            CRect rect = button.GetRect();
            rect.OffsetRect(window.TopLeft());
            if (!button.m_bHidden && rect.PtInRect(point)) {
                return static_cast<int>(button.GetHit());
            }
        }
    }
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    if (client.PtInRect(point)) {
        return HTCLIENT;
    }
    if (!ShowsOwnCaption()) {
        return -2;
    }
    // The band starts one pixel below the window's top: for a window at 100 and a caption of 20 it
    // covers y 101 to 120. OnNcHitTest asks without bDetectCaption, so a press on the caption
    // arrives as a client message and OnLButtonDown can start the drag from it.
    if (point.y >= window.top + 1 && point.y < window.top + 1 + m_nCaptionHeight) {
        return bDetectCaption ? HTCAPTION : HTCLIENT;
    }
    return -2;
}

LRESULT CRXKMDockingControlBar::OnNcHitTest(CPoint point) {
    const int hit = HitTest(point, FALSE);
    return hit == -2 ? CRXKMControlBar::OnNcHitTest(point) : hit;
}

// Sorts a point over the pane into the codes DockWhileDragging acts on: 3 to join as a tab, 2 to
// dock beside, 0 for neither. With a pane of 200 by 200, a caption of 20, no tab areas and a
// sensitivity of 15, x 15 to 184 and y 35 to 184 give 0, and the border around that gives 2. A
// point outside the window gives 2 as well, so the caller must already know that the pane is under
// it.
int CRXKMDockingControlBar::HitTestDockZone(CPoint point, int nSensitivity) {
    CRect top;
    CRect bottom;
    GetTabAreas(top, bottom);
    if (HitTest(point, TRUE) == HTCAPTION || top.PtInRect(point) || bottom.PtInRect(point)) {
        return 3;
    }
    CRect inner;
    GetWindowRect(inner);
    inner.top += GetCaptionHeight() + top.Height();
    inner.bottom -= bottom.Height();
    inner.DeflateRect(nSensitivity, nSensitivity);
    return inner.PtInRect(point) ? 0 : 2;
}

// A plain pane has no tabs. Empty rectangles contain no point and have no height, so
// HitTestDockZone needs no special case for it.
void CRXKMDockingControlBar::GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}

// Accepts a pane, or a bar whose direct parent is a pane. DockControlBar refuses the target when
// this gives FALSE.
BOOL CRXKMDockingControlBar::CanAcceptBar(const CRXKMBaseControlBar* pBar) const {
    if (pBar == nullptr) {
        return FALSE;
    }
    return dynamic_cast<const CRXKMDockingControlBar*>(pBar) != nullptr ||
           dynamic_cast<const CRXKMDockingControlBar*>(pBar->GetParent()) != nullptr;
}

CSize CRXKMDockingControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
    CRect window;
    GetWindowRect(window);
    return window.Size();
}

// ---- Caption buttons

int CRXKMDockingControlBar::ButtonAt(CPoint ptScreen) const {
    // Takes a screen point and gives 0 for no button. Unlike HitTest it does not look at the dock
    // manager, so tracking that has begun goes on while updates are locked.
    if (!ShowsOwnCaption()) {
        return 0;
    }
    CRect window;
    GetWindowRect(window);
    for (const CRXKMCaptionButton& button : m_arrButtons) {
        CRect rect = button.GetRect();
        rect.OffsetRect(window.TopLeft());
        if (!button.m_bHidden && rect.PtInRect(ptScreen)) {
            return static_cast<int>(button.GetHit());
        }
    }
    return 0;
}

void CRXKMDockingControlBar::RedrawButton(int nHit) {
    CRXKMCaptionButton* button = FindButton(nHit);
    if (button == nullptr) {
        return;
    }
    // OnNcPaint clips to this rectangle, so one button is repainted without the rest of the
    // caption. The message is sent, not posted, because the rectangle is emptied right afterwards
    // and a later paint would cover the whole non-client area.
    m_rectRedraw = button->GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

// Moves the highlight when the button under the cursor changes, and does nothing while it stays
// the same. OnNcMouseMove feeds it before the capture is taken and OnMouseMove while it is held,
// both with screen points.
void CRXKMDockingControlBar::TrackCaptionButtons(CPoint ptScreen) {
    const int hot = ButtonAt(ptScreen);
    if (hot == m_nHotButton) {
        return;
    }
    const int previous = m_nHotButton;
    m_nHotButton = hot;
    if (CRXKMCaptionButton* button = FindButton(previous)) {
        button->m_bFocused = FALSE;
        button->m_bPushed = FALSE;
    }
    if (CRXKMCaptionButton* button = FindButton(hot)) {
        // While one button is held down, another does not light up as the cursor crosses it. The
        // held button looks pushed only while the cursor is over it, which matches what
        // OnLButtonUp will do.
        button->m_bFocused = m_nPressedButton == 0 || m_nPressedButton == hot;
        button->m_bPushed = m_nPressedButton == hot;
    }
    RedrawButton(previous);
    RedrawButton(hot);
    // The capture lets the pane notice the cursor leaving the caption. It is kept while a button
    // is pressed, even with the cursor elsewhere, because the release must still reach
    // OnLButtonUp.
    if (hot != 0 && !m_bTrackingButtons) {
        m_bTrackingButtons = TRUE;
        SetCapture();
    } else if (hot == 0 && m_nPressedButton == 0 && m_bTrackingButtons) {
        m_bTrackingButtons = FALSE;
        ::ReleaseCapture();
    }
}

// Puts the buttons back to rest. The old codes are copied first since the redraws need them, and
// the fields are cleared before the capture is released, so a message sent by the release already
// finds the tracking ended.
void CRXKMDockingControlBar::StopCaptionButtonsTracking() {
    const int hot = m_nHotButton;
    const int pressed = m_nPressedButton;
    m_nHotButton = m_nPressedButton = 0;
    for (CRXKMCaptionButton& button : m_arrButtons) {
        button.m_bFocused = button.m_bPushed = FALSE;
    }
    if (m_bTrackingButtons) {
        m_bTrackingButtons = FALSE;
        ::ReleaseCapture();
    }
    RedrawButton(hot);
    if (pressed != hot) {
        RedrawButton(pressed);
    }
}

void CRXKMDockingControlBar::OnNcMouseMove(UINT nHitTest, CPoint point) {
    TrackCaptionButtons(point);
    CRXKMControlBar::OnNcMouseMove(nHitTest, point);
}

void CRXKMDockingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    if (ButtonAt(point) != 0) {
        // A press can come without a move before it, so the hot button is brought up to date
        // first; this also takes the capture that brings the release back to the pane.
        TrackCaptionButtons(point);
        m_nPressedButton = m_nHotButton;
        if (CRXKMCaptionButton* button = FindButton(m_nPressedButton)) {
            button->m_bPushed = TRUE;
        }
        RedrawButton(m_nPressedButton);
        return;
    }
    CRXKMControlBar::OnNcLButtonDown(nHitTest, point);
}

void CRXKMDockingControlBar::OnMouseMove(UINT nFlags, CPoint point) {
    // Once a drag is being prepared or is running, the base class gets the movement and the
    // buttons stay out of it.
    if (m_bPrepareToFloat || m_bCaptured) {
        CRXKMControlBar::OnMouseMove(nFlags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    TrackCaptionButtons(screen);
    if (m_nHotButton == 0) {
        CRXKMControlBar::OnMouseMove(nFlags, point);
    }
}

void CRXKMDockingControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    // With the capture held for a hot button, a press on the caption arrives here as a client
    // message and not in OnNcLButtonDown, so the same steps are needed in both.
    if (m_nHotButton != 0) {
        m_nPressedButton = m_nHotButton;
        if (CRXKMCaptionButton* button = FindButton(m_nPressedButton)) {
            button->m_bPushed = TRUE;
        }
        RedrawButton(m_nPressedButton);
        return;
    }
    // A lone child takes the focus from a click on the pane around it. With several children none
    // is picked, and the pane itself takes the focus below unless it is already inside.
    CWnd* child = GetWindow(GW_CHILD);
    if (child != nullptr && child->GetWindow(GW_HWNDNEXT) == nullptr) {
        child->SetFocus();
    }
    // A tab does not start a drag from here; a pane outside a tabbed bar does, through the base
    // class. OnMouseMove watches m_bPrepareToFloat to leave the movement to the base.
    if (GetParentTabbedBar() == nullptr) {
        if (CanFloat()) {
            m_bPrepareToFloat = TRUE;
        }
        CRXKMControlBar::OnLButtonDown(nFlags, point);
    }
    if (::GetFocus() != GetSafeHwnd() && !::IsChild(GetSafeHwnd(), ::GetFocus())) {
        SetFocus();
    }
}

// A caption button acts when the mouse is released over the button that was pressed; released
// elsewhere, the press is dropped. The pressed code is copied and the tracking stopped before the
// action, because the action may move, hide or reparent the pane.
void CRXKMDockingControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_nPressedButton != 0) {
        const int pressed = m_nPressedButton;
        CPoint screen = point;
        ClientToScreen(&screen);
        const BOOL over = ButtonAt(screen) == pressed;
        StopCaptionButtonsTracking();
        if (over && pressed == kHitClose) {
            CloseFromCaption();
        } else if (over && pressed == kHitAutoHide) {
            CRXKMDockManager* manager = GetFrameDockManager();
            CRXKMSlider* slider = GetSlider();
            const DWORD side =
                slider != nullptr ? slider->GetCurrentAlignment() & CBRS_ALIGN_ANY : 0;
            if (manager != nullptr && (manager->GetAutoHideAlignment() & side) != 0) {
                // The same button hides and brings back. When hiding, the timer leaves the pane
                // out for now, and it slides away once CheckAutoHideCondition finds the cursor and
                // the focus elsewhere.
                SetAutoHideMode(!m_bPinState, side, nullptr, TRUE);
            }
        }
        return;
    }
    m_bPrepareToFloat = FALSE;
    CRXKMControlBar::OnLButtonUp(nFlags, point);
}

void CRXKMDockingControlBar::OnCancelMode() {
    StopCaptionButtonsTracking();
    m_bPrepareToFloat = FALSE;
    CRXKMControlBar::OnCancelMode();
}

void CRXKMDockingControlBar::CloseFromCaption() {
    // An auto-hidden pane has to come back first: ShowControlBar answers a request for such a pane
    // by sliding it out and returning, so it would not be hidden. When the strip has its dock bar,
    // the other panes of the group come back too.
    if (m_bPinState) {
        SetAutoHideMode(FALSE, GetCurrentAlignment());
    }
    ShowControlBar(FALSE, FALSE, FALSE);
    RecalcParentLayout();
}

void CRXKMDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // An auto-hidden pane is left to the base class, so a double click does not float it.
    if (m_bPinState) {
        CRXKMControlBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    if (CRXKMBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        // A tab moves with its whole tabbed bar.
        tabbed->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
        return;
    }
    if (IsDocked() && CanFloat()) {
        // The first click of the double click may have begun a drag, so that is ended before the
        // pane moves. The docked place is stored next, while the pane still has the slider that
        // knows it.
        EndDrag();
        StoreRecentDockInfo();
        // Back into the floating group it left, while that group still floats.
        auto* group = dynamic_cast<CRXKMMultiMiniFrameWnd*>(
            CWnd::FromHandlePermanent(m_recentDockInfo.m_hRecentMiniFrame));
        // The group is looked up by its window handle, so one that has been closed gives null. If
        // there is no group, or it does not take the pane, the pane floats in a frame of its own
        // at the remembered rectangle.
        if (group != nullptr && (GetBarStyle() & CBRS_FLOAT_MULTI) != 0) {
            UndockControlBar(FALSE);
            if (group->DockRecentBar(this)) {
                return;
            }
        }
        FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, RXKM_DOCK_METHOD_RECENT);
        return;
    }
    CRXKMControlBar::OnLButtonDblClk(nFlags, point);
}

LRESULT CRXKMDockingControlBar::OnSetText(WPARAM /*wParam*/, LPARAM lParam) {
    // The default handling stores the text first; the code after it carries the new title to the
    // places that show it.
    const LRESULT result = Default();
    if (CRXKMBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        CRXKMBaseTabWnd* tabs = tabbed->GetTabWnd();
        const int tab = tabs->FindTabByWindow(this);
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        CString label;
        // The label is set only if it differs, which spares the tab window an update when the text
        // is already the same. A null text counts as an empty one.
        if (tab >= 0 && tabs->GetTabLabel(tab, label) && label != (text != nullptr ? text : L"")) {
            tabs->SetTabLabel(tab, text != nullptr ? text : L"");
        }
        return result;
    }
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        // The title is drawn in a non-client area, that of the floating frame here or of the pane
        // below. A plain repaint of the client would not reach it, so a frame change is forced.
        mini->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                               SWP_FRAMECHANGED);
    } else {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return result;
}

// ---- Showing

void CRXKMDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) {
    if (m_bPinState) {
        // Showing or hiding, an auto-hidden pane comes out of its edge.
        if (m_pAutoHideButton != nullptr) {
            m_pAutoHideButton->ShowAttachedWindow(TRUE);
        }
        if (bShow && bActivate) {
            SetFocus();
            m_bActive = TRUE;
        }
        // The request ends here for an auto-hidden pane, also with bShow FALSE. Code that really
        // wants it hidden takes it out of auto-hide first, as CloseFromCaption does.
        return;
    }
    CRXKMBaseTabbedBar* tabbed = GetParentTabbedBar();
    auto* group = dynamic_cast<CRXKMMultiMiniFrameWnd*>(GetParentMiniFrame());
    // A pane standing directly in a floating group is shown together with its place in the group.
    // A tab, or a pane floating alone, is left to the base class, and a docked pane works through
    // its slider.
    if (group != nullptr && tabbed == nullptr) {
        ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        group->ShowBar(this, bShow);
    } else if (!IsDocked() || tabbed != nullptr) {
        CRXKMControlBar::ShowControlBar(bShow, bDelay, bActivate);
    } else {
        ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (CRXKMSlider* slider = GetSlider()) {
            if (bShow) {
                // Showing raises the stored share by one, up to 50: 20 becomes 21, while 50 and
                // anything above end at 50. This happens before the slider is told, so it sees the
                // new value.
                m_nStoredShare = m_nStoredShare >= 50 ? 50 : m_nStoredShare + 1;
            }
            slider->OnShowControlBar(this, bShow);
            // With bDelay the caller has to recalculate the layout itself, which saves repeated
            // passes when several panes change.
            if (!bDelay) {
                RecalcParentLayout();
            }
        }
    }
    if (bShow && bActivate && tabbed != nullptr) {
        CRXKMBaseTabWnd* tabs = tabbed->GetTabWnd();
        const int tab = tabs->FindTabByWindow(this);
        if (tab >= 0) {
            tabs->SetActiveTab(tab);
        }
    }
}

// ---- Sliders and tabs

CRXKMSlider* CRXKMDockingControlBar::GetSlider() const {
    // The slider is found through its handle on each call and not through a kept pointer, so a
    // slider whose window has gone gives null. Callers have to test for that even when the pane
    // was docked a moment ago.
    return m_hDefaultSlider != nullptr
               ? dynamic_cast<CRXKMSlider*>(CWnd::FromHandlePermanent(m_hDefaultSlider))
               : nullptr;
}

// Leaves the old slider before the new handle is stored; null just detaches. The new slider is not
// told, so whoever calls this or sets the handle directly must also put the pane into that slider.
void CRXKMDockingControlBar::SetSlider(HWND hSlider) {
    if (hSlider == m_hDefaultSlider) {
        return;
    }
    if (CRXKMSlider* current = GetSlider()) {
        current->RemoveControlBar(this);
    }
    m_hDefaultSlider = hSlider;
}

// A tab hangs two levels down: its parent is the tab window, and that window's parent is the
// tabbed bar. Null means that the pane is not a tab or has no window.
CRXKMBaseTabbedBar* CRXKMDockingControlBar::GetParentTabbedBar() const {
    if (GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    CWnd* parent = GetParent();
    if (dynamic_cast<CRXKMBaseTabWnd*>(parent) == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CRXKMBaseTabbedBar*>(parent->GetParent());
}

// For a tab the place that counts is that of its tabbed bar, so the bar's record is the one
// written. A floating group or a slider stores the place itself, because it knows the neighbours.
// An auto-hide slider is passed over: its place is not one to return to, and storing it would lose
// the docked place kept from before.
void CRXKMDockingControlBar::StoreRecentDockInfo() {
    CRXKMDockingControlBar* unit = this;
    if (CRXKMBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        unit = tabbed;
    }
    if (auto* group = dynamic_cast<CRXKMMultiMiniFrameWnd*>(unit->GetParentMiniFrame())) {
        group->StoreRecentDockInfo(unit);
        return;
    }
    CRXKMSlider* slider = unit->GetSlider();
    if (slider != nullptr) {
        if (!slider->IsAutoHideSlider()) {
            slider->StoreRecentDockInfo(unit);
        }
        return;
    }
    unit->GetRecentDockInfo().StoreDockInfo(nullptr);
}

// Writes into the tab's own record the container that holds its tabbed bar. DockControlBar falls
// back on it through GetRecentTabContainer when the pane has no container of its own to return to.
void CRXKMDockingControlBar::StoreRecentTabInfo() {
    CRXKMBaseTabbedBar* tabbed = GetParentTabbedBar();
    CRXKMSlider* slider = tabbed != nullptr ? tabbed->GetSlider() : nullptr;
    if (slider == nullptr || slider->IsAutoHideSlider()) {
        return;
    }
    BOOL left = TRUE;
    if (CRXKMBarContainer* node = slider->FindContainerOfBar(tabbed, left)) {
        m_recentDockInfo.StoreDockInfo(node, tabbed);
    }
}

void CRXKMDockingControlBar::UndockControlBar(BOOL bDelay) {
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        // A pane deeper inside, such as a tab, is not taken out of the floating frame here, as the
        // frame holds its tabbed bar and not the pane.
        if (GetParent() == mini) {
            mini->RemoveControlBar(this, FALSE, FALSE);
        }
        return;
    }
    if (CRXKMSlider* slider = GetSlider()) {
        // The handle is cleared first, so GetSlider already gives null if the removal leads back
        // into this pane.
        m_hDefaultSlider = nullptr;
        slider->RemoveControlBar(this);
    } else {
        RemoveBarFromFrame(this, FALSE, FALSE, FALSE);
    }
    if (!bDelay) {
        RecalcParentLayout();
    }
}

// Undocks when the pane moves into a floating frame or a tab window. Under other parents the pane
// keeps its slider, and only the base class acts.
void CRXKMDockingControlBar::RemoveFromDockBar(CWnd* pNewParent, BOOL bDelay) {
    if (dynamic_cast<CRXKMMiniFrameWnd*>(pNewParent) != nullptr ||
        dynamic_cast<CRXKMBaseTabWnd*>(pNewParent) != nullptr) {
        UndockControlBar(bDelay);
    }
    CRXKMControlBar::RemoveFromDockBar(pNewParent, bDelay);
}

void CRXKMDockingControlBar::OnAfterReparent(CWnd* pOldParent) {
    CRXKMControlBar::OnAfterReparent(pOldParent);
    // Tested after the move, since the new parent decides whether the pane now belongs to a
    // floating frame.
    if (GetParentMiniFrame() != nullptr) {
        CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(this, TRUE);
    }
}

// Puts pNewBar into this pane's place in the floating frame or slider, then takes this pane off
// the frame's list. bRegister is FALSE when the caller has already listed the new pane, as
// AttachToTabbedBar has; it plays no part in a floating frame. FALSE means there was no slider to
// work on.
BOOL CRXKMDockingControlBar::ReplacePane(CRXKMDockingControlBar* pNewBar, BOOL bRegister) {
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        mini->ReplaceControlBar(this, pNewBar);
        return TRUE;
    }
    CRXKMSlider* slider = GetSlider();
    if (slider == nullptr) {
        return FALSE;
    }
    slider->ReplaceControlBar(this, pNewBar);
    RemoveBarFromFrame(this, FALSE, FALSE, FALSE);
    if (bRegister) {
        AddBarToFrame(pNewBar);
    }
    return TRUE;
}

// Out of any floating frame, back under the frame the pane belongs to.
static CFrameWnd* ReturnToFrame(CRXKMDockingControlBar* pBar) {
    CFrameWnd* frame = pBar->GetDockSiteFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    // The floating frame gives the pane up before the parent changes, while it is still the one
    // that holds it. Clearing CBRS_FLOATING at the end completes the return, so the pane no longer
    // counts as floating by its style.
    if (CRXKMMiniFrameWnd* mini = pBar->GetParentMiniFrame()) {
        mini->RemoveControlBar(pBar, FALSE, FALSE);
    }
    if (pBar->GetParent() != frame) {
        CWnd* old = pBar->GetParent();
        pBar->SetParent(frame);
        pBar->OnAfterReparent(old);
    }
    pBar->SetBarStyle(pBar->GetBarStyle() & ~CBRS_FLOATING);
    return frame;
}

BOOL CRXKMDockingControlBar::DockToFrameEdge(DWORD dwAlignment, LPCRECT lpRect, int nDockMethod) {
    return DockToFrameEdgeEx(dwAlignment, lpRect, nDockMethod, FALSE);
}

// Gives the pane a slider of its own at the frame's edge. The pane first returns to the frame and
// leaves its old slider, then the new slider is made, the size is limited, and both are listed
// with the dock manager. If no slider can be made, the pane stays under the frame, shown but
// without one, and the result is FALSE.
BOOL CRXKMDockingControlBar::DockToFrameEdgeEx(DWORD dwAlignment, LPCRECT lpRect,
                                               int /*nDockMethod*/, BOOL bOuter) {
    dwAlignment &= CBRS_ALIGN_ANY;
    CFrameWnd* frame = ReturnToFrame(this);
    CRXKMDockManager* manager = GetFrameDockManager();
    if (frame == nullptr || manager == nullptr) {
        return FALSE;
    }
    if (GetSlider() != nullptr) {
        UndockControlBar(TRUE);
    }
    CRXKMSlider* slider = CreateDefaultSlider(dwAlignment, frame);
    if (slider == nullptr) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return FALSE;
    }
    m_hDefaultSlider = slider->GetSafeHwnd();
    CRect window;
    GetWindowRect(window);
    if (lpRect != nullptr) {
        // Just the size of lpRect is used; where the pane ends up is for the layout to decide.
        window = CRect(window.TopLeft(), CRect(lpRect).Size());
    }
    // The manager trims the rectangle itself when the pane would take too much of the frame. The
    // window is resized if that happened or if the caller gave a size, and otherwise keeps the
    // size it has.
    if (manager->LimitDockedSizeToMaxPercent(window, dwAlignment) || lpRect != nullptr) {
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    slider->AddControlBar(this);
    if (bOuter) {
        manager->AddControlBar(slider, FALSE, FALSE, TRUE);
        manager->AddControlBar(this, FALSE, FALSE, TRUE);
    } else {
        manager->AddControlBar(this);
        manager->AddControlBar(slider);
    }
    SetAlignment(dwAlignment);
    // Remembered so that docking by the recent method finds the right side even after this slider
    // has gone.
    m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment;
    ShowCaption(TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    slider->CheckVisibility();
    RecalcParentLayout();
    return TRUE;
}

// Merges a whole group of panes into this pane's slider, on the given side of this pane. Without a
// slider, or if the tree refuses the group, the result is FALSE and the panes' own links are not
// changed here.
BOOL CRXKMDockingControlBar::DockContainer(CRXKMBarContainerManager& manager, DWORD dwAlignment) {
    CRXKMSlider* slider = GetSlider();
    CRXKMBarContainerManager* tree = slider != nullptr ? slider->GetContainerManager() : nullptr;
    if (tree == nullptr) {
        return FALSE;
    }
    // The panes are listed before the merge, because the tree takes over the group's contents.
    const std::vector<CRXKMDockingControlBar*> panes = manager.GetBars();
    if (!tree->AddContainerManager(this, dwAlignment, &manager)) {
        return FALSE;
    }
    // After this pane in the frame's bar list, in the group's order.
    for (auto at = panes.rbegin(); at != panes.rend(); ++at) {
        CRXKMDockingControlBar* pane = *at;
        if (pane->GetSlider() != slider) {
            pane->SetSlider(nullptr);
        }
        pane->m_hDefaultSlider = slider->GetSafeHwnd();
        pane->SetAlignment(GetCurrentAlignment());
        pane->GetRecentDockInfo().m_dwRecentAlignmentToFrame = GetCurrentAlignment();
        // Each pane goes directly behind this one, so walking a group A, B, C backwards leaves the
        // order this, A, B, C.
        InsertBarInFrame(pane, this, TRUE);
    }
    slider->CheckVisibility();
    RecalcParentLayout();
    return TRUE;
}

void ShowAsRestored(CRXKMBaseControlBar* pBar) {
    // A visibility loaded from a saved state outranks the present one; without a loaded state the
    // pane stays as it is.
    const BOOL visible =
        pBar->IsStateRestored() ? pBar->GetRestoredVisibility() != 0 : pBar->IsWindowVisible();
    pBar->ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

CRXKMMiniFrameWnd* CRXKMDockingControlBar::CreateMiniFrame(CRect rect) {
    // A pane without CBRS_FLOAT_MULTI gets the base class's frame and so cannot gather other panes
    // around it. DockWhileDragging checks the same bit before it lets a pane join a floating
    // group.
    if ((GetBarStyle() & CBRS_FLOAT_MULTI) == 0) {
        return CRXKMControlBar::CreateMiniFrame(rect);
    }
    CFrameWnd* frame = GetDockSiteFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    auto* mini = new CRXKMMultiMiniFrameWnd;
    CString title;
    GetWindowText(title);
    if (!mini->Create(title, WS_POPUP, rect, frame)) {
        delete mini; // no window came, so it is still ours
        return nullptr;
    }
    return mini;
}

BOOL CRXKMDockingControlBar::DockNextToBar(CRXKMDockingControlBar* pTarget, DWORD dwAlignment,
                                           LPCRECT lpRect) {
    CRXKMSlider* slider = pTarget != nullptr ? pTarget->GetSlider() : nullptr;
    if (slider == nullptr) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return FALSE;
    }
    dwAlignment &= CBRS_ALIGN_ANY;
    if (dwAlignment == 0 && lpRect != nullptr) {
        // A rectangle without a side: the side of the target its centre lies towards.
        CRect target;
        pTarget->GetWindowRect(target);
        const CSize centre = CRect(lpRect).CenterPoint() - target.CenterPoint();
        // Tells a sideways offset from an upright one relative to the target's shape, with
        // products in place of a division. For a target of 200 by 100 and an offset of (60, -40),
        // 60 * 100 is less than 40 * 200, so the pane goes on top although it lies further to the
        // right than above.
        const BOOL across =
            std::abs(centre.cx) * target.Height() >= std::abs(centre.cy) * target.Width();
        dwAlignment = across ? (centre.cx < 0 ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT)
                             : (centre.cy < 0 ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM);
    }
    // The old slider is left before the pane joins the target's, which may be the same one;
    // otherwise the pane would stand in two places.
    if (GetSlider() != nullptr) {
        UndockControlBar(TRUE);
    }
    if (ReturnToFrame(this) == nullptr) {
        return FALSE;
    }
    if (lpRect != nullptr) {
        SetWindowPos(nullptr, 0, 0, CRect(lpRect).Width(), CRect(lpRect).Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!slider->InsertControlBar(this, pTarget, dwAlignment)) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return FALSE;
    }
    InsertBarInFrame(this, pTarget, TRUE);
    m_hDefaultSlider = slider->GetSafeHwnd();
    // The pane takes the side of the frame on which the target's group stands. dwAlignment is the
    // side of the target and matters only for the insertion.
    SetAlignment(pTarget->GetCurrentAlignment());
    ShowCaption(TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RecalcParentLayout();
    return TRUE;
}

// Turns a docking method into a place. Recent and program docking return to the remembered
// container, mouse and outline docking read the cursor, and the rest go by the rectangle or the
// present side. A rectangle method without a rectangle is refused, as is a target that does not
// accept the pane. OnAfterDock runs only after success, so on FALSE the caller still has to find
// the pane a place.
BOOL CRXKMDockingControlBar::DockControlBar(CRXKMBaseControlBar* pTarget, LPCRECT lpRect,
                                            int nDockMethod) {
    if (nDockMethod == RXKM_DOCK_METHOD_RECT && lpRect == nullptr) {
        return FALSE;
    }
    if (pTarget != nullptr && !pTarget->CanAcceptBar(this)) {
        return FALSE;
    }
    m_bPrepareToFloat = FALSE;
    auto* targetPane = dynamic_cast<CRXKMDockingControlBar*>(pTarget);
    BOOL docked = FALSE;
    switch (nDockMethod) {
    case RXKM_DOCK_METHOD_RECENT:
    case RXKM_DOCK_METHOD_PROGRAM: {
        const DWORD alignment = m_recentDockInfo.m_dwRecentAlignmentToFrame & CBRS_ALIGN_ANY;
        CRXKMSlider* slider = m_recentDockInfo.GetRecentDefaultSlider();
        CRXKMBarContainer* node = m_recentDockInfo.GetRecentContainer(TRUE);
        // A pane with no container of its own falls back on that of the tabbed bar it was last in.
        if (node == nullptr) {
            node = m_recentDockInfo.GetRecentTabContainer(TRUE);
        }
        // The remembered container counts only if the slider's tree still holds it, because the
        // tree may have changed since the pane left. If that fails, the pane gets a new slider at
        // its remembered side, or at the left when none is known.
        if (slider == nullptr || node == nullptr || slider->GetContainerManager() == nullptr ||
            !slider->GetContainerManager()->HoldsContainer(node)) {
            // The group is gone: a new one at the side the pane stood.
            CRect rect = m_recentDockInfo.m_rectRecentDockedInFrame;
            docked = DockToFrameEdge(alignment != 0 ? alignment : CBRS_ALIGN_LEFT,
                                     lpRect != nullptr ? lpRect : &rect, nDockMethod);
            break;
        }
        ShowWindow(SW_HIDE);
        if (ReturnToFrame(this) == nullptr) {
            return FALSE;
        }
        SetAlignment(alignment);
        // Side and slider are set before AddRecentControlBar, which may hand the pane to another
        // one instead of giving it a place of its own.
        m_hDefaultSlider = slider->GetSafeHwnd();
        ShowCaption(TRUE);
        InsertBarInFrame(this, slider, FALSE);
        ShowWindow(SW_SHOWNOACTIVATE);
        CRXKMDockingControlBar* placed = slider->AddRecentControlBar(this);
        if (placed != this) {
            // Joined the pane that holds its old side: the pane is a tab now.
            RemoveBarFromFrame(this, FALSE, FALSE, FALSE);
        }
        slider->CheckVisibility();
        RecalcParentLayout();
        docked = placed != nullptr;
        break;
    }
    case RXKM_DOCK_METHOD_MOUSE:
    case RXKM_DOCK_METHOD_OUTLINE: {
        const CPoint cursor = GetMessageCursor();
        if (targetPane == nullptr) {
            DWORD alignment = 0;
            BOOL outer = FALSE;
            // With no target pane the cursor must be near an edge of the frame, and that edge must
            // be one the pane may dock to; otherwise the pane is left undocked.
            if (IsPointNearFrameDockSite(cursor, alignment, outer) &&
                (alignment & GetEnabledAlignment()) != 0) {
                docked = DockToFrameEdgeEx(alignment, nullptr, RXKM_DOCK_METHOD_MOUSE, outer);
            }
            break;
        }
        DWORD side = 0;
        if (CRXKMGlobalUtils::Instance().FindEdgeAlignmentAtPoint(
                cursor, targetPane, kDockingSensitivity, FALSE, side, CBRS_ALIGN_ANY, CRect())) {
            docked = DockNextToBar(targetPane, side, nullptr);
        }
        break;
    }
    default:
        if (targetPane != nullptr) {
            // A side of 0 makes DockNextToBar work out the side from where the rectangle lies.
            docked = DockNextToBar(targetPane, 0, lpRect);
        } else {
            docked = DockToFrameEdge(GetCurrentAlignment() != 0 ? GetCurrentAlignment()
                                                                : CBRS_ALIGN_LEFT,
                                     lpRect, nDockMethod);
        }
        break;
    }
    if (docked) {
        OnAfterDock(pTarget, lpRect, nDockMethod);
    }
    return docked;
}

void CRXKMDockingControlBar::OnAfterDock(CRXKMBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/,
                                         int /*nDockMethod*/) {
    // While a saved layout is being restored, panes dock one after another, and the focus would
    // jump with each of them.
    if (!CRXKMDockManager::m_bRestoringDockState && IsWindowVisible()) {
        SetFocus();
    }
}

BOOL CRXKMDockingControlBar::OnBeforeFloat(CRect& /*rectFloat*/, int nDockMethod) {
    if (nDockMethod == RXKM_DOCK_METHOD_MOUSE) {
        m_bPrepareToFloat = FALSE;
    }
    return TRUE;
}

void CRXKMDockingControlBar::EnterDragMode(BOOL bChangeHotPoint) {
    // Set before the base class starts the drag, so OnMouseMove hands on the movement from the
    // first message.
    m_bPrepareToFloat = TRUE;
    CRXKMControlBar::EnterDragMode(bChangeHotPoint);
}

// Answers with the code DockWhileDragging acts on and the target under the cursor. Without a dock
// manager it gives 0 and a null target, which count as no place to dock.
int CRXKMDockingControlBar::DockTest(int nSensitivity, CRXKMBaseControlBar*& pTarget) {
    pTarget = nullptr;
    CRXKMDockManager* manager = GetFrameDockManager();
    if (manager == nullptr) {
        return 0;
    }
    return manager->DetermineDockTarget(GetMessageCursor(), nSensitivity, GetEnabledAlignment(),
                                        pTarget, this);
}

// Tries to dock at the cursor and reports in two parts: bDocked says whether it worked, and the
// result names the bar concerned. The two need not agree, since docking beside a docked pane
// returns null even when bDocked is TRUE, and a floating group returns this pane even when it did
// not take it. DockByOutline depends on both.
CRXKMBaseControlBar* CRXKMDockingControlBar::DockWhileDragging(BOOL& bDocked) {
    bDocked = FALSE;
    CRXKMBaseControlBar* target = nullptr;
    const int code = DockTest(kDockingSensitivity, target);
    // GetKeyState is negative while the key is down, so holding Ctrl keeps a dragged pane from
    // docking.
    if (target == this || ::GetKeyState(VK_CONTROL) < 0) {
        return nullptr;
    }
    if (code == 2) {
        auto* targetPane = dynamic_cast<CRXKMDockingControlBar*>(target);
        if (targetPane != nullptr && targetPane->GetParentMiniFrame() != nullptr) {
            // Beside a pane of a floating group: only a pane that may join such groups.
            auto* group = dynamic_cast<CRXKMMultiMiniFrameWnd*>(targetPane->GetParentMiniFrame());
            if (group == nullptr || (GetBarStyle() & CBRS_FLOAT_MULTI) == 0) {
                return nullptr;
            }
            // The group answers 0 for success. This pane is returned either way, which tells
            // DockByOutline not to float it again.
            bDocked = group->DockBarAtCursor(this) == 0;
            return this;
        }
        bDocked = DockControlBar(target, nullptr, RXKM_DOCK_METHOD_OUTLINE);
        return nullptr;
    }
    if (code == 3) {
        auto* pane = dynamic_cast<CRXKMDockingControlBar*>(target);
        if (pane == nullptr || !pane->CanAcceptBar(this)) {
            return nullptr;
        }
        // Taken out of its present place first, so the pane is not held by a slider and a tab
        // window together.
        UndockControlBar(TRUE);
        CRXKMDockingControlBar* tabbed = nullptr;
        CRXKMDockingControlBar* result =
            AttachToTabbedBar(pane, RXKM_DOCK_METHOD_OUTLINE, TRUE, tabbed);
        bDocked = result != nullptr;
        return result;
    }
    return nullptr;
}

CRXKMBaseControlBar* CRXKMDockingControlBar::DockByOutline(BOOL& bDocked) {
    CRXKMBaseControlBar* result = DockWhileDragging(bDocked);
    if (bDocked) {
        return result;
    }
    // Nothing docked: the base floats the pane at the outline, unless the drop chose it.
    return result != this ? this : nullptr;
}

// Makes this pane a tab of pTarget's tabbed bar: pTarget itself, the bar it is a tab in, or a new
// bar put in its place. The result is this pane if the tab was added, the tabbed bar if it was
// not, and null if nothing was attempted or the new bar failed. pTabbedBar receives the bar in the
// first two cases.
CRXKMDockingControlBar*
CRXKMDockingControlBar::AttachToTabbedBar(CRXKMDockingControlBar* pTarget, int nDockMethod,
                                          BOOL bActivate, CRXKMDockingControlBar*& pTabbedBar) {
    pTabbedBar = nullptr;
    if (pTarget == nullptr || pTarget == this || !pTarget->CanBeTabbed() || !CanBeTabbed()) {
        return nullptr;
    }
    auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(pTarget);
    if (tabbed == nullptr) {
        tabbed = pTarget->GetParentTabbedBar();
    }
    BOOL made = FALSE;
    CRect oldRect;
    if (tabbed == nullptr) {
        // Target place and rectangle are recorded while it still stands there; the rectangle goes
        // to the new tabbed bar once both tabs are in.
        pTarget->StoreRecentDockInfo();
        pTarget->GetWindowRect(oldRect);
        pTarget->GetParent()->ScreenToClient(oldRect);
        tabbed = pTarget->CreateTabbedBar();
        if (tabbed == nullptr) {
            return nullptr;
        }
        // The new bar is listed beside the target before ReplacePane takes the target off the
        // list, so it inherits the target's position. That is why ReplacePane is told not to
        // register it. If the exchange fails, the listing is undone and the bar destroyed.
        InsertBarInFrame(tabbed, pTarget, TRUE);
        if (!pTarget->ReplacePane(tabbed, FALSE)) {
            RemoveBarFromFrame(tabbed, FALSE, FALSE, FALSE);
            tabbed->DestroyWindow();
            return nullptr;
        }
        tabbed->EnableDocking(pTarget->GetEnabledAlignment());
        tabbed->SetAlignment(pTarget->GetCurrentAlignment());
        // The tabbed bar now holds the target's place in the slider. A handle left here would let
        // the target act on a slider that no longer holds it.
        pTarget->m_hDefaultSlider = nullptr;
        pTarget->AddTabTo(tabbed, TRUE);
        made = TRUE;
    }
    ShowCaption(FALSE);
    OnBeforeDock(tabbed, nullptr, nDockMethod);
    // A pane still docked or floating gives up its old place before it becomes a tab; after
    // LeaveAutoHideMode there is no slider left to leave.
    if (GetSlider() != nullptr || GetParentMiniFrame() != nullptr) {
        UndockControlBar(TRUE);
    }
    const BOOL added = AddTabTo(tabbed, bActivate);
    if (added) {
        OnAfterDock(tabbed, nullptr, nDockMethod);
    }
    if (made) {
        tabbed->MoveWindow(oldRect);
        tabbed->ShowWindow(SW_SHOWNOACTIVATE);
    }
    tabbed->RecalcLayout();
    RecalcParentLayout();
    pTabbedBar = tabbed;
    return added ? this : tabbed;
}

BOOL CRXKMDockingControlBar::AddTabTo(CRXKMBaseTabbedBar* pTabbedBar, BOOL bActivate) {
    ShowCaption(FALSE);
    // A tab counts as neither captioned nor floating on its own; the tabbed bar carries both for
    // its tabs.
    SetBarStyle(GetBarStyle() & ~CBRS_FLOATING);
    return pTabbedBar->AddTab(this, TRUE, bActivate, TRUE);
}

CRXKMBaseTabbedBar* CRXKMDockingControlBar::CreateTabbedBar() {
    CRect rect;
    GetWindowRect(rect);
    GetParent()->ScreenToClient(rect);
    CRXKMBaseTabbedBar* tabbed = nullptr;
    // The class chosen in CreateEx is tried first, and if there is none or it makes no tabbed bar,
    // the plain one is used. The bar is created without WS_VISIBLE, and AttachToTabbedBar shows it
    // once it has tabs and its final rectangle.
    if (m_pTabbedControlBarRTC != nullptr) {
        tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(m_pTabbedControlBarRTC->CreateObject());
    }
    if (tabbed == nullptr) {
        tabbed = new CRXKMTabbedControlBar;
    }
    if (!tabbed->Create(L"", GetParent(), rect, TRUE, static_cast<UINT>(-1),
                        (GetStyle() & ~WS_VISIBLE) | WS_CHILD, 0x20, 0xF)) {
        // The window never lived, or went before auto-delete was on: freed here, once.
        delete tabbed;
        return nullptr;
    }
    tabbed->SetAutoDestroy(TRUE);
    // The bar takes over the pane's remembered rectangles, so floating or docking it again leads
    // to the places the pane would have used.
    tabbed->GetRecentDockInfo().m_rectRecentFloatingRect =
        m_recentDockInfo.m_rectRecentFloatingRect;
    tabbed->GetRecentDockInfo().m_rectRecentDocked = m_recentDockInfo.m_rectRecentDocked;
    tabbed->GetRecentDockInfo().m_rectRecentDockedInFrame =
        m_recentDockInfo.m_rectRecentDockedInFrame;
    return tabbed;
}

// ---- Saving

void CRXKMDockingControlBar::Serialize(CArchive& ar) {
    // Storing and loading must go through the same sequence: the base class's data, four floating
    // coordinates, four docked ones, then the floating state. A field added to one branch belongs
    // at the same point in the other.
    CRXKMBaseControlBar::Serialize(ar);
    CRect& floating = m_recentDockInfo.m_rectRecentFloatingRect;
    CRect& docked = m_recentDockInfo.m_rectRecentDocked;
    if (ar.IsStoring()) {
        // The remembered rectangles are brought up to date before writing, from the floating
        // frame's window if there is one.
        if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
            mini->GetWindowRect(floating);
        } else {
            StoreRecentRect();
        }
        ar << floating.left << floating.top << floating.right << floating.bottom;
        ar << docked.left << docked.top << docked.right << docked.bottom;
        ar << m_bRecentFloatingState;
    } else {
        ar >> floating.left >> floating.top >> floating.right >> floating.bottom;
        ar >> docked.left >> docked.top >> docked.right >> docked.bottom;
        ar >> m_bRecentFloatingState;
    }
}

// ---- Auto-hide

BOOL CRXKMDockingControlBar::IsBarVisible() const {
    // An auto-hidden pane does not count as visible even while it is slid out, because it lies
    // over the frame's content and takes no room in the layout.
    return m_bPinState ? FALSE : CRXKMControlBar::IsBarVisible();
}

// Hides the pane at an edge or brings it back. Hiding remembers the docked place, moves the pane
// to a new auto-hide slider, adds its button to a strip, and then starts the watch timer or slides
// the pane away at once. It returns the strip, or null if the pane is already hidden or the side
// has no bar for strips. Bringing back gives null in every case, so null there says nothing about
// failure.
CRXKMAutoHideToolBar*
CRXKMDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                        CRXKMAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer) {
    if (!bMode) {
        if (!m_bPinState) {
            return nullptr;
        }
        CRXKMAutoHideToolBar* strip = m_pAutoHideBar;
        auto* dockBar = strip != nullptr
                            ? dynamic_cast<CRXKMAutoHideDockBar*>(strip->GetParentDockBar())
                            : nullptr;
        if (dockBar != nullptr) {
            // The dock bar brings back the strip's whole group together. Without one, this pane
            // leaves alone.
            dockBar->UnsetAutoHideForGroup(strip);
        } else {
            LeaveAutoHideMode(nullptr);
        }
        // The strip went with the group's panes.
        return nullptr;
    }
    CRXKMDockManager* manager = GetFrameDockManager();
    CFrameWnd* frame = GetDockSiteFrame();
    dwAlignment &= CBRS_ALIGN_ANY;
    if (m_bPinState || manager == nullptr || frame == nullptr || dwAlignment == 0 ||
        manager->FindAutoHideDockBar(dwAlignment) == nullptr) {
        return nullptr;
    }
    // Set before the undocking, whose layout pass should already count the pane as not visible.
    // The failure paths below reset it before docking again, since a pane that still counted as
    // hidden would be shown the wrong way.
    m_bPinState = TRUE;
    CRect rectFrame;
    GetWindowRect(rectFrame);
    frame->ScreenToClient(rectFrame);
    // Has to come before the undocking, which clears the slider handle the place is found through.
    StoreRecentDockInfo();
    UndockControlBar(FALSE);
    CRXKMSlider* slider = CreateDefaultSlider(dwAlignment, frame);
    if (slider == nullptr) {
        m_bPinState = FALSE;
        DockControlBar(this, nullptr, RXKM_DOCK_METHOD_RECENT);
        return nullptr;
    }
    // The slider is marked before the pane joins it, so StoreRecentDockInfo will not take it for a
    // docked place.
    slider->SetAutoHideMode(TRUE);
    slider->AddControlBar(this);
    m_hDefaultSlider = slider->GetSafeHwnd();
    SetAlignment(dwAlignment);
    ShowCaption(TRUE);
    CRXKMAutoHideToolBar* strip = manager->SetupAutoHideBar(this, pCurrAutoHideBar);
    if (strip == nullptr) {
        // No strip: the pane goes back where it stood, and nothing changed.
        m_bPinState = FALSE;
        slider->RemoveControlBar(this);
        m_hDefaultSlider = nullptr;
        DockControlBar(this, nullptr, RXKM_DOCK_METHOD_RECENT);
        return nullptr;
    }
    if (IsWindowVisible()) {
        slider->RedrawWindow();
        RedrawWindow();
        // The pane's old area in the frame is repainted at once, children included, because the
        // pane has just left it.
        frame->RedrawWindow(rectFrame, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else {
        ShowWindow(SW_SHOWNOACTIVATE);
        slider->ShowWindow(SW_SHOWNOACTIVATE);
    }
    // Recorded while the pane stands fully out, before Slide moves it behind the edge.
    GetWindowRect(m_rectRestored);
    if (bUseTimer) {
        m_nAutoHideConditionTimerID =
            SetTimer(kAutoHideCheckTimer, m_nTimeOutBeforeAutoHide, nullptr);
    } else {
        Slide(FALSE, FALSE);
    }
    return strip;
}

// Ends the hiding for this pane alone. With pFirstBarInGroup given, the pane becomes a tab beside
// that one; with null or the pane itself, it returns to its remembered place. That way the first
// pane of a group docks and the others gather around it.
void CRXKMDockingControlBar::LeaveAutoHideMode(CRXKMDockingControlBar* pFirstBarInGroup) {
    if (!m_bPinState) {
        return;
    }
    m_bPinState = FALSE;
    m_bIsSliding = FALSE;
    // A tick of any of these timers would go on moving or hiding a pane that is docked again.
    KillTimer(kSlideHideTimer);
    KillTimer(kSlideShowTimer);
    KillTimer(kAutoHideCheckTimer);
    BOOL active = FALSE;
    if (m_pAutoHideBar != nullptr) {
        CRXKMAutoHideToolBar* strip = m_pAutoHideBar;
        // Read before the button is removed, since the strip may not outlive its last button. It
        // decides whether the pane comes back as the active one.
        active = strip->GetAutoHideFlag();
        m_pAutoHideBar = nullptr;
        m_pAutoHideButton = nullptr;
        strip->RemoveAutoHideWindow(this);
    }
    if (CRXKMSlider* slider = GetSlider()) {
        m_hDefaultSlider = nullptr;
        slider->RemoveControlBar(this);
    }
    if (pFirstBarInGroup != nullptr && pFirstBarInGroup != this) {
        CRXKMDockingControlBar* tabbed = nullptr;
        AttachToTabbedBar(pFirstBarInGroup, RXKM_DOCK_METHOD_PROGRAM, active, tabbed);
    } else if (!DockControlBar(this, nullptr, RXKM_DOCK_METHOD_RECENT)) {
        return;
    }
    // With m_bPinState already cleared, this takes the ordinary path and really shows the pane.
    ShowControlBar(TRUE, FALSE, active);
    RecalcParentLayout();
}

// Starts a slide that OnTimer then carries on through SlideStep. Both slide timers are stopped
// first, so a new slide replaces one still running in the other direction.
void CRXKMDockingControlBar::Slide(BOOL bShow, BOOL bAnimate) {
    if (!m_bPinState) {
        return;
    }
    KillTimer(kSlideHideTimer);
    KillTimer(kSlideShowTimer);
    m_nSlideTimer = 0;
    CRXKMSlider* slider = GetSlider();
    CRect window;
    GetWindowRect(window);
    const BOOL horz = (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0;
    const int extent = horz ? window.Height() : window.Width();
    if (!bAnimate) {
        // One step as long as the pane is wide or high takes it behind the edge, and pane and
        // slider are then hidden.
        m_nSlideStep = extent;
        SlideStep(FALSE);
        ShowWindow(SW_HIDE);
        if (slider != nullptr) {
            slider->ShowWindow(SW_HIDE);
        }
        m_bIsSliding = FALSE;
        return;
    }
    CRXKMDockManager* manager = GetFrameDockManager();
    if (bShow) {
        if (manager != nullptr) {
            manager->HideAutoHideBars(this, FALSE);
            if (slider != nullptr) {
                // Puts the pane just behind the edge before it is shown, stretched to the present
                // length of the side, as the frame may have changed size since the last time.
                manager->AlignAutoHideBar(slider, FALSE);
            }
        }
        ShowWindow(SW_SHOWNOACTIVATE);
        if (slider != nullptr) {
            slider->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    // The pane slides beneath the frame's bars.
    BringWindowToTop();
    if (slider != nullptr) {
        slider->BringWindowToTop();
    }
    if (manager != nullptr) {
        manager->BringBarsToTop(0, TRUE);
    }
    m_nSlideTimer =
        SetTimer(bShow ? kSlideShowTimer : kSlideHideTimer, m_nSlideDefaultTimeOut, nullptr);
    // A pane 200 wide with 10 steps moves 20 pixels a tick. The lower limit of 1 matters for a
    // pane narrower than the number of steps: 5 / 10 is 0, and the slide would not end.
    m_nSlideStep = std::max(1, extent / m_nSlideSteps);
    m_bIsSliding = TRUE;
}

void CRXKMDockingControlBar::SlideStep(BOOL bShow) {
    CRXKMSlider* slider = GetSlider();
    // A pane that left auto-hide, or whose slider is gone, has nothing to slide.
    if (!m_bPinState || slider == nullptr) {
        return;
    }
    CFrameWnd* frame = GetDockSiteFrame();
    CRXKMDockManager* manager = GetFrameDockManager();
    CRXKMAutoHideDockBar* dockBar =
        manager != nullptr ? manager->FindAutoHideDockBar(GetCurrentAlignment()) : nullptr;
    if (frame == nullptr) {
        return;
    }
    CRect pane;
    CRect bar;
    GetWindowRect(pane);
    slider->GetWindowRect(bar);
    frame->ScreenToClient(pane);
    frame->ScreenToClient(bar);
    CRect edge;
    if (dockBar != nullptr) {
        dockBar->GetWindowRect(edge);
        frame->ScreenToClient(edge);
    }
    // Positive steps lead away from the left or top edge; the right and bottom cases turn the sign
    // round. So bShow alone decides between coming out and going back.
    const int step = bShow ? m_nSlideStep : -m_nSlideStep;
    CSize shift;
    switch (GetCurrentAlignment() & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        shift.cx = step;
        // The last step out is cut to end exactly at the strip's bar: with the bar's right edge at
        // 22, the pane's left at 10 and a step of 20, the pane would reach 30, so it moves by 12.
        // Going back needs no such cut, as the pane is hidden at the end.
        if (bShow && dockBar != nullptr && pane.left + shift.cx > edge.right) {
            shift.cx = edge.right - pane.left;
        }
        break;
    case CBRS_ALIGN_TOP:
        shift.cy = step;
        if (bShow && dockBar != nullptr && pane.top + shift.cy > edge.bottom) {
            shift.cy = edge.bottom - pane.top;
        }
        break;
    case CBRS_ALIGN_RIGHT:
        shift.cx = -step;
        if (bShow && dockBar != nullptr && pane.right + shift.cx < edge.left) {
            shift.cx = edge.left - pane.right;
        }
        break;
    default:
        shift.cy = -step;
        if (bShow && dockBar != nullptr && pane.bottom + shift.cy < edge.top) {
            shift.cy = edge.top - pane.bottom;
        }
        break;
    }
    // Pane and slider move by the same shift, which keeps the slider on the pane's inner edge.
    pane.OffsetRect(shift);
    bar.OffsetRect(shift);
    SetWindowPos(nullptr, pane.left, pane.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    slider->SetWindowPos(nullptr, bar.left, bar.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Measures the pane against the bar that holds the strips. At the left with the bar's right edge
// at 22, coming out ends once the pane's left reaches 22, and going back once its right is at 22
// or less. A pane no longer hidden, or a side without such a bar, counts as finished, so OnTimer
// stops the timer.
BOOL CRXKMDockingControlBar::IsSlideFinished(BOOL bShow) const {
    if (!m_bPinState) {
        return TRUE;
    }
    CRXKMDockManager* manager = GetFrameDockManager();
    CRXKMAutoHideDockBar* dockBar =
        manager != nullptr ? manager->FindAutoHideDockBar(GetCurrentAlignment()) : nullptr;
    if (dockBar == nullptr) {
        return TRUE;
    }
    CRect d;
    CRect p;
    dockBar->GetWindowRect(d);
    GetWindowRect(p);
    switch (GetCurrentAlignment() & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        return bShow ? p.left >= d.right : d.right >= p.right;
    case CBRS_ALIGN_TOP:
        return bShow ? p.top >= d.bottom : d.bottom >= p.bottom;
    case CBRS_ALIGN_RIGHT:
        return bShow ? d.left >= p.right : p.left >= d.left;
    default:
        return bShow ? d.top >= p.bottom : p.top >= d.top;
    }
}

// Slides the pane away if nobody is using it and returns TRUE once that has begun. The focus
// inside the pane, a resize, a visible tooltip, or the cursor over the pane, its slider or its
// button keep it out, and the timer then asks again.
BOOL CRXKMDockingControlBar::CheckAutoHideCondition() {
    const HWND focus = ::GetFocus();
    const BOOL focused =
        focus != nullptr && (focus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), focus));
    if (focused || m_bIsResizing || !m_bPinState ||
        (m_wndToolTip.GetSafeHwnd() != nullptr && m_wndToolTip.IsWindowVisible())) {
        return FALSE;
    }
    CRXKMSlider* slider = GetSlider();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect area;
    GetWindowRect(area);
    if (slider != nullptr) {
        CRect bar;
        slider->GetWindowRect(bar);
        area.UnionRect(area, bar);
    }
    BOOL belongs = FALSE;
    // Climbs from the window under the cursor to its parents, so a child of the pane counts as the
    // pane. A rectangle test alone would also accept a cursor over another window lying on top of
    // it.
    for (HWND wnd = ::WindowFromPoint(cursor); wnd != nullptr; wnd = ::GetParent(wnd)) {
        if (wnd == GetSafeHwnd() || (slider != nullptr && wnd == slider->GetSafeHwnd())) {
            belongs = TRUE;
            break;
        }
    }
    if (belongs && area.PtInRect(cursor)) {
        return FALSE;
    }
    if (m_pAutoHideButton != nullptr && m_pAutoHideBar != nullptr) {
        CRect button = m_pAutoHideButton->GetRect();
        // The button's rectangle is relative to the strip, while the cursor is in screen
        // coordinates.
        m_pAutoHideBar->ClientToScreen(button);
        if (button.PtInRect(cursor)) {
            return FALSE;
        }
    }
    Slide(FALSE, TRUE);
    return TRUE;
}

void CRXKMDockingControlBar::OnTimer(UINT_PTR nIDEvent) {
    switch (nIDEvent) {
    case kSlideHideTimer:
    case kSlideShowTimer: {
        const BOOL show = nIDEvent == kSlideShowTimer;
        m_bIsHiding = !show;
        SlideStep(show);
        // The timer is left running until the pane has arrived, so each tick adds one more step.
        if (!IsSlideFinished(show)) {
            return;
        }
        KillTimer(nIDEvent);
        m_nSlideTimer = 0;
        m_bIsSliding = FALSE;
        CRXKMSlider* slider = GetSlider();
        if (show) {
            // The place is recorded again at the end of the slide, because AlignAutoHideBar may
            // have given the pane a new length.
            GetWindowRect(m_rectRestored);
            RedrawWindow();
            if (slider != nullptr) {
                slider->RedrawWindow();
            }
            // Once fully out, the pane is watched until it is no longer in use.
            m_nAutoHideConditionTimerID =
                SetTimer(kAutoHideCheckTimer, m_nTimeOutBeforeAutoHide, nullptr);
        } else {
            ShowWindow(SW_HIDE);
            if (slider != nullptr) {
                slider->ShowWindow(SW_HIDE);
            }
        }
        return;
    }
    case kAutoHideCheckTimer:
        // The check repeats at each tick while it gives FALSE; once the pane has begun to slide
        // away, the watch ends, and the next full slide out starts it again.
        if (CheckAutoHideCondition()) {
            KillTimer(kAutoHideCheckTimer);
            m_nAutoHideConditionTimerID = 0;
        }
        return;
    default:
        CRXKMControlBar::OnTimer(nIDEvent);
        return;
    }
}
