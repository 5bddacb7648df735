#pragma once
// The tab window that holds bars (or other windows) as tabs. The look reads of it, per tab,
// the label, the colours (−1: none), the icon or image-list index; and for the whole window
// whether its tabs are flat, their height, where they are, the image size and list, and
// whether labels are drawn without prefix processing. The tab window itself comes with the
// docking core; here are the questions the look asks.

#include "platform/afx/Wnd.h"
#include "platform/base/String.h"

class CImageList;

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
};
