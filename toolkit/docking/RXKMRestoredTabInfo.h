#pragma once
// One tab as read back from a saved docking layout, applied to the tab window once its bars
// exist again.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

struct CRXKMRestoredTabInfo {
    CString m_strText;
    BOOL m_bVisible = TRUE;
    int m_nControlBarID = -1;
    BOOL m_bDetachable = TRUE;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrBack = (COLORREF)-1;
};
