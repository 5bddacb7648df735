/*
 * Lays toolbar buttons out in one centred column and scrolls it a button at a time when it is
 * taller than the window. Resizing, scrolling and clearing the page all end in AdjustLayout, which
 * places the buttons from m_iScrollOffset, works out m_bScrollDown and shows or hides the two
 * child scroll buttons. PreTranslateMessage turns a press on one of those into a first step and a
 * repeating timer, which the release of the mouse stops. Painting draws the buttons with an image
 * list shared between pages, and the background is either a tiled bitmap or a plain colour.
 */
#include "toolkit/docking/RXKMOutlookBarPane.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Menu.h"
#include "platform/afx/PaintDc.h"
#include "platform/base/Archive.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMemDC.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMOutlookButton.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CRXKMOutlookBarPane, CRXKMToolBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CRXKMOutlookBarPane, CRXKMToolBar)
ON_WM_CREATE()
ON_WM_NCCALCSIZE()
ON_WM_SIZE()
ON_WM_SYSCOLORCHANGE()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kScrollButtonMargin = 5;
// The glyphs of the scroll buttons in the shared menu-image strip.
constexpr int kGlyphUp = CRXKMMenuImages::IdArowUp;
constexpr int kGlyphDown = CRXKMMenuImages::IdArowDown;

// Leaves two pixels around the glyph on each side, so a 9 by 9 glyph gives a 13 by 13 button.
// OnCreate builds its starting rectangle to the same size.
CSize ScrollButtonSize() {
    const CSize glyph = CRXKMMenuImages::GetSize();
    return CSize(glyph.cx + 4, glyph.cy + 4);
}

} // namespace

// One list serves all pages. It is made on the first call and lives until the program ends, so a
// change made through one page shows in the others.
CRXKMToolBarImages& CRXKMOutlookBarPane::GetPageImages() {
    static CRXKMToolBarImages images;
    return images;
}

CRXKMOutlookBarPane::CRXKMOutlookBarPane() : m_clrBackColor(RXKMGetGlobalData().clrShadow) {
    GetPageImages().SetTransparentColor(m_clrTransparentColor);
}

CRXKMOutlookBarPane::~CRXKMOutlookBarPane() = default;

BOOL CRXKMOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID,
                                 DWORD dwControlBarStyle) {
    if (!CRXKMToolBar::Create(pParentWnd, dwStyle, uiID)) {
        return FALSE;
    }
    // Set only after the window exists, so handlers that run during creation still see the former
    // value.
    m_dwControlBarStyle = dwControlBarStyle;
    return TRUE;
}

int CRXKMOutlookBarPane::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMToolBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // The page fills its place edge to edge: without gripper and borders, OnNcCalcSize takes
    // nothing off the window rectangle.
    SetBarStyle(GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    const CSize glyph = CRXKMMenuImages::GetSize();
    // Only the size matters here. The buttons are created without WS_VISIBLE, and AdjustLayout
    // moves and shows them once they are needed.
    const CRect rect(-2, -2, glyph.cx + 2, glyph.cy + 2);
    for (auto [button, id, image] : {std::tuple{&m_btnUp, kScrollUpId, kGlyphUp},
                                     std::tuple{&m_btnDown, kScrollDownId, kGlyphDown}}) {
        if (!button->Create(L"", WS_CHILD | BS_PUSHBUTTON, rect, this, id)) {
            return -1;
        }
        button->SetStdImage(image, 0);
    }
    return 0;
}

DWORD CRXKMOutlookBarPane::GetCurrentAlignment() const {
    // Top and bottom alignment bits are masked out, so a page aligned to either gives 0.
    return m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
}

// The page reports the size it already has, whatever its buttons need; a column that does not fit
// is scrolled instead.
CSize CRXKMOutlookBarPane::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
    CRect client;
    GetClientRect(client);
    return client.Size();
}

// The base class is not called, so the four border widths are the whole difference between window
// and client area.
void CRXKMOutlookBarPane::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp) {
    RECT& rect = lpncsp->rgrc[0];
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
}

void CRXKMOutlookBarPane::OnSize(UINT nType, int cx, int cy) {
    CRXKMToolBar::OnSize(nType, cx, cy);
    // The layout comes first because the loop below reads the button rectangles it sets.
    AdjustLayout();
    // Taller now: scroll back while there is empty space below the last button.
    while (m_iScrollOffset > 0 && GetButtonCount() > 0 &&
           GetButton(GetButtonCount() - 1)->GetRect().bottom < cy) {
        // A step that leaves the offset unchanged would repeat for ever, so it ends the loop.
        // Normally the space runs out: with a height of 200, a last button ending at 180 and a
        // step of 20, one step brings it to 200 and the loop stops.
        const int offset = m_iScrollOffset;
        ScrollUp();
        if (m_iScrollOffset == offset) {
            break;
        }
    }
}

void CRXKMOutlookBarPane::RepositionButtons() {
    AdjustLayout();
}

void CRXKMOutlookBarPane::AdjustLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CSize sizeScroll = ScrollButtonSize();
    // The scroll buttons leave their mouse mode, except one being held: the layout runs on
    // every step it repeats, and cancelling it would end the repeat after the first step.
    for (CRXKMButton* button : {&m_btnUp, &m_btnDown}) {
        if (button->GetSafeHwnd() != nullptr && !button->IsPushed()) {
            button->SendMessage(WM_CANCELMODE);
        }
    }
    CRect client;
    GetClientRect(client);

    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(&RXKMGetGlobalData().fontRegular);
    const CSize sizeImage = GetPageImages().GetImageSize();
    CSize sizeDefault(client.Width() - 2, sizeImage.cy);
    if (m_bDrawBorder) {
        sizeDefault += CRXKMVisualManager::GetInstance()->GetButtonExtraBorder();
    }
    // The column starts above the client area once scrolled: with a gap of 5 and an offset of 45,
    // the first button begins at -40.
    int y = client.top + m_nExtraSpace - m_iScrollOffset;

    // Both directions must hold a scroll button and its margin; with a 13 by 13 button that means
    // at least 18 by 18 pixels. Below that, both scroll buttons stay hidden even if there is more
    // to see.
    const BOOL roomForScroll = client.Width() >= sizeScroll.cx + kScrollButtonMargin &&
                               client.Height() >= sizeScroll.cy + kScrollButtonMargin;
    if (m_btnUp.GetSafeHwnd() != nullptr) {
        if (m_iFirstVisibleButton >= 1 && roomForScroll) {
            m_btnUp.SetWindowPos(nullptr, client.right - sizeScroll.cx - kScrollButtonMargin,
                                 client.top + kScrollButtonMargin, sizeScroll.cx, sizeScroll.cy,
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            m_btnUp.ShowWindow(SW_HIDE);
        }
    }

    for (int i = 0; i < GetButtonCount(); ++i) {
        CRXKMToolbarButton* button = GetButton(i);
        button->m_bText = m_bTextLabels;
        if (auto* shortcut = dynamic_cast<CRXKMOutlookButton*>(button)) {
            shortcut->SetMinSize(sizeImage);
        }
        CSize size = button->OnCalculateSize(&dc, sizeDefault, FALSE);
        // The width is capped before centring, so x never falls left of the client area through a
        // wide button. In a client area 100 wide, a button of 60 starts at (99 - 60) / 2 = 19.
        size.cx = std::min<int>(size.cx, client.Width() - 1);
        const int x = client.left + (client.Width() - 1 - size.cx) / 2;
        const CRect rect(x, y, x + size.cx, y + size.cy);
        // Buttons are told of a move only when their rectangle really changed, as this runs on
        // every scroll step.
        if (rect != button->GetRect()) {
            button->SetRect(rect);
            button->OnMove();
        }
        y += size.cy + m_nExtraSpace;
    }
    dc.SelectObject(oldFont);

    // The value of y includes the gap after the last button. With a gap of 5, a last button ending
    // at 198 gives 203, which still counts as more to scroll in a client area 200 high.
    m_bScrollDown = client.bottom < y;
    if (m_btnDown.GetSafeHwnd() != nullptr) {
        if (m_bScrollDown && roomForScroll) {
            m_btnDown.SetWindowPos(&CWnd::wndTop,
                                   client.right - sizeScroll.cx - kScrollButtonMargin,
                                   client.bottom - sizeScroll.cy - kScrollButtonMargin,
                                   sizeScroll.cx, sizeScroll.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            m_btnDown.ShowWindow(SW_HIDE);
        }
    }
    for (CRXKMButton* button : {&m_btnUp, &m_btnDown}) {
        if (button->GetSafeHwnd() != nullptr) {
            button->RedrawWindow();
        }
    }
    // The buttons may have moved under the mouse, so the highlighted index no longer holds. The
    // tooltips are updated last, when the rectangles are final.
    m_iHighlighted = -1;
    UpdateTooltips();
}

void CRXKMOutlookBarPane::ScrollUp() {
    // At the top already: both values are put to exactly 0 and the repeat ends, so a held button
    // does not go on firing.
    if (m_iScrollOffset <= 0 || m_iFirstVisibleButton <= 0) {
        m_iScrollOffset = 0;
        m_iFirstVisibleButton = 0;
        KillTimer(kScrollUpTimer);
        return;
    }
    m_iScrollOffset -= GetButton(m_iFirstVisibleButton)->GetRect().Height() + m_nExtraSpace;
    // Back at the first button the offset is set to 0 outright, whatever the subtraction left.
    if (--m_iFirstVisibleButton == 0) {
        m_iScrollOffset = 0;
    }
    AdjustLayout();
    RedrawWindow();
}

void CRXKMOutlookBarPane::ScrollDown() {
    // Uses m_bScrollDown from the last layout. The index test keeps at least the last button in
    // the column's view, and on an empty page it returns before GetButton is used.
    if (!m_bScrollDown || m_iFirstVisibleButton + 1 >= GetButtonCount()) {
        KillTimer(kScrollDownTimer);
        return;
    }
    // One step is the height of the top button and its gap. With a height of 40 and a gap of 5 the
    // offset grows by 45, and the next button lands at 5, where the first one stood.
    m_iScrollOffset += GetButton(m_iFirstVisibleButton)->GetRect().Height() + m_nExtraSpace;
    ++m_iFirstVisibleButton;
    AdjustLayout();
    RedrawWindow();
}

void CRXKMOutlookBarPane::RemoveAllButtons() {
    CRXKMToolBar::RemoveAllButtons();
    // The scroll position refers to buttons that are gone, so it is reset before the new layout.
    // This may run before the window exists; AdjustLayout checks that for itself.
    m_iScrollOffset = 0;
    m_iFirstVisibleButton = 0;
    AdjustLayout();
    if (GetSafeHwnd() != nullptr) {
        RedrawWindow();
    }
}

void CRXKMOutlookBarPane::StopScrollTimers() {
    KillTimer(kScrollUpTimer);
    KillTimer(kScrollDownTimer);
}

void CRXKMOutlookBarPane::OnScrollButtonPressed(BOOL bUp) {
    // The timer starts before the first step because the step may find the end of the column and
    // kill it. Started afterwards, it would run on with nothing to scroll.
    SetTimer(bUp ? kScrollUpTimer : kScrollDownTimer, kScrollRepeatMs, nullptr);
    if (bUp) {
        ScrollUp();
    } else {
        ScrollDown();
    }
}

BOOL CRXKMOutlookBarPane::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN ||
        pMsg->message == WM_LBUTTONUP) {
        const CPoint screen = pMsg->pt;
        for (CRXKMButton* button : {&m_btnUp, &m_btnDown}) {
            // A hidden scroll button keeps its rectangle, so it has to be skipped or it would
            // still catch the mouse.
            if (button->GetSafeHwnd() == nullptr || !button->IsWindowVisible()) {
                continue;
            }
            CRect rect;
            button->GetWindowRect(rect);
            if (!rect.PtInRect(screen)) {
                continue;
            }
            // Mouse input over a scroll button reaches it even while the page holds the
            // capture; input already aimed at the button goes its own way.
            if (pMsg->hwnd != button->GetSafeHwnd()) {
                CPoint inButton = screen;
                button->ScreenToClient(&inButton);
                button->SendMessage(pMsg->message, pMsg->wParam,
                                    MAKELPARAM(inButton.x, inButton.y));
            }
            // Scrolling starts here for both routes, whether the press was passed on above or was
            // aimed at the button itself.
            if (pMsg->message == WM_LBUTTONDOWN) {
                OnScrollButtonPressed(button == &m_btnUp);
            }
            break;
        }
        // A release stops the repeat wherever the mouse is, not only over a scroll button.
        if (pMsg->message == WM_LBUTTONUP) {
            StopScrollTimers();
        }
    }
    return CRXKMToolBar::PreTranslateMessage(pMsg);
}

void CRXKMOutlookBarPane::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kScrollUpTimer) {
        // The step waits while the mouse is dragged off the held button. The timer keeps running,
        // so scrolling resumes when the mouse returns.
        if (m_btnUp.IsPushed() && m_btnUp.IsHighlighted()) {
            ScrollUp();
        }
    } else if (nIDEvent == kScrollDownTimer) {
        if (m_btnDown.IsPushed() && m_btnDown.IsHighlighted()) {
            ScrollDown();
        }
    }
}

void CRXKMOutlookBarPane::OnLButtonUp(UINT nFlags, CPoint point) {
    // The base handler can run a button's command, which may destroy this window. The handle is
    // kept in a local so that the check afterwards touches no member.
    const HWND hwnd = m_hWnd;
    CRXKMToolBar::OnLButtonUp(nFlags, point);
    if (::IsWindow(hwnd)) {
        OnMouseLeave();
    }
}

void CRXKMOutlookBarPane::OnSysColorChange() {
    CRXKMToolBar::OnSysColorChange();
    m_clrBackColor = RXKMGetGlobalData().clrShadow;
    if (m_uiBackImageId != 0) {
        // SetBackgroundImage returns at once for the id it already holds, so the member is cleared
        // first to force a reload. The reload is needed because LR_LOADMAP3DCOLORS maps greys to
        // the system colours at load time.
        const UINT id = m_uiBackImageId;
        m_uiBackImageId = 0;
        SetBackgroundImage(id);
    } else {
        m_clrRegText = ::GetSysColor(COLOR_WINDOW);
        Invalidate();
    }
}

void CRXKMOutlookBarPane::SetBackgroundImage(UINT uiImageID) {
    if (uiImageID == m_uiBackImageId) {
        return;
    }
    // The old image goes before the new one is tried, so a failed load, like an id of 0, leaves
    // the plain background colour.
    m_bmpBack.Clear();
    m_uiBackImageId = 0;
    m_bDrawShadedHighlight = FALSE;
    if (uiImageID != 0) {
        auto* bitmap = static_cast<HBITMAP>(
            ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiImageID), IMAGE_BITMAP, 0, 0,
                         LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
        BITMAP info{};
        if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof(info), &info) != 0) {
            m_bmpBack.SetImageSize(CSize(info.bmWidth, info.bmHeight));
            m_bmpBack.AddImage(bitmap);
            // The id is recorded only after the bitmap was read, so the same id can be tried again
            // after a failure.
            m_uiBackImageId = uiImageID;
            m_bDrawShadedHighlight = RXKMGetGlobalData().bitsPerPixel > 8;
        }
        // The loaded handle belongs to this method and is released whether or not its size could
        // be read.
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
    }
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CRXKMOutlookBarPane::OnEraseWorkArea(CDC* pDC, CRect rectWorkArea) {
    if (m_uiBackImageId == 0 || m_bmpBack.GetCount() == 0) {
        pDC->FillSolidRect(rectWorkArea, m_clrBackColor);
        return;
    }
    const CSize tile = m_bmpBack.GetImageSize();
    // A tile without width or height would keep the loops below from advancing, so the plain
    // colour is used.
    if (tile.cx <= 0 || tile.cy <= 0) {
        pDC->FillSolidRect(rectWorkArea, m_clrBackColor);
        return;
    }
    CRXKMDrawState ds;
    if (!m_bmpBack.BeginDraw(ds)) {
        pDC->FillSolidRect(rectWorkArea, m_clrBackColor);
        return;
    }
    // Tiling starts at the corner of the given rectangle, and the last tiles may reach past its
    // edge: a width of 100 with tiles of 32 draws at 0, 32, 64 and 96.
    for (int y = rectWorkArea.top; y < rectWorkArea.bottom; y += tile.cy) {
        for (int x = rectWorkArea.left; x < rectWorkArea.right; x += tile.cx) {
            m_bmpBack.Draw(pDC, x, y, 0);
        }
    }
    m_bmpBack.EndDraw(ds);
}

void CRXKMOutlookBarPane::DoPaint(CDC* pDCPaint) {
    CRect client;
    GetClientRect(client);
    CRXKMMemDC memory(*pDCPaint, client);
    CDC* pDC = &memory.GetDC();
    CRXKMVisualManager::GetInstance()->OnFillBarBackground(pDC, this, client, client);

    CRXKMToolBarImages& images = GetPageImages();
    if (GetButtonCount() > 0) {
        RXKMGlobalData& global = RXKMGetGlobalData();
        pDC->SetTextColor(global.clrText);
        pDC->SetBkMode(TRANSPARENT);
        CRXKMDrawState ds;
        if (!images.BeginDraw(ds)) {
            return;
        }
        CFont* oldFont = pDC->SelectObject(&global.fontRegular);
        const BOOL customize = IsCustomizeMode() && !m_bLocked;
        for (int i = 0; i < GetButtonCount(); ++i) {
            CRXKMToolbarButton* button = GetButton(i);
            // Buttons scrolled wholly out of the client area are not drawn.
            if (!CRect().IntersectRect(button->GetRect(), client)) {
                continue;
            }
            BOOL highlighted = FALSE;
            if (!customize || m_bLocked) {
                // While a button holds the capture, only that one can look highlighted, even with
                // the mouse over another.
                highlighted = m_iButtonCapture >= 0 ? i == m_iButtonCapture : i == m_iHighlighted;
            }
            button->Draw(pDC, button->GetRect(), &images, FALSE, customize, highlighted,
                         m_bDrawBorder, m_bGrayDisabledButtons);
        }
        pDC->SelectObject(oldFont);
        images.EndDraw(ds);
    }
    // The selection frame and drop marker come after the buttons, so that they lie on top of them.
    if (IsCustomizeMode()) {
        if (CRXKMToolbarButton* selected = GetButton(m_iSelected)) {
            CRect rect = selected->GetRect();
            pDC->DrawDragRect(rect, CSize(2, 2), nullptr, CSize(2, 2));
        }
        if (m_iDragIndex >= 0) {
            DrawDropMarker(pDC);
        }
    }
}

BOOL CRXKMOutlookBarPane::UpdateButtonContextMenu(CRXKMToolbarButton* pButton, CMenu* pPopup) {
    const BOOL result = CRXKMToolBar::UpdateButtonContextMenu(pButton, pPopup);
    // The base class prepares the menu first; these commands are then greyed for every button of
    // the page, whatever state it gave them.
    for (UINT id :
         {ID_RXKBARRES_TOOLBAR_IMAGE, ID_RXKBARRES_TOOLBAR_TEXT,
          ID_RXKBARRES_TOOLBAR_IMAGE_AND_TEXT, ID_RXKBARRES_TOOLBAR_APPEARANCE,
          ID_RXKBARRES_TOOLBAR_START_GROUP, ID_RXKBARRES_TOOLBAR_RESET, ID_RXKBARRES_COPY_IMAGE}) {
        pPopup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    }
    return result;
}

BOOL CRXKMOutlookBarPane::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    // This button is made only to learn the type of the dragged data and is freed on return.
    // Anything but a CRXKMOutlookButton is refused.
    const std::unique_ptr<CRXKMToolbarButton> probe(
        CRXKMToolbarButton::CreateFromOleData(pDataObject));
    if (dynamic_cast<CRXKMOutlookButton*>(probe.get()) == nullptr) {
        OnDragLeave();
        return FALSE;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    for (CRXKMButton* button : {&m_btnUp, &m_btnDown}) {
        CRect rect;
        if (button->GetSafeHwnd() == nullptr || !button->IsWindowVisible()) {
            continue;
        }
        button->GetWindowRect(rect);
        if (rect.PtInRect(screen)) {
            OnDragLeave();
            // A drop on a visible scroll button moves the column one step and counts as handled,
            // but adds no button.
            if (button == &m_btnUp) {
                ScrollUp();
            } else {
                ScrollDown();
            }
            return TRUE;
        }
    }
    return CRXKMToolBar::OnDrop(pDataObject, dropEffect, point);
}
