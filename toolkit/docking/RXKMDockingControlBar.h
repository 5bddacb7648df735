#pragma once
// The resizable docking pane: a caption with a close and an auto-hide button, docked at a frame
// side inside a slider's container tree, grouped as tabs, floated in a mini frame or auto-hidden
// behind a button on a strip at the frame edge. The bodies come with the docking panes.

#include "platform/afx/ToolTipCtrl.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/docking/RXKMCaptionButton.h"

class CDC;
class CCreateContext;
class CRuntimeClass;
class CArchive;
class CRXKMSlider;
class CRXKMAutoHideButton;
class CRXKMAutoHideToolBar;
class CRXKMBaseTabbedBar;
class CRXKMBarContainerManager;

class CRXKMDockingControlBar : public CRXKMControlBar {
public:
    CRXKMDockingControlBar();
    ~CRXKMDockingControlBar() override;

    static CRXKMSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pParent,
                                            CRuntimeClass* pSliderClass = nullptr);

    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const CSize& sizeDefault,
                        BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                        DWORD dwControlBarStyle);
    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const CRect& rect, BOOL bHasCaption,
                        UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCWSTR lpszCaption, CWnd* pParentWnd, const CRect& rect,
                          BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                          DWORD dwControlBarStyle, CCreateContext* pContext = nullptr);
    virtual void GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const;
    virtual BOOL IsTabLocationBottom() const;
    virtual int HitTest(CPoint point, BOOL bDetectCaption = FALSE);
    virtual BOOL CanAcceptMiniFrame(CRXKMMiniFrameWnd* pMiniFrame) const;
    virtual BOOL IsAutoHideMode() const;
    virtual int HitTestDockZone(CPoint point, int nSensitivity);
    virtual CRXKMDockingControlBar* AttachToTabbedBar(CRXKMDockingControlBar* pTarget,
                                                      int nDockMethod, BOOL bActivate,
                                                      CRXKMDockingControlBar*& pTabbedBar);
    virtual CRXKMBaseTabbedBar* CreateTabbedBar();
    virtual BOOL DockNextToBar(CRXKMDockingControlBar* pTarget, DWORD dwAlignment, LPCRECT lpRect);
    virtual BOOL DockContainer(CRXKMBarContainerManager& manager, DWORD dwAlignment);
    virtual CRXKMAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CRXKMAutoHideToolBar* pStrip = nullptr,
                                                  BOOL bUseTimer = TRUE);
    virtual BOOL IsAutoHideVisible() const;
    virtual void StoreRecentTabInfo();
    virtual void CloseFromCaption();
    virtual void DrawCaption(CDC* pDC, CRect rectCaption);
    virtual BOOL CheckAutoHideCondition();
    virtual BOOL IsSlideFinished(BOOL bShow);
    virtual void SlideStep(BOOL bShow);

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsSizeable() const override { return TRUE; }
    BOOL IsBarVisible() const override;
    BOOL CanAcceptBar(const CRXKMBaseControlBar* pBar) const override;
    BOOL CanBeTabbed() const override { return TRUE; }
    int GetCaptionHeight() const override;
    BOOL IsInMultiMiniFrame() const override;
    BOOL DockToFrameEdge(DWORD dwAlignment, LPCRECT lpRect, int nDockMethod) override;
    void UpdateLayout() override;
    void RemoveFromDockBar(CWnd* pNewParent, BOOL bDelay) override;
    void OnAfterReparent(CWnd* pOldParent) override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    void UndockControlBar(BOOL bDelay) override;
    void ShowCaption(BOOL bShow) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CRXKMBaseControlBar* DockByOutline(BOOL& bDocked) override;
    BOOL IsDockTransitionNeeded(int nSensitivity, CRXKMDockBar*& pDockBar) override;
    BOOL OnBeforeFloat(CRect& rectFloat, int nDockMethod) override;
    void DrawDragOutline(const CRect& rectNew, const CRect& rectOld) override;
    void OnAfterDock(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    BOOL DockControlBar(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;
    void EnterDragMode(BOOL bChangeHotPoint) override;
    void StoreRecentDockInfo() override;

    CRXKMSlider* GetSlider() const;
    void SetSlider(HWND hSlider);
    BOOL ReplacePane(CRXKMDockingControlBar* pNewBar, BOOL bRegister);
    void Slide(BOOL bShow, BOOL bAnimate = TRUE);
    void LeaveAutoHideMode(CRXKMDockingControlBar* pTarget);
    void SetAutoHideStrip(CRXKMAutoHideToolBar* pStrip, CRXKMAutoHideButton* pButton);
    void SetSliderDragLock(BOOL bLock);
    int GetStoredShare() const { return m_nStoredShare; }

    static constexpr UINT m_nAutoHideCheckPeriod = 700;
    static constexpr UINT m_nSlideTimerPeriod = 1;
    static constexpr int m_nSlideSteps = 12;
    static constexpr int m_nCaptionVertMargin = 2;
    static constexpr int m_nCaptionHorzMargin = 2;
    static constexpr int m_nButtonsGap = 2;
    static constexpr int m_nDefaultSliderThickness = 4;

protected:
    BYTE m_bPrepareToFloat = 0;
    BYTE m_bReadyToFloat = 0;
    int m_nCaptionHeight = 0;
    BOOL m_bHasCaption = FALSE;
    BOOL m_bActive = FALSE;
    CRect m_rectRedraw;
    int m_nStoredShare = 100;
    BOOL m_bAutoHideMode = FALSE;
    UINT_PTR m_nAutoHideConditionTimerID = 0;
    UINT_PTR m_nSlideTimer = 0;
    int m_nSlideStep = 0;
    BOOL m_bIsSliding = FALSE;
    BOOL m_bSliderDragLock = FALSE;
    BOOL m_bIsHiding = FALSE;
    CRXKMAutoHideButton* m_pAutoHideButton = nullptr;
    CRXKMAutoHideToolBar* m_pAutoHideBar = nullptr;
    CRXKMCaptionButton m_arrButtons[2]{CRXKMCaptionButton(19), CRXKMCaptionButton(9)};
    CRuntimeClass* m_pTabbedControlBarRTC = nullptr;
    HWND m_hDefaultSlider = nullptr;
    int m_nHotButton = 0;
    int m_nPressedButton = 0;
    CToolTipCtrl m_wndToolTip;
};
