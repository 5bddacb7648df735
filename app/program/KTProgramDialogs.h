/*
 * Declares the one object behind both dialog interfaces: main hands the same instance to the shell
 * services and to SetViewDialogs before the application runs. Calls through the shell's interface
 * carry a CKTDocument, those through the views' interface a CKTDocumentCore.
 */
#pragma once
// The data dialogs as the shell's commands and the list views open them, each on the
// document's own dialog controllers.

#include "app/shell/KTShellServices.h"
#include "grid/KTViewDialogs.h"

class CKTProgramDialogs : public IKTShellDialogs, public IKTViewDialogs {
public:
    void ShowProjectForNew(CKTDocument& document, IKTProject* project) override;
    void ShowTaskSheet(CKTDocument& document, IKTTask* task, int page) override;
    bool ShowWorkspaceProperties(CKTDocument& document) override;
    void ShowReports(CKTDocument& document) override;
    bool ChangeWorkingTime(CKTDocument& document) override;
    bool SelectProject(const std::vector<std::pair<std::wstring, int>>& offered,
                       bool subtaskAllowed, int& chosenId, bool& asSubtask) override;

    // Overloads the two-argument form above; the argument count tells them apart, and this one
    // names no project.
    void ShowProjectForNew(CKTDocumentCore& document) override;
    void ShowProjectForEdit(CKTDocumentCore& document, IKTProject* project) override;
    bool CustomizeColumns(CKTDocumentCore& document, CKTGridCross& grid) override;
    bool RunResourceDialog(CKTResourceViewController& controller,
                           CKTResourceDlgData& record) override;
};
