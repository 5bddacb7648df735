#pragma once
// The tab window that shows several windows one at a time, each behind a tab: the tabs
// (label, image or icon, colours, visibility, window), the active tab, the mouse over the tabs
// (highlight, press, reordering by dragging), renaming in place, a tooltip per tab, and the
// tab records of the docking layout. Layout, hit tests, activation and painting belong to the
// concrete tab windows.

#include "platform/afx/GdiObject.h"
#include "platform/afx/ImageList.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/Wnd.h"
#include "platform/base/String.h"
#include "platform/ole/DragDrop.h"
#include "toolkit/docking/RXKMRestoredTabInfo.h"

#include <vector>

class CArchive;
class CEdit;
class COleDataObject;
class CRXKMMiniFrameWnd;
class CRXKMTabInfo;
class CRuntimeClass;

class CRXKMBaseTabWnd : public CWnd {
    DECLARE_DYNAMIC(CRXKMBaseTabWnd)

public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    static constexpr int TAB_IMAGE_MARGIN = 4;
    static constexpr int TAB_TEXT_MARGIN = 4;

    CRXKMBaseTabWnd() = default;
    ~CRXKMBaseTabWnd() override;

    // The tab records of the layout stream; loading keeps them until ApplyRestoredTabInfo.
    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual BOOL IsPtInTabArea(CPoint point) const = 0;
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const = 0;
    virtual BOOL SetImageList(HIMAGELIST hImageList);
    virtual BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255));
    virtual void SetTabsHeight();
    virtual int GetTabsHeight() const { return m_nTabsHeight; }
    virtual void RecalcLayout() = 0;
    virtual void AddTab(CWnd* pTabWnd, LPCWSTR lpszTabLabel, UINT uiImageId = (UINT)-1,
                        BOOL bDetachable = TRUE);
    virtual void InsertTab(CWnd* pNewWnd, LPCWSTR lpszTabLabel, int nInsertAt,
                           UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAllTabs();
    // Floats a detachable tab's bar out of its tabbed bar: 1 by a drag out of the strip (once
    // past the drag distance), 2 by a double-click, 0 by the program.
    virtual BOOL DetachTab(int nMethod, int nTabNum = -1, BOOL bHide = FALSE);
    virtual int GetVisibleTabsNum() const;
    virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE,
                         BOOL bActivate = FALSE);
    virtual int GetTabsNum() const { return m_iTabsNum; }
    virtual CWnd* GetTabWnd(int iTab) const;
    virtual BOOL GetTabRect(int iTab, CRect& rect) const;
    virtual BOOL GetTabLabel(int iTab, CString& strLabel) const;
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel);
    // (UINT)−1 when the tab has no image in the list.
    virtual UINT GetTabIcon(int iTab) const;
    virtual BOOL SetTabIcon(int iTab, UINT uiIcon);
    virtual BOOL SetTabHicon(int iTab, HICON hIcon);
    virtual HICON GetTabHicon(int iTab) const;
    virtual COLORREF GetTabBkColor(int iTab) const;
    virtual BOOL SetTabBkColor(int iTab, COLORREF color = (COLORREF)-1);
    virtual COLORREF GetTabTextColor(int iTab) const;
    virtual BOOL SetTabTextColor(int iTab, COLORREF color = (COLORREF)-1);
    virtual BOOL IsTabDetachable(int iTab) const;
    virtual BOOL EnableTabDetach(int iTab, BOOL bEnable);
    virtual BOOL StartRenameTab(int iTab);
    virtual BOOL RenameTab();
    virtual BOOL OnRenameTab(int /*iTab*/, CString& /*strName*/) { return TRUE; }
    virtual void EnableInPlaceEdit(BOOL bEnable) = 0;
    virtual void CalcRenameEditRect(CRect& rectEdit) = 0;
    virtual int GetActiveTab() const { return m_iActiveTab; }
    virtual CWnd* GetActiveWnd() const;
    virtual BOOL SetActiveTab(int iTab) = 0;
    virtual int GetTabFromPoint(CPoint pt) const;
    virtual int GetTabFromHwnd(HWND hwnd) const;
    virtual BOOL EnsureVisible(int /*iTab*/) { return FALSE; }
    virtual void SetActiveTabColor(COLORREF clr);
    virtual void SetActiveTabTextColor(COLORREF clr) { m_clrActiveTabFg = clr; }
    virtual COLORREF GetActiveTabColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual CSize GetImageSize() const { return m_sizeImage; }
    virtual CImageList* GetImageList() const;
    virtual void SetTabBorderSize(int nTabBorderSize, BOOL bRepaint = TRUE);
    virtual int GetTabBorderSize() const;
    virtual CWnd* FindTargetWnd(const CPoint& pt) = 0;
    virtual void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
    virtual CWnd* GetFirstVisibleTab(int& iTabNum) const;
    virtual CWnd* GetLastVisibleTab(int& iTabNum) const;
    virtual CSize GetMaxWindowSize() const;
    virtual BOOL IsTabVisible(int iTab) const;
    virtual BOOL IsFlatTab() const { return FALSE; }
    virtual BOOL IsDrawFrame() const { return FALSE; }
    virtual BOOL IsInPlaceEditEnabled() const { return m_bIsInPlaceEdit; }
    virtual BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    virtual void HideSingleTab(BOOL bHide = TRUE);
    // Drop hooks of toolbar buttons dragged over the tabs while customising.
    virtual BOOL OnDrop(COleDataObject* /*pDataObject*/, DROPEFFECT /*dropEffect*/,
                        CPoint /*point*/) {
        return FALSE;
    }
    virtual DROPEFFECT OnDragEnter(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/,
                                   CPoint /*point*/) {
        return DROPEFFECT_NONE;
    }
    virtual void OnDragLeave() {}
    virtual DROPEFFECT OnDragOver(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/,
                                  CPoint /*point*/) {
        return DROPEFFECT_NONE;
    }
    virtual void CleanUp();
    virtual int GetTabIndex(int iTab) const { return iTab == -1 ? m_iActiveTab : iTab; }
    // The window a tab holds: with wrapping on, a window that is no docking pane is put into a
    // docking wrapper, so that it can leave the tab window and be saved like a pane.
    virtual CWnd* CreateWrapper(CWnd* pWndToWrap, LPCWSTR lpszTabLabel, BOOL bDetachable);

    virtual Location GetLocation() const { return m_location; }
    virtual BOOL IsDrawNoPrefix() const { return m_bLabelNoPrefix; }
    // −1 when the window is no tab of this one.
    virtual int FindTabByWindow(const CWnd* pWnd) const;

    // Labels drawn without prefix processing (the MDI tabs of the client area); redraws at once
    // when asked and the window exists.
    void SetDrawNoPrefix(BOOL bNoPrefix, BOOL bRedraw = TRUE);
    void EnableActivateLastVisible(BOOL bEnable) { m_bActivateLastVisibleTab = bEnable; }
    void EnableTabSwap(BOOL bEnable) { m_bEnableTabSwap = bEnable; }
    // Windows of removed tabs are destroyed with them.
    void EnableAutoDestroy(BOOL bEnable) { m_bAutoDestroyWindow = bEnable; }
    void EnableWrapping(BOOL bEnable) { m_bEnableWrapping = bEnable; }
    BOOL IsWrappingEnabled() const { return m_bEnableWrapping; }
    void SetActivateOnButtonUp(BOOL bEnable) { m_bActivateOnBtnUp = bEnable; }
    // The tab being drawn, for the look.
    int GetCurrentDrawnTab() const { return m_iCurTab; }
    CEdit* GetInPlaceEdit() const { return m_pInPlaceEdit; }
    const std::vector<CRXKMRestoredTabInfo>& GetRestoredTabs() const { return m_arRestoredTabInfo; }

    // Registered once; sent to the parent.
    static UINT ChangeActiveTabMessage();
    static UINT ChangingActiveTabMessage();
    static UINT MoveTabMessage();
    static UINT RenameTabMessage();
    static UINT HScrollMessage();

protected:
    // Activation by the mouse: a new tab under the point in the strip becomes active.
    void ActivateByMouse(int iTab, CPoint point);
    void NotifyActiveTab(int iTab, LPARAM lParam = 0);
    void DiscardRename();
    void SwapTabs(int iFirst, int iSecond);
    CRXKMTabInfo* Tab(int iTab) const;
    // Empties the tabs, destroying their windows when they are owned; the records are the
    // caller's to delete.
    std::vector<CRXKMTabInfo*> TakeAllTabs();
    // After a tab was dragged out into a frame of its own: the mouse goes on dragging that
    // frame (in outline mode from the source window, destroyed when the drag ends).
    static void FollowDrag(CRXKMMiniFrameWnd* pNewFrame, bool bDragged, int nDragMode,
                           HWND hSource);

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

protected:
    CBrush m_brActiveTab;
    CFont m_fntTabs;
    CFont m_fntTabsBold;
    int m_nOffsetInActiveTab = 0;

protected:
    std::vector<CRXKMTabInfo*> m_arTabs;
    int m_iTabsNum = 0;
    int m_iActiveTab = -1;
    CToolTipCtrl m_ToolTip;
    int m_nNextTooltipId = 1;
    CImageList m_Images;
    HIMAGELIST m_hImageList = nullptr;
    CSize m_sizeImage;
    COLORREF m_clrActiveTabBk = (COLORREF)-1;
    COLORREF m_clrActiveTabFg = (COLORREF)-1;
    int m_nTabsHeight = 0;
    int m_nTabBorderSize = 2;
    int m_iHighlighted = -1;
    int m_iPressed = -1;
    BOOL m_bActivateOnBtnUp = FALSE;
    BOOL m_bEnableTabSwap = TRUE;
    BOOL m_bHighLightTabs = FALSE;
    BOOL m_bTabDragging = FALSE;
    int m_nTabDragStartIndex = -1;
    CPoint m_ptHot;
    BOOL m_bHideInactiveWnd = TRUE;
    BOOL m_bAutoDestroyWindow = FALSE;
    BOOL m_bHideSingleTab = FALSE;
    BOOL m_bLabelNoPrefix = FALSE;
    CEdit* m_pInPlaceEdit = nullptr;
    int m_iEditedTab = -1;
    BOOL m_bIsInPlaceEdit = FALSE;
    std::vector<CRXKMRestoredTabInfo> m_arRestoredTabInfo;
    int m_nRestoredActiveTabID = 0;
    Location m_locationRestored = LOCATION_BOTTOM;
    BOOL m_bEnableWrapping = FALSE;
    const CRuntimeClass* m_pDockingBarWrapperRTC = nullptr;
    BOOL m_bActivateLastVisibleTab = FALSE;
    Location m_location = LOCATION_BOTTOM;
    int m_iCurTab = -1;
};
