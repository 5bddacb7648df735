#pragma once
// A toolbar or menu button for a colour command: its image with a stripe of the current
// colour under it, and a drop-down colour bar (in a popup that tears off) built from the
// button's settings. A colour chosen there becomes the colour of every button of the command
// and the command runs; the application reads the colour from the button.

#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include <vector>

// Sent to the frame before a popup with document colours opens: wParam the command, lParam a
// std::vector<COLORREF>* the frame may fill with the colours the active document uses.
extern const UINT RXKTOOLBAR__GETDOCUMENTCOLORS;

class CRXKMColorMenuButton : public CRXKMToolbarMenuButton {
    DECLARE_SERIAL(CRXKMColorMenuButton)

public:
    CRXKMColorMenuButton() = default;
    CRXKMColorMenuButton(UINT uiCmdID, LPCWSTR lpszText, HPALETTE hPalette = nullptr);
    ~CRXKMColorMenuButton() override;

    // The menu button's data, then the colours, grid, flags, labels and automatic colour; a
    // loaded button takes the colour of a twin that has one. Damaged data throws before
    // anything changed.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    CRXKMPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }

    // Stores the colour (−1: automatic) and repaints; with bNotify every twin and every
    // colour bar of the command follow.
    virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    // TRUE with the colour when the user confirmed a colour dialog.
    virtual BOOL OpenColorDialog(COLORREF colorDefault, COLORREF& colorRes);

    COLORREF GetColor() const { return m_Color; }
    const std::vector<COLORREF>& GetColors() const { return m_Colors; }
    void SetColors(const std::vector<COLORREF>& colors) { m_Colors = colors; }
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }
    void EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCWSTR lpszLabel, BOOL bShow = TRUE);
    void EnableTearOff(UINT uiID, int nVertDockColumns = -1, int nHorzDockRows = -1);
    // The stripe's rectangle of the last paint (empty when none was drawn).
    const CRect& GetStripeRect() const { return m_rectStripe; }

    BOOL m_bStdColorDlg = FALSE;

protected:
    void DrawStripe(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz,
                    BOOL bCustomizeMode, BOOL bHighlight);

    COLORREF m_Color = static_cast<COLORREF>(-1);
    COLORREF m_colorAutomatic = 0;
    std::vector<COLORREF> m_Colors;
    HPALETTE m_hPalette = nullptr;
    int m_nColumns = -1;
    int m_nVertDockColumns = -1;
    int m_nHorzDockRows = -1;
    BOOL m_bIsAutomaticButton = FALSE;
    BOOL m_bIsOtherButton = FALSE;
    BOOL m_bIsDocumentColors = FALSE;
    CString m_strAutomaticButtonLabel;
    CString m_strOtherButtonLabel;
    CString m_strDocumentColorsLabel;
    CRect m_rectStripe;
};
