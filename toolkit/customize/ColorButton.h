#pragma once
// One cell of a colour bar: a colour swatch, the automatic button (a swatch and its text), the
// other-colours button, a caption label, or the cell beside the other-colours button that
// shows a current colour found nowhere else. Drawn by the bar it sits on, never customised.

#include "toolkit/bars/RXKMToolbarButton.h"

class CRXKMColorBar;

class CColorButton : public CRXKMToolbarButton {
    DECLARE_SERIAL(CColorButton)

public:
    CColorButton() = default;
    CColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCWSTR lpszText,
                 BOOL bChecked = FALSE, BOOL bIsDocument = FALSE, BOOL bIsCurrentCell = FALSE);
    // A caption label (colour −1).
    CColorButton(LPCWSTR lpszLabel, BOOL bIsDocument);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    BOOL CanBeStored() const override { return FALSE; }

    // Whether the button shows a text rather than a swatch.
    BOOL IsTextButton() const { return m_bIsAutomatic || m_bIsOther || m_bIsLabel; }
    // The tool tip: none when disabled, the text for text buttons, the channels of a cell.
    CString GetTooltipText() const;

    COLORREF m_Color = static_cast<COLORREF>(-1);
    BOOL m_bChecked = FALSE;
    BOOL m_bIsAutomatic = FALSE;
    BOOL m_bIsOther = FALSE;
    BOOL m_bIsLabel = FALSE;
    BOOL m_bIsDocument = FALSE;
    BOOL m_bIsCurrentCell = FALSE;
    CRXKMColorBar* m_pParentBar = nullptr;

    // How far the swatch and the checked fill stay inside the cell.
    static constexpr int kMargin = 2;
};
