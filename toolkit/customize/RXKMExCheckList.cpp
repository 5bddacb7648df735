/*
 * Keeps one enable flag per list item and uses it to refuse check changes made by mouse or
 * keyboard. WindowProc watches the list box messages that add, delete or clear items, so the flags
 * follow the items. The mouse and key handlers ask IsCheckEnabled before the base class sees the
 * input.
 */
#include "toolkit/customize/RXKMExCheckList.h"

#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CRXKMExCheckList, CCheckListBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CRXKMExCheckList::EnableCheck(int nIndex, BOOL bEnable) {
    if (nIndex >= 0 && nIndex < static_cast<int>(m_arCheckData.size())) {
        m_arCheckData[static_cast<size_t>(nIndex)] = bEnable;
    }
}

BOOL CRXKMExCheckList::IsCheckEnabled(int nIndex) const {
    // An index out of range reads as disabled.
    return nIndex >= 0 && nIndex < static_cast<int>(m_arCheckData.size()) &&
           m_arCheckData[static_cast<size_t>(nIndex)];
}

LRESULT CRXKMExCheckList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CCheckListBox::WindowProc(message, wParam, lParam);
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        // The result is the position the item really took, which wParam does not give for a sorted
        // list or an insert at -1. Errors are negative and add no flag.
        if (result >= 0 && result <= static_cast<LRESULT>(m_arCheckData.size())) {
            m_arCheckData.insert(m_arCheckData.begin() + result, TRUE);
        }
        break;
    case LB_DELETESTRING:
        // On success the result is the count left, so the deleted position comes from wParam.
        if (result != LB_ERR && wParam < m_arCheckData.size()) {
            m_arCheckData.erase(m_arCheckData.begin() + static_cast<std::ptrdiff_t>(wParam));
        }
        break;
    case LB_RESETCONTENT:
        m_arCheckData.clear();
        break;
    default:
        break;
    }
    return result;
}

void CRXKMExCheckList::OnLButtonDown(UINT nFlags, CPoint point) {
    const int index = CheckBoxAt(point);
    // A negative index goes on to the base, so only a hit on a disabled item's box is refused.
    if (index >= 0 && !IsCheckEnabled(index)) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    CCheckListBox::OnLButtonDown(nFlags, point);
}

void CRXKMExCheckList::OnLButtonDblClk(UINT nFlags, CPoint point) {
    const int index = CheckBoxAt(point);
    if (index >= 0 && !IsCheckEnabled(index)) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    CCheckListBox::OnLButtonDblClk(nFlags, point);
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void CRXKMExCheckList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SPACE && !IsCheckEnabled(GetCaretIndex())) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    CCheckListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}
