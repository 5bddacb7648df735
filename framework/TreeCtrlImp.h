#pragma once
// The tree implementation interface of the control bridge, its item data base and the
// notification base of dialogs. Items are the window system's tree item handles; the tree
// owns the data object attached to an item.

#include "framework/CtrlImp.h"

#include "platform/controls/CommonControlTypes.h"

class CVNDBItemUserData {
public:
    virtual ~CVNDBItemUserData() = default;
};

class CVNNotify {
public:
    virtual ~CVNNotify() = default;
};

class CVNTreeCtrlImp : public virtual CVNCtrlImp {
public:
    virtual void* GetItemExtra(HTREEITEM item) = 0;
    virtual HTREEITEM InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after) = 0;
    virtual CString GetItemText(HTREEITEM item) = 0;
    virtual bool SetItemText(HTREEITEM item, const CString& text) = 0;
    virtual bool DeleteItem(HTREEITEM item) = 0;
    virtual bool DeleteAllItems() = 0;
    virtual bool SelectItemByText(const CString& text) = 0;
    virtual void SelectItem(HTREEITEM item) = 0;
    virtual void SetExtra(void* value) = 0;
    virtual HTREEITEM GetSelectedItem() = 0;
    virtual HTREEITEM GetTopLevelItem(HTREEITEM item) = 0;
    virtual void SelectFirstVisible(HTREEITEM item) = 0;
    virtual CVNDBItemUserData* GetItemData(HTREEITEM item) = 0;
    // The tree takes the object; one already on the item is deleted.
    virtual void SetItemData(HTREEITEM item, CVNDBItemUserData* data) = 0;
    virtual HTREEITEM GetRootItem() = 0;
    virtual HTREEITEM GetNextChild(HTREEITEM parent, HTREEITEM previous) = 0;
    virtual void Expand(HTREEITEM item, UINT code) = 0;
    virtual bool IsExpanded(HTREEITEM item) = 0;
    virtual bool IsSelected(HTREEITEM item) = 0;
    virtual bool EnsureVisible(HTREEITEM item) = 0;
    virtual void SetItemExtra(HTREEITEM item) = 0;
    virtual HWND EditLabel(HTREEITEM item) = 0;
    virtual void EndEditLabel(bool cancel) = 0;
    virtual bool IsEditingLabel() = 0;
    virtual bool IsLabelModified() = 0;
    virtual bool SetInsertMark(HTREEITEM item, HTREEITEM second, bool after, bool redraw) = 0;
    virtual HTREEITEM HitTest(int x, int y, UINT* flags) = 0;
    virtual bool GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) = 0;
    virtual bool Cut() = 0;
    virtual bool Clear() = 0;
    virtual bool Copy() = 0;
    virtual bool Paste() = 0;
    virtual bool CanCut() = 0;
    virtual bool CanCopy() = 0;
    virtual bool CanClear() = 0;
    virtual bool CanPaste() = 0;
    // Told once after the wrapper attached the implementation to a window.
    virtual void OnAttached() = 0;
};
