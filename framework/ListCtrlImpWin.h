#pragma once
// The list control implementation on a list view of a dialog template, which it subclasses
// with the framework's list window.

#include "framework/CtrlImpWin.h"
#include "framework/ListCtrlImp.h"
#include "framework/ListCtrlWnd.h"

#include <memory>

class CVNListCtrlImpWin : public CVNCtrlImpWin, public CVNListCtrlImp {
public:
    explicit CVNListCtrlImpWin(HWND window);
    // Lets go of the window, deleting its items' data first (nothing else knows them).
    ~CVNListCtrlImpWin() override;

    // Lists only attach to windows of a dialog template.
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    void SetContextMenu(UINT menuId) override;
    void SetFocusListener(IVNFocusListener* listener, UINT id) override;

    int InsertColumn(int index, const LVCOLUMNW* column) override;
    bool DeleteColumn(int index) override;
    int InsertItem(const LVITEMW* item) override;
    bool DeleteItem(int index) override;
    bool DeleteAllItems() override;
    int GetItemCount() override;
    bool GetItem(LVITEMW* item) override;
    CVNDBItemUserData* GetItemData(int index) override;
    bool SetItemData(int index, CVNDBItemUserData* data) override;
    UINT GetItemState(int index, UINT mask) override;
    bool SetItemState(int index, UINT state, UINT mask) override;
    bool SetItem(const LVITEMW* item) override;
    int HitTest(int x, int y, UINT* flags) override;
    int GetHotItem() override;
    int GetFirstSelected() override;
    int GetNextSelected(int after) override;
    void LockUpdate() override;
    void UnlockUpdate() override;
    bool GetListClientRect(RECT* rect) override;

    CVNListCtrlWnd& Window() { return *m_list; }

private:
    std::unique_ptr<CVNListCtrlWnd> m_list;
};
