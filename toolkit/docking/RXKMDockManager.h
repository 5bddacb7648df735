#pragma once
// The docking layout of one frame: everything that takes space at the frame's edges, in layout
// order (dock bars first, then fixed bars such as the status bar). The layout consumes the
// frame's client area edge by edge; what is left goes to the view or the MDI client.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"
#include "toolkit/docking/RXKMAutoHideBarSaveInfo.h"

#include <map>
#include <vector>

class CFrameWnd;
struct CRuntimeClass;
class CArchive;
class CWnd;
class CRXKMBaseControlBar;
class CRXKMControlBar;
class CRXKMDockBar;
class CRXKMDockingControlBar;
class CRXKMMiniFrameWnd;
class CRXKMAutoHideDockBar;
class CRXKMAutoHideToolBar;
class CRXKMBaseTabbedBar;
class CRXKMSlider;

class CRXKMDockManager : public CObject {
public:
    CRXKMDockManager() = default;
    ~CRXKMDockManager() override = default;
    CRXKMDockManager(const CRXKMDockManager&) = delete;
    CRXKMDockManager& operator=(const CRXKMDockManager&) = delete;

    // The layout stream: storing writes what ties the bars together, loading fills the
    // pending lists that ApplyLoadedDockState then acts on.
    void Serialize(CArchive& ar) override;

    virtual CRXKMBaseControlBar*
    FindControlBarAtPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                          const CRuntimeClass* pRTCBarType, BOOL bVisibleOnly,
                          const CRXKMBaseControlBar* pBarToIgnore) const;
    virtual CRXKMBaseControlBar* FindBarById(UINT uiBarId) const;
    virtual CRXKMDockBar* FindDockBarByAlignment(DWORD dwAlignment, BOOL bFromHead) const;
    virtual CRXKMDockBar* FindDockBarOfBar(const CRXKMBaseControlBar* pBar) const;
    virtual BOOL StoreRowRectsAndLayout();
    virtual BOOL RecalcLayout();
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual BOOL LimitDockedSizeToMaxPercent(CRect& rect, DWORD dwAlignment) const;

    BOOL SetFrameWnd(CFrameWnd* pFrame);
    CFrameWnd* GetFrameWnd() const { return m_pParentWnd; }
    BOOL EnableDocking(DWORD dwDockStyle);
    BOOL AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                       BOOL bInsertForOuterEdge = FALSE);
    BOOL InsertControlBar(CRXKMBaseControlBar* pBar, CRXKMBaseControlBar* pTarget,
                          BOOL bAfter = TRUE);
    void RemoveControlBar(CRXKMBaseControlBar* pBar, BOOL bDestroy = FALSE,
                          BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE);
    void DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    void SetPrintPreviewMode(BOOL bPreview);

    // The frame's layout under "%sRXKMDockManager-%d" as one binary value. Loading reads the
    // bars' own values and the stream; a damaged stream is refused as a whole and changes
    // nothing. ApplyLoadedDockState then puts the bars where the loaded layout has them.
    BOOL SaveState(LPCWSTR lpszProfileName, UINT uiID);
    BOOL LoadState(LPCWSTR lpszProfileName, UINT uiID);
    void ApplyLoadedDockState();
    BOOL IsLoadedLayoutInvalid() const { return m_bDisableRestoreDockState; }
    // A pane that a loaded layout puts elsewhere leaves auto-hide mode first.
    void LeaveAutoHide(CRXKMDockingControlBar* pBar);

    // The floating frames of this frame's bars, from their creation to their destruction.
    BOOL AddMiniFrame(CRXKMMiniFrameWnd* pWnd);
    BOOL RemoveMiniFrame(CRXKMMiniFrameWnd* pWnd);
    const std::vector<CRXKMMiniFrameWnd*>& GetMiniFrames() const { return m_lstMiniFrames; }
    CRXKMMiniFrameWnd* FindMiniFrameAtPoint(CPoint pt, const CRXKMMiniFrameWnd* pExclude,
                                            BOOL bMultiOnly = FALSE) const;
    // Floating toolbars go with the application's (or a document window's) activation; a
    // frame hidden this way comes back only while it still holds a bar.
    void ShowMiniFramesOnActivate(BOOL bShow);
    // Asked by a moving floating frame: TRUE while it goes on floating. Resting over a dock
    // bar for its delay docks the bar there; resting over a docking pane or a frame edge for
    // the pane delay docks a pane there; a floating group resting over another group of this
    // frame for more than the pane delay is taken by that group. The frame's hover timer asks
    // again once a delay has passed, so a frame that rests docks without another move.
    BOOL OnMiniFrameMoving(CRXKMMiniFrameWnd* pFrame);
    // A drag of a floating frame ended: the next one starts its delays afresh.
    void EndMiniFrameHover();
    BOOL IsUpdateLocked() const { return m_bLockUpdate; }
    // The frame draws nothing while a drag outline is on the screen.
    void LockUpdate(BOOL bLock);
    // Where a window dragged as an outline would dock at the point (screen coordinates):
    // against the side of the dock site the point is near, as thick as the window; empty
    // with Ctrl held or away from the sides. Docking panes and tabs would give a target.
    // Over a docked pane, a dragged pane's outline is half the pane at the edge near the point,
    // or the whole pane with bTab set over its caption or tab strip; over another floating
    // group, the group answers (CRXKMMiniFrameWnd::GetExpectedDockedRect).
    CRect CalcDockOutlineRect(CWnd* pDraggedWnd, CPoint point, CRXKMBaseControlBar*& pTarget,
                              BOOL* pbTab = nullptr);
    BOOL SendMessageToMiniFrames(UINT uMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    // Where a dragged docking pane would go at the point: 0 nowhere, 2 beside the target pane or
    // at a frame edge (no target), else the target pane's own answer (3: as a tab).
    int DetermineDockTarget(CPoint point, int nSensitivity, DWORD dwEnabledAlignment,
                            CRXKMBaseControlBar*& pTarget, CRXKMBaseControlBar* pDragged) const;
    // The sides whose docked panes may hide behind a button on the frame edge; none by default.
    // Each side asked for gets its auto-hide dock bar right behind its last dock bar.
    BOOL EnableAutoHideBars(DWORD dwAlignment);
    DWORD GetAutoHideAlignment() const { return m_dwAutoHideAlignment; }

    // Auto-hide. The frame keeps, per auto-hidden pane, the pane's own slider; the pane is its
    // first bar. SetupAutoHideBar puts the pane's button on a strip (the given one, or a new
    // one docked in the side's auto-hide dock bar) and answers the strip, or null when the
    // side has no auto-hide dock bar.
    CRXKMAutoHideToolBar* SetupAutoHideBar(CRXKMDockingControlBar* pBar,
                                           CRXKMAutoHideToolBar* pCurrAutoHideToolBar);
    // Lines an auto-hide slider and its pane up with the docking area along their side: with
    // bPlaceSlider out at the area's edge, else just behind it, where a pane slides out from.
    void AlignAutoHideBar(CRXKMSlider* pDefaultSlider, BOOL bPlaceSlider);
    // Every auto-hidden pane that is out except pBarToExclude slides back.
    void HideAutoHideBars(CRXKMDockingControlBar* pBarToExclude, BOOL bImmediately);
    // Brings the bars of the side (every bar when none) above the panes that slide beneath.
    void BringBarsToTop(DWORD dwAlignment, BOOL bExcludeDockedBars);
    // The start of the strips of an auto-hide dock bar, clear of its neighbour at the corner.
    void CalcAutoHideCornerOffsets(CRXKMAutoHideDockBar* pDockBar);
    const std::vector<CRXKMSlider*>& GetAutoHideBars() const { return m_lstAutoHideBars; }
    CRXKMAutoHideDockBar* FindAutoHideDockBar(DWORD dwAlignment) const;

    // The saved layout's auto-hidden panes (its part 4). SerializeAutoHideBars writes one
    // record per auto-hidden pane, or reads them (a count beyond the stream is damage) into
    // the records that ApplyAutoHideBars then acts on: each pane hides again at its side,
    // its strip in its group. UnsetAutoHideForLoad first brings every auto-hidden pane back.
    void SerializeAutoHideBars(CArchive& ar);
    void UnsetAutoHideForLoad();
    void ApplyAutoHideBars();
    const std::vector<RXKM_AUTOHIDEBAR_SAVE_INFO>& GetAutoHideBarsInfo() const {
        return m_lstAutoHideBarsInfo;
    }
    BOOL IsPrintPreviewValid() const { return m_bIsPrintPreviewMode; }
    // Set while AdjustDockingLayout runs.
    BOOL IsInAdjustLayout() const { return m_bAdjustingBarLayout; }
    void EnableLayout(BOOL bEnable) { m_bEnableAdjustLayout = bEnable; }
    // Set by the frame while it handles an ordinary resize of its own.
    void DisableRecalcLayout(BOOL bDisable) { m_bDisableRecalcLayout = bDisable; }
    CRect GetClientAreaRect() const { return m_rectClientAreaBounds; }
    CRect GetInnerDockRect() const { return m_rectInPlace; }
    const std::vector<CRXKMBaseControlBar*>& GetControlBars() const { return m_lstControlBars; }
    // One of this frame's dock bars, by identity only: a stale pointer matches nothing.
    CRXKMDockBar* FindDockBar(const CRXKMDockBar* pDockBar) const;

    // Puts r against the side of the area and spans it along that side; with bClamp a
    // thickness beyond the area is cut, keeping the outer edge.
    static void AlignRectToArea(const CRect& rectArea, CRect& rect, DWORD dwAlignment,
                                BOOL bHorizontal, BOOL bClamp);

    // Set while a loaded layout is applied.
    static BOOL m_bRestoringDockState;
    // How long a floating frame rests over a dock bar before it docks there, and over a
    // docking pane, a frame edge or another floating group.
    static constexpr DWORD kDockBarHoverDelay = 200;
    static constexpr DWORD kPaneHoverDelay = 220;

private:
    // The bars whose own registry values belong to the dock manager's save and load:
    // toolbars keep theirs with the toolbar list.
    std::vector<CRXKMControlBar*> BarsWithOwnState() const;

    // Print preview hides the floating frames too; hiding all bars leaves them.
    void HideForPreviewOrAll(BOOL bMiniFramesToo);
    // The docked groups the layout stream holds, and the panes it holds as their members.
    static BOOL IsSavedGroup(const CRXKMSlider* pSlider);
    static BOOL IsInSavedGroup(const CRXKMDockingControlBar* pBar);
    // The parts of the layout stream.
    void StoreLayout(CArchive& ar);
    void LoadTabbedBars(CArchive& ar);
    void LoadPanesAndSliders(CArchive& ar);
    void LoadMiniFrames(CArchive& ar);
    // A read that failed leaves none of the windows it made, and no pane counts as restored.
    void DiscardLoadedLayout();
    // Where a bar goes in the layout order: at the head, after a bar (while it is the same
    // window), right after the bars put in before it, or at the tail.
    struct LayoutPlace {
        enum Kind { kHead, kAfter, kAfterPrevious, kTail } kind;
        CRXKMBaseControlBar* bar;
        HWND hwnd;
    };
    // Per pane of a group the stream holds: the place of its group among the other bars.
    std::map<CRXKMDockingControlBar*, LayoutPlace> SavedGroupPlaces() const;
    // Apply: the loaded panes and sliders join the layout order, each group at the place of
    // the frame's group it replaces.
    void InsertLoadedBars(const std::map<CRXKMDockingControlBar*, LayoutPlace>& groupPlaces);
    // Apply: the loaded panes and sliders go where the stream had them.
    void PlaceLoadedBars(const std::map<CRXKMBaseControlBar*, CRect>& places);
    void RestoreTabsOf(CRXKMBaseTabbedBar* pTabbedBar);
    // Groups and tabbed bars the applied layout left empty go.
    void RemoveEmptyGroups();
    void ShowRemembered(int nShowCommand);
    // Sets the moving frame's hover timer to the nearer pending delay, or kills it.
    void ArmHoverTimer(CRXKMMiniFrameWnd* pFrame, DWORD dwNow) const;

    int m_bEnableAdjustLayout = 1;
    int m_bDisableRecalcLayout = 0;
    std::vector<CRXKMBaseControlBar*> m_lstControlBars;
    CFrameWnd* m_pParentWnd = nullptr;
    CRect m_rectClientAreaBounds;
    CRect m_rectInPlace;
    DWORD m_dwEnabledDockBars = 0;
    int m_bIsPrintPreviewMode = 0;
    std::vector<HWND> m_lstHiddenWindows;
    std::vector<CRXKMMiniFrameWnd*> m_lstMiniFrames;
    std::vector<CRXKMMiniFrameWnd*> m_lstLoadedMiniFrames;
    // Panes and sliders read from the stream, in bar-list order; each pane with the slider
    // it was read after.
    std::vector<CRXKMBaseControlBar*> m_lstLoadedBars;
    std::vector<CRXKMBaseTabbedBar*> m_lstLoadedTabbedBars;
    int m_bDisableRestoreDockState = 0;
    std::vector<HWND> m_lstMiniFramesHiddenOnDeactivate;
    CWnd* m_pHoverTarget = nullptr;
    int m_nHoverMethod = 0;
    DWORD m_dwHoverStart = 0;
    DWORD m_dwHoverDelay = 0;
    // The other floating group a moving group rests over, and since when.
    CWnd* m_pHoverMiniFrame = nullptr;
    DWORD m_dwMiniFrameHoverStart = 0;
    int m_bLockUpdate = 0;
    int m_bHideDockingBarsInContainerMode = 0;
    int m_bAdjustingBarLayout = 0;
    int m_bRecalcLayout = 0;
    DWORD m_dwAutoHideAlignment = 0;
    std::vector<CRXKMSlider*> m_lstAutoHideBars;
    std::vector<RXKM_AUTOHIDEBAR_SAVE_INFO> m_lstAutoHideBarsInfo;
};
