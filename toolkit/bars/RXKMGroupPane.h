#pragma once
// A group of a group pane (a caption over a list of items) and one of its items, as the look
// draws them.

#include "platform/base/Rect.h"
#include "platform/base/String.h"

struct RXKMGroup {
    CRect m_rect;
    CString m_strName;
    BOOL m_bIsSpecial = FALSE;
    BOOL m_bIsCollapsed = FALSE;
};

struct RXKMGroupItem {
    CRect m_rect;
    CString m_strName;
    int m_nIcon = -1;
    BOOL m_bHot = FALSE;
};
