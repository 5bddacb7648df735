/*
 * Carries out the tree operations on a real tree view window, either a dialog's own, which is
 * subclassed, or one made by Create. The window object exists from construction on, but its window
 * may not, so many methods test HasWindow first and give null, false or an empty string without
 * it; others leave that to the window object. Item data and deletions go through CVNTreeCtrlWnd,
 * which deletes the attached objects. m_created decides how the destructor ends the window.
 */
#include "framework/TreeCtrlImpWin.h"

#include "platform/afx/Edit.h"
#include "platform/user/User.h"

#include <cwchar>
#include <vector>

namespace {

// Size of the read buffer in wchar_t, terminator included, so at most 1023 characters of an item's
// text are compared.
constexpr int kTextUnits = 1024;

} // namespace

CVNTreeCtrlImpWin::CVNTreeCtrlImpWin(HWND window)
    : CVNCtrlImpWin(window), m_tree(std::make_unique<CVNTreeCtrlWnd>()) {
    if (window != nullptr)
        m_tree->SubclassWindow(window);
}

CVNTreeCtrlImpWin::~CVNTreeCtrlImpWin() {
    if (!HasWindow())
        return;
    if (m_created) {
        // Destroying the window runs CVNTreeCtrlWnd::OnDestroy, which deletes the items' data, so
        // no separate call is needed here.
        m_tree->DestroyWindow();
    } else {
        // Must precede UnsubclassWindow: afterwards the object has no window handle and
        // DeleteUserData would return at once, leaving the data undeleted.
        m_tree->DeleteUserData(nullptr);
        m_tree->UnsubclassWindow();
    }
}

bool CVNTreeCtrlImpWin::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent,
                               UINT id) {
    if (HasWindow())
        return false;
    const bool made = m_tree->CreateEx(exStyle, style, rect, parent, id) != FALSE;
    m_created = made;
    SetHwnd(m_tree->GetSafeHwnd());
    return made;
}

void CVNTreeCtrlImpWin::SetContextMenu(UINT menuId) {
    m_tree->SetContextMenuId(menuId);
}

void CVNTreeCtrlImpWin::SetDragDropHandler(IVNDragDropHandler* handler) {
    m_tree->CVNDragDropPane::SetDragDropHandler(handler);
}

void CVNTreeCtrlImpWin::EnableDrop(bool enable) {
    if (enable)
        m_tree->RegisterDropTarget(m_tree.get());
    else
        m_tree->RevokeDropTarget();
}

void CVNTreeCtrlImpWin::SetFocusListener(IVNFocusListener* listener, UINT id) {
    m_tree->SetFocusListener(listener, static_cast<int>(id));
}

HTREEITEM CVNTreeCtrlImpWin::InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after) {
    if (!HasWindow())
        return nullptr;
    // Both image indexes are 0, so the item shows the first picture of the image list, selected or
    // not. No data is attached; that is left to SetItemData.
    return m_tree->CTreeCtrl::InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, 0, 0, 0,
                                         0, 0, parent, after != nullptr ? after : TVI_FIRST);
}

CString CVNTreeCtrlImpWin::GetItemText(HTREEITEM item) {
    if (!HasWindow() || item == nullptr)
        return CString();
    return m_tree->CTreeCtrl::GetItemText(item);
}

bool CVNTreeCtrlImpWin::SetItemText(HTREEITEM item, const CString& text) {
    if (!HasWindow() || item == nullptr)
        return false;
    TVITEMW change{};
    change.mask = TVIF_TEXT | TVIF_HANDLE;
    change.hItem = item;
    change.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    return m_tree->SetItem(&change) == 1;
}

bool CVNTreeCtrlImpWin::DeleteItem(HTREEITEM item) {
    // Uses the CVNTreeCtrlWnd version, which first deletes the data of the item and its
    // descendants. A null item stands for the whole tree there.
    return HasWindow() && m_tree->DeleteItem(item);
}

bool CVNTreeCtrlImpWin::DeleteAllItems() {
    return HasWindow() && m_tree->DeleteAllItems();
}

bool CVNTreeCtrlImpWin::SelectItemByText(const CString& text) {
    if (!HasWindow())
        return false;
    std::vector<wchar_t> buffer(kTextUnits);
    for (HTREEITEM item = m_tree->GetRootItem(); item != nullptr;
         item = m_tree->GetNextSiblingItem(item)) {
        std::fill(buffer.begin(), buffer.end(), L'\0');
        TVITEMW read{};
        read.mask = TVIF_TEXT | TVIF_HANDLE;
        read.hItem = item;
        read.pszText = buffer.data();
        read.cchTextMax = kTextUnits;
        buffer.back() = L'\0';
        // Compares through read.pszText, not buffer, because the control may redirect that pointer
        // to text of its own. An item that cannot be read is passed over.
        if (m_tree->GetItem(&read) && std::wcscmp(read.pszText, text) == 0)
            return m_tree->Select(item, TVGN_CARET) != FALSE;
    }
    return false;
}

void CVNTreeCtrlImpWin::SelectItem(HTREEITEM item) {
    if (HasWindow())
        m_tree->Select(item, TVGN_CARET);
}

HTREEITEM CVNTreeCtrlImpWin::GetSelectedItem() {
    return HasWindow() ? m_tree->GetSelectedItem() : nullptr;
}

HTREEITEM CVNTreeCtrlImpWin::GetTopLevelItem(HTREEITEM item) {
    if (!HasWindow() || item == nullptr)
        return nullptr;
    // Climbs until an item has no parent: for C under B under A, item becomes B, then A, and A is
    // returned. A top-level item gives itself.
    for (HTREEITEM parent = m_tree->GetParentItem(item); parent != nullptr;
         parent = m_tree->GetParentItem(item))
        item = parent;
    return item;
}

void CVNTreeCtrlImpWin::SelectFirstVisible(HTREEITEM item) {
    if (HasWindow())
        m_tree->Select(item, TVGN_FIRSTVISIBLE);
}

CVNDBItemUserData* CVNTreeCtrlImpWin::GetItemData(HTREEITEM item) {
    return HasWindow() ? m_tree->GetItemUserData(item) : nullptr;
}

void CVNTreeCtrlImpWin::SetItemData(HTREEITEM item, CVNDBItemUserData* data) {
    if (HasWindow())
        m_tree->SetItemUserData(item, data);
}

HTREEITEM CVNTreeCtrlImpWin::GetRootItem() {
    return HasWindow() ? m_tree->GetRootItem() : nullptr;
}

HTREEITEM CVNTreeCtrlImpWin::GetNextChild(HTREEITEM parent, HTREEITEM previous) {
    if (!HasWindow() || !m_tree->ItemHasChildren(parent))
        return nullptr;
    return previous == nullptr ? m_tree->GetChildItem(parent)
                               : m_tree->GetNextSiblingItem(previous);
}

void CVNTreeCtrlImpWin::Expand(HTREEITEM item, UINT code) {
    if (HasWindow())
        m_tree->CTreeCtrl::Expand(item, code);
}

bool CVNTreeCtrlImpWin::IsExpanded(HTREEITEM item) {
    return HasWindow() && (m_tree->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

bool CVNTreeCtrlImpWin::IsSelected(HTREEITEM item) {
    return HasWindow() && (m_tree->GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

bool CVNTreeCtrlImpWin::EnsureVisible(HTREEITEM item) {
    // The control reports success only when it scrolled without expanding anything, so false may
    // also mean that the item was already in view.
    return HasWindow() && m_tree->CTreeCtrl::EnsureVisible(item) == 1;
}

HWND CVNTreeCtrlImpWin::EditLabel(HTREEITEM item) {
    if (!HasWindow())
        return nullptr;
    CEdit* editor = m_tree->CTreeCtrl::EditLabel(item);
    // The CEdit is a temporary wrapper of the library, so the window handle is handed out instead.
    return editor != nullptr ? editor->GetSafeHwnd() : nullptr;
}

void CVNTreeCtrlImpWin::EndEditLabel(bool cancel) {
    m_tree->EndLabelEdit(cancel);
}

bool CVNTreeCtrlImpWin::IsEditingLabel() {
    return m_tree->IsEditing();
}

bool CVNTreeCtrlImpWin::IsLabelModified() {
    return m_tree->IsLabelModified();
}

bool CVNTreeCtrlImpWin::SetInsertMark(HTREEITEM item, HTREEITEM, bool after, bool redraw) {
    if (!HasWindow())
        return false;
    m_tree->SetInsertMark(item, 0, after);
    if (redraw) {
        // Starts as the whole client area and narrows to the item's row; an item that is scrolled
        // out of view has no rectangle and keeps the full area.
        CRect row;
        m_tree->CWnd::GetClientRect(&row);
        if (item != nullptr) {
            CRect itemRow;
            if (m_tree->GetItemRect(item, &itemRow, FALSE))
                row = itemRow;
        }
        m_tree->InvalidateRect(&row, TRUE);
        // Paints now rather than with the next round of painting, so the mark is on screen when
        // the call returns.
        m_tree->UpdateWindow();
    }
    return true;
}

HTREEITEM CVNTreeCtrlImpWin::HitTest(int x, int y, UINT* flags) {
    if (!HasWindow())
        return nullptr;
    // The local variable lets callers pass null for flags; the flags are also filled in when no
    // item is hit.
    UINT where = 0;
    HTREEITEM item = m_tree->CTreeCtrl::HitTest(CPoint(x, y), &where);
    if (flags != nullptr)
        *flags = where;
    return item;
}

bool CVNTreeCtrlImpWin::GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) {
    return HasWindow() && m_tree->GetItemRect(item, rect, textOnly ? TRUE : FALSE) == 1;
}

bool CVNTreeCtrlImpWin::Cut() {
    return m_tree->CutLabel();
}

bool CVNTreeCtrlImpWin::Clear() {
    return m_tree->ClearLabel();
}

bool CVNTreeCtrlImpWin::Copy() {
    return m_tree->CopyLabel();
}

bool CVNTreeCtrlImpWin::Paste() {
    return m_tree->PasteLabel();
}

bool CVNTreeCtrlImpWin::CanCut() {
    return m_tree->LabelHasSelection();
}

bool CVNTreeCtrlImpWin::CanCopy() {
    return m_tree->LabelHasSelection();
}

bool CVNTreeCtrlImpWin::CanClear() {
    // Needs only an open label editor, while CanCut and CanCopy ask for a selection in it.
    return m_tree->IsEditing();
}

bool CVNTreeCtrlImpWin::CanPaste() {
    return m_tree->CanPasteLabel();
}
