#pragma once
// The toolkit's owner-drawn push button, check box and radio button: it paints its own face
// (background, border by flat style, images for each state or a glyph of the shared menu-image
// strip, text, focus), tracks the mouse for its hot and pressed looks, repeats its command
// while held when asked, checks itself and its radio group, and carries its own tooltip.

#include "platform/afx/Button.h"
#include "platform/afx/ImageList.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/base/String.h"

#include <vector>

class CDC;
class CFont;

class CRXKMButton : public CButton {
    DECLARE_DYNCREATE(CRXKMButton)

public:
    enum FlatStyle {
        BUTTONSTYLE_3D = 0,
        BUTTONSTYLE_FLAT = 1,     // a border only while hot or pressed
        BUTTONSTYLE_SEMIFLAT = 2, // the outer bevel always, the inner one while hot
        BUTTONSTYLE_NOBORDERS = 3,
    };
    enum AlignStyle { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };

    CRXKMButton() = default;
    ~CRXKMButton() override;

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual void CleanUp();
    // The size the content needs; unless bCalcOnly the window takes it (not moving).
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);

    // The images of the plain or the checked state: normal, hot (optional) and a disabled one
    // made from the normal. bGrayMask takes light grey as the transparent colour, else the face
    // colour. With bAutoDestroy the given bitmaps are deleted. Drops a standard glyph.
    void SetImage(HBITMAP hbmp, BOOL bAutoDestroy = TRUE, HBITMAP hbmpHot = nullptr,
                  BOOL bGrayMask = FALSE, BOOL bChecked = FALSE);
    // From bitmap resources; id 0 only clears the state's images.
    void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, BOOL bChecked = FALSE);
    // Glyph n of the shared menu-image strip in a tint, instead of any images.
    void SetStdImage(int nGlyph, int nTint = 0);
    // A tip for the whole button; none switches it off.
    void SetTooltip(LPCWSTR lpszToolTipText);
    // While held, the command repeats every nMs milliseconds; 0 or less: no repeat.
    void SetAutoRepeatDelay(int nMs) { m_nAutoRepeatTimeDelay = nMs; }

    BOOL IsPushed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsChecked() const { return m_bChecked; }
    CSize GetImageSize() const { return m_sizeImage; }
    BOOL HasImage(BOOL bChecked = FALSE) const;
    int GetStdImage() const { return m_nStdImageId; }
    CToolTipCtrl& GetToolTipCtrl() { return m_wndToolTip; }

    int m_nFlatStyle = BUTTONSTYLE_3D;
    int m_nAlignStyle = ALIGN_CENTER;
    bool m_bRightImage = false;
    bool m_bTransparent = false;
    bool m_bDrawFocus = true;
    bool m_bHighlightChecked = true;
    bool m_bGrayDisabled = true;
    bool m_bResponseOnButtonDown = false;
    bool m_bAutoTooltip = false; // the full text as tip when it is cut
    HCURSOR m_hCursor = nullptr;
    CSize m_sizePushOffset{2, 2};
    COLORREF m_clrRegular = static_cast<COLORREF>(-1);
    COLORREF m_clrHover = static_cast<COLORREF>(-1);
    COLORREF m_clrFace = static_cast<COLORREF>(-1);

    // Every button tracks the mouse as flat ones do.
    static BOOL m_bWinXPTheme;
    static constexpr UINT_PTR kAutoRepeatTimer = 1;

protected:
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags,
                            UINT uiState);
    virtual BOOL CreateDisabledImage(HBITMAP hbmp, BOOL bChecked);
    virtual CFont* SelectFont(CDC* pDC);

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PreSubclassWindow() override;
    // Reads the button kind and alignment from the style and turns the button owner-drawn.
    DWORD TakeStyle(DWORD dwStyle);
    void ClearImages(BOOL bChecked);
    // The other radio buttons of this one's group, in tab order, with this one.
    std::vector<CRXKMButton*> RadioGroup() const;
    void CheckInGroup();
    void StopTracking();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    bool m_bPushed = false;
    bool m_bClickiedInside = false;
    bool m_bHighlighted = false;
    bool m_bCaptured = false;
    bool m_bHover = false;
    bool m_bChecked = false;
    bool m_bCheckButton = false;
    bool m_bRadioButton = false;
    bool m_bAutoCheck = false;
    CSize m_sizeImage;
    CImageList m_Image;
    CImageList m_ImageHot;
    CImageList m_ImageDisabled;
    CImageList m_ImageChecked;
    CImageList m_ImageCheckedHot;
    CImageList m_ImageCheckedDisabled;
    bool m_bDelayFullTextTooltipSet = false;
    int m_nStdImageId = -1;
    int m_nStdImageState = 0;
    CToolTipCtrl m_wndToolTip;
    HFONT m_hFont = nullptr;
    int m_nAutoRepeatTimeDelay = 0;
};
