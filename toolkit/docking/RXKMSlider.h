#pragma once
// The bar between docked panes, and the default slider that carries a whole group of panes at
// a frame side through its container manager. The bodies come with the docking panes.

#include "toolkit/bars/RXKMBaseControlBar.h"

class CCreateContext;
class CArchive;
class CRXKMBarContainer;
class CRXKMBarContainerManager;
class CRXKMDockingControlBar;
class CRXKMBaseTabbedBar;

class CRXKMSlider : public CRXKMBaseControlBar {
public:
    CRXKMSlider(BOOL bDefaultSlider = FALSE, CWnd* pParent = nullptr);
    ~CRXKMSlider() override;

    BOOL IsHorizontal() const override { return (m_dwSliderStyle & 0x1) != 0; }
    BOOL IsMovable() const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    virtual void Move(CPoint& ptOffset, BOOL bAdjustLayout = TRUE);
    virtual void AddControlBar(CRXKMDockingControlBar* pBar);
    virtual CRXKMDockingControlBar* AddRecentControlBar(CRXKMDockingControlBar* pBar);
    virtual BOOL InsertControlBar(CRXKMDockingControlBar* pBarToInsert,
                                  CRXKMDockingControlBar* pTargetBar, DWORD dwAlignment);
    virtual void ReplaceControlBar(CRXKMDockingControlBar* pBarOld,
                                   CRXKMDockingControlBar* pBarNew);
    virtual void RemoveControlBar(CRXKMDockingControlBar* pBar);
    virtual void SetLayoutRect(const CRect& rectArea, HDWP& hdwp);
    virtual BOOL AddContainerManager(CRXKMDockingControlBar* pTargetBar,
                                     CRXKMBarContainerManager& manager, DWORD dwAlignment);
    virtual BOOL AddContainerManagerAsRoot(CRXKMBarContainerManager& manager, BOOL bOuter);
    virtual BOOL CheckVisibility();
    virtual void OnShowControlBar(CRXKMDockingControlBar* pBar, BOOL bShow);
    BOOL CanFloat() const override;
    virtual BOOL FindDockPlace(CWnd* pDraggedWnd, CPoint point, CRect& rectDock);
    virtual BOOL DestroyIfUnused();
    virtual BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd,
                          UINT nID, CCreateContext* pContext = nullptr);
    virtual void StopTracking(BOOL bMoveSlider);

    CRXKMDockingControlBar* GetFirstBar() const;
    CRXKMBarContainer* FindContainerOfBar(CRXKMDockingControlBar* pBar, BOOL& bLeftBar) const;
    void StoreRecentDockInfo(CRXKMDockingControlBar* pBar);
    void StoreRecentTabInfo(CRXKMDockingControlBar* pBar, CRXKMBaseTabbedBar* pTabbedBar);
    CRXKMBaseTabbedBar* FindTabbedBarByTabId(UINT nID) const;
    void Serialize(CArchive& ar) override;

    BOOL IsDefault() const { return m_bDefaultSlider; }
    CRXKMBarContainerManager* GetContainerManager() const { return m_pContainerManager; }

protected:
    DWORD m_dwSliderStyle = 0;
    BOOL m_bDefaultSlider;
    BOOL m_bAutoHideMode = FALSE;
    BOOL m_bCaptured = FALSE;
    CRect m_rectLastDragRect;
    CRect m_rectDragBounds;
    int m_nWidth = 0;
    CRXKMBarContainerManager* m_pContainerManager = nullptr;
    CRXKMBarContainer* m_pContainer = nullptr;
    CWnd* m_pParentWndForSerialize;
};
