#pragma once
// A check list whose items can each refuse a change of their check (the menu bar on the
// Toolbars page): trying it beeps and changes nothing. A double-click elsewhere on an item also
// tells the parent that a check changed (CLBN_CHKCHANGE), so the parent's handling of
// double-clicks and of checks meets in one place.

#include "platform/afx/CheckListBox.h"

#include <vector>

class CRXKMExCheckList : public CCheckListBox {
public:
    CRXKMExCheckList() = default;

    // Whether the item's check may be changed; the index must name an item.
    void EnableCheck(int nIndex, BOOL bEnable = TRUE);
    BOOL IsCheckEnabled(int nIndex) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    // One per item, in the items' order.
    std::vector<BOOL> m_arCheckData;
};
