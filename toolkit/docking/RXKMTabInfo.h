#pragma once
// One tab of a tab window: its label, image or icon, colours, visibility and window.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CWnd;

class CRXKMTabInfo {
public:
    CRXKMTabInfo(const CString& strText, UINT uiIcon, CWnd* pWnd, int iTabID, BOOL bDetachable);
    virtual ~CRXKMTabInfo();
    CRXKMTabInfo(const CRXKMTabInfo&) = delete;
    CRXKMTabInfo& operator=(const CRXKMTabInfo&) = delete;

    CString m_strText;
    UINT m_uiIcon;
    HICON m_hIcon = nullptr;
    CRect m_rect;
    BOOL m_bVisible = TRUE;
    CWnd* m_pWnd;
    BOOL m_bIsListView = FALSE;
    int m_nFullWidth = 0;
    UINT m_iTabID;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrBack = (COLORREF)-1;
    BOOL m_bIsDetachable;
};
