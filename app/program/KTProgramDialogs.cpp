/*
 * Opens the program's dialogs on behalf of the document and its views. Most are run by controllers
 * taken from the document's factory: the method looks one up, gives it its target and then shows
 * it. Working time, project selection and the resource sheet instead use a dialog object that
 * lives for a single call. Where no controller can be had, the method does nothing, or returns
 * false if it reports a result.
 */
#include "app/program/KTProgramDialogs.h"

#include "app/KTDocumentProperty.h"
#include "app/shell/KTDocument.h"
#include "dialogs/KTCalendarDlg.h"
#include "dialogs/KTDlgControllerFactory.h"
#include "dialogs/KTDlgGridColumnCustomizeController.h"
#include "dialogs/KTProjectDlgController.h"
#include "dialogs/KTReportListDlgController.h"
#include "dialogs/KTResourceEditDlg.h"
#include "dialogs/KTSelectProjectDlg.h"
#include "dialogs/KTTaskDlgController.h"
#include "dialogs/KTWorkspacePropController.h"
#include "reports/KTReportManager.h"

namespace {

CKTDlgControllerFactory* FactoryOf(CKTDocumentCore& document) {
    // The callers may hold any CKTDocumentCore, but only a CKTDocument has a factory; for other
    // documents the cast gives null and no dialog opens.
    auto* program = dynamic_cast<CKTDocument*>(&document);
    return program != nullptr ? program->GetDlgControllerFactory() : nullptr;
}

// The factory is asked by kind and by type, so the two must be paired correctly at each call. Null
// means that the document has no factory or the factory gave no controller.
template <class Controller>
Controller* ControllerOf(CKTDocumentCore& document, DlgControllerKind kind) {
    CKTDlgControllerFactory* factory = FactoryOf(document);
    return factory != nullptr ? factory->Get<Controller>(kind) : nullptr;
}

// Runs the controller's dialog; whether it wrote a change back.
template <class Controller, class Run> bool Applied(Controller& controller, Run run) {
    // The result is dropped on purpose: it clears a mark left by an earlier run, which would
    // otherwise be reported as a change made by this one.
    controller.TakeApplied();
    run(controller);
    return controller.TakeApplied();
}

} // namespace

void CKTProgramDialogs::ShowProjectForNew(CKTDocument& document, IKTProject* project) {
    if (auto* controller = ControllerOf<CKTProjectDlgController>(document, dckProject)) {
        // The target has to be set before Show, which takes no project itself.
        controller->SetTargetProject(project);
        controller->Show();
    }
}

void CKTProgramDialogs::ShowTaskSheet(CKTDocument& document, IKTTask* task, int page) {
    if (auto* controller = ControllerOf<CKTTaskDlgController>(document, dckTaskInformation)) {
        // The page number is cast without a range check, so the caller must pass a valid
        // TaskInfoPage value.
        controller->SetStartPage(static_cast<TaskInfoPage>(page));
        controller->SetTargetTask(task);
        controller->Show();
    }
}

bool CKTProgramDialogs::ShowWorkspaceProperties(CKTDocument& document) {
    auto* controller = ControllerOf<CKTWorkspacePropController>(document, dckWorkspaceProperties);
    // Without a controller the && stops here, and the answer is false, the same as for a dialog
    // closed with nothing applied.
    return controller != nullptr && Applied(*controller, [&](CKTWorkspacePropController& sheet) {
               sheet.SetDocumentProperty(document.GetDocumentProperty());
               sheet.Show();
           });
}

void CKTProgramDialogs::ShowReports(CKTDocument& document) {
    if (auto* controller = ControllerOf<CKTReportListDlgController>(document, dckReportList)) {
        controller->SetReportManager(document.GetReportManager());
        controller->Show();
    }
}

bool CKTProgramDialogs::ChangeWorkingTime(CKTDocument& document) {
    CKTCalendarDlg dialog(document.GetKernel(), nullptr);
    CKTDocumentProperty* property = document.GetDocumentProperty();
    dialog.SetWeekStart(static_cast<int>(property->GetProp()->weekStartDay));
    // Without a default calendar the dialog opens with whatever it was constructed with.
    if (CKTDefaultCalendar* calendar = property->GetDefaultCalendar())
        dialog.SetDefaultCalendar(*calendar);
    dialog.DoModal();
    // The result follows what was applied, not which button closed the dialog, so DoModal's return
    // value is not used.
    return dialog.WasApplied();
}

bool CKTProgramDialogs::SelectProject(const std::vector<std::pair<std::wstring, int>>& offered,
                                      bool subtaskAllowed, int& chosenId, bool& asSubtask) {
    // With no project to choose from, no dialog appears and the answer is the same as for a
    // cancel.
    if (offered.empty())
        return false;
    CKTSelectProjectDlg dialog;
    dialog.ClearProjects();
    for (const auto& [name, id] : offered)
        dialog.AddProject(name, id);
    dialog.SetSubtaskAllowed(subtaskAllowed);
    // A cancel leaves chosenId and asSubtask as the caller passed them.
    if (dialog.DoModal() != IDOK)
        return false;
    chosenId = dialog.GetChosenProjectId();
    asSubtask = dialog.IsInsertAsSubtask();
    // OK without a project chosen gives a negative id and counts as false, though both outputs
    // have been written by then. An id of 0 is a valid choice.
    return chosenId >= 0;
}

void CKTProgramDialogs::ShowProjectForNew(CKTDocumentCore& document) {
    // Unlike the overload that takes a project, this one sets no target and leaves the new project
    // to ShowForNew.
    if (auto* controller = ControllerOf<CKTProjectDlgController>(document, dckProject))
        controller->ShowForNew();
}

void CKTProgramDialogs::ShowProjectForEdit(CKTDocumentCore& document, IKTProject* project) {
    if (auto* controller = ControllerOf<CKTProjectDlgController>(document, dckProject)) {
        controller->SetTargetProject(project);
        controller->ShowForEdit();
    }
}

bool CKTProgramDialogs::CustomizeColumns(CKTDocumentCore& document, CKTGridCross& grid) {
    auto* controller =
        ControllerOf<CKTDlgGridColumnCustomizeController>(document, dckColumnCustomization);
    // The grid is handed over inside the run, before the dialog is shown; true means that the
    // columns were changed, not merely that the dialog was opened.
    return controller != nullptr &&
           Applied(*controller, [&](CKTDlgGridColumnCustomizeController& dialog) {
               dialog.SetGrid(&grid);
               dialog.ShowForEdit();
           });
}

bool CKTProgramDialogs::RunResourceDialog(CKTResourceViewController& controller,
                                          CKTResourceDlgData& record) {
    // The dialog works with the caller's controller and record, which must both outlive this modal
    // call; only OK gives true.
    CKTResourceEditDlg dialog(&controller, record);
    return dialog.DoModal() == IDOK;
}
