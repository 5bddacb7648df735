#pragma once
// A bar the user can move: border widths, the layout rectangle (where the bar belongs in its
// row at its fixed size), dragging inside a dock row, floating, docking back, the memory of
// its recent place and its own registry state.

#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/docking/RXKMDragFrameImpl.h"
#include "toolkit/docking/RXKMRecentDockInfo.h"

#include <vector>

class CRXKMControlBar : public CRXKMBaseControlBar {
    DECLARE_DYNAMIC(CRXKMControlBar)

public:
    CRXKMControlBar();
    ~CRXKMControlBar() override;

    BOOL DocksToFrameEdge() const override { return FALSE; }
    BOOL IsSizeable() const override { return FALSE; }
    BOOL CanDockTo(const CRXKMBaseControlBar* pDockBar) const override;
    BOOL DockControlBar(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    BOOL FloatControlBar(CRect rectFloat, int nDockMethod, bool bShow = true) override;
    void UpdateLayout() override;
    CRXKMMiniFrameWnd* CreateMiniFrame(CRect rect) override;
    void RemoveFromDockBar(CWnd* pNewParent, BOOL bDelay) override;
    void OnAfterReparent(CWnd* pOldParent) override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = UINT(-1)) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = UINT(-1)) override;
    void UndockControlBar(BOOL bDelay) override;

    virtual BOOL IsDragging() const { return m_bDragging; }
    virtual CSize GetMinSize() const { return {1, 1}; }
    virtual int GetAvailableExpandLength() const;
    virtual int GetAvailableShrinkLength() const;
    virtual BOOL AllowsSiblingsInRow() const { return !m_bExclusiveRow; }
    // The active flag of an auto-hide strip: the strip shows its buttons' titles.
    virtual void SetAutoHideFlag(int nFlag) { m_nAutoHideFlag = nFlag; }
    virtual void SetExclusiveRow(BOOL bExclusive) { m_bExclusiveRow = bExclusive; }
    virtual BOOL GetExclusiveRow() const { return m_bExclusiveRow; }
    virtual void AttachToDockBar(CRXKMDockBar* pDockBar, int nDockMethod);
    virtual BOOL DockControlBarByDrag(CRXKMDockBar* pDockBar);
    virtual CSize CalcSize(BOOL /*bVertDock*/) { return {0, 0}; }
    virtual void ResizeInRow(CRect rectRequested, CSize& sizeDelta, BOOL bCheckMinimum = TRUE);
    virtual int StretchBar(int nDelta);
    // The bar itself and that it did not dock; docking panes dock at the outline.
    virtual CRXKMBaseControlBar* DockByOutline(BOOL& bDocked) {
        bDocked = FALSE;
        return this;
    }
    virtual BOOL IsDockTransitionNeeded(int nSensitivity, CRXKMDockBar*& pDockBar);
    // Where the bar would dock at the cursor: 1 into the dock bar under it (the target), 0
    // nowhere. Docking panes answer for panes and frame edges.
    virtual int DockTest(int nSensitivity, CRXKMBaseControlBar*& pTarget);
    virtual void RestoreLoadedPosition(CRXKMDockManager* pDockManager);
    virtual void EndDrag();
    virtual BOOL OnBeforeFloat(CRect& /*rectFloat*/, int /*nDockMethod*/) { return TRUE; }
    // The rectangle (screen) the bar would float at when floated by the dock method: its recent
    // floating rectangle. False when that has no area to make a frame of.
    virtual BOOL GetFloatingRect(int nDockMethod, CRect& rectFloat) const;
    virtual void OnAfterFloat();
    virtual BOOL Create(LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID, DWORD dwControlBarStyle, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle,
                          CCreateContext* pContext = nullptr);
    virtual CSize GetSizeDeltaForMinimum(const CRect& rect) const;
    virtual void AdjustSizeImmediate(BOOL bRecalcLayout = TRUE);
    virtual void ContinueDrag() { EnterDragMode(FALSE); }
    virtual void DrawDragOutline(const CRect& /*rectNew*/, const CRect& /*rectOld*/) {}
    virtual BOOL OnBeforeDock(CRXKMBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/,
                              int /*nDockMethod*/) {
        return TRUE;
    }
    virtual void OnAfterDock(CRXKMBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/,
                             int /*nDockMethod*/) {}
    virtual void OnBeforeStretch(int& /*nDelta*/) {}
    virtual void OnAfterStretch(int /*nDelta*/) {}
    virtual void ReparentBar(CWnd* pNewParent, int nDockMethod);
    virtual void SetDragging(BOOL bDragging) { m_bDragging = bDragging; }
    virtual BOOL DockToWindow(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod);
    virtual void EnterDragMode(BOOL bChangeHotPoint);
    virtual UINT GetBarId() const { return m_nID; }
    virtual void StoreRecentDockInfo();

    // The strips made from the tabs of one tabbed bar form a group: a run of strips from one
    // marked first to one marked last. A lone strip is a group of one.
    int GetAutoHideFlag() const { return m_nAutoHideFlag; }
    BOOL IsFirstInGroup() const { return m_bFirstInGroup; }
    BOOL IsLastInGroup() const { return m_bLastInGroup; }
    void SetFirstInGroup(BOOL bFirst) { m_bFirstInGroup = bFirst; }
    void SetLastInGroup(BOOL bLast) { m_bLastInGroup = bLast; }

    // Whether the bar moves by itself: docked, or among several bars of a floating group (a
    // bar alone in a mini frame moves with its frame).
    BOOL MovesByItself() const;

    void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom);
    void SetBorders(LPCRECT lpRect);
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    BOOL AllocElements(int nElements, int cbElement);
    void UpdateLayoutRect();
    void SetLayoutRectSize(int cx, int cy);
    void GetLayoutRectOnScreen(CRect& rect) const;
    CRect GetLayoutRect() const { return m_rectLayout; }
    void OffsetLayoutRect(int dx, int dy) { m_rectLayout.OffsetRect(dx, dy); }
    void MoveAlongRow(DWORD dwAlignment, int nOffset);
    BOOL IsRectBefore(int x, int y, BOOL bInScreen) const;
    void StoreRecentRect();
    void DockToFrame(BOOL bUseOwningFrame = TRUE);
    CRXKMRecentDockInfo& GetRecentDockInfo() { return m_recentDockInfo; }
    const CRXKMRecentDockInfo& GetRecentDockInfo() const { return m_recentDockInfo; }
    int GetElementCount() const { return m_nCount; }
    const CRXKMDragFrameImpl& GetDragFrameImpl() const { return m_dragFrameImpl; }
    // The hot point: where in the bar the cursor held it when the drag began.
    CPoint GetHotPoint() const { return m_ptClientHotSpot; }
    void SetHotPoint(CPoint point) { m_ptClientHotSpot = point; }
    // Destroys the mini frame a drag left behind, unless it is hExcept.
    void DestroyFrameLeftBehind(HWND hExcept);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    void StopCapture();
    void AdjustDockingLayoutOfFrame();
    // Erases the outline of a drag in outline mode that ends without a drop.
    void EndOutline();

    int m_nAutoHideFlag = 1;
    int m_bFirstInGroup = 1;
    int m_bLastInGroup = 1;
    int m_nCount = 0;
    std::vector<unsigned char> m_elements;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    // The longest length a bar is laid out for, and the length of a bar that has none.
    static constexpr int kDefaultMRUWidth = 0x7FFF;
    int m_nMRUWidth = kDefaultMRUWidth;
    CRect m_rectLayout;
    CRect m_rectDrag;
    bool m_bCaptured = false;
    UINT m_nID = 0;
    CPoint m_ptClientHotSpot;
    bool m_bDblClick = false;
    int m_bDragging = 0;
    CRXKMDragFrameImpl m_dragFrameImpl;
    CRXKMRecentDockInfo m_recentDockInfo;
    HWND m_hwndMiniFrameToBeClosed = nullptr;
    int m_bExclusiveRow = 0;
    int m_nPinState = 0;
    int m_bRecentFloatingState = 0;
    int m_bForwardingToMiniFrame = 0;
};
