/*
 * Shows the document's projects as a grid and turns commands on it into dialogs and deletions. The
 * document core supplies the layout store and undo manager, the controller maps grid rows to
 * projects, and the dialogs interface does the editing. Row 0 is the header, so a current row of 0
 * or less means that no project is chosen, a rule the commands and their enabled state share.
 * Without a document, controller or dialogs, most operations quietly do nothing or return an empty
 * result.
 */
#include "grid/KTProjectView.h"

#include "grid/KTViewDialogs.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridStrings.h"
#include "grid/KTProjectViewController.h"

#include "app/KTDocumentCore.h"
#include "app/KTDskStoreManager.h"

#include "framework/VNDocument.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNCREATE(CKTProjectView, CKTBaseView)

BEGIN_MESSAGE_MAP(CKTProjectView, CKTBaseView)
ON_COMMAND(CKTProjectView::kInsertProject, &CKTProjectView::OnInsertProject)
ON_COMMAND(CKTProjectView::kProjectProperties, &CKTProjectView::OnProjectProperties)
ON_COMMAND(CKTProjectView::kDeleteProject, &CKTProjectView::OnDeleteProject)
ON_UPDATE_COMMAND_UI(CKTProjectView::kProjectProperties, &CKTProjectView::OnUpdateCurrentProject)
ON_UPDATE_COMMAND_UI(CKTProjectView::kDeleteProject, &CKTProjectView::OnUpdateCurrentProject)
END_MESSAGE_MAP()

CKTDskStore_GridViewBase* CKTProjectView::GetLayoutStoreItem() {
    // The saved layout lives in the document's store, so a view without a document has none and
    // answers null.
    CKTDocumentCore* document = GetDocumentCore();
    return document != nullptr ? document->GetDskStoreManager()->GetProjectsItem() : nullptr;
}

CKTBaseViewGridController* CKTProjectView::CreateController() {
    CKTDocumentCore* document = GetDocumentCore();
    // The controller is created even without a document, and then gets a null undo manager.
    return new CKTProjectViewController(document != nullptr ? document->GetUndoManager() : nullptr);
}

std::wstring CKTProjectView::GetTitle() const {
    return ktstr::kProjectsTitle;
}

CKTProjectViewController* CKTProjectView::GetProjectController() {
    // The unchecked cast relies on CreateController, which makes exactly this type; change the two
    // together.
    return static_cast<CKTProjectViewController*>(GetController());
}

void CKTProjectView::SetupDefaultColumns() {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return;
    // Set before the header row below takes its height from this default.
    grid->SetDefaultRowHeight(20);
    const struct {
        const wchar_t* caption;
        double width;
    } columns[] = {{ktstr::kColumnNumber, 20},
                   {ktstr::kColumnProjectName, 300},
                   {ktstr::kColumnStartDate, 80},
                   {ktstr::kColumnCompany, 200},
                   {ktstr::kColumnAuthor, 200}};
    // Columns are appended in table order, which puts the number column first, where the fixed
    // column count of 1 then holds it.
    for (const auto& column : columns)
        grid->AppendColumn(column.width, column.caption);
    grid->SetFixedColumnCount(1);
    if (grid->GetRowCount() > 0) {
        // The header keeps the default height and cannot be dragged, although row resizing is
        // switched on for the grid below.
        grid->GetRow(0)->SetHeight(grid->GetDefaultRowHeight(), false);
        grid->GetRow(0)->SetResizable(false);
    }
    grid->SetHighlightCurrentRow(true);
    grid->SetRowResizing(true);
}

// The menu number passed in is ignored; the position decides which menu opens.
void CKTProjectView::ShowContextMenu(int, int x, int y) {
    CKTBaseView::ShowContextMenu(MenuAt(x, y), x, y);
}

void CKTProjectView::OnLButtonDblClk(const POINT& point) {
    // The base class handles the click first, and the properties command then works from the
    // grid's current row. A double click that leaves the header current opens nothing.
    CKTBaseView::OnLButtonDblClk(point);
    OnProjectProperties();
}

// Returns false without a controller and leaves the vector untouched.
bool CKTProjectView::GetSelectedProjects(std::vector<IKTProject*>& projects) {
    CKTProjectViewController* controller = GetProjectController();
    return controller != nullptr && controller->GetSelectedProjects(projects);
}

void CKTProjectView::ShowProjectDialogForNew() {
    IKTViewDialogs* dialogs = GetViewDialogs();
    if (CKTDocumentCore* document = GetDocumentCore(); dialogs != nullptr && document != nullptr)
        dialogs->ShowProjectForNew(*document);
}

void CKTProjectView::ShowProjectDialogForEdit(IKTProject* project) {
    IKTViewDialogs* dialogs = GetViewDialogs();
    if (CKTDocumentCore* document = GetDocumentCore(); dialogs != nullptr && document != nullptr)
        dialogs->ShowProjectForEdit(*document, project);
}

void CKTProjectView::OnInsertProject() {
    ShowProjectDialogForNew();
}

void CKTProjectView::OnProjectProperties() {
    CKTProjectViewController* controller = GetProjectController();
    if (GetGrid() == nullptr || GetGrid()->GetCurrentRow() <= 0)
        return;
    // The dialog edits the current project alone, even when several are selected.
    ShowProjectDialogForEdit(controller != nullptr ? controller->GetCurrentProject() : nullptr);
}

void CKTProjectView::OnDeleteProject() {
    CKTProjectViewController* controller = GetProjectController();
    if (controller == nullptr || GetGrid() == nullptr || GetGrid()->GetCurrentRow() <= 0)
        return;
    // The deletion sits between the two view steps on purpose: views are cleared while the
    // projects still exist, and the marked ones are closed once they are gone.
    ClearViewsForClosing();
    // Acts on the whole selection, though the check above looks at the current row only.
    controller->DeleteSelectedProjects();
    CloseMarkedViews();
}

// The result is a copy of the list but not of the projects, and it is empty when there is no
// controller.
std::vector<IKTProject*> CKTProjectView::GetSelectedProjects() const {
    std::vector<IKTProject*> projects;
    if (auto* controller = static_cast<CKTProjectViewController*>(GetController()))
        controller->GetSelectedProjects(projects);
    return projects;
}

IKTProject* CKTProjectView::GetCurrentProject() const {
    auto* controller = static_cast<CKTProjectViewController*>(GetController());
    return controller != nullptr ? controller->GetCurrentProject() : nullptr;
}

void CKTProjectView::ClearViewsForClosing() {
    if (CKTDocumentCore* document = GetDocumentCore())
        document->ClearViewsForClosing();
}

void CKTProjectView::CloseMarkedViews() {
    if (CKTDocumentCore* document = GetDocumentCore())
        document->CloseMarkedViews();
}

void CKTProjectView::OnUpdateCurrentProject(CCmdUI* ui) {
    // The same row test as in the properties and delete handlers, so neither command is offered
    // while the header or no row is current.
    ui->Enable(GetGrid() != nullptr && GetGrid()->GetCurrentRow() > 0);
}
