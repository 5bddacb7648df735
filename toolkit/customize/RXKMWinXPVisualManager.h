#pragma once
// The themed look: bars, buttons, menus and frames drawn by the system's visual-styles library
// where it is there, and as the flat look everywhere else. The library is loaded at run time;
// a missing library, entry point or theme class leaves its handle empty, and every operation
// whose handle is empty draws as the flat look (or the classic one where the flat look keeps
// it). Nothing is reported.

#include "platform/base/WinTypes.h"
#include "platform/user/VisualStyles.h"
#include "toolkit/customize/RXKMVisualManagerXP.h"

class CRXKMButton;

class CRXKMWinXPVisualManager : public CRXKMVisualManagerXP {
    DECLARE_DYNCREATE(CRXKMWinXPVisualManager)

public:
    explicit CRXKMWinXPVisualManager(BOOL bIsTemporary = FALSE);
    ~CRXKMWinXPVisualManager() override;

    void OnUpdateSystemColors() override;
    void OnFillBarBackground(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnDrawDoubleBevel(CDC* pDC, CWnd* pWnd, CRect rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                          CRXKMBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    void OnDrawCaptionButton(CDC* pDC, CRXKMCaptionButton* pButton, BOOL bHorz, BOOL bActive,
                             BOOL bState, BOOL bDisabled) override;
    void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                BOOL bHighlight) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CRXKMStatusBar* pBar, CRect rectPane, UINT uiID,
                                   UINT nStyle) override;
    void OnDrawStatusBarProgress(CDC* pDC, CRXKMStatusBar* pStatusBar, CRect rectProgress,
                                 int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                 COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                 BOOL bProgressText) override;
    void OnDrawStatusBarSizeBox(CDC* pDC, CRXKMStatusBar* pStatBar, CRect rectSizeBox) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                               BOOL bIsHighlighted, CRXKMToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                           BOOL bIsHighlighted, CRXKMToolbarComboBoxButton* pButton) override;
    void OnDrawSunkenEdge(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                          CRXKMToolbarEditBoxButton* pButton) override;
    void OnFillButtonInterior(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                              RXKMBUTTON_STATE state) override;
    void OnDrawButtonBorder(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                            RXKMBUTTON_STATE state) override;
    void OnFillHighlightedArea(CDC* pDC, CRXKMToolbarMenuButton* pButton, CRect rect,
                               COLORREF* pclrText) override;
    COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    CSize GetButtonExtraBorder() const override;
    void OnDrawFlatOrRaisedBorder(CObject* pObject, CDC* pDC, CRect& rect, BOOL bFlat,
                                  int nValue) override;
    void OnDrawDashedFrame(CObject* pObject, CDC* pDC, CRect rect, BOOL bUp) override;
    void OnFillWindowBackground(CDC* pDC, CRect rect) override;
    void OnDrawGroupCaption(CDC* pDC, RXKMGroup* pGroup, BOOL bFramedButton, int nValue,
                            BOOL bShowButton) override;
    void OnDrawExtra2(CDC* pDC, CRect rect, int bSpecial, int nValue) override;
    // The group frame: a line along the top when wanted (bClosed), in the highlight colour for
    // a special group (bSelected), else the window colour.
    void OnDrawItemFrame(CDC* pDC, CRect rect, BOOL bSelected, BOOL bClosed) override;
    void OnDrawImageTextItem(CDC* pDC, RXKMGroupItem* pItem, CImageList* pImages, BOOL bHighlight,
                             int nValue) override;

    // A push-button face over the rect grown by one pixel; without a theme the plain face.
    // Answers TRUE either way.
    virtual BOOL OnFillButtonFace(CRXKMButton* pButton, CDC* pDC, CRect rect, COLORREF* pclrText);
    // The owner-drawn button's themed face; FALSE, drawing nothing, without the BUTTON theme.
    virtual BOOL OnDrawPushButton(CDC* pDC, CRect rect, CRXKMButton* pButton, UINT uiState);

    BOOL IsLibraryLoaded() const { return m_hThemeDLL != nullptr; }
    BOOL IsWindowThemed() const { return m_hThemeWindow != nullptr; }

protected:
    // One themed drawing: FALSE, drawing nothing, when the handle is empty.
    BOOL DrawTheme(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect) const;
    void CloseThemes();

    HTHEME m_hThemeToolBar = nullptr;
    HTHEME m_hThemeRebar = nullptr;
    HTHEME m_hThemeButton = nullptr;
    HTHEME m_hThemeStatusBar = nullptr;
    HTHEME m_hThemeWindow = nullptr;
    HTHEME m_hThemeComboBox = nullptr;
    HTHEME m_hThemeProgress = nullptr;
    HTHEME m_hThemeHeader = nullptr;
    HTHEME m_hThemeScrollBar = nullptr;
    HTHEME m_hThemeExplorerBar = nullptr;
    HMODULE m_hThemeDLL = nullptr;
    PFNOPENTHEMEDATA m_pfOpenThemeData = nullptr;
    PFNCLOSETHEMEDATA m_pfCloseThemeData = nullptr;
    PFNDRAWTHEMEBACKGROUND m_pfDrawThemeBackground = nullptr;
};
