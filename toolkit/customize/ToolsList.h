#pragma once
// The Tools page's list: one item per user tool, the tool as its data. Adding, renaming,
// moving and deleting items do the same to the user-tools manager's tools.

#include "toolkit/customize/RXKMEditListBox.h"

class CRXKMToolsPage;

class CToolsList : public CRXKMEditListBox {
public:
    explicit CToolsList(CRXKMToolsPage* pParent) : m_pParent(pParent) {}

protected:
    void OnSelectionChanged() override;
    BOOL OnBeforeRemoveItem(int iItem) override;
    void OnAfterAddItem(int iItem) override;
    void OnAfterRenameItem(int iItem) override;
    void OnAfterMoveItemUp(int iItem) override;
    void OnAfterMoveItemDown(int iItem) override;

private:
    CRXKMToolsPage* m_pParent;
};
