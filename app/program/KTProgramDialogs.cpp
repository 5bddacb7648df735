#include "app/program/KTProgramDialogs.h"

#include "app/KTDocumentProperty.h"
#include "app/shell/KTDocument.h"
#include "dialogs/KTCalendarDlg.h"
#include "dialogs/KTDlgControllerFactory.h"
#include "dialogs/KTDlgGridColumnCustomizeController.h"
#include "dialogs/KTProjectDlgController.h"
#include "dialogs/KTResourceEditDlg.h"
#include "dialogs/KTSelectProjectDlg.h"
#include "dialogs/KTTaskDlgController.h"
#include "dialogs/KTWorkspacePropController.h"

namespace {

CKTDlgControllerFactory* FactoryOf(CKTDocumentCore& document) {
    auto* program = dynamic_cast<CKTDocument*>(&document);
    return program != nullptr ? program->GetDlgControllerFactory() : nullptr;
}

template <class Controller>
Controller* ControllerOf(CKTDocumentCore& document, DlgControllerKind kind) {
    CKTDlgControllerFactory* factory = FactoryOf(document);
    return factory != nullptr ? factory->Get<Controller>(kind) : nullptr;
}

} // namespace

void CKTProgramDialogs::ShowProjectForNew(CKTDocument& document, IKTProject* project) {
    if (auto* controller = ControllerOf<CKTProjectDlgController>(document, dckProject)) {
        controller->SetTargetProject(project);
        controller->Show();
    }
}

void CKTProgramDialogs::ShowTaskSheet(CKTDocument& document, IKTTask* task, int page) {
    if (auto* controller = ControllerOf<CKTTaskDlgController>(document, dckTaskInformation)) {
        controller->SetStartPage(static_cast<TaskInfoPage>(page));
        controller->SetTargetTask(task);
        controller->Show();
    }
}

void CKTProgramDialogs::ShowWorkspaceProperties(CKTDocument& document) {
    if (auto* controller =
            ControllerOf<CKTWorkspacePropController>(document, dckWorkspaceProperties)) {
        controller->SetDocumentProperty(document.GetDocumentProperty());
        controller->Show();
    }
}

void CKTProgramDialogs::ChangeWorkingTime(CKTDocument& document) {
    CKTCalendarDlg dialog(document.GetKernel(), nullptr);
    CKTDocumentProperty* property = document.GetDocumentProperty();
    dialog.SetWeekStart(static_cast<int>(property->GetProp()->weekStartDay));
    if (CKTDefaultCalendar* calendar = property->GetDefaultCalendar())
        dialog.SetDefaultCalendar(*calendar);
    dialog.DoModal();
}

bool CKTProgramDialogs::SelectProject(const std::vector<std::pair<std::wstring, int>>& offered,
                                      bool subtaskAllowed, int& chosenId, bool& asSubtask) {
    if (offered.empty())
        return false;
    CKTSelectProjectDlg dialog;
    dialog.ClearProjects();
    for (const auto& [name, id] : offered)
        dialog.AddProject(name, id);
    dialog.SetSubtaskAllowed(subtaskAllowed);
    if (dialog.DoModal() != IDOK)
        return false;
    chosenId = dialog.GetChosenProjectId();
    asSubtask = dialog.IsInsertAsSubtask();
    return chosenId >= 0;
}

void CKTProgramDialogs::ShowProjectForNew(CKTDocumentCore& document) {
    if (auto* controller = ControllerOf<CKTProjectDlgController>(document, dckProject))
        controller->ShowForNew();
}

void CKTProgramDialogs::ShowProjectForEdit(CKTDocumentCore& document, IKTProject* project) {
    if (auto* controller = ControllerOf<CKTProjectDlgController>(document, dckProject)) {
        controller->SetTargetProject(project);
        controller->ShowForEdit();
    }
}

void CKTProgramDialogs::CustomizeColumns(CKTDocumentCore& document, CKTGridCross& grid) {
    if (auto* controller =
            ControllerOf<CKTDlgGridColumnCustomizeController>(document, dckColumnCustomization)) {
        controller->SetGrid(&grid);
        controller->ShowForEdit();
    }
}

bool CKTProgramDialogs::RunResourceDialog(CKTResourceViewController& controller,
                                          CKTResourceDlgData& record) {
    CKTResourceEditDlg dialog(&controller, record);
    return dialog.DoModal() == IDOK;
}
