#pragma once
// The caption bar: a full-width message bar for the top of a frame with up to three elements
// in one row, an image (an icon or the first image of a strip), a button (a label, or with a
// command id a small drop-down arrow that sends the command) and a message, each aligned
// left, right or centred. Its height follows its font and image.

#include "platform/base/String.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"

class CDC;

class CRXKMCaptionBar : public CRXKMControlBar {
    DECLARE_DYNCREATE(CRXKMCaptionBar)

public:
    enum BarElementAlignment { ALIGN_INVALID, ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTER };

    CRXKMCaptionBar() = default;
    ~CRXKMCaptionBar() override;

    // A child of the frame at its top, laid out by the frame's dock manager; nHeight −1
    // computes the height from the font and the image.
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uiID, int nHeight = -1);

    // ---- The elements (the bar lays out and repaints after each change)
    void SetMessage(const CString& strText, BarElementAlignment align = ALIGN_LEFT);
    // Command id 0 makes a plain label; with an id the button shows its arrow and sends it.
    void SetButton(const CString& strLabel, UINT uiCmdID, BarElementAlignment align = ALIGN_LEFT);
    void EnableButton(BOOL bEnable = TRUE);
    // The bar does not own the icon.
    void SetIcon(HICON hIcon, BarElementAlignment align = ALIGN_LEFT);
    // The strip's first image is shown; FALSE when the bitmap resource cannot be loaded.
    BOOL SetBitmap(UINT uiBmpResID, CSize sizeImage, COLORREF clrTransparent, BOOL bStretch = FALSE,
                   BarElementAlignment align = ALIGN_LEFT);
    void SetFlatBorder(BOOL bFlat = TRUE);
    // −1 computes the height.
    void SetHeight(int nHeight);

    const CString& GetMessageText() const { return m_strText; }
    int GetCurrentHeight() const { return m_nCurrentHeight; }
    CRect GetImageRect() const { return m_rectImage; }
    CRect GetButtonRect() const { return m_rectButton; }
    CRect GetMessageRect() const { return m_rectText; }
    BOOL IsButtonPressed() const { return m_bIsBtnPressed; }
    BOOL IsButtonHighlighted() const { return m_bIsBtnHighlighted; }

    // ---- Layout and drawing
    virtual void RecalcLayout();
    virtual void AdjustLayout();
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    virtual void OnDrawBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
    virtual void OnDrawMessage(CDC* pDC, CRect rect, const CString& strText);
    virtual void OnDrawImage(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled);

    COLORREF m_clrBarText = (COLORREF)-1;
    COLORREF m_clrBarBackground = (COLORREF)-1;
    COLORREF m_clrBarBorder = (COLORREF)-1;
    BOOL m_bFlatBorder = FALSE;

    static constexpr int kArrowWidth = 10;

protected:
    BOOL IsCommandButton() const { return m_uiBtnID != 0 && m_bIsBtnEnabled; }
    CSize GetImageSize() const;
    void RedrawButton();

    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

protected:
    HFONT m_hFont = nullptr;
    HICON m_hIcon = nullptr;
    CRXKMToolBarImages m_Bitmap;
    BOOL m_bStretchImage = FALSE;
    BarElementAlignment m_bmpAlignment = ALIGN_LEFT;
    BarElementAlignment m_btnAlignnment = ALIGN_LEFT;
    BarElementAlignment m_textAlignment = ALIGN_LEFT;
    CString m_strText;
    CString m_strBtnText;
    UINT m_uiBtnID = 0;
    BOOL m_bIsBtnEnabled = TRUE;
    BOOL m_bIsBtnPressed = FALSE;
    BOOL m_bIsBtnHighlighted = FALSE;
    BOOL m_bTracked = FALSE;
    int m_nBorderSize = 4;
    int m_nMargin = 4;
    int m_nHorzElementOffset = 4;
    int m_nDefaultHeight = -1;
    int m_nCurrentHeight = 0;
    CRect m_rectImage;
    CRect m_rectText;
    CRect m_rectButton;
};
