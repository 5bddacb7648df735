/*
 * Lays out, paints and switches the stacked pages of a shortcut bar. RecalcLayout is the centre:
 * from the active index it computes the button rectangles and m_rectWndArea, which hit testing,
 * painting and page sizing then read. SetActiveTab therefore changes the index first, lays out
 * next, and only then shows and sizes the new page. A drag of a shortcut button over a page button
 * goes through SetActiveTab too, so the page opens under the drag.
 */
#include "toolkit/docking/RXKMOutlookWnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/afx/View.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMOutlookBar.h"
#include "toolkit/docking/RXKMOutlookBarDockingPane.h"
#include "toolkit/docking/RXKMOutlookButton.h"
#include "toolkit/docking/RXKMTabInfo.h"

#include <memory>

IMPLEMENT_DYNCREATE(CRXKMOutlookWnd, CRXKMBaseTabWnd)

BEGIN_MESSAGE_MAP(CRXKMOutlookWnd, CRXKMBaseTabWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

constexpr int kImageLeft = 4;
constexpr int kLabelAfterImage = 8;
constexpr int kGripperWidth = 11;

} // namespace

CRXKMOutlookWnd::CRXKMOutlookWnd() {
    m_bActivateOnBtnUp = TRUE;
    m_bEnableTabSwap = FALSE;
    m_bHighLightTabs = TRUE;
    m_pDockingBarWrapperRTC = RUNTIME_CLASS(CRXKMOutlookBarDockingPane);
}

BOOL CRXKMOutlookWnd::Create(const CRect& rect, CWnd* pParentWnd, UINT nID) {
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                      pParentWnd, nID)) {
        return FALSE;
    }
    SetTabsHeight();
    m_bHighLightTabs = TRUE;
    return TRUE;
}

// With no visible page this is false, so code that reads the tab rectangles also checks
// m_iTabsNum.
BOOL CRXKMOutlookWnd::AreButtonsHidden() const {
    return GetVisibleTabsNum() == 1 && m_bHideSingleTab;
}

// ---- Layout

void CRXKMOutlookWnd::RecalcLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    CRect inset;
    GetClientRect(inset);
    inset.DeflateRect(m_nBorderSize + 1, m_nBorderSize + 1);
    m_rectWndArea = inset;
    const int visible = GetVisibleTabsNum();
    if (visible > 1 || (visible == 1 && !m_bHideSingleTab)) {
        m_rectWndArea.DeflateRect(0, 1);
    }
    if (!AreButtonsHidden() && m_iTabsNum > 0) {
        const int h = GetTabsHeight();
        int y = inset.top;
        for (int i = 0; i < m_iTabsNum; ++i) {
            CRXKMTabInfo* tab = m_arTabs[static_cast<size_t>(i)];
            tab->m_rect = CRect(inset.left, y, inset.right + 1, y + h);
            // The active button ends the top stack, and room for the later buttons is reserved
            // from the bottom up. Take an inset from 1 to 299, five buttons 20 high and index 1
            // active: the buttons end at 41, the page runs from 41 to 299 - 3 * 20 = 239, and the
            // next button starts at 240. The skipped pixel row holds the line that OnPaint draws
            // under the page.
            if (i == m_iActiveTab) {
                m_rectWndArea.top = y + h;
                m_rectWndArea.bottom = inset.bottom - (m_iTabsNum - i - 1) * h;
                y = m_rectWndArea.bottom + 1;
            } else {
                y += h;
            }
        }
    }
    // Every visible page with a window is sized, not just the active one. A page about to be
    // activated thus already has its final size when SetActiveTab reaches it.
    for (CRXKMTabInfo* tab : m_arTabs) {
        if (tab->m_bVisible && tab->m_pWnd != nullptr && tab->m_pWnd->GetSafeHwnd() != nullptr) {
            tab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top,
                                      m_rectWndArea.Width(), m_rectWndArea.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // RDW_UPDATENOW paints before the call returns, so the rectangles and the pages must be in
    // place by now.
    if (visible > 0) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    } else {
        ShowWindow(SW_HIDE);
    }
    if (CWnd* parent = GetParent()) {
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CRXKMOutlookWnd::OnSize(UINT nType, int cx, int cy) {
    CRXKMBaseTabWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// ---- Hit tests

BOOL CRXKMOutlookWnd::IsPtInTabArea(CPoint point) const {
    CRect top;
    CRect bottom;
    GetTabArea(top, bottom);
    // GetTabArea answers in screen coordinates, so the client point is converted to match. Hidden
    // buttons leave both rectangles empty, and an empty rectangle contains no point.
    ClientToScreen(&point);
    return top.PtInRect(point) || bottom.PtInRect(point);
}

void CRXKMOutlookWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_iTabsNum == 0 || AreButtonsHidden()) {
        return;
    }
    int i = 0;
    rectTabAreaTop = m_arTabs[0]->m_rect;
    // The top block grows while each button starts exactly where the one before it ends. Buttons
    // at 1, 21 and 240, each 20 high, give a top block from 1 to 41 and leave the third for the
    // bottom block. The extra pixel after the page keeps the blocks apart even when the page has
    // no height. If the last page is active, the bottom block stays empty.
    for (i = 1;
         i < m_iTabsNum && m_arTabs[static_cast<size_t>(i)]->m_rect.top == rectTabAreaTop.bottom;
         ++i) {
        rectTabAreaTop.bottom = m_arTabs[static_cast<size_t>(i)]->m_rect.bottom;
    }
    for (; i < m_iTabsNum; ++i) {
        rectTabAreaBottom.UnionRect(rectTabAreaBottom, m_arTabs[static_cast<size_t>(i)]->m_rect);
    }
    ClientToScreen(rectTabAreaTop);
    if (!rectTabAreaBottom.IsRectEmpty()) {
        ClientToScreen(rectTabAreaBottom);
    }
}

// Null means the point is on a visible page button; any other point is passed to the parent. The
// point is in client coordinates, like the tab rectangles.
CWnd* CRXKMOutlookWnd::FindTargetWnd(const CPoint& pt) {
    for (const CRXKMTabInfo* tab : m_arTabs) {
        if (tab->m_bVisible && tab->m_rect.PtInRect(pt)) {
            return nullptr;
        }
    }
    return GetParent();
}

void CRXKMOutlookWnd::CalcRenameEditRect(CRect& rectEdit) {
    rectEdit.DeflateRect(1, 1);
}

// ---- Activation

BOOL CRXKMOutlookWnd::SetActiveTab(int iTab) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    if (iTab == m_iActiveTab) {
        return TRUE;
    }
    const int previous = m_iActiveTab;
    // The old page is hidden while m_iActiveTab still names it.
    if (CWnd* old = GetActiveWnd(); old != nullptr && old->GetSafeHwnd() != nullptr) {
        old->ShowWindow(SW_HIDE);
    }
    m_iActiveTab = iTab;
    RecalcLayout();
    CWnd* wnd = tab->m_pWnd;
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    wnd->ShowWindow(SW_SHOW);
    wnd->BringWindowToTop();
    // One pixel wider first, so that the page always hears of a size change.
    wnd->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width() + 1, m_rectWndArea.Height(),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The layout above has usually set this very size already, and setting an unchanged size sends
    // no WM_SIZE; going back from the wider size does.
    wnd->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width(), m_rectWndArea.Height(),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    auto* bar = dynamic_cast<CRXKMOutlookBar*>(GetParent());
    if (bar != nullptr && bar->GetCaptionFollowsTab()) {
        bar->SetWindowText(tab->m_strText);
        CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
        // A floating frame with a single bar has its own frame repainted for the new caption;
        // otherwise the bar's frame is repainted.
        if (mini != nullptr && mini->GetControlBarCount() == 1) {
            mini->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        } else {
            bar->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
    }
    Invalidate();
    // The first activation, with no page before it, leaves the focus alone. A view is activated
    // through its frame so that the frame's record of the active view follows.
    if (previous >= 0) {
        if (auto* view = dynamic_cast<CView*>(wnd)) {
            if (CFrameWnd* frame = view->GetParentFrame()) {
                frame->SetActiveView(view);
            }
        } else {
            wnd->SetFocus();
        }
    }
    return TRUE;
}

// ---- Painting

BOOL CRXKMOutlookWnd::OnEraseBkgnd(CDC* pDC) {
    // Skipping the erase spares the buttons a flash of background before OnPaint redraws them.
    if (m_iTabsNum > 0) {
        return TRUE;
    }
    return CRXKMBaseTabWnd::OnEraseBkgnd(pDC);
}

void CRXKMOutlookWnd::OnPaint() {
    CPaintDC dc(this);
    RXKMGlobalData& global = RXKMGetGlobalData();
    CRect rect;
    GetClientRect(rect);
    if (m_nBorderSize > 0) {
        for (int i = 0; i < m_nBorderSize; ++i) {
            dc.Draw3dRect(&rect, global.clrFace, global.clrFace);
            rect.DeflateRect(1, 1);
        }
    }
    dc.Draw3dRect(&rect, global.clrShadow, global.clrShadow);
    // Fills the one-pixel row that RecalcLayout leaves below the page. It is drawn before the
    // hidden-buttons test, so a lone page has it too.
    const CRect line(m_rectWndArea.left - 1, m_rectWndArea.bottom, m_rectWndArea.right + 1,
                     m_rectWndArea.bottom + 1);
    dc.FillSolidRect(&line, global.clrShadow);
    if (AreButtonsHidden()) {
        return;
    }
    CFont* oldFont = dc.SelectObject(&global.fontRegular);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < m_iTabsNum; ++i) {
        DrawPageButton(&dc, i);
    }
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

void CRXKMOutlookWnd::DrawPageButton(CDC* pDC, int iTab) {
    const CRXKMTabInfo* tab = m_arTabs[static_cast<size_t>(iTab)];
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    m_iCurTab = iTab;
    const BOOL highlighted = iTab == m_iHighlighted;
    const BOOL pressed = iTab == m_iPressed;
    CRect rect = tab->m_rect;
    COLORREF text = RXKMGetGlobalData().clrText;
    // The look may replace the text colour through the pointer, so this call has to come before
    // the label is drawn.
    look->OnFillShortcutPageButton(pDC, rect, highlighted, pressed, &text);
    look->OnDrawShortcutPageButtonBorder(pDC, rect, highlighted, pressed);

    int imageWidth = 0;
    CImageList* images = GetImageList();
    const BOOL hasImage =
        tab->m_hIcon != nullptr || (images != nullptr && tab->m_uiIcon != static_cast<UINT>(-1));
    if (hasImage) {
        // The width stays reserved even when the button is too narrow to show the image. With a
        // 16-pixel image and a button at 1, the image goes to 5 and the label starts at 25;
        // without an image it starts at 9.
        imageWidth = m_sizeImage.cx;
        if (tab->m_rect.Width() >= imageWidth + kImageLeft) {
            const CPoint at(tab->m_rect.left + kImageLeft,
                            tab->m_rect.top + (tab->m_rect.Height() - m_sizeImage.cy) / 2);
            // The tab's own icon wins over the image list, which may be null in this branch.
            if (tab->m_hIcon != nullptr) {
                pDC->DrawState(at, m_sizeImage, tab->m_hIcon, DSS_NORMAL | DST_ICON);
            } else {
                images->Draw(pDC, static_cast<int>(tab->m_uiIcon), at, ILD_TRANSPARENT);
            }
        }
    }
    CRect label(tab->m_rect.left + imageWidth + kLabelAfterImage, tab->m_rect.top,
                tab->m_rect.right, tab->m_rect.bottom);
    if (tab->m_bIsDetachable) {
        label.right -= kGripperWidth;
        CRect gripper(label.right, tab->m_rect.top, label.right + kGripperWidth,
                      tab->m_rect.bottom);
        // For a button ending at 200 the label stops at 189, and the gripper strip from 189 to 200
        // shrinks to 193 to 196.
        gripper.DeflateRect(4, 2);
        look->OnDrawBarGripper(pDC, gripper, TRUE, nullptr);
    }
    const COLORREF oldColor = pDC->SetTextColor(text);
    pDC->DrawText(tab->m_strText, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    pDC->SetTextColor(oldColor);
    m_iCurTab = -1;
}

// ---- Cursor and drops

BOOL CRXKMOutlookWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (nHitTest == HTCLIENT && !AreButtonsHidden() && GetTabFromPoint(point) >= 0) {
        RXKMGlobalData& global = RXKMGetGlobalData();
        // The cursor is loaded on first use and kept in the global data. If loading fails, the
        // base class sets the cursor and the next call tries again.
        if (global.hcurShortcutBar == nullptr) {
            global.hcurShortcutBar =
                ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_RXKBARRES_SHORTCUT));
        }
        if (global.hcurShortcutBar != nullptr) {
            ::SetCursor(global.hcurShortcutBar);
            return TRUE;
        }
    }
    return CRXKMBaseTabWnd::OnSetCursor(pWnd, nHitTest, message);
}

DROPEFFECT CRXKMOutlookWnd::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState,
                                       CPoint point) {
    // A temporary button is built from the data on each call just to learn its type, and is freed
    // on return. Data that yields no button fails the cast as well and is refused.
    const std::unique_ptr<CRXKMToolbarButton> dragged(
        CRXKMToolbarButton::CreateFromOleData(pDataObject));
    if (dynamic_cast<CRXKMOutlookButton*>(dragged.get()) == nullptr) {
        return DROPEFFECT_NONE;
    }
    const int under = GetTabFromPoint(point);
    if (under < 0) {
        return DROPEFFECT_NONE;
    }
    // Repeated calls over the same button return early in SetActiveTab, so the page is switched
    // only once.
    SetActiveTab(under);
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
