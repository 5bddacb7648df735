#pragma once
// The tab window of the shortcut bar: full-width page buttons stacked above and below the
// active page. The bodies, and its overrides of the base tab window's operations, come with
// the shortcut bar.

#include "toolkit/docking/RXKMBaseTabWnd.h"

class CRXKMOutlookWnd : public CRXKMBaseTabWnd {
public:
    BOOL Create(const CRect& rect, CWnd* pParentWnd, UINT nID);

protected:
    CRect m_rectWndArea;
    int m_nBorderSize = 0;
};
