#pragma once
// A tree of items, attached to one of a dialog template or created. Items are the window
// system's tree item handles; each may carry one data object, which the tree owns.

#include "framework/Control.h"
#include "framework/TreeCtrlImp.h"

class CVNTreeControl : public CVNControl {
public:
    // Releases any previous implementation, binds a new one and tells it once.
    CVNCtrlImp* Attach(HWND window) override;
    // Releases any previous implementation first.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void SetDragDropHandler(IVNDragDropHandler* handler) override;

    virtual void* GetItemExtra(HTREEITEM item);
    virtual HTREEITEM InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after);
    virtual CString GetItemText(HTREEITEM item);
    virtual bool SetItemText(HTREEITEM item, const CString& text);
    virtual bool DeleteItem(HTREEITEM item);
    virtual bool DeleteAllItems();
    virtual bool SelectItemByText(const CString& text);
    virtual void SelectItem(HTREEITEM item);
    virtual void SetExtra(void* value);
    virtual HTREEITEM HitTest(int x, int y, UINT* flags);
    virtual bool GetItemRect(HTREEITEM item, RECT* rect, bool textOnly);
    virtual HTREEITEM GetSelectedItem();
    virtual HTREEITEM GetTopLevelItem(HTREEITEM item);
    virtual void SelectFirstVisible(HTREEITEM item);
    virtual HWND EditLabel(HTREEITEM item);
    virtual void EndEditLabel(bool cancel);
    virtual bool IsEditingLabel();
    virtual bool IsLabelModified();
    virtual CVNDBItemUserData* GetItemData(HTREEITEM item);
    virtual void SetItemData(HTREEITEM item, CVNDBItemUserData* data);
    virtual HTREEITEM GetRootItem();
    virtual HTREEITEM GetNextChild(HTREEITEM parent, HTREEITEM previous);
    virtual void Expand(HTREEITEM item, UINT code);
    virtual bool IsExpanded(HTREEITEM item);
    virtual bool IsSelected(HTREEITEM item);
    virtual bool EnsureVisible(HTREEITEM item);
    virtual void SetItemExtra(HTREEITEM item);
    virtual void EnableDrop(bool enable);
    virtual bool SetInsertMark(HTREEITEM item, HTREEITEM second, bool after, bool redraw);
    virtual bool Cut();
    virtual bool Copy();
    virtual bool Clear();
    virtual bool Paste();
    virtual bool CanCut();
    virtual bool CanCopy();
    virtual bool CanClear();
    virtual bool CanPaste();
};
