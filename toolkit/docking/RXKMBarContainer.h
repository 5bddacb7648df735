#pragma once
// A node of the tree that splits a docked group of panes: a left and a right part (pane or
// child node) and the slider between them; a horizontal node stacks its left part on top.
// Nodes are reference counted by the recent dock positions that name them, so a node stays
// while a pane that left it may come back.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"
#include "toolkit/docking/RXKMRecentContainerInfo.h"

#include <vector>

class CArchive;
class CRXKMBaseTabbedBar;

class CRXKMBarContainerManager;
class CRXKMDockingControlBar;
class CRXKMSlider;

class CRXKMBarContainer {
public:
    enum BC_FIND_CRITERIA {
        BC_FIND_BY_LEFT_BAR,
        BC_FIND_BY_RIGHT_BAR,
        BC_FIND_BY_SLIDER,
        BC_FIND_BY_CONTAINER
    };

    CRXKMBarContainer(CRXKMBarContainerManager* pManager = nullptr,
                      CRXKMDockingControlBar* pLeftBar = nullptr,
                      CRXKMDockingControlBar* pRightBar = nullptr, CRXKMSlider* pSlider = nullptr);
    virtual ~CRXKMBarContainer();
    CRXKMBarContainer(const CRXKMBarContainer&) = delete;
    CRXKMBarContainer& operator=(const CRXKMBarContainer&) = delete;

    // Screen rectangles: the union of the counted parts (visible ones, or all of them).
    virtual void GetWindowRect(CRect& rect, BOOL bIgnoreVisibility = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetLeftMinSize(CSize& size) const;
    virtual void GetRightMinSize(CSize& size) const;
    // Hiding a pane gives its place to the other side at once; showing waits for the layout.
    virtual BOOL OnShowControlBar(CRXKMDockingControlBar* pBar, BOOL bShow);
    virtual CRXKMBarContainer* RemoveControlBarFromTree(CRXKMDockingControlBar* pBar);
    virtual void RemoveControlBar(CRXKMDockingControlBar* pBar, BOOL bLeft);
    virtual void StoreRecentDockInfo(CRXKMDockingControlBar* pBar);

    void SetBar(CRXKMDockingControlBar* pBar, BOOL bLeft);
    void SetChild(CRXKMBarContainer* pContainer, BOOL bLeft);
    void SetParent(CRXKMBarContainer* pParent) { m_pParentContainer = pParent; }
    void SetSlider(CRXKMSlider* pSlider) { m_pSlider = pSlider; }
    void SetManager(CRXKMBarContainerManager* pManager) { m_pContainerManager = pManager; }
    // The node and everything below it now belong to another manager's tree.
    void SetManagerOfSubtree(CRXKMBarContainerManager* pManager);
    CRXKMBarContainer* Find(const void* pKey, BC_FIND_CRITERIA findCriteria);
    BOOL IsLeftBar(const CRXKMDockingControlBar* pBar) const { return pBar == m_pBarLeftTop; }
    BOOL IsEmpty() const;
    BOOL IsAnyBarVisible() const;
    // No pane (or no visible one) and no child holding one on that side.
    BOOL IsSideEmpty(BOOL bLeft, BOOL bVisibleOnly) const;
    BOOL IsHorizontal() const;
    // Puts the node in place of the pane it took over (its left or right pane).
    BOOL ReplaceSideWithContainer(CRXKMBarContainer* pRoot, BOOL bLeft);

    void AddRef() { ++m_nRefCount; }
    // A node nobody names any more may collapse.
    int Release();
    int GetRefCount() const { return m_nRefCount; }
    // Folds a node with a single part into its parent, unless the node is the root's own
    // child, holds a default slider, or is still named by a recent position.
    void TryCollapse();
    void Prune();
    void UpdateSliderVisibility();
    void StoreShares();
    // Lays the subtree out in the rectangle (dock-site client coordinates) by the sides'
    // shares of the old extent: a side grows and shrinks by its own share of the change.
    void ResizeContainer(CRect rect, HDWP& hdwp, BOOL bRedraw = FALSE);
    int OnSliderMoved(int nOffset, HDWP& hdwp);
    // Puts a pane that left this node back on its recorded side, or makes it a tab of the
    // pane that holds that side now.
    CRXKMDockingControlBar* AddRecentBar(CRXKMDockingControlBar* pBar);

    // The node's record, its children's after it. Loading deeper than kMaxDepth nodes, a count
    // beyond the bytes of the stream or a tab list of a class that is no tabbed bar is damage
    // (CArchiveException); what the load made stays in the tree for its owner to free.
    void Serialize(CArchive& ar, int nDepth = 0);
    // After a load: each side takes the part of the rectangle (dock-site client coordinates)
    // that the node's slider, where the stream put it, leaves it.
    void PlaceBySliders(const CRect& rect);
    // The side read with this id takes the pane (pre-order, the first such side).
    BOOL AttachLoadedBarById(int nID, CRXKMDockingControlBar* pBar);
    // The tabbed bar read with a tab list holding the id.
    CRXKMBaseTabbedBar* FindTabbedBarByTabId(int nID) const;
    const std::vector<int>& GetPendingTabIds(BOOL bLeft) const {
        return m_lstPendingTabIds[bLeft ? 0 : 1];
    }
    int GetLoadedBarId(BOOL bLeft) const { return m_nLoadedBarIds[bLeft ? 0 : 1]; }
    // Destroys the tabbed bars a load made (when the load failed).
    void DestroyLoadedTabbedBars();
    static constexpr int kMaxDepth = 256;

    CRXKMDockingControlBar* GetLeftBar() const { return m_pBarLeftTop; }
    CRXKMDockingControlBar* GetRightBar() const { return m_pBarRightBottom; }
    CRXKMBarContainer* GetLeftChild() const { return m_pLeftContainer; }
    CRXKMBarContainer* GetRightChild() const { return m_pRightContainer; }
    CRXKMBarContainer* GetParentContainer() const { return m_pParentContainer; }
    CRXKMSlider* GetSlider() const { return m_pSlider; }
    CRXKMBarContainerManager* GetManager() const { return m_pContainerManager; }
    int GetShare() const { return m_nShare; }
    void SetShare(int nShare) { m_nShare = nShare; }
    const CRXKMBarContainerHandle& GetHandle() const { return m_handle; }
    int CountNodes() const;
    int SumRefCounts() const;

protected:
    // One side's rectangle on the screen: its pane joined with its child.
    CRect SideRect(BOOL bLeft, BOOL bIgnoreVisibility) const;
    CSize SideMinSize(BOOL bLeft) const;
    // Along the node's axis: the whole node and each side, visible parts only.
    struct SideExtents {
        int total;
        int left;
        int right;
    };
    SideExtents MeasureSides() const;
    // The side's share as the pane or child stored it; 100 and 0 read as 50.
    int SideStoredShare(BOOL bLeft) const;
    void MoveSide(BOOL bLeft, const CRect& rect, HDWP& hdwp, BOOL bRedraw, int nShare);
    BOOL CountsPane(const CRXKMDockingControlBar* pBar, BOOL bIgnoreVisibility) const;
    void SerializeSide(CArchive& ar, BOOL bLeft);
    void LoadTabList(CArchive& ar, BOOL bLeft);

    CRXKMDockingControlBar* m_pBarLeftTop;
    CRXKMDockingControlBar* m_pBarRightBottom;
    CRXKMSlider* m_pSlider;
    CRXKMBarContainer* m_pLeftContainer = nullptr;
    CRXKMBarContainer* m_pRightContainer = nullptr;
    CRXKMBarContainer* m_pParentContainer = nullptr;
    CRXKMBarContainerManager* m_pContainerManager;
    int m_nShare = 50;
    BOOL m_bIsHorizontal = FALSE;
    int m_nRefCount = 0;
    CRXKMBarContainerHandle m_handle;
    int m_nLoadedBarIds[2] = {-1, -1};
    std::vector<int> m_lstPendingTabIds[2];
    BOOL m_bLoadedTabbed[2] = {FALSE, FALSE};
};
