#pragma once
// The floating frame of a floating bar. The look asks whether it holds a toolbar, whose
// caption is always drawn active. Every bar that sits in a mini frame is entered by its control
// id in one process-wide map, which the dock manager's bar lookup falls back on. Every mini
// frame of the process is in one window list while its window exists, so a change of look
// redraws them all.

#include "platform/afx/Wnd.h"
#include "platform/base/String.h"
#include "toolkit/docking/RXKMDragFrameImpl.h"

#include <vector>

class CRXKMBaseControlBar;
class CRXKMCaptionButton;
class CRXKMDockingControlBar;
class CDC;
class CRXKMDockManager;
class CRXKMPopupMenu;

class CRXKMMiniFrameWnd : public CWnd {
    DECLARE_SERIAL(CRXKMMiniFrameWnd)

public:
    CRXKMMiniFrameWnd();
    ~CRXKMMiniFrameWnd() override;

    // The layout stream's record: style, rectangle (unrolled), visibility, the bar's id, the
    // caption buttons and the pin. Loading creates the window, hidden, under the frame named
    // by SetLoadParent.
    void Serialize(CArchive& ar) override;

    virtual BOOL CanDockTo(CRXKMBaseControlBar* pBar) const;
    virtual BOOL IsCursorOverFrame() const;
    virtual BOOL ShouldRollUp() const;
    virtual int GetCaptionHeight() const { return m_nCaptionHeight; }
    virtual void AddControlBar(CRXKMBaseControlBar* pBar);
    // The count of bars left; a frame left empty goes at once (bDestroy) or once the present
    // message is done, or only hides (bHide).
    virtual int RemoveControlBar(CRXKMBaseControlBar* pBar, BOOL bDestroy = FALSE,
                                 BOOL bHide = FALSE);
    virtual void ReplaceControlBar(CRXKMBaseControlBar* pBarOrg,
                                   CRXKMBaseControlBar* pBarReplaceWith);
    virtual CRXKMBaseControlBar* FinishDrag(BOOL& bDocked);
    virtual void AdjustBarCaptions() {}
    // Called by the dock manager once a moving frame is to dock: kind 0 keeps it floating,
    // 1 lets the bar dock at the cursor. 0 when the frame docked.
    virtual int DockFrame(int nKind, CRXKMBaseControlBar* pTarget, int nMode);
    virtual void MoveBy(int dx, int dy);
    // A bar alone in its mini frame floats; among several it counts as docked.
    virtual int GetControlBarCount() const;
    virtual int GetVisibleBarCount() const;
    virtual CRXKMBaseControlBar* GetControlBar() const;
    virtual CRXKMBaseControlBar* GetFirstVisibleBar() const;
    virtual void SizeToContent();
    virtual CString GetCaptionText() const;
    virtual void CalcBorderSize(CRect& rectBorderSize) const;
    virtual CRXKMBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity,
                                                     BOOL bCheckVisibility) const;
    // Where a window dragged to the point would go in this frame, with the pane it would join
    // (bTab: as a tab). A frame of one bar takes nothing: empty, no target.
    virtual CRect GetExpectedDockedRect(CWnd* pDraggedWnd, CPoint point,
                                        CRXKMBaseControlBar*& pTarget, BOOL& bTab);
    virtual void GetCaptionRect(CRect& rectCaption) const;
    virtual void RecalcLayout();
    virtual void AdjustLayout();
    virtual BOOL SaveState(LPCWSTR lpszProfileName, UINT uiID);
    virtual BOOL LoadState(LPCWSTR lpszProfileName, UINT uiID);
    virtual void RestoreAfterLoad(CRXKMDockManager* pDockManager);
    virtual LRESULT HitTest(CPoint point, BOOL bDetectCaption) const;
    virtual void BeforeSave();
    virtual BOOL Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
    // Fails, making no window, for a parent that is not a frame with a dock manager.
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd);
    virtual void OnDragModeChanged(BOOL bEnter);
    virtual void EnterDragMode(HWND hWndToDestroyOnRelease = nullptr);
    // The frame of a bar just torn off the menu follows the cursor; the menu hides meanwhile
    // and goes when the button is released. Esc or the right button cancels: the menu shows
    // again and the bar and its frame go.
    BOOL StartTearOff(CRXKMPopupMenu* pMenu);
    BOOL IsTearingOff() const { return m_hwndTearOffMenu != nullptr; }
    virtual void DrawBorders(CDC* pDC);
    virtual void StoreRecentFloatingRect();
    virtual BOOL CanBeClosed() const { return TRUE; }
    virtual void CloseMiniFrame();
    virtual int GetDragMode() const;
    virtual void CalcMinSize(CSize& sizeBase, MINMAXINFO* lpMMI) const;
    virtual void OnRollUpTimer();
    virtual void StartRollUpIfNeeded();
    virtual void StopRollUpIfNeeded();
    // The look draws a toolbar's frame always active.
    virtual BOOL HoldsToolBar() const;

    // Enters (bAdd) or removes the bar's control id; FALSE for a bar without an id.
    static BOOL AddRemoveBarFromGlobalMap(CRXKMBaseControlBar* pBar, BOOL bAdd);
    static CRXKMBaseControlBar* FindFloatingBarById(UINT nID);
    static void RedrawAll();
    // The frame under which the layout loader makes the frames it reads.
    static void SetLoadParent(CWnd* pWnd) { m_pParentForLoad = pWnd; }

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
    // The frame's window rectangle moved where the user drags it, held where a part of the
    // caption beside its buttons stays on the work area of the monitor under the cursor.
    void KeepCaptionReachable(CRect& rect, CPoint cursor) const;
    DWORD GetCaptionButtons() const { return m_dwCaptionButtons; }
    void StartRollUpTimer();
    void StopRollUpTimer();
    void SetDockTimer(UINT nTimeOut);
    void KillDockTimer();
    CRect GetRecentFloatingRect() const { return m_rectRecentFloatingRect; }
    BOOL IsMoving() const { return m_bCaptured; }
    BOOL IsRolledUp() const { return m_bRolledUp; }
    BOOL IsPinned() const { return m_bPinned; }
    CWnd* GetParentFrame() const { return CWnd::FromHandlePermanent(m_hParentWnd); }
    // The first mouse move after a pull-off in immediate mode belongs to the docked bar.
    void SkipNextMove() { m_bSkipNextMove = true; }

    static constexpr UINT m_nRollTimeOut = 250;
    static constexpr int m_nCaptionButtonMargin = 4;
    static constexpr UINT_PTR kDockTimer = 4;
    static constexpr UINT_PTR kRollUpTimer = 5;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Made by new by whoever floats a bar, the frame goes with its window.
    void PostNcDestroy() override;
    CRXKMDockManager* GetDockManager() const;
    void EndMoving();

    afx_msg BOOL OnNcCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnExitSizeMove();
    afx_msg LRESULT OnCheckEmpty(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    static CWnd* m_pParentForLoad;
    // The stored style of a frame read from a layout: it is created hidden and shown, when
    // the style says so, once its bar is back.
    DWORD m_dwLoadedStyle = 0;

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
    // The menu a bar is being torn off, while the frame follows the cursor.
    HWND m_hwndTearOffMenu = nullptr;
    void CancelTearOff();
    HWND m_hLastFocusWnd = nullptr;
    int m_nRestoredEmbeddedBarID = 0;
    CRect m_rectRecentFloatingRect{0, 0, 100, 100};
};
