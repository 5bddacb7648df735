/*
 * Measures and paints one shortcut-page button, with the label under the image or, in a horizontal
 * layout, beside it. Measuring has to come first: OnCalculateSize leaves m_bIsWholeText behind,
 * and Draw reads it to choose between a centred wrapped label and one cut with an ellipsis.
 * Changing the parent caches the page pointer, from which Draw takes the text colour, the kind of
 * background and the deep highlight. With no page, Draw leaves the text colour to the visual
 * manager.
 */
#include "toolkit/docking/RXKMOutlookButton.h"

#include "platform/afx/Dc.h"
#include "platform/base/Archive.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMOutlookBarPane.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRXKMOutlookButton, CRXKMToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kImageTop = 5;
constexpr int kLabelGap = 2;
constexpr int kFrameGrowth = 2;
constexpr int kExtraHeight = 10;
constexpr int kHorzImageLeft = 5;
constexpr int kMaxLabelWidth = 4096;

} // namespace

// The cast gives null for a parent that is not a page, so a button moved elsewhere loses its old
// page pointer; Draw tests for that null.
void CRXKMOutlookButton::OnChangeParentWnd(CWnd* pWndParent) {
    CRXKMToolbarButton::OnChangeParentWnd(pWndParent);
    m_pWndParentBar = dynamic_cast<CRXKMOutlookBarPane*>(pWndParent);
}

BOOL CRXKMOutlookButton::CanBeDropped(CRXKMToolBar* pToolbar) {
    return dynamic_cast<CRXKMOutlookBarPane*>(pToolbar) != nullptr;
}

SIZE CRXKMOutlookButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    const CString label = StripMnemonic(m_strText);
    if (!bHorz) {
        // Three blanks' width is held back as a margin, but DT_CALCRECT widens the rectangle when
        // a single word is longer. With a default of 80 by 32, blanks of 12 and one word 95 wide,
        // w becomes 95: the width is held to 80 (or m_sizeMin.cx if larger) and m_bIsWholeText
        // turns false. A label 13 high then gives 32 + 13 + 10 = 55.
        const int available = sizeDefault.cx - pDC->GetTextExtent(CString(L"   ")).cx;
        int w = available;
        int h = 0;
        if (IsDrawText()) {
            CRect measured(0, 0, available, 0);
            pDC->DrawText(label, measured, DT_CALCRECT | DT_WORDBREAK);
            w = measured.Width();
            h = measured.Height();
        }
        const int width = std::max<int>(std::min<int>(sizeDefault.cx, w), m_sizeMin.cx);
        m_bIsWholeText = sizeDefault.cx >= w;
        return CSize(width, sizeDefault.cy + h + kExtraHeight);
    }
    CRect measured;
    if (IsDrawText()) {
        // Widened a pixel at a time until the label stands on one line.
        const int lineHeight = pDC->GetTextExtent(label).cy;
        // The cap ends the search for a label that cannot reach one line at any width, such as one
        // with a line break in it.
        for (int width = sizeDefault.cx;; ++width) {
            measured = CRect(0, 0, width, sizeDefault.cy);
            pDC->DrawText(label, measured, DT_CALCRECT | DT_WORDBREAK);
            if (measured.Height() <= lineHeight || width >= kMaxLabelWidth) {
                break;
            }
        }
    }
    m_bIsWholeText = TRUE;
    const int height =
        std::max<int>(std::min<int>(sizeDefault.cy, measured.Height()), m_sizeMin.cy);
    return CSize(sizeDefault.cx + measured.Width() + kExtraHeight, height);
}

void CRXKMOutlookButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                              BOOL bGrayDisabledButtons) {
    m_bHorz = bHorz;
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    const CSize sizeImage = pImages != nullptr ? pImages->GetImageSize() : CSize(0, 0);
    const BOOL pressed = (m_nStyle & TBBS_PRESSED) != 0;
    const BOOL checked = (m_nStyle & TBBS_CHECKED) != 0;
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    const int shift = pressed && bHighlight && !bCustomizeMode ? 1 : 0;
    const CString label = StripMnemonic(m_strText);

    CRect rectImage;
    CRect rectLabel = rect;
    if (!bHorz) {
        // In a rect 100 wide, a 32 by 32 image starts 34 from the left and 5 down, and the label
        // begins at 5 + 32 + 2 = 39.
        rectImage = CRect(
            CPoint(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + kImageTop), sizeImage);
        rectLabel.top = rectImage.bottom + kLabelGap;
    } else {
        rectImage =
            CRect(CPoint(rect.left + kHorzImageLeft, rect.top + (rect.Height() - sizeImage.cy) / 2),
                  sizeImage);
        rectLabel.left = rect.left + sizeImage.cx + kExtraHeight;
        CRect measured = rectLabel;
        pDC->DrawText(label, measured, DT_CALCRECT | DT_WORDBREAK);
        rectLabel.top = rect.top + (rect.Height() - measured.Height()) / 2;
        rectLabel.bottom = rectLabel.top + measured.Height();
    }
    // The label's place is already fixed, so a press moves only the image and its frame.
    rectImage.OffsetRect(shift, shift);

    CRect rectFrame = rectImage;
    rectFrame.InflateRect(kFrameGrowth, kFrameGrowth);
    const BOOL deep = m_pWndParentBar != nullptr && m_pWndParentBar->IsDeepBackground();
    // Painted before the image, which would otherwise be covered by the highlight.
    if (deep && bHighlight && !bCustomizeMode) {
        CRXKMDrawManager dm(*pDC);
        dm.HighlightRect(rectFrame);
    }

    if (m_bImage && pImages != nullptr && GetImage() >= 0) {
        pImages->Draw(pDC, rectImage.left, rectImage.top, GetImage(),
                      disabled && bGrayDisabledButtons);
    }

    if (bHighlight || checked || pressed) {
        // A button still pressed but no longer highlighted gets the highlighted border; a checked
        // one looks pushed either way.
        const BOOL pushed = (pressed && bHighlight) || checked;
        look->OnDrawButtonBorder(pDC, this, rectFrame,
                                 pushed ? CRXKMVisualManager::ButtonsIsPressed
                                        : CRXKMVisualManager::ButtonsIsHighlighted);
    }

    if (!m_bText || label.IsEmpty()) {
        return;
    }
    const BOOL textured = m_pWndParentBar != nullptr && m_pWndParentBar->HasBackgroundImage();
    COLORREF color =
        m_pWndParentBar != nullptr ? m_pWndParentBar->GetRegularColor() : static_cast<COLORREF>(-1);
    // A colour of -1 passes the choice to the block below. A disabled label is system grey over a
    // bitmap; elsewhere it drops the page's own colour so that the look picks one.
    if (disabled) {
        color = textured ? ::GetSysColor(COLOR_GRAYTEXT) : static_cast<COLORREF>(-1);
    }
    if (color == static_cast<COLORREF>(-1)) {
        CRXKMVisualManager::RXKMBUTTON_STATE state = CRXKMVisualManager::ButtonsIsRegular;
        if (bHighlight) {
            state = CRXKMVisualManager::ButtonsIsHighlighted;
        } else if (pressed) {
            state = CRXKMVisualManager::ButtonsIsPressed;
        }
        color = textured ? ::GetSysColor(COLOR_WINDOWTEXT) : look->GetButtonTextColor(this, state);
    }
    const COLORREF oldColor = pDC->SetTextColor(color);
    if (m_bIsWholeText) {
        pDC->DrawText(label, rectLabel, DT_CENTER | DT_WORDBREAK);
    } else {
        CString copy = label;
        pDC->DrawText(copy, rectLabel, DT_WORDBREAK | DT_END_ELLIPSIS);
    }
    pDC->SetTextColor(oldColor);
}
