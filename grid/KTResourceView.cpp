/*
 * Shows the resources in a grid and turns menu commands and double clicks into calls on the
 * resource controller. Adding and editing fill a dialog record, run the dialog on it and hand it
 * to the controller only on OK; the view itself changes neither the kernel nor the rows. The
 * current row decides which resource is edited, the selected rows which ones are deleted. Without
 * a controller, add, edit and delete do nothing.
 */
#include "grid/KTResourceView.h"

#include "grid/KTViewDialogs.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridStrings.h"
#include "grid/KTResourceViewController.h"

#include "app/KTDocumentCore.h"
#include "app/KTDskStoreManager.h"

#include "framework/VNDocument.h"

#include "kernel/KTKernel.h"
#include "kernel/KTResourceManager.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNCREATE(CKTResourceView, CKTBaseView)

BEGIN_MESSAGE_MAP(CKTResourceView, CKTBaseView)
ON_COMMAND(CKTResourceView::kAddResource, &CKTResourceView::OnAddResource)
ON_COMMAND(CKTResourceView::kEditResource, &CKTResourceView::OnEditResource)
ON_COMMAND(CKTResourceView::kDeleteResource, &CKTResourceView::OnDeleteResource)
ON_UPDATE_COMMAND_UI(CKTResourceView::kEditResource, &CKTResourceView::OnUpdateEditResource)
ON_UPDATE_COMMAND_UI(CKTResourceView::kDeleteResource, &CKTResourceView::OnUpdateDeleteResource)
END_MESSAGE_MAP()

CKTDskStore_GridViewBase* CKTResourceView::GetLayoutStoreItem() {
    CKTDocumentCore* document = GetDocumentCore();
    return document != nullptr ? document->GetDskStoreManager()->GetResourceItem() : nullptr;
}

CKTBaseViewGridController* CKTResourceView::CreateController() {
    CKTDocumentCore* document = GetDocumentCore();
    // Without a document the controller is still built, with a null undo manager.
    return new CKTResourceViewController(document != nullptr ? document->GetUndoManager()
                                                             : nullptr);
}

std::wstring CKTResourceView::GetTitle() const {
    return ktstr::kResourcesTitle;
}

CKTResourceViewController* CKTResourceView::GetResourceController() {
    // The unchecked cast holds because CreateController makes no other kind of controller.
    return static_cast<CKTResourceViewController*>(GetController());
}

void CKTResourceView::SetupDefaultColumns() {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return;
    // The captions stand in the order in which the controller's GetColumnIds lists its ids, number
    // to note; change the two together.
    const struct {
        const wchar_t* caption;
        double width;
    } columns[] = {{ktstr::kColumnNumber, 40}, {ktstr::kColumnName, 220},
                   {ktstr::kColumnType, 60},   {ktstr::kColumnCost, 100},
                   {ktstr::kColumnEMail, 120}, {ktstr::kColumnNote, 320}};
    for (const auto& column : columns)
        grid->AppendColumn(column.width, column.caption);
    grid->SetFixedColumnCount(1);
    grid->SetRowResizing(true);
    grid->SetHighlightCurrentRow(true);
}

void CKTResourceView::ShowContextMenu(int, int x, int y) {
    // The menu id passed in is ignored; the menu is picked from the point.
    CKTBaseView::ShowContextMenu(MenuAt(x, y), x, y);
}

void CKTResourceView::OnLButtonDblClk(const POINT& point) {
    // The edit that follows takes the grid's current row and not the point, so the base class gets
    // the click first.
    CKTBaseView::OnLButtonDblClk(point);
    OnEditResource();
}

bool CKTResourceView::GetSelectedResources(std::vector<IKTResource*>& resources) {
    CKTResourceViewController* controller = GetResourceController();
    return controller != nullptr && controller->GetSelectedResources(resources);
}

std::vector<IKTResource*> CKTResourceView::GetSelectedResources() const {
    std::vector<IKTResource*> resources;
    // GetResourceController is not const, so the cast is repeated here.
    if (auto* controller = static_cast<CKTResourceViewController*>(GetController()))
        controller->GetSelectedResources(resources);
    return resources;
}

bool CKTResourceView::RunResourceDialog(CKTResourceDlgData& record) {
    IKTViewDialogs* dialogs = GetViewDialogs();
    CKTResourceViewController* controller = GetResourceController();
    return dialogs != nullptr && controller != nullptr &&
           dialogs->RunResourceDialog(*controller, record);
}

void CKTResourceView::OnAddResource() {
    CKTResourceViewController* controller = GetResourceController();
    // A new resource starts from the record's defaults, and a cancelled dialog leaves the kernel
    // untouched.
    CKTResourceDlgData record;
    if (controller == nullptr || !RunResourceDialog(record))
        return;
    controller->AddResource(record);
}

void CKTResourceView::OnEditResource() {
    CKTResourceViewController* controller = GetResourceController();
    CKTGridCross* grid = GetGrid();
    if (controller == nullptr || grid == nullptr || grid->GetCurrentRow() < 1 ||
        controller->GetResourceOfRow(grid->GetCurrentRow()) == nullptr)
        return;
    CKTResourceDlgData record;
    // The controller loads the record and later writes it back by current row, not by pointer, so
    // the current row must stay the same while the dialog is open.
    controller->LoadCurrentResource(record);
    if (!RunResourceDialog(record))
        return;
    controller->ApplyToCurrentResource(record);
}

void CKTResourceView::OnDeleteResource() {
    CKTResourceViewController* controller = GetResourceController();
    if (controller == nullptr)
        return;
    controller->DeleteSelectedResources();
}

void CKTResourceView::OnUpdateEditResource(CCmdUI* ui) {
    ui->Enable(GetGrid() != nullptr && GetGrid()->GetCurrentRow() >= 0);
}

void CKTResourceView::OnUpdateDeleteResource(CCmdUI* ui) {
    CKTResourceViewController* controller = GetResourceController();
    bool any = false;
    // An iterator that is done at the start means an empty pool, and then there is nothing to
    // delete.
    if (controller != nullptr && controller->GetKernel() != nullptr)
        any = !controller->GetKernel()->GetResourceManager()->GetResources().IsDone();
    ui->Enable(any && GetGrid() != nullptr && GetGrid()->GetCurrentRow() >= 0);
}
