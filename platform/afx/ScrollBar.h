/*
 * Gives a scroll bar control the scrolling calls of CWnd without the bar argument: each method
 * passes SB_CTL, which means the window is itself the bar, not a window with bars on its edges. No
 * state is held here; position and range live in the control.
 */
#pragma once
// A scroll bar control of the class library.

#include "platform/afx/Wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The CWnd:: prefix is required, since the methods here hide the base ones of the same name.
    int GetScrollPos() const { return CWnd::GetScrollPos(SB_CTL); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) {
        return CWnd::SetScrollPos(SB_CTL, nPos, bRedraw);
    }
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
        CWnd::GetScrollRange(SB_CTL, lpMinPos, lpMaxPos);
    }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
        CWnd::SetScrollRange(SB_CTL, nMinPos, nMaxPos, bRedraw);
    }
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) {
        return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask);
    }
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) {
        return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw);
    }
    int GetScrollLimit() { return CWnd::GetScrollLimit(SB_CTL); }
    void ShowScrollBar(BOOL bShow = TRUE) { CWnd::ShowScrollBar(SB_CTL, bShow); }
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) {
        return CWnd::EnableScrollBar(SB_CTL, nArrowFlags);
    }
};
