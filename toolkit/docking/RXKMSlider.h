#pragma once
// The bar between docked panes, and the default slider that carries a whole group of panes at
// a frame side through its container manager. Dragging moves only an outline, clamped to the
// limits the manager gives; the panes move once, when the button is released.

#include "toolkit/bars/RXKMBaseControlBar.h"

class CRXKMBarContainer;
class CRXKMBarContainerManager;
class CRXKMDockingControlBar;

class CRXKMSlider : public CRXKMBaseControlBar {
    DECLARE_DYNAMIC(CRXKMSlider)

public:
    explicit CRXKMSlider(BOOL bDefaultSlider = FALSE, CWnd* pParent = nullptr);
    ~CRXKMSlider() override;

    BOOL IsHorizontal() const override { return (m_dwSliderStyle & 0x1) != 0; }
    BOOL CanFloat() const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // Moves the slider by the offset along its axis; the panes around it follow.
    virtual void Move(CPoint ptOffset);
    virtual void AddControlBar(CRXKMDockingControlBar* pBar);
    virtual CRXKMDockingControlBar* AddRecentControlBar(CRXKMDockingControlBar* pBar);
    virtual BOOL InsertControlBar(CRXKMDockingControlBar* pBarToInsert,
                                  CRXKMDockingControlBar* pTargetBar, DWORD dwAlignment);
    virtual void ReplaceControlBar(CRXKMDockingControlBar* pBarOld,
                                   CRXKMDockingControlBar* pBarNew);
    virtual void RemoveControlBar(CRXKMDockingControlBar* pBar);
    // The group and this slider share the area; the slider takes its inner edge.
    virtual HDWP SetLayoutRect(const CRect& rectArea, HDWP hdwp);
    virtual BOOL CheckVisibility();
    virtual void OnShowControlBar(CRXKMDockingControlBar* pBar, BOOL bShow);
    virtual BOOL DestroyIfUnused();
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd,
                          UINT nID);
    virtual void StopTracking(BOOL bMoveSlider);

    // The slider's record (id, step, rectangle, visibility, style, thickness, default flag,
    // drag offsets) and a default slider's tree. Loading makes the window at once; a record
    // that cannot be a slider is damage (CArchiveException).
    void Serialize(CArchive& ar) override;

    CRXKMDockingControlBar* GetFirstBar() const;
    CRXKMBarContainer* FindContainerOfBar(CRXKMDockingControlBar* pBar, BOOL& bLeftBar) const;
    void StoreRecentDockInfo(CRXKMDockingControlBar* pBar);

    BOOL IsDefault() const { return m_bDefaultSlider; }
    BOOL IsAutoHideSlider() const { return m_bAutoHideMode; }
    // The slider of an auto-hidden pane: painted with its inner edge and never hiding itself.
    void SetAutoHideMode(BOOL bMode) { m_bAutoHideMode = bMode; }
    int GetWidth() const { return m_nWidth; }
    BOOL IsDragging() const { return m_bCaptured; }
    CRect GetDragRect() const { return m_rectLastDragRect; }
    CRect GetDragBounds() const { return m_rectDragBounds; }
    CRXKMBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetContainerManager(CRXKMBarContainerManager* pManager) { m_pContainerManager = pManager; }
    // The unused check runs once the operation that asked for it has returned.
    void PostCheckUnused();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    void DrawOutline(const CRect* pRect, const CRect* pLast);
    void SetDragLock(BOOL bLock);

    DWORD m_dwSliderStyle = 0;
    BOOL m_bDefaultSlider;
    BOOL m_bAutoHideMode = FALSE;
    BOOL m_bCaptured = FALSE;
    int m_nMinOffset = 0;
    int m_nMaxOffset = 0;
    int m_nStep = -1;
    CRect m_rectLastDragRect;
    CRect m_rectDragBounds;
    int m_nWidth = 0;
    CRXKMBarContainerManager* m_pContainerManager = nullptr;
    CWnd* m_pParentWndForSerialize;
};
