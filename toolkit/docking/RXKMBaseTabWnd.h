#pragma once
// The tab window that holds bars (or other windows) as tabs. The look reads of it, per tab,
// the label, the colours (−1: none), the icon or image-list index; and for the whole window
// whether its tabs are flat, their height, where they are, the image size and list, and
// whether labels are drawn without prefix processing. Those questions stay pure until the tab
// windows' bodies come; the state every tab window keeps is here.

#include "platform/afx/ImageList.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/Wnd.h"
#include "platform/base/String.h"
#include "toolkit/docking/RXKMRestoredTabInfo.h"

#include <vector>

class CEdit;
class CRXKMTabInfo;
class CRuntimeClass;

class CRXKMBaseTabWnd : public CWnd {
public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    static constexpr int TAB_IMAGE_MARGIN = 4;

    virtual BOOL GetTabLabel(int iTab, CString& strLabel) const = 0;
    virtual COLORREF GetTabBkColor(int iTab) const = 0;
    virtual COLORREF GetTabTextColor(int iTab) const = 0;
    virtual HICON GetTabHicon(int iTab) const = 0;
    // (UINT)−1 when the tab has no image in the list.
    virtual UINT GetTabIcon(int iTab) const = 0;
    virtual BOOL IsFlatTab() const = 0;
    virtual int GetTabsHeight() const = 0;
    virtual Location GetLocation() const = 0;
    virtual CSize GetImageSize() const = 0;
    virtual CImageList* GetImageList() const = 0;
    virtual BOOL IsDrawNoPrefix() const = 0;
    // −1 when the window is no tab of this one.
    virtual int FindTabByWindow(const CWnd* pWnd) const = 0;
    virtual BOOL IsTabDetachable(int iTab) const = 0;

    // Labels drawn without prefix processing (the MDI tabs of the client area); redraws at once
    // when asked and the window exists.
    void SetDrawNoPrefix(BOOL bNoPrefix, BOOL bRedraw = TRUE);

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
    CRuntimeClass* m_pDockingBarWrapperRTC = nullptr;
    BOOL m_bActivateLastVisibleTab = FALSE;
    Location m_location = LOCATION_BOTTOM;
    int m_iCurTab = -1;
};
