/*
 * Paints a single cell of a colour bar and words its tool tip. OnChangeParentWnd remembers the
 * colour bar the button sits on, and Draw later takes the palette from it. Draw works from back to
 * front: interior, checked fill, border, then text or swatch, and the outline last. The flags set
 * in the constructors decide which of these steps apply. Draw changes the device context's palette
 * and m_nStyle on the way and puts both back before it returns.
 */
#include "toolkit/customize/ColorButton.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/customize/RXKMColorBar.h"

IMPLEMENT_SERIAL(CColorButton, CRXKMToolbarButton, 1)

namespace {

// The default of m_Color. RGB leaves the top byte zero, so no colour built with it can equal this
// value.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

// A disabled swatch or cell shows only a sunken outline.
void DrawEmbossedFrame(CDC* pDC, CRect rect) {
    // The rectangle is a copy, so moving it leaves the caller's alone. The highlight goes down
    // first, one pixel right and down, and the shadow then covers it wherever the two frames
    // cross.
    const RXKMGlobalData& global = RXKMGetGlobalData();
    rect.OffsetRect(1, 1);
    pDC->Draw3dRect(rect, global.clrHighlight, global.clrHighlight);
    rect.OffsetRect(-1, -1);
    pDC->Draw3dRect(rect, global.clrShadow, global.clrShadow);
}

} // namespace

CColorButton::CColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCWSTR lpszText,
                           BOOL bChecked, BOOL bIsDocument, BOOL bIsCurrentCell)
    : CRXKMToolbarButton(0, -1, lpszText, FALSE, TRUE), m_Color(color), m_bChecked(bChecked),
      m_bIsAutomatic(bIsAutomatic), m_bIsOther(bIsOther), m_bIsDocument(bIsDocument),
      m_bIsCurrentCell(bIsCurrentCell) {}

// m_Color is left at its default of -1, and the remaining flags stay FALSE.
CColorButton::CColorButton(LPCWSTR lpszLabel, BOOL bIsDocument)
    : CRXKMToolbarButton(0, -1, lpszLabel, FALSE, TRUE), m_bIsLabel(TRUE),
      m_bIsDocument(bIsDocument) {}

void CColorButton::OnChangeParentWnd(CWnd* pWndParent) {
    CRXKMToolbarButton::OnChangeParentWnd(pWndParent);
    // The cast gives null for any other kind of window, and Draw then works without a palette.
    m_pParentBar = dynamic_cast<CRXKMColorBar*>(pWndParent);
}

CString CColorButton::GetTooltipText() const {
    if ((m_nStyle & TBBS_DISABLED) != 0) {
        return CString();
    }
    if (IsTextButton()) {
        return StripMnemonic(m_strText);
    }
    CString text;
    // RGB(255, 128, 0) gives Hex={FF,80,00}.
    text.Format(L"Hex={%02X,%02X,%02X}", GetRValue(m_Color), GetGValue(m_Color),
                GetBValue(m_Color));
    return text;
}

void CColorButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* /*pImages*/, BOOL bHorz,
                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                        BOOL /*bGrayDisabledButtons*/) {
    const RXKMGlobalData& global = RXKMGetGlobalData();
    HPALETTE palette = m_pParentBar != nullptr ? m_pParentBar->GetPalette() : nullptr;
    HPALETTE oldPalette = nullptr;
    if (palette != nullptr) {
        oldPalette = ::SelectPalette(pDC->GetSafeHdc(), palette, FALSE);
        ::RealizePalette(pDC->GetSafeHdc());
    }
    // With a palette selected, PALETTERGB makes GDI match the colour against that palette's
    // entries; without one the plain value is used.
    const auto fillColor = [palette](COLORREF color) {
        return palette != nullptr ? PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color))
                                  : color;
    };
    // The checked flag is merged into the style only while drawing, so the tests below need to
    // look in one place.
    const UINT oldStyle = m_nStyle;
    if (m_bChecked) {
        m_nStyle |= TBBS_CHECKED;
    }
    FillInterior(pDC, rect, bHighlight);

    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    // Indeterminate counts as checked here but not in the pressed border test below, so such a
    // button gets the light fill and no border unless it is pressed.
    const BOOL checked = (m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
    CRect inner = rect;
    inner.DeflateRect(kMargin, kMargin);
    if (!disabled) {
        if (checked && !bHighlight && !m_bIsLabel) {
            pDC->FillRect(inner, const_cast<CBrush*>(&global.brLight));
        }
        if (!m_bIsLabel && bDrawBorder && !bCustomizeMode) {
            CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
            if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0) {
                look->OnDrawButtonBorder(pDC, this, rect, CRXKMVisualManager::ButtonsIsPressed);
            } else if (bHighlight && !checked) {
                look->OnDrawButtonBorder(pDC, this, rect, CRXKMVisualManager::ButtonsIsHighlighted);
            }
        }
    }

    if (IsTextButton()) {
        CRect textRect = inner;
        if (m_bIsAutomatic && m_Color != kNoColor) {
            CRect swatch = inner;
            swatch.DeflateRect(1, 1);
            // The swatch is a square as wide as it is high. In a cell 20 high, inner is 16 high
            // and the swatch 14 by 14, with the text starting 2 pixels to its right.
            swatch.right = swatch.left + swatch.Height();
            if (disabled) {
                DrawEmbossedFrame(pDC, swatch);
            } else {
                pDC->FillSolidRect(swatch, fillColor(m_Color));
                pDC->Draw3dRect(swatch, global.clrShadow, global.clrShadow);
            }
            textRect.left = swatch.right + 2;
        }
        CFont* oldFont = nullptr;
        if (!bHorz) {
            oldFont = pDC->SelectObject(const_cast<CFont*>(&global.fontRegular));
        }
        pDC->SetBkMode(TRANSPARENT);
        // A label keeps the normal text colour even when disabled.
        pDC->SetTextColor(disabled && !m_bIsLabel ? global.clrGrayText : global.clrText);
        pDC->DrawText(m_strText, textRect,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS |
                          (m_bIsLabel ? DT_LEFT : DT_CENTER));
        if (oldFont != nullptr) {
            pDC->SelectObject(oldFont);
        }
    } else if (!disabled) {
        pDC->FillSolidRect(inner, fillColor(m_Color));
    }

    // The automatic button is outlined as a whole, around swatch and text together.
    if (!m_bIsOther && !m_bIsLabel) {
        if (disabled) {
            DrawEmbossedFrame(pDC, inner);
        } else {
            pDC->Draw3dRect(inner, global.clrShadow, global.clrShadow);
        }
    }
    if (oldPalette != nullptr) {
        ::SelectPalette(pDC->GetSafeHdc(), oldPalette, FALSE);
    }
    m_nStyle = oldStyle;
}
