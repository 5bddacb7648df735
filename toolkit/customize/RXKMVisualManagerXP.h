#pragma once
// The flat look: bars in a face colour a little lighter than the system's, popup menus on a
// window-coloured ground with a face-coloured band under the item images, hot, pressed and
// checked buttons filled with colours blended from the highlight colour and framed in it,
// dotted grippers, and a popup menu drawn joined to the bar button that opened it. Every
// colour is worked out once per system-colour change and held with ready brushes.

#include "platform/afx/GdiObject.h"
#include "toolkit/bars/RXKMVisualManager.h"

class CRXKMToolbarMenuButton;

class CRXKMVisualManagerXP : public CRXKMVisualManager {
    DECLARE_DYNCREATE(CRXKMVisualManagerXP)

public:
    explicit CRXKMVisualManagerXP(BOOL bIsTemporary = FALSE);
    ~CRXKMVisualManagerXP() override;

    void OnUpdateSystemColors() override;
    void OnFillBarBackground(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnDrawBarBorder(CDC* pDC, CRXKMBaseControlBar* pBar, CRect& rect) override;
    void OnDrawDoubleBevel(CDC* pDC, CWnd* pWnd, CRect rect) override;
    void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                          CRXKMBaseControlBar* pBar) override;
    void OnDrawSeparator(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    COLORREF OnDrawCaption(CDC* pDC, CRXKMBaseControlBar* pBar, BOOL bActive, CRect rectCaption,
                           CRect rectButtons) override;
    void OnDrawCaptionButton(CDC* pDC, CRXKMCaptionButton* pButton, BOOL bHorz, BOOL bActive,
                             BOOL bState, BOOL bDisabled) override;
    void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                BOOL bHighlight) override;
    void OnDrawStatusBarPaneBorder(CDC* pDC, CRXKMStatusBar* pBar, CRect rectPane, UINT uiID,
                                   UINT nStyle) override;
    void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                               BOOL bIsHighlighted, CRXKMToolbarComboBoxButton* pButton) override;
    void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                           BOOL bIsHighlighted, CRXKMToolbarComboBoxButton* pButton) override;
    void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) override;
    void OnFillButtonInterior(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                              RXKMBUTTON_STATE state) override;
    void OnDrawButtonBorder(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                            RXKMBUTTON_STATE state) override;
    void OnFillHighlightedArea(CDC* pDC, CRXKMToolbarMenuButton* pButton, CRect rect,
                               COLORREF* pclrText) override;
    void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed) override;
    COLORREF GetButtonTextColor(CRXKMToolbarButton* pButton, RXKMBUTTON_STATE state) override;
    void OnFillFaceRect(CDC* pDC, CRect rect, CRXKMBaseTabWnd* pTabWnd) override;
    void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                   const CRXKMBaseTabWnd* pTabWnd) override;
    void OnFillTabScrollButton(CDC* pDC, CRect rect, CRXKTabButton* pButton,
                               CRXKMBaseTabWnd* pTabWnd) override;
    void OnDrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CRXKTabButton* pButton, UINT uiState,
                                     CRXKMBaseTabWnd* pTabWnd) override;
    COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) override;
    COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CRXKMMiniFrameWnd* pFrameWnd,
                                    BOOL bActive) override;
    void OnDrawMiniFrameBorder(CDC* pDC, CRXKMMiniFrameWnd* pFrameWnd, CRect rectBorder,
                               CRect rectBorderSize) override;
    void OnDrawGroupCaption(CDC* pDC, RXKMGroup* pGroup, BOOL bFramedButton, int nValue,
                            BOOL bShowButton) override;
    // The group background: a shadow line along the top edge.
    void OnDrawExtra2(CDC* pDC, CRect rect, int bSpecial, int nValue) override;
    // The group frame: none in this look.
    void OnDrawItemFrame(CDC* pDC, CRect rect, BOOL bSelected, BOOL bClosed) override;
    void OnDrawImageTextItem(CDC* pDC, RXKMGroupItem* pItem, CImageList* pImages, BOOL bHighlight,
                             int nValue) override;
    int GetMenuImageMargin() const override { return 3; }
    BOOL IsLook2000Allowed() const override { return FALSE; }

    // Made on the first gripper or tear-off strip drawn.
    virtual void CreatePatternBrushes();
    // A button whose popup menu is open reaches 4 pixels into the side the menu opened on.
    virtual void ExtendButtonRectToMenu(CRXKMToolbarMenuButton* pMenuButton, CRect& rect);

    // The colour set, for the looks derived from this one and for tests.
    COLORREF GetBarFaceColor() const { return m_clrBarFace; }
    COLORREF GetMenuBackgroundColor() const { return m_clrMenuLight; }
    COLORREF GetDimTextColor() const { return m_clrInactiveTabText; }
    COLORREF GetSoftFaceColor() const { return m_clrSoftFace; }
    COLORREF GetHighlightFillColor() const { return m_clrHighlight; }
    COLORREF GetPressedFillColor() const { return m_clrHighlightDn; }
    COLORREF GetCheckedFillColor() const { return m_clrHighlightChecked; }
    COLORREF GetGripperColor() const { return m_clrGripper; }
    COLORREF GetSeparatorColor() const { return m_clrSeparator; }
    COLORREF GetPaneBorderColor() const { return m_clrPaneBorder; }
    COLORREF GetMenuBorderColor() const { return m_clrMenuBorder; }
    COLORREF GetHighlightFrameColor() const { return m_clrMenuItemBorder; }
    COLORREF GetFrameColor() const { return m_clrFrame; }

protected:
    // White on a dark highlight fill: as soon as one of its channels is 128 or less.
    COLORREF TextOnHighlightFill() const;
    // Whether a button is an item of a popup menu.
    static BOOL IsMenuItem(const CRXKMToolbarButton* pButton);
    void DeleteColorObjects();
    // A docking bar's title beside its gripper: opaque on the face colour, rotated on a
    // horizontal bar.
    static void DrawDockingBarTitle(CDC* pDC, CRXKMBaseControlBar* pBar, const CRect& rectGripper,
                                    BOOL bHorz);
    // A group's caption text, bold and transparent, at the caption offsets.
    void DrawGroupCaptionText(CDC* pDC, const RXKMGroup* pGroup, COLORREF color) const;

    CBrush m_brGripperHorz;
    CBrush m_brGripperVert;
    COLORREF m_clrBarFace = 0;
    CBrush m_brBarFace;
    COLORREF m_clrMenuLight = 0;
    CBrush m_brMenuLight;
    COLORREF m_clrInactiveTabText = 0;
    COLORREF m_clrSoftFace = 0;
    CBrush m_brSoftFace;
    COLORREF m_clrHighlight = 0;
    CBrush m_brHighlight;
    COLORREF m_clrHighlightDn = 0;
    CBrush m_brHighlightDn;
    COLORREF m_clrHighlightChecked = 0;
    CBrush m_brHighlightChecked;
    COLORREF m_clrGripper = 0;
    COLORREF m_clrSeparator = 0;
    CPen m_penSeparator;
    COLORREF m_clrPaneBorder = 0;
    COLORREF m_clrMenuBorder = 0;
    COLORREF m_clrMenuItemBorder = 0;
    COLORREF m_clrFrame = 0;
    CBrush m_brFrame;
    int m_bConnectMenuToParent = 1;
};
