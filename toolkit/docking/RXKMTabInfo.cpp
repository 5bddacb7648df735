/*
 * Sets up the record of one tab and destroys its icon with it, so a handle stored in m_hIcon
 * belongs to the tab.
 */
#include "toolkit/docking/RXKMTabInfo.h"

#include "platform/gdi/UserDraw.h"

CRXKMTabInfo::CRXKMTabInfo(const CString& strText, UINT uiIcon, CWnd* pWnd, int iTabID,
                           BOOL bDetachable)
    : m_strText(strText), m_uiIcon(uiIcon), m_pWnd(pWnd), m_iTabID(static_cast<UINT>(iTabID)),
      m_bIsDetachable(bDetachable) {}

CRXKMTabInfo::~CRXKMTabInfo() {
    if (m_hIcon != nullptr) {
        ::DestroyIcon(m_hIcon);
    }
}
