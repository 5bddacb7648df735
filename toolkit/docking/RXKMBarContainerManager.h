#pragma once
// Keeps one container tree (the panes of a docked group or of a multi mini frame): the list of
// its panes and sliders, and every operation that adds, removes, sizes or finds them.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

#include <vector>

class CArchive;
class CRuntimeClass;
class CWnd;
class CRXKMBarContainer;
class CRXKMDockingControlBar;
class CRXKMSlider;

class CRXKMBarContainerManager {
public:
    CRXKMBarContainerManager();
    virtual ~CRXKMBarContainerManager();
    CRXKMBarContainerManager(const CRXKMBarContainerManager&) = delete;
    CRXKMBarContainerManager& operator=(const CRXKMBarContainerManager&) = delete;

    virtual void Serialize(CArchive& ar);
    virtual BOOL Create(CWnd* pParentWnd, CRXKMSlider* pDefaultSlider,
                        CRuntimeClass* pContainerRTC = nullptr);
    virtual BOOL AddContainerManager(CRXKMDockingControlBar* pTargetBar, DWORD dwAlignment,
                                     CRXKMBarContainerManager& srcManager, BOOL bCopy);
    virtual BOOL AddContainerManagerAsRoot(CRXKMBarContainerManager& srcManager, BOOL bOuter);
    virtual BOOL AddContainerManagerAsTabs(CRXKMDockingControlBar* pTargetBar,
                                           CRXKMBarContainerManager& srcManager);
    virtual void AddControlBar(CRXKMDockingControlBar* pBar);
    virtual CRXKMDockingControlBar* AddRecentBar(CRXKMDockingControlBar* pBar,
                                                 CRXKMBarContainer* pRecentContainer);
    virtual BOOL InsertControlBar(CRXKMDockingControlBar* pBarToInsert,
                                  CRXKMDockingControlBar* pTargetBar, DWORD dwAlignment);
    virtual int OnSliderMoved(CRXKMSlider* pSlider, int nOffset, HDWP& hdwp);
    virtual void GetRootRect(CRect& rect) const;
    virtual void GetUncoveredRect(CRect& rect) const;
    virtual BOOL RemoveControlBar(CRXKMDockingControlBar* pBar);
    virtual void ResizeTree(CRect rect, HDWP& hdwp);
    virtual int ResizeBy(int nEdge, BOOL bGrow, int nAmount, HDWP& hdwp);
    virtual BOOL ReplaceControlBar(CRXKMDockingControlBar* pBarOld,
                                   CRXKMDockingControlBar* pBarNew);
    virtual void GetMinMaxOffsets(CRXKMSlider* pSlider, int& nMinOffset, int& nMaxOffset,
                                  int& nStep) const;
    virtual BOOL UpdateSliderVisibility();
    virtual BOOL IsAnyBarVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void SetCaptions(BOOL bEnable);
    virtual void HideAll();
    virtual BOOL CanFloat() const;
    virtual BOOL AcceptsInsertBefore() const;
    virtual CRXKMDockingControlBar* FindBarAtPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                   BOOL& bIsTabArea, BOOL& bCaption);
    virtual BOOL FindBarByCaption(CPoint point, CRXKMDockingControlBar*& pBar);
    virtual CRXKMDockingControlBar* GetFirstBar() const;
    virtual CWnd* GetDockSite() const;
    virtual CRXKMDockingControlBar* GetFirstVisibleBar() const;
    virtual void SetSliderDragLock(BOOL bLock);
    virtual void RemoveSlider(CRXKMSlider* pSlider);
    virtual void StoreRecentDockInfo(CRXKMDockingControlBar* pBar);
    virtual CRXKMBarContainer* FindContainerOfBar(CRXKMDockingControlBar* pBar,
                                                  BOOL& bLeftBar) const;

    CRXKMSlider* CreateSlider(CRect rectSlider, DWORD dwSliderStyle, int nSliderID = -1);
    BOOL InsertContainerBeside(CRXKMDockingControlBar* pBar, CRXKMBarContainer* pContainer,
                               DWORD dwAlignment);
    void GetVisibleBarsAndSliders(std::vector<CWnd*>& bars, std::vector<CWnd*>& sliders) const;
    void RemoveVisibleFromLists();
    BOOL IsBarValid(const CRXKMDockingControlBar* pBar) const;
    void PurgeInvalidBars();
    int CountNodes() const;
    DWORD SumRefCounts() const;

protected:
    CRXKMBarContainer* m_pRootContainer = nullptr;
    CRuntimeClass* m_pContainerRTC = nullptr;
    std::vector<CRXKMDockingControlBar*> m_lstControlBars;
    std::vector<CRXKMSlider*> m_lstSliders;
    CWnd* m_pDockSite = nullptr;
    CRXKMSlider* m_pDefaultSlider = nullptr;
    BOOL m_bDestroyRootContainer = TRUE;
};
