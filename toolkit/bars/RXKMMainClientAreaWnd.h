#pragma once
// The MDI client of a toolkit main frame. When the frame gives it a new rectangle, minimised
// document windows keep their distance from the bottom edge; a document window closed while
// the frame stays open redraws the frame once, not piece by piece.

#include "platform/afx/ImageList.h"
#include "platform/afx/Wnd.h"
#include "toolkit/docking/RXKMTabWnd.h"

class CRXKMMainClientAreaWnd : public CWnd {
public:
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
    // The tab window of MDI tabs: made with the client area, hidden for good here, since
    // nothing turns the tabs on.
    CRXKMTabWnd& GetMDITabs() { return m_wndTab; }
    BOOL AreMDITabs() const { return m_bTabIsVisible; }

protected:
    void PreSubclassWindow() override;

protected:
    afx_msg LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    CRXKMTabWnd m_wndTab;
    CImageList m_TabIcons;
    CRXKMBaseTabWnd::Location m_tabLocation = CRXKMBaseTabWnd::LOCATION_TOP;
    BOOL m_bTabIsVisible = FALSE;
    BOOL m_bTabCloseButton = FALSE;
};
