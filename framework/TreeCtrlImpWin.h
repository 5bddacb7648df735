#pragma once
// The tree implementation on a tree view window of the framework, attached to one of a
// dialog template or created.

#include "framework/CtrlImpWin.h"
#include "framework/TreeCtrlImp.h"
#include "framework/TreeCtrlWnd.h"

#include <memory>

class CVNTreeCtrlImpWin : public CVNCtrlImpWin, public CVNTreeCtrlImp {
public:
    explicit CVNTreeCtrlImpWin(HWND window);
    // A created tree is destroyed; an attached one is let go of, its items' data deleted
    // first (nothing else knows them).
    ~CVNTreeCtrlImpWin() override;

    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void SetContextMenu(UINT menuId) override;
    void SetDragDropHandler(IVNDragDropHandler* handler) override;
    void EnableDrop(bool enable) override;
    void SetFocusListener(IVNFocusListener* listener, UINT id) override;

    void* GetItemExtra(HTREEITEM) override { return nullptr; }
    // A null predecessor makes the item the parent's first child.
    HTREEITEM InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after) override;
    CString GetItemText(HTREEITEM item) override;
    bool SetItemText(HTREEITEM item, const CString& text) override;
    bool DeleteItem(HTREEITEM item) override;
    bool DeleteAllItems() override;
    // Among the top-level items only, case-sensitive; the first of equal texts.
    bool SelectItemByText(const CString& text) override;
    void SelectItem(HTREEITEM item) override;
    void SetExtra(void*) override {}
    HTREEITEM GetSelectedItem() override;
    HTREEITEM GetTopLevelItem(HTREEITEM item) override;
    void SelectFirstVisible(HTREEITEM item) override;
    CVNDBItemUserData* GetItemData(HTREEITEM item) override;
    void SetItemData(HTREEITEM item, CVNDBItemUserData* data) override;
    HTREEITEM GetRootItem() override;
    HTREEITEM GetNextChild(HTREEITEM parent, HTREEITEM previous) override;
    void Expand(HTREEITEM item, UINT code) override;
    bool IsExpanded(HTREEITEM item) override;
    bool IsSelected(HTREEITEM item) override;
    bool EnsureVisible(HTREEITEM item) override;
    void SetItemExtra(HTREEITEM) override {}
    HWND EditLabel(HTREEITEM item) override;
    void EndEditLabel(bool cancel) override;
    bool IsEditingLabel() override;
    bool IsLabelModified() override;
    // With redraw, repaints only the item's row (the whole client area for no row).
    bool SetInsertMark(HTREEITEM item, HTREEITEM second, bool after, bool redraw) override;
    HTREEITEM HitTest(int x, int y, UINT* flags) override;
    bool GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) override;
    bool Cut() override;
    bool Clear() override;
    bool Copy() override;
    bool Paste() override;
    bool CanCut() override;
    bool CanCopy() override;
    bool CanClear() override;
    bool CanPaste() override;
    void OnAttached() override {}

    CVNTreeCtrlWnd& Window() { return *m_tree; }

private:
    bool HasWindow() const { return m_tree->GetSafeHwnd() != nullptr; }

    std::unique_ptr<CVNTreeCtrlWnd> m_tree;
    bool m_created = false;
};
