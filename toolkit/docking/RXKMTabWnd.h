/*
 * Declares a tab control whose window is created in a second step, after default construction. The
 * style flags, tab and window rectangles, scroll offset and buttons are members that the methods
 * and message handlers share. The inline accessors hand back that stored state without recomputing
 * it, so what a caller sees is only as fresh as the last update of those members.
 */
#pragma once
// The tab control: a strip of tabs along the top or the bottom edge, the active tab's window
// filling the rest; 3-D tabs that shrink or scroll, flat tabs with arrow buttons, flat tabs
// sharing the strip with a scroll bar standing in for the active window's own.

#include "platform/afx/ScrollBar.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMTabDropTarget.h"
#include "toolkit/docking/RXKTabButton.h"

#include <vector>

class CDC;
class CRXKMTabInfo;

class CRXKMTabWnd : public CRXKMBaseTabWnd {
    // Run-time creation by class needs a constructor without arguments, so the settings that vary
    // per control go to Create instead.
    DECLARE_DYNCREATE(CRXKMTabWnd)

public:
    enum Style {
        STYLE_3D = 0,
        STYLE_FLAT = 1,
        STYLE_FLAT_SHARED_HORZ_SCROLL = 2,
        STYLE_3D_SCROLLED = 3
    };

    CRXKMTabWnd() = default;
    ~CRXKMTabWnd() override;

    BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID,
                Location location = LOCATION_BOTTOM, BOOL bCloseBtn = FALSE);
    void SetHideWhenNoTabs(BOOL bHide);
    void SetActiveTabBoldFont(BOOL bIsBold);

    // PtInRect counts the left and top edges as inside and the right and bottom ones as outside:
    // with a tab area from x = 0 to 100, x = 99 can hit and x = 100 cannot.
    BOOL IsPtInTabArea(CPoint point) const override { return m_rectTabsArea.PtInRect(point); }
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    BOOL SetImageList(HIMAGELIST hImageList) override;
    // Default arguments follow the static type of the call, so the width of 15 and the magenta
    // mask apply when calling through this class; through a base pointer the base declaration
    // decides.
    BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255)) override;
    void SetTabsHeight() override;
    int GetTabsHeight() const override;
    void RecalcLayout() override;
    // The request is combined with the flat flag at the time of the call. That flag starts as
    // FALSE, so enabling before it is set stores FALSE, and a later change to it does not bring
    // the request back.
    void EnableInPlaceEdit(BOOL bEnable) override { m_bIsInPlaceEdit = bEnable && m_bFlat; }
    void CalcRenameEditRect(CRect& rectEdit) override;
    BOOL SetActiveTab(int iTab) override;
    BOOL EnsureVisible(int iTab) override;
    CWnd* FindTargetWnd(const CPoint& pt) override;
    BOOL IsFlatTab() const override { return m_bFlat; }
    BOOL IsDrawFrame() const override { return m_bDrawFrame; }
    void HideSingleTab(BOOL bHide = TRUE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual void Draw3DTab(CDC* pDC, CRXKMTabInfo* pTab, BOOL bActive);
    virtual void DrawFlatTab(CDC* pDC, CRXKMTabInfo* pTab, BOOL bActive);

    CRect GetTabsArea() const { return m_rectTabsArea; }
    CRect GetWndArea() const { return m_rectWndArea; }
    int GetScrollOffset() const { return m_nTabsHorzOffset; }
    int GetScrollOffsetMax() const { return m_nTabsHorzOffsetMax; }
    // Hands out the member itself, not a copy, so the caller works on the live control and must
    // not keep the reference beyond this object's lifetime.
    CScrollBar& GetSharedScrollBar() { return m_wndScrollWnd; }
    const std::vector<CRXKTabButton*>& GetButtons() const { return m_lstButtons; }
    // The tooltip of a cut tab: its rectangle and text, empty when the tab is not cut.
    BOOL GetTabTipRect(int iTab, CRect& rect) const;

    // How far one click of an arrow scrolls the tabs.
    static constexpr int kScrollStep = 20;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RecalcTabRects();
    void BoundScrollOffset();
    void UpdateSharedScrollBar();
    void PlaceSharedScrollBar();
    void ScrollTabsTo(int nOffset);

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCWSTR lpszSection);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // Windows sends this message to make a window drop modes such as mouse capture, so a drag can
    // end here without a button-up.
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

protected:
    std::vector<CRect> m_tipRects;

protected:
    BOOL m_bFlat = FALSE;
    BOOL m_bScroll = FALSE;
    BOOL m_bSharedScroll = FALSE;
    BOOL m_bCloseBtn = FALSE;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    CScrollBar m_wndScrollWnd;
    int m_nHorzScrollWidth = 0;
    int m_nScrollBarRight = 0;
    CRect m_rectTabSplitter;
    BOOL m_bTrackSplitter = FALSE;
    CRXKTabButton m_btnScrollLeft;
    CRXKTabButton m_btnScrollRight;
    CRXKTabButton m_btnScrollFirst;
    CRXKTabButton m_btnScrollLast;
    CRXKTabButton m_btnClose;
    // Raw pointers: clearing the vector destroys no button, and an entry must not outlive the
    // button it points to.
    std::vector<CRXKTabButton*> m_lstButtons;
    int m_nTabsHorzOffset = 0;
    int m_nTabsHorzOffsetMax = 0;
    int m_nTabsTotalWidth = 0;
    BOOL m_bHideNoTabs = FALSE;
    BOOL m_bIsActiveTabBold = FALSE;
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bActiveTabResize = TRUE;
    // Buttons dragged over the tabs while customising.
    CRXKMTabDropTarget m_DropTarget;
};
