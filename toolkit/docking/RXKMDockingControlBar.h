#pragma once
// The resizable docking pane: a caption with a close and an auto-hide button, docked at a frame
// side inside a slider's container tree, split against other panes, grouped as tabs of a
// tabbed bar or floated in a mini frame. A double-click floats a docked pane and puts a floating
// one back into the node, share and neighbour order it left.

#include "platform/afx/ToolTipCtrl.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/docking/RXKMCaptionButton.h"

class CDC;
class CCreateContext;
class CRuntimeClass;
class CArchive;
class CRXKMSlider;
class CRXKMBaseTabbedBar;
class CRXKMAutoHideButton;
class CRXKMAutoHideToolBar;
class CRXKMBarContainerManager;

// Shown or hidden as its own saved values say; a pane without them stays as it is.
void ShowAsRestored(CRXKMBaseControlBar* pBar);

class CRXKMDockingControlBar : public CRXKMControlBar {
    DECLARE_DYNAMIC(CRXKMDockingControlBar)

public:
    CRXKMDockingControlBar();
    ~CRXKMDockingControlBar() override;

    // The 4-px slider that carries a pane docked at a frame side, placed on the group's inner
    // edge; null when its window cannot be made.
    static CRXKMSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent);

    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const CSize& sizeDefault,
                        BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                        DWORD dwControlBarStyle);
    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const CRect& rect, BOOL bHasCaption,
                        UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCWSTR lpszCaption, CWnd* pParentWnd, const CRect& rect,
                          BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                          DWORD dwControlBarStyle, CCreateContext* pContext = nullptr);
    // Screen rectangles of tab strips inside the pane: none for a plain pane.
    virtual void GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const;
    virtual BOOL IsTabLocationBottom() const { return TRUE; }
    // 0 outside, a caption button's code, HTCLIENT, HTCAPTION (when asked) or −2 (default).
    virtual int HitTest(CPoint point, BOOL bDetectCaption = FALSE);
    virtual BOOL IsAutoHideMode() const { return m_bPinState; }
    // On: the pane hides behind a button on a strip at the frame edge (the given strip, or a
    // new one) and answers that strip, or null when it cannot; with bUseTimer it stays out
    // until the mouse leaves, else it hides at once. Off: the pane's whole group of strips
    // comes back; the strip may be gone then, so the answer is null.
    virtual CRXKMAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CRXKMAutoHideToolBar* pCurrAutoHideBar = nullptr,
                                                  BOOL bUseTimer = TRUE);
    // TRUE when the pane started sliding back to its edge.
    virtual BOOL CheckAutoHideCondition();
    virtual BOOL IsSlideFinished(BOOL bShow) const;
    virtual void SlideStep(BOOL bShow);
    // 3: as a tab (the caption or a tab strip), 2: beside (near the border), 0: neither.
    virtual int HitTestDockZone(CPoint point, int nSensitivity);
    virtual CRXKMDockingControlBar* AttachToTabbedBar(CRXKMDockingControlBar* pTarget,
                                                      int nDockMethod, BOOL bActivate,
                                                      CRXKMDockingControlBar*& pTabbedBar);
    virtual CRXKMBaseTabbedBar* CreateTabbedBar();
    virtual BOOL DockNextToBar(CRXKMDockingControlBar* pTarget, DWORD dwAlignment, LPCRECT lpRect);
    // A floating group docked beside this pane on the given side: its panes join this pane's
    // group and the frame's bar list after this pane.
    virtual BOOL DockContainer(CRXKMBarContainerManager& manager, DWORD dwAlignment);
    virtual void CloseFromCaption();
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    // Drops the pane where the cursor is: beside a pane or a frame edge, or as a tab.
    virtual CRXKMBaseControlBar* DockWhileDragging(BOOL& bDocked);
    // A tab records where its tabbed bar stands, so that it can come back as a tab there.
    virtual void StoreRecentTabInfo();
    int DockTest(int nSensitivity, CRXKMBaseControlBar*& pTarget) override;

    BOOL IsSizeable() const override { return TRUE; }
    // An auto-hidden pane never counts as visible, out or not.
    BOOL IsBarVisible() const override;
    BOOL IsDocked() const override;
    BOOL CanAcceptBar(const CRXKMBaseControlBar* pBar) const override;
    BOOL CanBeTabbed() const override { return TRUE; }
    int GetCaptionHeight() const override;
    BOOL DockToFrameEdge(DWORD dwAlignment, LPCRECT lpRect, int nDockMethod) override;
    void UpdateLayout() override;
    void RemoveFromDockBar(CWnd* pNewParent, BOOL bDelay) override;
    void OnAfterReparent(CWnd* pOldParent) override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    void UndockControlBar(BOOL bDelay) override;
    void ShowCaption(BOOL bShow) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CRXKMBaseControlBar* DockByOutline(BOOL& bDocked) override;
    BOOL OnBeforeFloat(CRect& rectFloat, int nDockMethod) override;
    void OnAfterDock(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    BOOL DockControlBar(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    void EnterDragMode(BOOL bChangeHotPoint) override;
    void StoreRecentDockInfo() override;
    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A pane with CBRS_FLOAT_MULTI floats in a frame that other panes can join.
    CRXKMMiniFrameWnd* CreateMiniFrame(CRect rect) override;

    // Docked, or among several panes of a floating group.
    BOOL ShowsOwnCaption() const;
    CRXKMSlider* GetSlider() const;
    void SetSlider(HWND hSlider);
    // The group a loaded layout puts the pane in, from the read until the layout is applied.
    void SetRestoredSlider(HWND hSlider) { m_hRestoredSlider = hSlider; }
    HWND GetRestoredSlider() const { return m_hRestoredSlider; }
    BOOL ReplacePane(CRXKMDockingControlBar* pNewBar, BOOL bRegister);
    // Docks at a frame side in a new group; bOuter puts the group outside those already there.
    BOOL DockToFrameEdgeEx(DWORD dwAlignment, LPCRECT lpRect, int nDockMethod, BOOL bOuter);
    int GetStoredShare() const { return m_nStoredShare; }
    void SetStoredShare(int nShare) { m_nStoredShare = nShare; }
    const CRXKMCaptionButton& GetCaptionButton(int nIndex) const { return m_arrButtons[nIndex]; }
    // The tabbed bar the pane is a tab of, or null.
    CRXKMBaseTabbedBar* GetParentTabbedBar() const;
    // The pane is about to float out of its tab: its mouse input goes to the drag, not to
    // caption buttons, until the button goes up or the float by mouse takes it.
    void PrepareToFloat() { m_bPrepareToFloat = TRUE; }
    BOOL IsPreparedToFloat() const { return m_bPrepareToFloat; }

    // Slides the auto-hidden pane out of its edge (bShow) or back, in steps on the pane's
    // timers when animated, else at once.
    void Slide(BOOL bShow, BOOL bAnimate);
    // Back from auto-hide: as a tab of the target, or without one where the pane last stood.
    void LeaveAutoHideMode(CRXKMDockingControlBar* pFirstBarInGroup);
    void SetAutoHideStrip(CRXKMAutoHideToolBar* pStrip, CRXKMAutoHideButton* pButton) {
        m_pAutoHideBar = pStrip;
        m_pAutoHideButton = pButton;
    }
    CRXKMAutoHideToolBar* GetAutoHideStrip() const { return m_pAutoHideBar; }
    CRXKMAutoHideButton* GetAutoHideButton() const { return m_pAutoHideButton; }
    void SetSliderDragLock(BOOL bLock) { m_bIsResizing = bLock; }
    BOOL IsSliding() const { return m_bIsSliding; }
    // Where the pane stood before it slid out: what the saved layout keeps of a pane that is
    // out of sight.
    CRect GetRectRestored() const { return m_rectRestored; }

    static constexpr int m_nCaptionVertMargin = 2;
    static constexpr int m_nCaptionHorzMargin = 2;
    static constexpr int m_nButtonsGap = 2;
    static constexpr int m_nDefaultSliderThickness = 4;
    static constexpr int kHitClose = 19;
    static constexpr int kHitAutoHide = 9;
    static constexpr UINT kSlideHideTimer = 1;
    static constexpr UINT kSlideShowTimer = 2;
    static constexpr UINT kAutoHideCheckTimer = 3;
    static constexpr UINT m_nTimeOutBeforeAutoHide = 700;
    static constexpr UINT m_nSlideDefaultTimeOut = 1;
    static constexpr int m_nSlideSteps = 12;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

protected:
    // Caption buttons under the cursor (screen), hot tracking and the press.
    int ButtonAt(CPoint ptScreen) const;
    void TrackCaptionButtons(CPoint ptScreen);
    void StopCaptionButtonsTracking();
    void RedrawButton(int nHit);
    void ArrangeCaptionButtons(const CRect& rectWindow);
    CRXKMCaptionButton* FindButton(int nHit);
    // Joins the tabbed bar as a tab (captionless, no longer floating).
    BOOL AddTabTo(CRXKMBaseTabbedBar* pTabbedBar, BOOL bActivate);

    BYTE m_bPrepareToFloat = 0;
    int m_nCaptionHeight = 0;
    BOOL m_bHasCaption = FALSE;
    BOOL m_bActive = FALSE;
    CRect m_rectRedraw;
    int m_nStoredShare = 100;
    CRXKMCaptionButton m_arrButtons[2]{CRXKMCaptionButton(kHitClose),
                                       CRXKMCaptionButton(kHitAutoHide)};
    HWND m_hDefaultSlider = nullptr;
    // The class of the tabbed bar made when a pane is dropped on this one as a tab.
    const CRuntimeClass* m_pTabbedControlBarRTC = nullptr;
    HWND m_hRestoredSlider = nullptr;
    int m_nHotButton = 0;
    int m_nPressedButton = 0;
    BOOL m_bTrackingButtons = FALSE;
    CToolTipCtrl m_wndToolTip;

    BOOL m_bPinState = FALSE;
    UINT_PTR m_nAutoHideConditionTimerID = 0;
    UINT_PTR m_nSlideTimer = 0;
    int m_nSlideStep = 0;
    BOOL m_bIsSliding = FALSE;
    BOOL m_bIsResizing = FALSE;
    BOOL m_bIsHiding = FALSE;
    CRXKMAutoHideButton* m_pAutoHideButton = nullptr;
    CRXKMAutoHideToolBar* m_pAutoHideBar = nullptr;
    CRect m_rectRestored;
};
