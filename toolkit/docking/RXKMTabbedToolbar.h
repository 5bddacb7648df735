#pragma once
// A toolbar whose client area is a tab window of toolbars. The bodies and its overrides of
// the toolbar's operations come with the toolbars.

#include "toolkit/bars/RXKMToolBar.h"

class CWnd;
class CRXKMTabWnd;

class CRXKMTabbedToolbar : public CRXKMToolBar {
public:
    virtual ~CRXKMTabbedToolbar();

    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwGripper);
    virtual BOOL AddTab(CRXKMToolBar* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE,
                        BOOL bDetachable = TRUE);
    virtual CRXKMTabWnd* GetTabWnd() const { return m_pTabWnd; }

protected:
    CRXKMTabWnd* m_pTabWnd = nullptr;
};
