#pragma once
// The floating frame of docking panes: a whole container tree of panes and sliders, so panes
// float beside one another or as tabs, move between floating frames and dock back as a group.
// The frame's caption shows the title of its single visible pane; with several visible, each
// pane shows its own caption and the frame's is empty. It hides while nothing in it is visible
// and goes once its tree is empty.

#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

class CRXKMDockingControlBar;

class CRXKMMultiMiniFrameWnd : public CRXKMMiniFrameWnd {
    DECLARE_SERIAL(CRXKMMultiMiniFrameWnd)

public:
    CRXKMMultiMiniFrameWnd();
    ~CRXKMMultiMiniFrameWnd() override;

    // The single frame's record, then the tree and the pane ids.
    void Serialize(CArchive& ar) override;

    BOOL CanDockTo(CRXKMBaseControlBar* pBar) const override;
    // Only the first pane: further panes come in through the docking operations.
    void AddControlBar(CRXKMBaseControlBar* pBar) override;
    int RemoveControlBar(CRXKMBaseControlBar* pBar, BOOL bDestroy = FALSE,
                         BOOL bHide = FALSE) override;
    void ReplaceControlBar(CRXKMBaseControlBar* pBarOrg,
                           CRXKMBaseControlBar* pBarReplaceWith) override;
    void AdjustBarCaptions() override;
    // Kind 1 docks the whole group beside the target pane or at the frame edge under the
    // cursor; kind 2 makes every pane a tab of the target. 0 when the frame docked.
    int DockFrame(int nKind, CRXKMBaseControlBar* pTarget, int nMode) override;
    int GetControlBarCount() const override;
    int GetVisibleBarCount() const override;
    CRXKMBaseControlBar* GetControlBar() const override;
    CRXKMBaseControlBar* GetFirstVisibleBar() const override;
    CString GetCaptionText() const override;
    CRXKMBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity,
                                             BOOL bCheckVisibility) const override;
    // The target pane's half at the side near the point, or the whole pane over its caption or
    // tab strip (bTab). Empty while rolled up, for this group's own panes and for a window
    // that may not join floating groups.
    CRect GetExpectedDockedRect(CWnd* pDraggedWnd, CPoint point, CRXKMBaseControlBar*& pTarget,
                                BOOL& bTab) override;
    void RecalcLayout() override;
    void AdjustLayout() override {}
    BOOL SaveState(LPCWSTR lpszProfileName, UINT uiID) override;
    BOOL LoadState(LPCWSTR lpszProfileName, UINT uiID) override;
    void RestoreAfterLoad(CRXKMDockManager* pDockManager) override;
    void BeforeSave() override;
    void StoreRecentFloatingRect() override;
    void CloseMiniFrame() override;
    void StartRollUpIfNeeded() override;
    void StopRollUpIfNeeded() override;
    BOOL HoldsToolBar() const override { return FALSE; }
    // An outline drag ends with the whole group docked where the cursor is, or taken by the
    // floating group under it; the frame moves to the outline otherwise.
    CRXKMBaseControlBar* FinishDrag(BOOL& bDocked) override;
    // Docks the group where it was dropped; TRUE when it docked.
    virtual BOOL DockTestOnDrop();

    // Records in the pane's recent-dock record the node of this tree that holds it.
    virtual void StoreRecentDockInfo(CRXKMDockingControlBar* pBar);
    // Records in the bar's record the node of this tree that holds the given pane.
    virtual void StoreRecentDockInfoOf(CRXKMDockingControlBar* pBar,
                                       CRXKMDockingControlBar* pPaneOfFrame);
    // After a pane was shown or hidden: the frame shows itself, or hides when nothing in it is
    // visible any more.
    virtual void ShowBar(CRXKMDockingControlBar* pBar, BOOL bShow);

    // Takes every pane of another floating group, beside or as tabs of the pane under the
    // cursor. 0 when it did, 1 when nothing changed.
    virtual BOOL AddMiniFrameContents(CRXKMMiniFrameWnd* pWnd, int nMode);
    // Puts a pane beside the pane under the cursor. 0 when it did.
    virtual BOOL DockBarAtCursor(CRXKMDockingControlBar* pBar);
    // Puts a pane beside a pane of this frame, on the given side. 0 when it did.
    BOOL DockBarBeside(CRXKMDockingControlBar* pBar, CRXKMDockingControlBar* pTarget,
                       DWORD dwAlignment);
    // Puts a pane back into the node of this tree it left: 1 when it did.
    virtual BOOL DockRecentBar(CRXKMDockingControlBar* pBar);
    // The pane leaves the floating bars and docks at its recent docked place.
    virtual BOOL RedockBar(CRXKMDockingControlBar* pBar);
    virtual BOOL RegisterFloatingBar(CRXKMBaseControlBar* pBar);

    CRXKMBarContainerManager& GetContainerManager() { return m_barContainerManager; }
    const CRXKMBarContainerManager& GetContainerManager() const { return m_barContainerManager; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // The tree drops its empty nodes; an empty tree destroys the frame, one with nothing
    // visible hides it.
    void CheckEmpty();
    // The drag goes on with the pane kept from a merged frame.
    void ContinueDrag(CWnd* pBar, CPoint cursor);

    CRXKMBarContainerManager m_barContainerManager;
    // From the read of a saved layout until it is applied, the tree's sliders stand where the
    // stream put them and no layout may move them.
    bool m_bAwaitingRestore = false;
};
