#pragma once
// A page of the shortcut bar: a vertical toolbar of large-image buttons with their labels
// below, on a dark (or tiled bitmap) background, centred in the page's width, with small
// scroll buttons when they do not fit. A held scroll button repeats every 200 ms.

#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/customize/RXKMButton.h"

class CDC;

class CRXKMOutlookBarPane : public CRXKMToolBar {
    DECLARE_SERIAL(CRXKMOutlookBarPane)

public:
    CRXKMOutlookBarPane();
    ~CRXKMOutlookBarPane() override;

    // The style a shortcut bar gives the pages it makes itself.
    static constexpr DWORD kPageStyle =
        WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOP | CBRS_HIDE_INPLACE;
    static constexpr UINT kScrollUpId = 1;
    static constexpr UINT kScrollDownId = 2;
    static constexpr UINT_PTR kScrollUpTimer = 1;
    static constexpr UINT_PTR kScrollDownTimer = 2;
    static constexpr UINT kScrollRepeatMs = 200;

    // The background fill the look calls back for a page: the colour, or the bitmap tiled
    // from the rectangle's top-left corner.
    virtual void OnEraseWorkArea(CDC* pDC, CRect rectWorkArea);
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = kPageStyle, UINT uiID = (UINT)-1,
                        DWORD dwControlBarStyle = 0);

    DWORD GetCurrentAlignment() const override;
    BOOL IsHorizontal() const override { return FALSE; }
    BOOL CanFloat() const override { return FALSE; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void AdjustLayout() override;
    void RepositionButtons() override;
    void RemoveAllButtons() override;
    void DoPaint(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL UpdateButtonContextMenu(CRXKMToolbarButton* pButton, CMenu* pPopup) override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

    // Nothing when the id is the current one; 0 drops the bitmap.
    void SetBackgroundImage(UINT uiImageID);
    void SetBackgroundColor(COLORREF color) { m_clrBackColor = color; }
    void SetTextColor(COLORREF color) { m_clrRegText = color; }
    BOOL HasBackgroundImage() const { return m_uiBackImageId != 0; }
    BOOL IsDeepBackground() const { return m_bDrawShadedHighlight; }
    // −1: the default rule of the buttons.
    COLORREF GetRegularColor() const { return m_clrRegText; }
    BOOL CanScrollDown() const { return m_bScrollDown; }
    int GetFirstVisibleButton() const { return m_iFirstVisibleButton; }
    int GetScrollOffset() const { return m_iScrollOffset; }
    CRXKMButton& GetScrollButton(BOOL bUp) { return bUp ? m_btnUp : m_btnDown; }
    void ScrollUp();
    void ScrollDown();

    // The large images every page draws its buttons from; the application fills it.
    static CRXKMToolBarImages& GetPageImages();

protected:
    void OnScrollButtonPressed(BOOL bUp);
    void StopScrollTimers();

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSysColorChange();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

protected:
    COLORREF m_clrRegText = (COLORREF)-1;
    COLORREF m_clrTransparentColor = RGB(255, 0, 255);
    COLORREF m_clrBackColor;
    CRXKMToolBarImages m_bmpBack;
    UINT m_uiBackImageId = 0;
    CRXKMButton m_btnUp;
    CRXKMButton m_btnDown;
    int m_iScrollOffset = 0;
    int m_iFirstVisibleButton = 0;
    BOOL m_bScrollDown = FALSE;
    BOOL m_bDrawShadedHighlight = FALSE;
    int m_nExtraSpace = 0;
    // The shortcut bar the page was last torn out of.
    HWND m_hRecentOutlookWnd = nullptr;
};
