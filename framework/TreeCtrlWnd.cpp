/*
 * Extends the tree view window with data objects owned by its items, a focus listener, a context
 * menu and a companion window. An object's pointer sits in the item's own data value, so that
 * value must hold nothing else: it is cast back and deleted. Objects are deleted on replacement,
 * on removal through this class and when the window is destroyed, while the items can still be
 * walked.
 */
#include "framework/TreeCtrlWnd.h"

#include "framework/ContextMenu.h"
#include "framework/FocusListener.h"
#include "framework/TreeCtrlImp.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CVNTreeCtrlWnd, CTreeCtrl)
ON_WM_SETFOCUS()
ON_WM_RBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVNTreeCtrlWnd::CVNTreeCtrlWnd() = default;

CVNTreeCtrlWnd::~CVNTreeCtrlWnd() {
    if (GetSafeHwnd() != nullptr)
        DeleteUserData(nullptr);
}

void CVNTreeCtrlWnd::SetFocusListener(IVNFocusListener* listener, int id) {
    m_focusListener = listener;
    m_focusId = id;
}

void CVNTreeCtrlWnd::SetCompanion(CWnd* companion) {
    m_companion.reset(companion);
}

CVNDBItemUserData* CVNTreeCtrlWnd::GetItemUserData(HTREEITEM item) const {
    if (GetSafeHwnd() == nullptr || item == nullptr)
        return nullptr;
    return reinterpret_cast<CVNDBItemUserData*>(GetItemData(item));
}

bool CVNTreeCtrlWnd::SetItemUserData(HTREEITEM item, CVNDBItemUserData* data) {
    if (GetSafeHwnd() == nullptr || item == nullptr)
        return false;
    CVNDBItemUserData* previous = GetItemUserData(item);
    if (!CTreeCtrl::SetItemData(item, reinterpret_cast<DWORD_PTR>(data)))
        return false;
    // The old object goes only after the new one is stored, and storing the same pointer again
    // must not delete it.
    if (previous != data)
        delete previous;
    return true;
}

void CVNTreeCtrlWnd::DeleteUserData(HTREEITEM item) {
    if (GetSafeHwnd() == nullptr || GetCount() == 0)
        return;
    // Null means the top-level items one after another and, through the recursion, the whole tree.
    if (item == nullptr) {
        for (HTREEITEM top = GetRootItem(); top != nullptr; top = GetNextSiblingItem(top))
            DeleteUserData(top);
        return;
    }
    delete GetItemUserData(item);
    // Cleared so that a later pass, such as the one in OnDestroy, finds null and deletes nothing
    // twice.
    CTreeCtrl::SetItemData(item, 0);
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        DeleteUserData(child);
}

bool CVNTreeCtrlWnd::DeleteItem(HTREEITEM item) {
    if (GetSafeHwnd() == nullptr)
        return false;
    DeleteUserData(item);
    return CTreeCtrl::DeleteItem(item) == 1;
}

bool CVNTreeCtrlWnd::DeleteAllItems() {
    if (GetSafeHwnd() == nullptr)
        return false;
    DeleteUserData(nullptr);
    return CTreeCtrl::DeleteItem(TVI_ROOT) != FALSE;
}

bool CVNTreeCtrlWnd::SetInsertMark(HTREEITEM item, int, bool after) {
    if (GetSafeHwnd() != nullptr)
        SendMessage(TVM_SETINSERTMARK, after ? TRUE : FALSE, reinterpret_cast<LPARAM>(item));
    return true;
}

HWND CVNTreeCtrlWnd::LabelEditor() const {
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return reinterpret_cast<HWND>(::SendMessageW(GetSafeHwnd(), TVM_GETEDITCONTROL, 0, 0));
}

void CVNTreeCtrlWnd::OnSetFocus(CWnd* old) {
    if (m_focusListener != nullptr)
        m_focusListener->OnFocus(m_focusId);
    CTreeCtrl::OnSetFocus(old);
}

void CVNTreeCtrlWnd::OnRButtonDown(UINT flags, CPoint point) {
    CTreeCtrl::OnRButtonDown(flags, point);
    // Selects the clicked item before the menu opens, so that commands using the selection act on
    // it; a click beside the items keeps the old selection.
    if (HTREEITEM item = HitTest(point); item != nullptr)
        Select(item, TVGN_CARET);
    if (m_contextMenuId != 0) {
        CPoint screen = point;
        ClientToScreen(&screen);
        ShowContextMenu(m_contextMenuId, screen.x, screen.y, this);
    }
}

void CVNTreeCtrlWnd::OnDestroy() {
    // Runs before the base handling, while the items still exist to lead to their data.
    DeleteUserData(nullptr);
    if (m_companion != nullptr) {
        // The companion's window is closed first, then reset deletes its object.
        if (m_companion->GetSafeHwnd() != nullptr)
            m_companion->DestroyWindow();
        m_companion.reset();
    }
    CTreeCtrl::OnDestroy();
}
