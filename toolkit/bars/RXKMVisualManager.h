#pragma once
// The active drawing style: every toolkit window paints its backgrounds, borders, grippers,
// buttons, menu highlights, captions, tabs and status panes through the virtual operations of
// the one active manager. This class draws the classic look (and its flatter 2000 variant);
// other looks derive from it, keep the order of its operations and append their own.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"

class CDC;
class CWnd;
class CImageList;
class CRXKMBaseControlBar;
class CRXKMBaseTabWnd;
class CRXKMCaptionBar;
class CRXKMCaptionButton;
class CRXKMMiniFrameWnd;
class CRXKMStatusBar;
class CRXKMToolbarButton;
class CRXKMToolbarMenuButton;
class CRXKMToolbarComboBoxButton;
class CRXKMToolbarEditBoxButton;
class CRXKTabButton;
class CRXKMOutlookBarPane;
struct RXKMGroup;
struct RXKMGroupItem;

class CRXKMVisualManager : public CObject {
    DECLARE_DYNCREATE(CRXKMVisualManager)

public:
    explicit CRXKMVisualManager(BOOL bIsTemporary = FALSE);
    ~CRXKMVisualManager() override;
    CRXKMVisualManager(const CRXKMVisualManager&) = delete;
    CRXKMVisualManager& operator=(const CRXKMVisualManager&) = delete;

    enum RXKMBUTTON_STATE { ButtonsIsRegular, ButtonsIsPressed, ButtonsIsHighlighted };

    static CRXKMVisualManager* GetInstance();
    // A class not derived from this one is ignored; otherwise the active manager goes and the
    // next GetInstance makes one of the new class.
    static void SetManagerClass(const CRuntimeClass* pRTI = nullptr);
    static void RedrawAll();

    void SetLook2000(BOOL bLook2000 = TRUE);
    BOOL IsLook2000() const { return m_bLook2000; }
    int GetMenuShadowDepth() const { return m_nMenuShadowDepth; }
    BOOL IsMenuFlatLook() const { return m_bMenuFlatLook; }
    BOOL IsShadowHighlightedImage() const { return m_bShadowHighlightedImage; }
    BOOL IsEmbossDisabledImage() const { return m_bEmbossDisabledImage; }
    BOOL IsFadeInactiveImage() const { return m_bFadeInactiveImage; }

    void Serialize(CArchive&) override {}

    // The drawing operations, in the order derived looks keep. dc is the target; a rectangle
    // passed by reference may be changed for the caller.
    virtual void OnUpdateSystemColors() {}
    virtual void OnFillBarBackground(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rectClient,
                                     CRect rectClip, BOOL bNCArea = FALSE);
    virtual void OnDrawBarBorder(CDC* pDC, CRXKMBaseControlBar* pBar, CRect& rect);
    virtual void OnDrawDoubleBevel(CDC* pDC, CWnd* pWnd, CRect rect);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                                  CRXKMBaseControlBar* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual COLORREF OnDrawCaption(CDC* pDC, CRXKMBaseControlBar* pBar, BOOL bActive,
                                   CRect rectCaption, CRect rectButtons);
    virtual void OnDrawCaptionButton(CDC* pDC, CRXKMCaptionButton* pButton, BOOL bHorz,
                                     BOOL bActive, BOOL bState, BOOL bDisabled);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                        BOOL bHighlight);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CRXKMStatusBar* pBar, CRect rectPane,
                                           UINT uiID, UINT nStyle);
    virtual void OnDrawStatusBarProgress(CDC* pDC, CRXKMStatusBar* pStatusBar, CRect rectProgress,
                                         int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                         COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                         BOOL bProgressText);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CRXKMStatusBar* pStatBar, CRect rectSizeBox);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                       BOOL bIsHighlighted, CRXKMToolbarComboBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                   BOOL bIsHighlighted, CRXKMToolbarComboBoxButton* pButton);
    virtual void OnDrawSunkenEdge(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CRXKMToolbarEditBoxButton* pButton);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnFillButtonInterior(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                                      RXKMBUTTON_STATE state);
    virtual void OnDrawButtonBorder(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                                    RXKMBUTTON_STATE state);
    virtual void OnFillHighlightedArea(CDC* pDC, CRXKMToolbarMenuButton* pButton, CRect rect,
                                       COLORREF* pclrText);
    virtual void OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed);
    virtual COLORREF GetButtonTextColor(CRXKMToolbarButton* pButton, RXKMBUTTON_STATE state);
    virtual COLORREF GetCaptionBarTextColor(CRXKMCaptionBar* pBar);
    virtual void OnFillShortcutPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                          BOOL bIsPressed, COLORREF* pclrText);
    virtual void OnDrawShortcutPageButtonBorder(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                BOOL bIsPressed);
    virtual void OnFillFaceRect(CDC* pDC, CRect rect, CRXKMBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                           const CRXKMBaseTabWnd* pTabWnd);
    virtual void OnFillTabScrollButton(CDC* pDC, CRect rect, CRXKTabButton* pButton,
                                       CRXKMBaseTabWnd* pTabWnd);
    // uiState bit 1: pushed.
    virtual void OnDrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CRXKTabButton* pButton,
                                             UINT uiState, CRXKMBaseTabWnd* pTabWnd);
    virtual COLORREF OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected);
    virtual CSize GetButtonExtraBorder() const { return CSize(0, 0); }
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption,
                                            CRXKMMiniFrameWnd* pFrameWnd, BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CRXKMMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual void OnDrawFlatOrRaisedBorder(CObject* pObject, CDC* pDC, CRect& rect, BOOL bFlat,
                                          int nValue);
    virtual void OnDrawDashedFrame(CObject* pObject, CDC* pDC, CRect rect, BOOL bUp);
    virtual void OnFillWindowBackground(CDC* pDC, CRect rect);
    virtual void OnDrawGroupCaption(CDC* pDC, RXKMGroup* pGroup, BOOL bFramedButton, int nValue,
                                    BOOL bShowButton);
    // Hooks that draw nothing in the classic look.
    virtual void OnDrawExtra1(CDC*, CRect, int, int, int) {}
    virtual void OnDrawExtra2(CDC* /*pDC*/, CRect /*rect*/, int /*bSpecial*/, int /*nValue*/) {}
    virtual void OnDrawItemFrame(CDC* pDC, CRect rect, BOOL bSelected, BOOL bClosed);
    virtual void OnDrawImageTextItem(CDC* pDC, RXKMGroupItem* pItem, CImageList* pImages,
                                     BOOL bHighlight, int nValue);
    virtual int GetMenuImageMargin() const { return 2; }
    virtual BOOL IsLook2000Allowed() const { return TRUE; }

protected:
    // A tab's image (icon or image-list image) and label, when the tab is wide enough for them;
    // the label in the device context's text colour.
    static void DrawTabContent(CDC* pDC, const CRect& rectTab, int iTab, BOOL bIsActive,
                               const CRXKMBaseTabWnd* pTabWnd);
    // The menu-image glyph of a caption button by its hit code: the arrow of a roll-up, the pin,
    // the close cross; -1 for any other.
    static int CaptionButtonGlyph(UINT nHit, BOOL bHorz, BOOL bState);
    // A group item's image at its top-left; answers where its text goes.
    CRect DrawGroupItemImage(CDC* pDC, const RXKMGroupItem* pItem, CImageList* pImages) const;

    BOOL m_bLook2000 = FALSE;
    int m_nMenuShadowDepth = 6;
    BOOL m_bMenuFlatLook = FALSE;
    BOOL m_bShadowHighlightedImage = FALSE;
    BOOL m_bEmbossDisabledImage = TRUE;
    BOOL m_bFadeInactiveImage = FALSE;
    BOOL m_bIsTemporary = FALSE;
    int m_nGroupCaptionHorzOffset = 13;
    int m_nGroupCaptionVertOffset = 7;
    int m_nImageTextGap = 5;
};
