/*
 * Sizes and paints the overflow button of a toolbar and builds the popup menu behind it. Code
 * outside fills the list of hidden buttons through GetInvisibleButtons, and that list together
 * with m_iCustomizeCmdId decides both which glyphs Draw shows and which items CreateMenuItems
 * makes. The list holds borrowed pointers, so it has to be refreshed before a button in it is
 * destroyed. CreatePopupMenu runs CreateMenuItems afresh on each call, so the menu reflects the
 * list as it stands at that moment.
 */
#include "toolkit/bars/CustomizeButton.h"

#include "platform/afx/Dc.h"
#include "platform/base/Archive.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"

IMPLEMENT_SERIAL(CCustomizeButton, CRXKMToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent) {
    // The call names CRXKMToolbarButton, so it goes past the direct base class
    // CRXKMToolbarMenuButton.
    CRXKMToolbarButton::OnChangeParentWnd(pWndParent);
    // The result is null when the new parent is not a CRXKMToolBar; OnCalculateSize and
    // CreateMenuItems both allow for that.
    m_pWndParentToolbar = dynamic_cast<CRXKMToolBar*>(pWndParent);
    m_bText = FALSE;
    // A new parent cancels an earlier SetEmpty(TRUE), so the button takes room again until it is
    // told otherwise.
    m_bIsEmpty = FALSE;
}

SIZE CCustomizeButton::OnCalculateSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL bHorz) {
    if (m_bIsEmpty) {
        return CSize(0, 0);
    }
    // The caption is loaded once, on the first measurement that finds the button not empty. This
    // comes before the docking test, so the button of a floating bar gets its caption too.
    if (m_strText.IsEmpty()) {
        m_strText.LoadString(IDS_RXKBARRES_MORE_BUTTONS);
    }
    if (m_pWndParentToolbar != nullptr && !m_pWndParentToolbar->IsDocked()) {
        return CSize(0, 0);
    }
    // The extra 9 along the bar is the gap of 5 that Draw leaves unfilled plus the strip margin of
    // 4. A glyph 10 wide gives a button 19 wide, of which Draw fills 14. Change these numbers
    // together with those in Draw.
    const CSize glyph = CRXKMMenuImages::GetSize();
    return bHorz ? CSize(glyph.cx + 9, sizeDefault.cy) : CSize(sizeDefault.cx, glyph.cy + 9);
}

void CCustomizeButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* /*pImages*/,
                            BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                            BOOL /*bGrayDisabledButtons*/) {
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    CRect rectFill = rect;
    (bHorz ? rectFill.left : rectFill.top) += 5;
    FillInterior(pDC, rectFill, bHighlight || IsDroppedDown());

    const CSize glyph = CRXKMMenuImages::GetSize();
    const BOOL pushed = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0 || IsDroppedDown();
    // A pressed look moves the glyph by one pixel right and down, except under a flat menu look.
    const int shift = pushed && !look->IsMenuFlatLook() ? 1 : 0;
    // Each glyph sits centred in a strip of its size + 4 along one edge of the button.
    auto drawGlyph = [&](int id, const CRect& strip) {
        // With a glyph 10 wide in a strip 14 wide the offset is (14 - 10) / 2 = 2, or 3 when the
        // button is pushed.
        const CPoint at(strip.left + (strip.Width() - glyph.cx) / 2 + shift,
                        strip.top + (strip.Height() - glyph.cy) / 2 + shift);
        CRXKMMenuImages::Draw(pDC, id, at);
    };
    // The two glyphs use opposite edges so that both can show at once: this one the bottom or left
    // edge, the one for hidden buttons the top or right edge.
    if (m_iCustomizeCmdId != 0) {
        if (bHorz) {
            drawGlyph(CRXKMMenuImages::IdArowDown,
                      CRect(rectFill.left, rect.bottom - glyph.cy - 4, rect.right, rect.bottom));
        } else {
            drawGlyph(CRXKMMenuImages::IdArowLeft,
                      CRect(rect.left, rectFill.top, rect.left + glyph.cx + 4, rect.bottom));
        }
    }
    if (!m_lstInvisibleButtons.empty()) {
        if (bHorz) {
            drawGlyph(CRXKMMenuImages::IdMoreButtons,
                      CRect(rectFill.left, rect.top, rect.right, rect.top + glyph.cy + 4));
        } else {
            drawGlyph(CRXKMMenuImages::IdArowShowAll,
                      CRect(rect.right - glyph.cx - 4, rectFill.top, rect.right, rect.bottom));
        }
    }
    // Customise mode still gets the fill and the glyphs, but no pressed or highlighted border.
    if (bCustomizeMode) {
        return;
    }
    if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0 || IsDroppedDown()) {
        // The pressed border wins over the highlight, so a dropped-down button under the mouse
        // looks pressed.
        look->OnDrawButtonBorder(pDC, this, rectFill, CRXKMVisualManager::ButtonsIsPressed);
    } else if (bHighlight &&
               (m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)) == 0) {
        look->OnDrawButtonBorder(pDC, this, rectFill, CRXKMVisualManager::ButtonsIsHighlighted);
    }
}

void CCustomizeButton::CopyFrom(const CRXKMToolbarButton& s) {
    CRXKMToolbarMenuButton::CopyFrom(s);
    // The source may be another kind of button; then only the base part is copied. The parent
    // toolbar and the hidden-button list are not copied here, so a copy does not take over the
    // source's borrowed pointers through this code.
    if (const auto* src = dynamic_cast<const CCustomizeButton*>(&s)) {
        m_iCustomizeCmdId = src->m_iCustomizeCmdId;
        m_strCustomizeText = src->m_strCustomizeText;
        m_bIsEmpty = src->m_bIsEmpty;
    }
}

std::vector<std::unique_ptr<CRXKMToolbarMenuButton>> CCustomizeButton::CreateMenuItems() const {
    std::vector<std::unique_ptr<CRXKMToolbarMenuButton>> items;
    auto separator = [] {
        auto item = std::make_unique<CRXKMToolbarMenuButton>();
        item->m_nStyle = TBBS_SEPARATOR;
        return item;
    };
    auto isSeparator = [](const CRXKMToolbarButton* button) {
        return (button->m_nStyle & TBBS_SEPARATOR) != 0;
    };
    // On a locked toolbar, or without one, the items get image index -1 instead of the button's
    // own index.
    const BOOL lookUpImages = m_pWndParentToolbar == nullptr || m_pWndParentToolbar->IsLocked();
    size_t first = 0;
    size_t end = m_lstInvisibleButtons.size();
    // Trimming only moves the two bounds and leaves the toolbar's list alone. For separator, A,
    // separator, B, separator the bounds become 1 and 4, which yields A, separator, B. A list of
    // separators alone ends with first equal to end and yields nothing.
    while (first < end && isSeparator(m_lstInvisibleButtons[first])) {
        ++first;
    }
    while (end > first && isSeparator(m_lstInvisibleButtons[end - 1])) {
        --end;
    }
    for (size_t i = first; i < end; ++i) {
        const CRXKMToolbarButton* button = m_lstInvisibleButtons[i];
        std::unique_ptr<CRXKMToolbarMenuButton> item;
        if (const auto* menuButton = dynamic_cast<const CRXKMToolbarMenuButton*>(button)) {
            // Creating the object through its runtime class keeps the derived type of the menu
            // button, which a plain CRXKMToolbarMenuButton would lose. The class must therefore
            // support dynamic creation.
            item.reset(static_cast<CRXKMToolbarMenuButton*>(
                menuButton->GetRuntimeClass()->CreateObject()));
            item->CopyFrom(*menuButton);
        } else if (isSeparator(button) || button->m_nID == 0 ||
                   button->m_nID == static_cast<UINT>(-1)) {
            item = separator();
        } else {
            CString text = button->m_strText;
            if (text.IsEmpty()) {
                text = CommandTipText(button->m_nID);
            }
            item = std::make_unique<CRXKMToolbarMenuButton>(
                button->m_nID, lookUpImages ? -1 : button->GetImage(), text, button->m_bUserButton);
        }
        item->m_bText = TRUE;
        items.push_back(std::move(item));
    }
    if (m_iCustomizeCmdId != 0) {
        // The separator goes in only when hidden buttons precede the command, so the menu never
        // opens with one.
        if (!items.empty()) {
            items.push_back(separator());
        }
        auto item =
            std::make_unique<CRXKMToolbarMenuButton>(m_iCustomizeCmdId, -1, m_strCustomizeText);
        item->m_bText = TRUE;
        item->m_bImage = FALSE;
        items.push_back(std::move(item));
    }
    return items;
}

// The popup is made with new and not released here, so that duty passes to the caller.
CRXKMPopupMenu* CCustomizeButton::CreatePopupMenu() {
    auto* popup = new CRXKMPopupMenu;
    // The item vector is a temporary that dies with the loop, so the popup must not hold on to the
    // reference it is given.
    for (const auto& item : CreateMenuItems()) {
        if ((item->m_nStyle & TBBS_SEPARATOR) != 0) {
            popup->InsertSeparator();
        } else {
            popup->InsertItem(*item);
        }
    }
    return popup;
}
