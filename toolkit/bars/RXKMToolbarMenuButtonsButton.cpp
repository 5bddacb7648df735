/*
 * Sizes, paints and copies a menu bar button that stands for one system command: size comes from
 * the system metrics, whatever the bar suggests, and the visual manager paints it from the command
 * and the button style.
 */
#include "toolkit/bars/RXKMToolbarMenuButtonsButton.h"

#include "platform/gdi/UserDraw.h"
#include "toolkit/bars/RXKMVisualManager.h"

IMPLEMENT_DYNCREATE(CRXKMToolbarMenuButtonsButton, CRXKMToolbarButton)

SIZE CRXKMToolbarMenuButtonsButton::OnCalculateSize(CDC* /*pDC*/, const CSize& /*sizeDefault*/,
                                                    BOOL /*bHorz*/) {
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CRXKMToolbarMenuButtonsButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages*,
                                         BOOL /*bHorz*/, BOOL, BOOL bHighlight, BOOL, BOOL) {
    CRXKMVisualManager::GetInstance()->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand,
                                                              m_nStyle, bHighlight);
}

void CRXKMToolbarMenuButtonsButton::CopyFrom(const CRXKMToolbarButton& s) {
    CRXKMToolbarButton::CopyFrom(s);
    // A source of another class leaves the command as it was; only its base part is copied.
    if (const auto* src = dynamic_cast<const CRXKMToolbarMenuButtonsButton*>(&s)) {
        m_uiSystemCommand = src->m_uiSystemCommand;
    }
}
