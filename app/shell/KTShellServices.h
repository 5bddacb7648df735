#pragma once
// What the program's other parts hand the shell when the program starts: the view classes of
// the three document templates, the dialogs the workspace commands open, the converters of
// the foreign file formats and the exports' option dialogs. Each is empty until its part gives
// it; a command whose dialog or converter is missing stays disabled, and a new workspace skips
// the project dialog.

#include "kernel/KTInterfacesFwd.h"

#include <map>
#include <string>
#include <vector>

class CKTDocument;
class CRuntimeClass;
class IKTFileConverter;
struct CKTExportChoice;

// The dialogs of the workspace commands, each run modally on the document's workspace. Those
// that edit it answer whether they changed it: a Cancel, or an OK without an edit, changes
// nothing, not even the document's modified mark.
class IKTShellDialogs {
public:
    virtual ~IKTShellDialogs() = default;
    // The project dialog for a project just made for a new workspace.
    virtual void ShowProjectForNew(CKTDocument& document, IKTProject* project) = 0;
    // The task information sheet on a page: 0 general, 1 resources, 2 predecessors, 3 notes.
    // What it changes is the kernel's, which the undo history holds.
    virtual void ShowTaskSheet(CKTDocument& document, IKTTask* task, int page) = 0;
    virtual bool ShowWorkspaceProperties(CKTDocument& document) = 0;
    virtual void ShowReports(CKTDocument& document) = 0;
    // The working-time dialog on the workspace's default calendar.
    virtual bool ChangeWorkingTime(CKTDocument& document) = 0;
    // The project to insert into another, from (name, id) pairs; false when cancelled.
    virtual bool SelectProject(const std::vector<std::pair<std::wstring, int>>& offered,
                               bool subtaskAllowed, int& chosenId, bool& asSubtask) = 0;
};

// The option dialogs run before an export writes anything; each answers false when cancelled
// and then leaves the choice as it was.
class IKTExportDialogs {
public:
    virtual ~IKTExportDialogs() = default;
    // The XML exports' dialog, with the include-subprojects option shown: every project or one
    // of the workspace's, and whether inserted projects go along.
    virtual bool ChooseXmlExport(CKTDocument& document, CKTExportChoice& choice) = 0;
    // The outline text's dialog: a tab or a space a level, and whether inserted projects go
    // along.
    virtual bool ChooseOutlineExport(CKTExportChoice& choice) = 0;
};

struct CKTShellServices {
    // The view classes of the templates, in the templates' order: Gantt chart, projects,
    // resource sheet.
    const CRuntimeClass* ganttView = nullptr;
    const CRuntimeClass* projectView = nullptr;
    const CRuntimeClass* resourceView = nullptr;
    IKTShellDialogs* dialogs = nullptr;
    // By lower-case extension: "xml", "txt", "rxd", and "diagram" for the diagram document.
    std::map<std::wstring, IKTFileConverter*> converters;
    IKTExportDialogs* exportDialogs = nullptr;

    IKTFileConverter* FindConverter(const std::wstring& key) const {
        const auto found = converters.find(key);
        return found != converters.end() ? found->second : nullptr;
    }
};

// The one set of the process; not owned pointers that live as long as the program.
CKTShellServices& GetShellServices();
