/*
 * Carries out the list control interface on an existing list view. Most calls become a single LVM_
 * message to the window, while those that concern the items' data objects or the window's
 * behaviour go to the subclassing list window in m_list. Both routes reach the same control, so
 * their effects are visible to each other. Deletion has to take the m_list route, since a bare
 * delete message would leave the item's data object behind.
 */
#include "framework/ListCtrlImpWin.h"

#include "platform/user/User.h"

CVNListCtrlImpWin::CVNListCtrlImpWin(HWND window)
    : CVNCtrlImpWin(window), m_list(std::make_unique<CVNListCtrlWnd>()) {
    if (window != nullptr)
        m_list->SubclassWindow(window);
}

// A null handle means the list window is no longer attached, so there is nothing to free.
// Otherwise the data must go before the detachment, while m_list can still reach the items.
CVNListCtrlImpWin::~CVNListCtrlImpWin() {
    if (m_list->GetSafeHwnd() == nullptr)
        return;
    m_list->DeleteAllUserData();
    m_list->UnsubclassWindow();
}

void CVNListCtrlImpWin::SetContextMenu(UINT menuId) {
    m_list->SetContextMenuId(menuId);
}

void CVNListCtrlImpWin::SetFocusListener(IVNFocusListener* listener, UINT id) {
    m_list->SetFocusListener(listener, static_cast<int>(id));
}

int CVNListCtrlImpWin::InsertColumn(int index, const LVCOLUMNW* column) {
    return static_cast<int>(
        Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
}

bool CVNListCtrlImpWin::DeleteColumn(int index) {
    return Send(LVM_DELETECOLUMN, static_cast<WPARAM>(index)) == 1;
}

int CVNListCtrlImpWin::InsertItem(const LVITEMW* item) {
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
}

bool CVNListCtrlImpWin::DeleteItem(int index) {
    return m_list->DeleteItem(index);
}

bool CVNListCtrlImpWin::DeleteAllItems() {
    bool last = false;
    // Counting down keeps the remaining indexes valid, as each removal shifts only later items.
    // With 3 items the order is 2, 1, 0, and the answer is the one for item 0.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        last = m_list->DeleteItem(i);
    return last;
}

int CVNListCtrlImpWin::GetItemCount() {
    return static_cast<int>(Send(LVM_GETITEMCOUNT));
}

bool CVNListCtrlImpWin::GetItem(LVITEMW* item) {
    return Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)) == 1;
}

// Two results carry no object: the -1 pointer for an index past the end, and null for an item
// without data. Test for both before using the pointer.
CVNDBItemUserData* CVNListCtrlImpWin::GetItemData(int index) {
    if (index == -1 || index >= GetItemCount())
        return reinterpret_cast<CVNDBItemUserData*>(static_cast<intptr_t>(-1));
    // The structure starts zeroed, so a failed query yields null.
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    GetItem(&item);
    return reinterpret_cast<CVNDBItemUserData*>(item.lParam);
}

// Only the parameter field is masked in, so the text, image and state stay as they are.
bool CVNListCtrlImpWin::SetItemData(int index, CVNDBItemUserData* data) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = reinterpret_cast<LPARAM>(data);
    return SetItem(&item);
}

UINT CVNListCtrlImpWin::GetItemState(int index, UINT mask) {
    return static_cast<UINT>(Send(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
}

bool CVNListCtrlImpWin::SetItemState(int index, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return Send(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == 1;
}

bool CVNListCtrlImpWin::SetItem(const LVITEMW* item) {
    return Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)) == 1;
}

int CVNListCtrlImpWin::HitTest(int x, int y, UINT* flags) {
    LVHITTESTINFO info{};
    info.pt = POINT{x, y};
    const int item = static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags != nullptr)
        *flags = info.flags;
    return item;
}

int CVNListCtrlImpWin::GetHotItem() {
    const int hot = static_cast<int>(Send(LVM_GETHOTITEM));
    // The hot index is checked against the current count before it is handed out.
    return hot >= 0 && hot < GetItemCount() ? hot : -1;
}

int CVNListCtrlImpWin::GetFirstSelected() {
    // Starting from -1 makes the search include item 0.
    return GetNextSelected(-1);
}

int CVNListCtrlImpWin::GetNextSelected(int after) {
    return static_cast<int>(
        Send(LVM_GETNEXTITEM, static_cast<WPARAM>(after), MAKELPARAM(LVNI_SELECTED, 0)));
}

// Windows allows one locked window at a time, so keep the lock short and pair it with
// UnlockUpdate.
void CVNListCtrlImpWin::LockUpdate() {
    ::LockWindowUpdate(GetHwnd());
}

void CVNListCtrlImpWin::UnlockUpdate() {
    ::LockWindowUpdate(nullptr);
}

bool CVNListCtrlImpWin::GetListClientRect(RECT* rect) {
    return ::GetClientRect(GetHwnd(), rect) != FALSE;
}
