#pragma once
// The floating frame of a floating bar. The look asks whether it holds a toolbar, whose
// caption is always drawn active. Every bar that sits in a mini frame is entered by its control
// id in one process-wide map, which the dock manager's bar lookup falls back on. Every mini
// frame of the process is in one window list while its window exists, so a change of look
// redraws them all.

#include "platform/afx/Wnd.h"
#include "toolkit/docking/RXKMDragFrameImpl.h"

#include <vector>

class CRXKMBaseControlBar;
class CRXKMCaptionButton;
class CRXKMDockingControlBar;
class CMenu;

class CRXKMMiniFrameWnd : public CWnd {
public:
    virtual BOOL HoldsToolBar() const = 0;
    // A bar alone in its mini frame floats; among several it counts as docked.
    virtual int GetControlBarCount() const = 0;

    // Enters (bAdd) or removes the bar's control id; FALSE for a bar without an id.
    static BOOL AddRemoveBarFromGlobalMap(CRXKMBaseControlBar* pBar, BOOL bAdd);
    static CRXKMBaseControlBar* FindFloatingBarById(UINT nID);
    static void RedrawAll();
    static BOOL StartTearOff(CMenu* pMenu);

    void SetCaptionButtons(DWORD dwButtons);
    void AddCaptionButton(UINT nHit);
    void RemoveAllCaptionButtons();
    CRXKMCaptionButton* FindCaptionButton(UINT nHit) const;
    void ArrangeCaptionButtons();
    CRXKMCaptionButton* CaptionButtonFromPoint(CPoint point) const;
    void HighlightCaptionButton(CPoint point);
    void ReleaseCaptionButtons();
    void RedrawCaptionButton(CRXKMCaptionButton* pButton);
    int GetCaptionButtonsWidth() const;
    void StartRollUpTimer();
    void StopRollUpTimer();
    void SetDockTimer(UINT nTimeOut);
    void KillDockTimer();
    CRect GetRecentFloatingRect() const { return m_rectRecentFloatingRect; }
    void MoveDragFrame(BOOL bForce = FALSE);

    static constexpr UINT m_nRollTimeOut = 250;
    static constexpr int m_nCaptionButtonMargin = 4;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    bool m_bSkipNextMove = false;
    bool m_bActive = false;
    int m_nCaptionHeight = 0;
    std::vector<CRXKMCaptionButton*> m_lstCaptionButtons;
    DWORD m_dwCaptionButtons = 0;
    CRXKMDockingControlBar* m_pDockTarget = nullptr;
    HWND m_hEmbeddedBar = nullptr;
    bool m_bCaptured = false;
    int m_nDockKind = 0;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nPressedButton = 0;
    int m_nHighlightedButton = 0;
    CRect m_rectRedraw;
    UINT_PTR m_nDockTimerID = 0;
    UINT_PTR m_nRollTimerID = 0;
    bool m_bRolledUp = false;
    int m_nHeightBeforeRollUp = 0;
    bool m_bPinned = false;
    CRXKMDragFrameImpl m_dragFrameImpl;
    bool m_bHideWhenEmpty = false;
    HWND m_hParentWnd = nullptr;
    HWND m_hWndToDestroyOnRelease = nullptr;
    HWND m_hLastFocusWnd = nullptr;
    int m_nRestoredEmbeddedBarID = 0;
    CRect m_rectRecentFloatingRect{0, 0, 100, 100};
};
