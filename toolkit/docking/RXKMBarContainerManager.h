#pragma once
// Keeps one container tree (the panes of a docked group): the list of its panes and inner
// sliders, and every operation that adds, removes, sizes or finds them. A docked group's
// manager belongs to its default slider.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

#include <vector>

class CArchive;
class CWnd;
class CRXKMBarContainer;
class CRXKMDockingControlBar;
class CRXKMSlider;

class CRXKMBarContainerManager {
public:
    CRXKMBarContainerManager() = default;
    virtual ~CRXKMBarContainerManager();
    CRXKMBarContainerManager(const CRXKMBarContainerManager&) = delete;
    CRXKMBarContainerManager& operator=(const CRXKMBarContainerManager&) = delete;

    virtual BOOL Create(CWnd* pParentWnd, CRXKMSlider* pDefaultSlider);
    // The tree (pruned first) and the pane list by control ids; a tabbed bar by the id of its
    // first tab's bar. Loading attaches the panes the frame knows by those ids; damage throws
    // CArchiveException after destroying the tabbed bars the load made.
    virtual void Serialize(CArchive& ar);
    virtual void AddControlBar(CRXKMDockingControlBar* pBar);
    // Puts a pane back into the node it left (which must be of this tree), at its place in
    // the pane list; the result is the pane, or the tabbed bar it joined.
    virtual CRXKMDockingControlBar* AddRecentBar(CRXKMDockingControlBar* pBar,
                                                 CRXKMBarContainer* pRecentContainer);
    // Splits the target: the new pane takes min(half the target, its own extent) on the side
    // given by the alignment, with a 4-px slider between them.
    virtual BOOL InsertControlBar(CRXKMDockingControlBar* pBarToInsert,
                                  CRXKMDockingControlBar* pTargetBar, DWORD dwAlignment);
    // A floating group docked whole beside the target: the other manager's tree, panes and
    // sliders join this tree (before the target for left and top, after it otherwise) and
    // their windows this dock site; the other manager keeps an empty tree.
    virtual BOOL AddContainerManager(CRXKMDockingControlBar* pTargetBar, DWORD dwAlignment,
                                     CRXKMBarContainerManager* pOther);
    // This empty tree takes the other's whole: it becomes the root's left child. A docked
    // group's panes take its default slider, its side and a place in the frame's bar list
    // (outside the groups already there with bOuter).
    virtual BOOL AddContainerManagerAsRoot(CRXKMBarContainerManager* pOther, BOOL bOuter);
    // Every visible pane of the other manager becomes a tab of the target.
    virtual BOOL AddContainerManagerAsTabs(CRXKMDockingControlBar* pTargetBar,
                                           CRXKMBarContainerManager* pOther);
    virtual void HideAll();
    virtual int OnSliderMoved(CRXKMSlider* pSlider, int nOffset, HDWP& hdwp);
    virtual void GetRootRect(CRect& rect) const;
    virtual BOOL RemoveControlBar(CRXKMDockingControlBar* pBar);
    virtual void ResizeTree(CRect rect, HDWP& hdwp);
    virtual BOOL ReplaceControlBar(CRXKMDockingControlBar* pBarOld,
                                   CRXKMDockingControlBar* pBarNew);
    // Drag limits of a slider, relative to its window rectangle.
    virtual void GetMinMaxOffsets(CRXKMSlider* pSlider, int& nMinOffset, int& nMaxOffset,
                                  int& nStep) const;
    virtual BOOL UpdateSliderVisibility();
    virtual BOOL IsAnyBarVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void SetCaptions(BOOL bEnable);
    virtual BOOL CanFloat() const;
    virtual BOOL AcceptsInsertBefore() const;
    virtual CRXKMDockingControlBar* FindBarAtPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                   BOOL& bIsTabArea, BOOL& bCaption);
    virtual CRXKMDockingControlBar* GetFirstBar() const;
    virtual CWnd* GetDockSite() const { return m_pDockSite; }
    virtual CRXKMDockingControlBar* GetFirstVisibleBar() const;
    // The slider leaves the list and the node that held it.
    virtual void RemoveSlider(CRXKMSlider* pSlider);
    // The slider leaves the list only (its node is being deleted).
    void ForgetSlider(CRXKMSlider* pSlider);
    // An inner slider read from a stream joins the list; the id counter passes its id.
    void AdoptSlider(CRXKMSlider* pSlider);
    virtual void StoreRecentDockInfo(CRXKMDockingControlBar* pBar);
    virtual CRXKMBarContainer* FindContainerOfBar(CRXKMDockingControlBar* pBar,
                                                  BOOL& bLeftBar) const;

    // An inner slider, its id unique among this manager's and taken from the process-wide
    // counter.
    CRXKMSlider* CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nSliderID = -1);
    void DestroyDefaultSliderIfUnused();
    BOOL HasReferencedContainers() const;
    BOOL HoldsContainer(const CRXKMBarContainer* pContainer) const;
    int CountNodes() const;
    int SumRefCounts() const;
    CRXKMBarContainer* GetRoot() const { return m_pRootContainer; }
    const std::vector<CRXKMDockingControlBar*>& GetBars() const { return m_lstControlBars; }
    const std::vector<CRXKMSlider*>& GetSliders() const { return m_lstSliders; }
    CRXKMSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
    // A slider the manager no longer answers for forgets it.
    void Detach();

    static int m_nNextSliderID;
    static constexpr int kSliderThickness = 4;
    static constexpr int kDockAreaInset = 4;

protected:
    // Hands the tree, panes and sliders over to this manager, whose dock site their windows
    // move to; the other manager is left with an empty root.
    CRXKMBarContainer* TakeTreeOf(CRXKMBarContainerManager* pOther,
                                  std::vector<CRXKMDockingControlBar*>& bars);

    CRXKMBarContainer* m_pRootContainer = nullptr;
    std::vector<CRXKMDockingControlBar*> m_lstControlBars;
    std::vector<CRXKMSlider*> m_lstSliders;
    CWnd* m_pDockSite = nullptr;
    CRXKMSlider* m_pDefaultSlider = nullptr;
};
