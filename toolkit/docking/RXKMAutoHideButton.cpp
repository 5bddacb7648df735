/*
 * Measures and paints the button that stands for one auto-hidden pane, and passes requests to
 * show, hide or restore on to that pane. Create ties strip, pane and button together and has to
 * run before the button is measured or drawn. GetSize builds on GetTextSize and GetIcon, whose
 * results follow the pane's current title and icon and the strip's auto-hide flag, so OnDraw
 * measures afresh before it paints. The button owns neither the strip nor the pane.
 */
#include "toolkit/docking/RXKMAutoHideButton.h"

#include "platform/afx/Dc.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CRXKMAutoHideButton, CObject)

CRXKMAutoHideButton::CRXKMAutoHideButton() = default;

CRXKMAutoHideButton::~CRXKMAutoHideButton() = default;

// Writes and reads nothing: the links to strip and pane come from Create alone.
void CRXKMAutoHideButton::Serialize(CArchive& /*ar*/) {}

// The pane must not be null; AddAutoHideWindow tests it before calling. The pane is told of its
// strip and button here, before the strip has put the button in its list.
BOOL CRXKMAutoHideButton::Create(CRXKMAutoHideToolBar* pParentBar,
                                 CRXKMDockingControlBar* pAutoHideWnd, DWORD dwAlignment) {
    m_pParentBar = pParentBar;
    m_pAutoHideWindow = pAutoHideWnd;
    // Just the side bits are kept, because OnDraw compares the whole value with the four sides.
    m_dwAlignment = dwAlignment & CBRS_ALIGN_ANY;
    pAutoHideWnd->SetAutoHideStrip(pParentBar, this);
    // GetSize reads the strip, pane and alignment, so it has to follow their assignment.
    m_rect = CRect(CPoint(0, 0), GetSize());
    m_bVisible = TRUE;
    return TRUE;
}

// Sets the flag and nothing more; the strip's own window follows when its UpdateVisibility runs.
void CRXKMAutoHideButton::ShowButton(BOOL bShow) {
    m_bVisible = bShow;
}

BOOL CRXKMAutoHideButton::IsVisible() const {
    return m_bVisible;
}

BOOL CRXKMAutoHideButton::IsHorizontal() const {
    // CBRS_ORIENT_HORZ joins the top and bottom alignment bits, so strips at the left and right
    // give FALSE.
    return (m_dwAlignment & CBRS_ORIENT_HORZ) != 0;
}

HICON CRXKMAutoHideButton::GetIcon() const {
    if (m_pAutoHideWindow == nullptr || m_pAutoHideWindow->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<HICON>(m_pAutoHideWindow->SendMessage(WM_GETICON, ICON_SMALL, 0));
}

CSize CRXKMAutoHideButton::GetTextSize() const {
    if (m_pAutoHideWindow == nullptr || m_pParentBar == nullptr ||
        m_pParentBar->GetSafeHwnd() == nullptr) {
        return {0, 0};
    }
    CString title;
    m_pAutoHideWindow->GetWindowText(title);
    const BOOL horz = IsHorizontal();
    CWindowDC dc(m_pParentBar);
    // The font has to match the one used for drawing, or the button would not fit its title. The
    // old font goes back before the DC is released.
    CFont* old = dc.SelectObject(RXKMGetGlobalData().GetBarFont(horz != FALSE));
    CSize size = dc.GetTextExtent(title);
    dc.SelectObject(old);
    // Turned text runs down the strip: its width is the strip's height.
    if (!horz) {
        size = CSize(size.cy, size.cx);
    }
    // An inactive strip drops the title's length but keeps its thickness, so strips of a row stay
    // equally thick whichever is active.
    if (!m_pParentBar->GetAutoHideFlag()) {
        (horz ? size.cx : size.cy) = 0;
    }
    return size;
}

// With a 16x16 icon and a 60x13 title on an active horizontal strip, gap is 10 + 16 = 26, the
// width 4 + 60 + 26 + 16 = 106 and the height 4 + 16 = 20. On an inactive strip the title's length
// is 0, gap is 3 and the width 23.
CSize CRXKMAutoHideButton::GetSize() const {
    const CSize text = GetTextSize();
    const BOOL horz = IsHorizontal();
    const int along = horz ? text.cx : text.cy;
    int iw = 0;
    int ih = 0;
    int gap = m_nMarginSize + m_nOverlappedTextMargin;
    if (GetIcon() != nullptr) {
        const RXKMGlobalData& global = RXKMGetGlobalData();
        iw = global.cxSmallIcon;
        ih = global.cySmallIcon;
        gap = along > 0 ? m_nTextMargin + (horz ? iw : ih) : m_nMarginSize + 1;
    }
    const int frame = m_nMarginSize + 2 * m_nBorderSize;
    if (horz) {
        return {frame + text.cx + gap + iw, frame + std::max<int>(ih, text.cy)};
    }
    return {frame + std::max<int>(text.cx, iw), frame + ih + text.cy + gap};
}

void CRXKMAutoHideButton::OnFillBackground(CDC* pDC, CRect rect) {
    pDC->FillRect(rect, &RXKMGetGlobalData().brFace);
}

// rectBorderSize is not a place but four widths, one for each side; a side of width 0 is left
// unpainted.
void CRXKMAutoHideButton::OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize) {
    const COLORREF shadow = RXKMGetGlobalData().clrShadow;
    const CRect& r = rectBounds;
    if (rectBorderSize.left > 0) {
        pDC->FillSolidRect(CRect(r.left, r.top, r.left + rectBorderSize.left, r.bottom), shadow);
    }
    if (rectBorderSize.top > 0) {
        pDC->FillSolidRect(CRect(r.left, r.top, r.right, r.top + rectBorderSize.top), shadow);
    }
    if (rectBorderSize.right > 0) {
        pDC->FillSolidRect(CRect(r.right - rectBorderSize.right, r.top, r.right, r.bottom), shadow);
    }
    if (rectBorderSize.bottom > 0) {
        pDC->FillSolidRect(CRect(r.left, r.bottom - rectBorderSize.bottom, r.right, r.bottom),
                           shadow);
    }
}

void CRXKMAutoHideButton::OnDraw(CDC* pDC) {
    // The title, icon or active flag may have changed since the last paint. The strip's
    // ButtonFromPoint tests against this same rectangle.
    m_rect = CRect(CPoint(0, 0), GetSize());
    OnFillBackground(pDC, m_rect);
    // Open towards the frame edge, bordered on the other three sides.
    CRect border(m_nBorderSize, 0, m_nBorderSize, m_nBorderSize);
    // The border (1, 0, 1, 1) is already open at the top, so a top strip falls to the default
    // unturned.
    switch (m_dwAlignment) {
    case CBRS_ALIGN_LEFT:
        CRXKMGlobalUtils::RotateRect(border, -90);
        break;
    case CBRS_ALIGN_RIGHT:
        CRXKMGlobalUtils::RotateRect(border, 90);
        break;
    case CBRS_ALIGN_BOTTOM:
        CRXKMGlobalUtils::RotateRect(border, 180);
        break;
    default:
        break;
    }
    OnDrawBorder(pDC, m_rect, border);

    CRect inner = m_rect;
    inner.DeflateRect(border.left + m_nMarginSize, border.top + m_nMarginSize,
                      border.right + m_nMarginSize, border.bottom + m_nMarginSize);
    const BOOL horz = IsHorizontal();
    CRect text = inner;
    const HICON icon = GetIcon();
    if (icon != nullptr) {
        const RXKMGlobalData& global = RXKMGetGlobalData();
        const int iw = global.cxSmallIcon;
        const int ih = global.cySmallIcon;
        if (horz) {
            // Integer division drops the fraction: an icon of 16 in an inner height of 15 gives -1
            // / 2 = 0 and starts at inner.top.
            const int y = inner.top + (inner.Height() - ih) / 2;
            ::DrawIconEx(pDC->GetSafeHdc(), inner.left, y, icon, iw, ih, 0, nullptr, DI_NORMAL);
            text.left = inner.left + iw + m_nTextMargin;
        } else {
            const int x = inner.left + (inner.Width() - iw) / 2;
            ::DrawIconEx(pDC->GetSafeHdc(), x, inner.top, icon, iw, ih, 0, nullptr, DI_NORMAL);
            text.top = inner.top + ih + m_nTextMargin;
        }
    } else if (horz) {
        text.left = inner.left + m_nMarginSize;
    } else {
        text.top = inner.top + m_nMarginSize;
    }
    CString title;
    if (m_pAutoHideWindow != nullptr) {
        m_pAutoHideWindow->GetWindowText(title);
    }
    // Without an icon the title is painted on an inactive strip as well, so that the button is not
    // blank.
    if (title.IsEmpty() || (icon != nullptr && !m_pParentBar->GetAutoHideFlag())) {
        return;
    }
    const RXKMGlobalData& global = RXKMGetGlobalData();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(global.clrText);
    if (horz) {
        CFont* old = pDC->SelectObject(&RXKMGetGlobalData().fontRegular);
        pDC->DrawText(title, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SelectObject(old);
        return;
    }
    // Turned text hangs left of its starting point and runs down the strip: the cell starts at
    // the text area's top, centred across; centring is on the font's height, not the length.
    const int fontHeight = global.textHeightVertical;
    CRect turned = text;
    // With a text area 20 wide and a font height of 13, the start lies (20 - 13 + 1) / 2 = 4 left
    // of the right edge; the glyphs hang 13 further left, which leaves 3 free on that side.
    turned.left = turned.right - (text.Width() - fontHeight + 1) / 2;
    turned.bottom = turned.top + fontHeight;
    CFont* old = pDC->SelectObject(&RXKMGetGlobalData().fontVertical);
    // The cell is smaller than the turned title, so without DT_NOCLIP the text would be cut off.
    pDC->DrawText(title, turned, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
    pDC->SelectObject(old);
}

// Leaving auto-hide can delete this button through the strip's RemoveAutoHideWindow, so no member
// may be used after the call.
void CRXKMAutoHideButton::UnsetAutoHideMode(CRXKMDockingControlBar* pFirstBarInGroup) {
    if (m_pAutoHideWindow != nullptr) {
        m_pAutoHideWindow->LeaveAutoHideMode(pFirstBarInGroup);
    }
}

void CRXKMAutoHideButton::ShowAttachedWindow(BOOL bShow) {
    if (m_pAutoHideWindow == nullptr || m_pParentBar == nullptr) {
        return;
    }
    // The flag is set even if the pane already is in the wanted state, since showing must also
    // make this the active strip of its row.
    if (bShow) {
        if (!m_pAutoHideWindow->IsWindowVisible()) {
            m_pAutoHideWindow->Slide(TRUE, TRUE);
        }
        m_pParentBar->SetAutoHideFlag(TRUE);
    } else {
        if (m_pAutoHideWindow->IsWindowVisible()) {
            m_pAutoHideWindow->Slide(FALSE, TRUE);
        }
        m_pParentBar->SetAutoHideFlag(FALSE);
    }
}
