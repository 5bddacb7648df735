#pragma once
// A caption button of the maximised document window at the end of the menu bar: minimise,
// restore or close, drawn as the system draws its caption buttons. Never saved with the bar.

#include "toolkit/bars/RXKMToolbarButton.h"

class CRXKMToolbarMenuButtonsButton : public CRXKMToolbarButton {
    DECLARE_DYNCREATE(CRXKMToolbarMenuButtonsButton)

public:
    CRXKMToolbarMenuButtonsButton() = default;
    explicit CRXKMToolbarMenuButtonsButton(UINT uiSystemCommand)
        : m_uiSystemCommand(uiSystemCommand) {}

    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HasBorder() const override { return FALSE; }

    // SC_MINIMIZE, SC_RESTORE or SC_CLOSE.
    UINT m_uiSystemCommand = 0;
};
