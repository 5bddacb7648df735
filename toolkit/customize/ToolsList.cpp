/*
 * Carries each edit of the list over to the user tools, using the tool pointer kept as the item's
 * data.
 */
#include "toolkit/customize/ToolsList.h"

#include "toolkit/bars/RXKMUserTool.h"
#include "toolkit/bars/RXKMUserToolsManager.h"
#include "toolkit/customize/RXKMToolsPage.h"

namespace {

CRXKMUserTool* ToolOf(DWORD_PTR data) {
    return reinterpret_cast<CRXKMUserTool*>(data);
}

} // namespace

void CToolsList::OnSelectionChanged() {
    const int selected = GetSelItem();
    // A negative index means no selection, passed to the page as a null tool.
    m_pParent->OnToolSelected(selected < 0 ? nullptr : ToolOf(GetItemData(selected)));
}

BOOL CToolsList::OnBeforeRemoveItem(int iItem) {
    if (CRXKMUserToolsManager* manager = RXKMGetUserToolsManager()) {
        manager->RemoveTool(ToolOf(GetItemData(iItem)));
    }
    // The item's data is gone with the tool: nothing may read it any more.
    SetItemData(iItem, 0);
    // The page must not keep pointing at the removed tool.
    m_pParent->m_pSelTool = nullptr;
    return TRUE;
}

void CToolsList::OnAfterAddItem(int iItem) {
    CRXKMUserTool* tool = m_pParent->CreateNewTool();
    // The list item exists before its tool, so it is taken out again when no tool could be
    // created.
    if (tool == nullptr) {
        RemoveItem(iItem);
        return;
    }
    tool->m_strLabel = GetItemText(iItem);
    SetItemData(iItem, reinterpret_cast<DWORD_PTR>(tool));
    // Must follow SetItemData, since it reads the tool back from the item.
    OnSelectionChanged();
}

void CToolsList::OnAfterRenameItem(int iItem) {
    if (CRXKMUserTool* tool = ToolOf(GetItemData(iItem))) {
        tool->m_strLabel = GetItemText(iItem);
    }
}

void CToolsList::OnAfterMoveItemUp(int iItem) {
    if (CRXKMUserToolsManager* manager = RXKMGetUserToolsManager()) {
        manager->MoveToolUp(ToolOf(GetItemData(iItem)));
    }
}

void CToolsList::OnAfterMoveItemDown(int iItem) {
    if (CRXKMUserToolsManager* manager = RXKMGetUserToolsManager()) {
        manager->MoveToolDown(ToolOf(GetItemData(iItem)));
    }
}
