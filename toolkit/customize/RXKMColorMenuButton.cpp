/*
 * Keeps the colour and palette settings of one colour command's button, draws the colour as a
 * stripe under the image, and hands the settings to a new CColorPopup when the drop-down opens.
 * The colour also goes into the map from CRXKMColorBar::GetCommandColors, keyed by command id,
 * from which later buttons of that command start. SetColor is the one route that spreads a change
 * to the twin buttons and colour bars. The archive holds the settings but not the colour, which a
 * loaded button takes from a twin.
 */
#include "toolkit/customize/RXKMColorMenuButton.h"

#include "platform/afx/ColorDialog.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/commdlg/CommDlgTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/customize/ColorPopup.h"
#include "toolkit/customize/RXKMColorBar.h"
#include "toolkit/customize/RXKMColorDialog.h"

IMPLEMENT_SERIAL(CRXKMColorMenuButton, CRXKMToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

const UINT RXKTOOLBAR__GETDOCUMENTCOLORS =
    ::RegisterWindowMessageW(L"RXKTOOLBAR__GETDOCUMENTCOLORS");

namespace {

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// How far the drop-down arrow reaches into a horizontal bar's button.
constexpr int kArrowPart = 13;
constexpr int kLargeArrowPart = 22;

} // namespace

// The palette is only read: its entries are copied into m_Colors, and the handle stays with the
// caller. m_hPalette is a different palette, made later while drawing.
CRXKMColorMenuButton::CRXKMColorMenuButton(UINT uiCmdID, LPCWSTR lpszText, HPALETTE hPalette)
    : CRXKMToolbarMenuButton(uiCmdID, -1, lpszText) {
    if (hPalette != nullptr) {
        // With no buffer the call just returns the number of entries, which sizes the vector for
        // the second call.
        const UINT count = ::GetPaletteEntries(hPalette, 0, 0, nullptr);
        std::vector<PALETTEENTRY> entries(count);
        ::GetPaletteEntries(hPalette, 0, count, entries.data());
        for (const PALETTEENTRY& entry : entries) {
            m_Colors.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
        }
    }
    // A command whose colour was set before starts with that colour; otherwise m_Color stays −1,
    // the automatic colour.
    const auto known = CRXKMColorBar::GetCommandColors().find(uiCmdID);
    if (known != CRXKMColorBar::GetCommandColors().end()) {
        m_Color = known->second;
    }
}

// Deletes the palette that DrawStripe made for displays of 8 bits or fewer, if there is one.
CRXKMColorMenuButton::~CRXKMColorMenuButton() {
    if (m_hPalette != nullptr) {
        ::DeleteObject(m_hPalette);
    }
}

void CRXKMColorMenuButton::EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic,
                                                 BOOL bEnable) {
    m_bIsAutomaticButton = bEnable;
    // A null label is stored as empty text. Whether the popup shows the button depends on the flag
    // alone, so an enabled button with an empty label is still passed on.
    m_strAutomaticButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_colorAutomatic = colorAutomatic;
}

void CRXKMColorMenuButton::EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable) {
    m_bIsOtherButton = bEnable;
    m_strOtherButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    // The stored flag is the reverse of the parameter: the default bAltColorDlg of TRUE selects
    // the toolkit's dialog, FALSE the system's.
    m_bStdColorDlg = !bAltColorDlg;
}

void CRXKMColorMenuButton::EnableDocumentColors(LPCWSTR lpszLabel, BOOL bShow) {
    m_bIsDocumentColors = bShow;
    m_strDocumentColorsLabel = lpszLabel != nullptr ? lpszLabel : L"";
}

void CRXKMColorMenuButton::EnableTearOff(UINT uiID, int nVertDockColumns, int nHorzDockRows) {
    SetTearOffId(uiID);
    m_nVertDockColumns = nVertDockColumns;
    m_nHorzDockRows = nHorzDockRows;
}

// Stores and repaints first, then tells the others if bNotify is set. With three buttons of one
// command, a call on the first calls the other two with bNotify FALSE; they store and repaint but
// notify nobody, so the calls cannot go round in circles.
void CRXKMColorMenuButton::SetColor(COLORREF clr, BOOL bNotify) {
    m_Color = clr;
    CRXKMColorBar::GetCommandColors()[m_nID] = clr;
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        CRect rect = m_rect;
        // Two pixels more on each side are repainted along with the button's own rectangle.
        rect.InflateRect(2, 2);
        m_pWndParent->InvalidateRect(rect);
        m_pWndParent->UpdateWindow();
    }
    if (!bNotify) {
        return;
    }
    CObList buttons;
    CRXKMToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* twin = dynamic_cast<CRXKMColorMenuButton*>(buttons.GetNext(pos));
        if (twin != nullptr && twin != this) {
            twin->SetColor(clr, FALSE);
        }
    }
    // Colour bars are matched by their own command id, since they are toolbars and not buttons of
    // the command.
    for (CRXKMToolBar* bar : CRXKMToolBar::GetAllToolbars()) {
        auto* colorBar = dynamic_cast<CRXKMColorBar*>(bar);
        if (colorBar != nullptr && colorBar->GetCommandID() == m_nID) {
            colorBar->SelectColor(clr);
        }
    }
}

// colorRes is written only after IDOK; on cancel the caller's value stays untouched.
BOOL CRXKMColorMenuButton::OpenColorDialog(COLORREF colorDefault, COLORREF& colorRes) {
    if (m_bStdColorDlg) {
        CColorDialog dialog(colorDefault, CC_FULLOPEN | CC_ANYCOLOR);
        if (dialog.DoModal() != IDOK) {
            return FALSE;
        }
        colorRes = dialog.GetColor();
        return TRUE;
    }
    // A palette passed here is borrowed by the dialog and still belongs to the button. When
    // m_hPalette is null, the dialog makes its own from the system palette.
    CRXKMColorDialog dialog(colorDefault, 0, m_pWndParent, m_hPalette);
    if (dialog.DoModal() != IDOK) {
        return FALSE;
    }
    colorRes = dialog.GetColor();
    return TRUE;
}

CRXKMPopupMenu* CRXKMColorMenuButton::CreatePopupMenu() {
    // The vector is local, which works because SendMessage returns only after the frame has
    // handled the message and filled it. With no answer it stays empty.
    std::vector<COLORREF> documentColors;
    if (m_bIsDocumentColors && m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        if (CFrameWnd* frame = m_pWndParent->GetTopLevelFrame()) {
            frame->SendMessage(RXKTOOLBAR__GETDOCUMENTCOLORS, m_nID,
                               reinterpret_cast<LPARAM>(&documentColors));
        }
    }
    // A null label tells the popup to leave that part out. The text is taken by reference so that
    // the returned pointer refers to the member string; a copy would be gone before the popup is
    // built.
    const auto label = [](BOOL bShow, const CString& text) -> LPCWSTR {
        return bShow ? static_cast<LPCWSTR>(text) : nullptr;
    };
    return new CColorPopup(
        m_Colors, m_Color, label(m_bIsAutomaticButton, m_strAutomaticButtonLabel),
        label(m_bIsOtherButton, m_strOtherButtonLabel),
        label(m_bIsDocumentColors, m_strDocumentColorsLabel), documentColors, m_nColumns,
        m_nHorzDockRows, m_nVertDockColumns, m_colorAutomatic, m_nID);
}

void CRXKMColorMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    // Calls the toolbar button's version, not that of the direct base, and then sets the menu
    // mode, text and arrow flags here.
    CRXKMToolbarButton::OnChangeParentWnd(pWndParent);
    m_pWndParent = pWndParent;
    auto* bar = dynamic_cast<CRXKMToolBar*>(pWndParent);
    m_bMenuMode = dynamic_cast<CRXKMPopupMenuBar*>(pWndParent) != nullptr;
    // On a menu bar or in a popup menu the text is switched on. On other bars m_bText is left as
    // it is.
    if ((bar != nullptr && bar->IsMenuBar()) || m_bMenuMode) {
        m_bText = TRUE;
    }
    m_bDrawDownArrow = TRUE;
}

int CRXKMColorMenuButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    // The list shows the button without the command's state.
    const UINT id = m_nID;
    m_nID = 0;
    const int width = CRXKMToolbarMenuButton::DrawInCustomizeList(pDC, rect, bSelected);
    // The id must be back before returning, since it is the key for the colour map and for finding
    // twins.
    m_nID = id;
    return width;
}

void CRXKMColorMenuButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages,
                                BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                BOOL bGrayDisabledButtons) {
    CRXKMToolbarMenuButton::Draw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                 bGrayDisabledButtons);
    // The stripe goes on last, over what the base class has drawn.
    DrawStripe(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight);
}

void CRXKMColorMenuButton::DrawStripe(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages,
                                      BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight) {
    // Emptied first, so that GetStripeRect reports no stripe when the early return below is taken.
    m_rectStripe.SetRectEmpty();
    if (!IsDrawImage() || pImages == nullptr) {
        return;
    }
    const RXKMGlobalData& global = RXKMGetGlobalData();
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    HPALETTE oldPalette = nullptr;
    // Displays of 8 bits or fewer need a logical palette to show the colours. It is built at the
    // first paint and kept for later ones; if the display has since become deeper, it is dropped.
    if (global.bitsPerPixel <= 8) {
        if (m_hPalette == nullptr) {
            m_hPalette = CRXKMColorBar::BuildPalette(m_Colors);
        }
        oldPalette = ::SelectPalette(pDC->GetSafeHdc(), m_hPalette, FALSE);
        ::RealizePalette(pDC->GetSafeHdc());
    } else if (m_hPalette != nullptr) {
        ::DeleteObject(m_hPalette);
        m_hPalette = nullptr;
    }

    CRect button = rect;
    if (IsOnRegularToolbar()) {
        const CSize extra = look->GetButtonExtraBorder();
        button.DeflateRect(extra.cx / 2 + 1, extra.cy / 2 + 1);
    }
    const CSize image = pImages->GetImageSize();
    CRect stripe;
    if (m_bMenuMode) {
        // In a menu the stripe is 5 pixels high and as wide as the image: with a button bottom of
        // 22 it runs from 15 to 20.
        const int left = button.left + look->GetMenuImageMargin() + 1;
        stripe = CRect(left, button.bottom - 7, left + image.cx, button.bottom - 2);
    } else {
        if (m_bDrawDownArrow && bHorz) {
            // Keeps the stripe clear of the drop-down arrow, which takes its width from the button
            // only on a horizontal bar.
            button.right -= CRXKMToolBar::IsLargeIcons() ? kLargeArrowPart : kArrowPart;
        }
        // For a button from 0 to 36 with a 16-pixel image and small icons, the right edge first
        // becomes 23, so the stripe spans 4 to 19 across and 15 to 20 down.
        stripe = CRect(button.left + 4, button.top + image.cy - 1, button.right - 4,
                       button.top + image.cy + 4);
        if (!bHorz) {
            stripe.OffsetRect(0, 1);
        }
        const auto* bar = dynamic_cast<const CRXKMToolBar*>(m_pWndParent);
        const BOOL down = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0 || IsDroppedDown();
        // The stripe moves one pixel right and down while the button is pressed, checked or
        // dropped down, except on a locked bar or in a flat look.
        if (down && (bar == nullptr || !bar->IsLocked()) && !look->IsMenuFlatLook()) {
            stripe.OffsetRect(1, 1);
        }
    }
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    if (bHighlight && !bCustomizeMode && look->IsShadowHighlightedImage() && !disabled &&
        (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) == 0) {
        // The shadow is filled at the normal place and the stripe itself is then moved up and left
        // by one pixel, so the button seems raised under the mouse.
        pDC->FillSolidRect(stripe, global.clrShadow);
        stripe.OffsetRect(-1, -1);
    }
    COLORREF color =
        disabled ? global.clrShadow : (m_Color == kNoColor ? m_colorAutomatic : m_Color);
    // PALETTERGB makes GDI match the colour against the palette selected above; a plain RGB value
    // would be limited to the static system colours or dithered.
    pDC->FillSolidRect(stripe,
                       oldPalette != nullptr
                           ? PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color))
                           : color);
    if (!look->IsMenuFlatLook()) {
        pDC->Draw3dRect(stripe, global.clrShadow, global.clrLight);
    } else if (color == global.clrFace) {
        pDC->Draw3dRect(stripe, global.clrDarkShadow, global.clrDarkShadow);
    }
    m_rectStripe = stripe;
    // Puts the previous palette back, so that m_hPalette is no longer selected in this device
    // context when it is deleted later.
    if (oldPalette != nullptr) {
        ::SelectPalette(pDC->GetSafeHdc(), oldPalette, FALSE);
    }
}

void CRXKMColorMenuButton::CopyFrom(const CRXKMToolbarButton& s) {
    CRXKMToolbarMenuButton::CopyFrom(s);
    const auto* src = dynamic_cast<const CRXKMColorMenuButton*>(&s);
    if (src == nullptr) {
        return;
    }
    // m_hPalette is deliberately absent from the copied members: each button deletes its own, and
    // a shared handle would be deleted twice. The copy builds one when it is first drawn.
    m_Color = src->m_Color;
    CRXKMColorBar::GetCommandColors()[m_nID] = m_Color;
    m_Colors = src->m_Colors;
    m_nColumns = src->m_nColumns;
    m_nVertDockColumns = src->m_nVertDockColumns;
    m_nHorzDockRows = src->m_nHorzDockRows;
    m_bIsAutomaticButton = src->m_bIsAutomaticButton;
    m_bIsOtherButton = src->m_bIsOtherButton;
    m_bIsDocumentColors = src->m_bIsDocumentColors;
    m_strAutomaticButtonLabel = src->m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = src->m_strOtherButtonLabel;
    m_strDocumentColorsLabel = src->m_strDocumentColorsLabel;
    m_colorAutomatic = src->m_colorAutomatic;
    m_bStdColorDlg = src->m_bStdColorDlg;
}

void CRXKMColorMenuButton::Serialize(CArchive& ar) {
    CRXKMToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        // The order and types written here must match the reading half below exactly, as the
        // archive carries no field names.
        ar << static_cast<int>(m_Colors.size());
        for (const COLORREF color : m_Colors) {
            ar << static_cast<UINT>(color);
        }
        ar << m_nColumns << m_nVertDockColumns << m_nHorzDockRows
           << static_cast<int>(m_bIsAutomaticButton) << static_cast<int>(m_bIsOtherButton)
           << static_cast<int>(m_bIsDocumentColors);
        ar.WriteCString(m_strAutomaticButtonLabel);
        ar.WriteCString(m_strOtherButtonLabel);
        ar.WriteCString(m_strDocumentColorsLabel);
        ar << static_cast<UINT>(m_colorAutomatic) << static_cast<int>(m_bStdColorDlg);
        return;
    }
    // Read whole before anything changes: damaged data leaves the button as it was.
    int count = 0;
    ar >> count;
    // Each colour takes 4 bytes, so a count of 10 needs 40 bytes left in the archive. Checking
    // this before the vector is sized keeps a damaged count from causing a huge allocation, and
    // the 64-bit product cannot overflow.
    if (count < 0 || static_cast<ULONGLONG>(count) * sizeof(UINT) > ar.GetBytesLeft()) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    std::vector<COLORREF> colors(static_cast<size_t>(count));
    for (COLORREF& color : colors) {
        UINT value = 0;
        ar >> value;
        color = value;
    }
    int columns = 0;
    int vertColumns = 0;
    int horzRows = 0;
    int automaticButton = 0;
    int otherButton = 0;
    int documentColors = 0;
    ar >> columns >> vertColumns >> horzRows >> automaticButton >> otherButton >> documentColors;
    const CString automaticLabel = ar.ReadCString();
    const CString otherLabel = ar.ReadCString();
    const CString documentLabel = ar.ReadCString();
    UINT automatic = 0;
    int stdDialog = 0;
    ar >> automatic >> stdDialog;
    // All reading from the archive is done by now, so none of these assignments can be cut short
    // by damaged data.
    m_Colors = std::move(colors);
    m_nColumns = columns;
    m_nVertDockColumns = vertColumns;
    m_nHorzDockRows = horzRows;
    m_bIsAutomaticButton = automaticButton;
    m_bIsOtherButton = otherButton;
    m_bIsDocumentColors = documentColors;
    m_strAutomaticButtonLabel = automaticLabel;
    m_strOtherButtonLabel = otherLabel;
    m_strDocumentColorsLabel = documentLabel;
    m_colorAutomatic = automatic;
    m_bStdColorDlg = stdDialog;
    // The colour is not stored: a twin already on a bar knows it.
    CObList twins;
    CRXKMToolBar::GetCommandButtons(m_nID, twins);
    for (POSITION pos = twins.GetHeadPosition(); pos != nullptr;) {
        auto* twin = dynamic_cast<CRXKMColorMenuButton*>(twins.GetNext(pos));
        // Twins still on −1 are passed over. The loop does not stop at the first match, so with
        // several coloured twins the last one in the list decides; with none, m_Color is
        // unchanged.
        if (twin != nullptr && twin != this && twin->m_Color != kNoColor) {
            m_Color = twin->m_Color;
        }
    }
}
