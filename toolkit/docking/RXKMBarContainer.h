#pragma once
// A node of the tree that splits a docked group of panes: a left and a right part (pane or
// child node) and the slider between them. Nodes are reference counted by the recent dock
// positions that name them, so a node stays while a pane that left it may come back.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CArchive;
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

    virtual void Serialize(CArchive& ar);
    virtual void GetWindowRect(CRect& rect, BOOL bIgnoreVisibility = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetLeftMinSize(CSize& size) const;
    virtual void GetRightMinSize(CSize& size) const;
    virtual int GetMaxStepValue() const;
    virtual BOOL OnShowControlBar(CRXKMDockingControlBar* pBar, BOOL bShow);
    virtual CRXKMBarContainer* RemoveControlBarFromTree(CRXKMDockingControlBar* pBar);
    virtual void RemoveControlBar(CRXKMDockingControlBar* pBar, BOOL bLeft);
    virtual void StoreRecentDockInfo(CRXKMDockingControlBar* pBar);
    virtual void Move(CPoint ptNewLeftTop);

    void SetBar(CRXKMDockingControlBar* pBar, BOOL bLeft);
    void SetChild(CRXKMBarContainer* pContainer, BOOL bLeft);
    CRXKMBarContainer* Find(const void* pKey, BC_FIND_CRITERIA findCriteria);

    void AddRef() { ++m_dwRefCount; }
    DWORD Release();
    DWORD GetRefCount() const { return m_dwRefCount; }

protected:
    CRXKMDockingControlBar* m_pBarLeftTop;
    CRXKMDockingControlBar* m_pBarRightBottom;
    CRXKMSlider* m_pSlider;
    CRXKMBarContainer* m_pLeftContainer = nullptr;
    CRXKMBarContainer* m_pRightContainer = nullptr;
    CRXKMBarContainer* m_pParentContainer = nullptr;
    CRXKMBarContainerManager* m_pContainerManager;
    DWORD m_dwRefCount = 0;
    int m_nSavedLeftBarID = -1;
    int m_nSavedRightBarID = -1;
    int m_nSavedSliderID = -1;
};
