/*
 * Implements the item operations of the editable list on a one-column list view and feeds the list
 * view's events back to the base class. EditItem selects a row, opens the list view's own label
 * edit and attaches m_wndEdit to it; the end notification then reaches OnEndEditLabel, which
 * stores the text or drops the row. PreTranslateMessage sees keys and clicks before the list view
 * does, and steps aside while an edit is open.
 */
#include "toolkit/customize/RXKMEditListBox.h"

#include "platform/afx/Edit.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CRXKMEditListBox, CRXKMEditListBase)

BEGIN_MESSAGE_MAP(CRXKMEditListBox, CRXKMEditListBase)
ON_NOTIFY(LVN_ITEMCHANGED, CRXKMEditListBox::kListId, &CRXKMEditListBox::OnItemChanged)
ON_NOTIFY(LVN_BEGINLABELEDITW, CRXKMEditListBox::kListId, &CRXKMEditListBox::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CRXKMEditListBox::kListId, &CRXKMEditListBox::OnEndLabelEdit)
ON_NOTIFY(NM_DBLCLK, CRXKMEditListBox::kListId, &CRXKMEditListBox::OnDblClk)
END_MESSAGE_MAP()

BOOL CRXKMEditListBox::CreateList() {
    // LVS_EDITLABELS is what allows EditLabel to work, LVS_SINGLESEL lets GetSelItem speak of one
    // item, and LVS_SHOWSELALWAYS keeps the selection visible when the focus is elsewhere. The
    // empty rectangle is replaced by AdjustLayout.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER |
                        LVS_EDITLABELS | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
    if (!m_wndList.CreateEx(WS_EX_CLIENTEDGE, style, CRect(0, 0, 0, 0), this, kListId)) {
        return FALSE;
    }
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_wndList.InsertColumn(0, L"");
    return TRUE;
}

CWnd* CRXKMEditListBox::GetListWindow() const {
    return m_wndList.GetSafeHwnd() != nullptr ? &m_wndList : nullptr;
}

void CRXKMEditListBox::AdjustColumnWidth() {
    if (m_wndList.GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rect;
    m_wndList.GetClientRect(rect);
    // Room for a vertical scroll bar is always taken off: a client width of 200 with edges of 2
    // and a bar of 17 gives 179.
    const int width =
        rect.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL);
    m_wndList.SetColumnWidth(0, std::max(width, 0));
}

// ---- Items

int CRXKMEditListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex) {
    if (m_wndList.GetSafeHwnd() == nullptr) {
        return -1;
    }
    const int count = m_wndList.GetItemCount();
    if (iIndex < 0 || iIndex > count) {
        iIndex = count;
    }
    UINT mask = LVIF_TEXT | LVIF_PARAM;
    // The image is asked for by the index the item is about to get; the row is not in the list
    // yet.
    const int image = OnGetItemImage(iIndex);
    if (image >= 0) {
        mask |= LVIF_IMAGE;
    }
    const int item =
        m_wndList.InsertItem(mask, iIndex, strText, 0, 0, image, static_cast<LPARAM>(dwData));
    // The first item of an empty list also lands at 0 and so becomes selected. A failed insertion
    // returns -1 to the caller.
    if (item == 0) {
        SelectItem(0);
    }
    return item;
}

BOOL CRXKMEditListBox::RemoveItem(int iIndex) {
    if (iIndex < 0 || iIndex >= GetCount()) {
        return FALSE;
    }
    // Read before the deletion, since afterwards the index means another row.
    const bool wasSelected = (m_wndList.GetItemState(iIndex, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    if (!m_wndList.DeleteItem(iIndex)) {
        return FALSE;
    }
    if (wasSelected) {
        if (const int count = GetCount(); count > 0) {
            // Removing the selected last row of three leaves two, and min(2, 1) selects row 1.
            SelectItem(std::min(iIndex, count - 1));
        } else {
            // Nothing is selected any more: the owner hears it as it hears every change.
            OnSelectionChanged();
        }
    }
    return TRUE;
}

int CRXKMEditListBox::GetCount() const {
    return m_wndList.GetSafeHwnd() != nullptr ? m_wndList.GetItemCount() : 0;
}

int CRXKMEditListBox::GetSelItem() const {
    return m_wndList.GetSafeHwnd() != nullptr ? m_wndList.GetNextItem(-1, LVNI_SELECTED) : -1;
}

BOOL CRXKMEditListBox::SelectItem(int iItem) {
    if (iItem < 0 || iItem >= GetCount()) {
        return FALSE;
    }
    // Selecting also takes the focus, so AddItem at 0 and RemoveItem of the selected row move it
    // too.
    m_wndList.SetFocus();
    m_wndList.SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_wndList.EnsureVisible(iItem, FALSE);
    return TRUE;
}

CString CRXKMEditListBox::GetItemText(int iIndex) const {
    return m_wndList.GetItemText(iIndex, 0);
}

void CRXKMEditListBox::SetItemText(int iIndex, const CString& strText) {
    m_wndList.SetItemText(iIndex, 0, strText);
}

DWORD_PTR CRXKMEditListBox::GetItemData(int iIndex) const {
    return m_wndList.GetItemData(iIndex);
}

void CRXKMEditListBox::SetItemData(int iIndex, DWORD_PTR dwData) {
    m_wndList.SetItemData(iIndex, dwData);
}

// ---- In-place editing

BOOL CRXKMEditListBox::IsEditing() const {
    return m_wndList.GetSafeHwnd() != nullptr && m_wndList.GetEditControl() != nullptr;
}

BOOL CRXKMEditListBox::EditItem(int iIndex) {
    // The selection must come first: OnEndEditLabel applies the text to the selected item.
    if (!SelectItem(iIndex)) {
        return FALSE;
    }
    m_wndList.SetFocus();
    CEdit* edit = m_wndList.EditLabel(iIndex);
    if (edit == nullptr) {
        return FALSE;
    }
    // As wide as the row's text can be, whatever the label's own width.
    CRect rectList;
    m_wndList.GetClientRect(rectList);
    CRect rectEdit;
    edit->GetWindowRect(rectEdit);
    m_wndList.ScreenToClient(rectEdit);
    const int width =
        rectList.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 2 * ::GetSystemMetrics(SM_CXEDGE);
    // The size is set before m_wndEdit takes over, because that class adds SWP_NOSIZE to every
    // later position change. With a usable width of 179 and the edit at 4, it becomes 175 wide.
    edit->SetWindowPos(nullptr, 0, 0, std::max<int>(width - rectEdit.left, 0), rectEdit.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // One wrapper serves every edit, so it must let go of an earlier window before it attaches to
    // the next.
    if (m_wndEdit.GetSafeHwnd() != nullptr) {
        m_wndEdit.UnsubclassWindow();
    }
    m_wndEdit.SubclassWindow(edit->GetSafeHwnd());
    // SWP_FRAMECHANGED makes the edit work out its client area again, now through the OnNcCalcSize
    // of m_wndEdit.
    m_wndEdit.SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                               SWP_FRAMECHANGED);
    return TRUE;
}

void CRXKMEditListBox::OnBeginLabelEdit(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    // With the buttons off, no click can move or remove the row being edited.
    EnableButtons(FALSE);
    *pResult = 0;
}

void CRXKMEditListBox::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(pNMHDR);
    // The buttons follow the control's own state, which may have changed during the edit. They
    // come back before OnEndEditLabel, so an edit started by a hook can switch them off again.
    EnableButtons(IsWindowEnabled());
    // The text is stored here (or the item removed): the list view must not store it again.
    *pResult = 0;
    OnEndEditLabel(info->item.pszText);
}

// ---- Selection, mouse and keys

void CRXKMEditListBox::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Only a flip of the selected bit counts: a change from 0 to LVIS_FOCUSED alone is ignored.
    // Moving the selection flips it on both rows, so the hook can run twice.
    if ((change->uChanged & LVIF_STATE) != 0 &&
        ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0) {
        OnSelectionChanged();
    }
    *pResult = 0;
}

void CRXKMEditListBox::OnDblClk(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    *pResult = 0;
    if (const int selected = GetSelItem(); selected >= 0) {
        EditItem(selected);
    } else if ((m_uiStandardBtns & BGCTRL_STD_NEW) != 0) {
        CreateNewItem();
    }
}

BOOL CRXKMEditListBox::PreTranslateMessage(MSG* pMsg) {
    // Messages for other windows, and everything during an edit, go the normal way, so Delete or
    // Space typed in the edit never runs a command.
    if (m_wndList.GetSafeHwnd() == nullptr || pMsg->hwnd != m_wndList.GetSafeHwnd() ||
        IsEditing()) {
        return CRXKMEditListBase::PreTranslateMessage(pMsg);
    }
    switch (pMsg->message) {
    case WM_KEYDOWN:
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN, which the Move Up and Move Down shortcuts
    // depend on.
    case WM_SYSKEYDOWN: {
        BYTE modifiers = 0;
        if (::GetKeyState(VK_CONTROL) < 0) {
            modifiers |= FCONTROL;
        }
        if (::GetKeyState(VK_MENU) < 0) {
            modifiers |= FALT;
        }
        if (::GetKeyState(VK_SHIFT) < 0) {
            modifiers |= FSHIFT;
        }
        if (OnKey(static_cast<WORD>(pMsg->wParam), modifiers)) {
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        m_ptClick = CPoint(-1, -1);
        const CPoint point(pMsg->lParam);
        UINT flags = 0;
        const int item = m_wndList.HitTest(point, &flags);
        // The item must be both selected and focused, and the list must already have the focus, so
        // a click that only brings the user to the list does not start a rename.
        const UINT current = LVIS_SELECTED | LVIS_FOCUSED;
        // A click on the current item's label is held: its release decides whether it renames.
        if (item >= 0 && (flags & LVHT_ONITEMLABEL) != 0 && ::GetFocus() == m_wndList.m_hWnd &&
            m_wndList.GetItemState(item, current) == current) {
            m_ptClick = point;
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONUP: {
        if (m_ptClick == CPoint(-1, -1)) {
            break;
        }
        const CPoint down = m_ptClick;
        m_ptClick = CPoint(-1, -1);
        const CPoint point(pMsg->lParam);
        // A release within the drag distance counts as a click: with a limit of 4, down at 50 and
        // up at 53 edits, up at 56 does not.
        if (std::abs(point.x - down.x) <= ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(point.y - down.y) <= ::GetSystemMetrics(SM_CYDRAG)) {
            if (const int item = m_wndList.HitTest(point); item >= 0) {
                EditItem(item);
            }
        }
        // The list view never saw the press, so its release is kept from it as well, whether or
        // not an edit opened.
        return TRUE;
    }
    default:
        break;
    }
    return CRXKMEditListBase::PreTranslateMessage(pMsg);
}
