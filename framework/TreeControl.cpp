/*
 * Passes tree operations on to whatever tree implementation the control currently holds. Attach
 * and Create first let go of the old implementation, then take a new one from the controls factory
 * and hold it; from then on a call looks it up with As and forwards its arguments unchanged. When
 * As yields no tree, queries return null, false or an empty string and commands do nothing, so
 * callers need no check of their own, but a null or false answer can also mean that no tree is
 * there.
 */
#include "framework/TreeControl.h"

#include "framework/ControlsFactory.h"

CVNCtrlImp* CVNTreeControl::Attach(HWND window) {
    // Comes before the factory call, so that the old implementation has let go when the new one is
    // built, even for the same window.
    Detach();
    CVNCtrlImp* imp = Hold(GetControlsFactory()->CreateTreeImp(window));
    // Looks up what Hold has just stored, so it has to follow Hold; the tree interface is needed
    // to reach OnAttached.
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->OnAttached();
    return imp;
}

bool CVNTreeControl::Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    Detach();
    // The result tells only whether an implementation is now held; unlike Attach, this path does
    // not call OnAttached.
    return Hold(GetControlsFactory()->CreateTreeImp(exStyle, style, rect, parent, id)) != nullptr;
}

void CVNTreeControl::SetDragDropHandler(IVNDragDropHandler* handler) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->SetDragDropHandler(handler);
}

void* CVNTreeControl::GetItemExtra(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->GetItemExtra(item) : nullptr;
}

// Texts can repeat, so the returned handle is the way to name the item later; null means that
// nothing was inserted.
HTREEITEM CVNTreeControl::InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->InsertItem(text, parent, after) : nullptr;
}

CString CVNTreeControl::GetItemText(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->GetItemText(item) : CString();
}

bool CVNTreeControl::SetItemText(HTREEITEM item, const CString& text) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->SetItemText(item, text) : false;
}

// After a successful call the handle is dead and must not be used again, nor those of the items
// below it.
bool CVNTreeControl::DeleteItem(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->DeleteItem(item) : false;
}

bool CVNTreeControl::DeleteAllItems() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->DeleteAllItems() : false;
}

bool CVNTreeControl::SelectItemByText(const CString& text) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->SelectItemByText(text) : false;
}

void CVNTreeControl::SelectItem(HTREEITEM item) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->SelectItem(item);
}

void CVNTreeControl::SetExtra(void* value) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->SetExtra(value);
}

// Without a tree, flags is left unwritten, so a caller that reads it has to set it beforehand.
HTREEITEM CVNTreeControl::HitTest(int x, int y, UINT* flags) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->HitTest(x, y, flags) : nullptr;
}

// The rectangle holds a result only when this returns true.
bool CVNTreeControl::GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->GetItemRect(item, rect, textOnly) : false;
}

HTREEITEM CVNTreeControl::GetSelectedItem() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->GetSelectedItem() : nullptr;
}

HTREEITEM CVNTreeControl::GetTopLevelItem(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->GetTopLevelItem(item) : nullptr;
}

void CVNTreeControl::SelectFirstVisible(HTREEITEM item) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->SelectFirstVisible(item);
}

// Null means that no editor was opened, either because there is no tree or because the tree gave
// none.
HWND CVNTreeControl::EditLabel(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->EditLabel(item) : nullptr;
}

void CVNTreeControl::EndEditLabel(bool cancel) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->EndEditLabel(cancel);
}

bool CVNTreeControl::IsEditingLabel() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->IsEditingLabel() : false;
}

bool CVNTreeControl::IsLabelModified() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->IsLabelModified() : false;
}

CVNDBItemUserData* CVNTreeControl::GetItemData(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->GetItemData(item) : nullptr;
}

// Without a tree the object is not taken over and stays with the caller.
void CVNTreeControl::SetItemData(HTREEITEM item, CVNDBItemUserData* data) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->SetItemData(item, data);
}

HTREEITEM CVNTreeControl::GetRootItem() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->GetRootItem() : nullptr;
}

// To walk the children, start with a null previous and pass back the item just returned until null
// comes: for children A and B the calls give A, B, null. Fetch the next item before deleting the
// current one.
HTREEITEM CVNTreeControl::GetNextChild(HTREEITEM parent, HTREEITEM previous) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->GetNextChild(parent, previous) : nullptr;
}

// The code is one of the tree view's TVE_ values, such as TVE_EXPAND or TVE_COLLAPSE.
void CVNTreeControl::Expand(HTREEITEM item, UINT code) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->Expand(item, code);
}

bool CVNTreeControl::IsExpanded(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->IsExpanded(item) : false;
}

bool CVNTreeControl::IsSelected(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->IsSelected(item) : false;
}

bool CVNTreeControl::EnsureVisible(HTREEITEM item) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->EnsureVisible(item) : false;
}

void CVNTreeControl::SetItemExtra(HTREEITEM item) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->SetItemExtra(item);
}

void CVNTreeControl::EnableDrop(bool enable) {
    if (auto* tree = As<CVNTreeCtrlImp>())
        tree->EnableDrop(enable);
}

bool CVNTreeControl::SetInsertMark(HTREEITEM item, HTREEITEM second, bool after, bool redraw) {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->SetInsertMark(item, second, after, redraw) : false;
}

bool CVNTreeControl::Cut() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->Cut() : false;
}

bool CVNTreeControl::Copy() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->Copy() : false;
}

bool CVNTreeControl::Clear() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->Clear() : false;
}

bool CVNTreeControl::Paste() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->Paste() : false;
}

bool CVNTreeControl::CanCut() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->CanCut() : false;
}

bool CVNTreeControl::CanCopy() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->CanCopy() : false;
}

bool CVNTreeControl::CanClear() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->CanClear() : false;
}

// False without a tree, so a paste command can be disabled by this answer alone.
bool CVNTreeControl::CanPaste() {
    auto* tree = As<CVNTreeCtrlImp>();
    return tree != nullptr ? tree->CanPaste() : false;
}
