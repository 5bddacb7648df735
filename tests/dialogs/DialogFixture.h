/*
 * Gives the dialog tests a real document core and a factory of dialogs built on its format
 * manager, kernel and undo manager. Tests build a plan through the helpers here, open a dialog
 * through the factory, and compare the version number before and after to count undo steps. Each
 * helper that edits the model closes its own BeginUpdate with an EndUpdate, so a test can treat
 * one call as one step of the history.
 */
#pragma once
// A workspace without windows on the headless desktop, with the document's factory of data
// dialogs and the kernel's undo history to count steps by.

#include "tests/platform/afx/AfxFixture.h"

#include "dialogs/KTDlgControllerFactory_Dlg.h"

#include "app/KTDocumentCore.h"

#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/SUUndoManager.h"

#include "platform/user/User.h"

#include <string>

using platform::testing::DialogDriver;

class DialogTest : public platform::afx::testing::AfxTest {
protected:
    DialogTest()
        : factory(document.GetFormatManager(), document.GetKernel(), document.GetUndoManager()) {}

    CKTKernel* Kernel() { return document.GetKernel(); }
    CSUUndoManager* Undo() { return document.GetUndoManager(); }
    int Version() { return Undo()->GetCurrentVersion(); }

    IKTProject* AddProject(const std::wstring& name) {
        Kernel()->BeginUpdate();
        IKTProject* project = Kernel()->GetProjectManager()->CreateProject();
        project->SetName(name);
        Kernel()->EndUpdate();
        return project;
    }
    int ProjectCount() {
        int count = 0;
        for (auto it = Kernel()->GetProjectManager()->GetProjects(); !it.IsDone(); ++it)
            ++count;
        return count;
    }
    static IKTTask* Root(IKTProject* project) {
        return project->GetTreeItemManager()->GetRoot()->GetObject();
    }
    IKTTask* AddTask(IKTTask* parent, const std::wstring& name) {
        Kernel()->BeginUpdate();
        // The child count is the index after the last child, so tasks stand in the order of the
        // calls.
        IKTTask* task = parent->InsertChild(parent->GetChildCount());
        task->SetName(name);
        Kernel()->EndUpdate();
        return task;
    }
    EKTLinkError Link(IKTTask* from, IKTTask* to, EKTLinkType type) {
        Kernel()->BeginUpdate();
        // The result is handed back unchecked, so a test that depends on the link must assert
        // NoError itself.
        const EKTLinkError error = Kernel()->GetLinkManager()->AddLink(from, to, type, 0, kduDay);
        Kernel()->EndUpdate();
        return error;
    }
    int LinksTo(IKTTask* task) {
        int count = 0;
        for (auto it = Kernel()->GetLinkManager()->GetLinksTo(task); !it.IsDone(); ++it)
            ++count;
        return count;
    }

    CKTDocumentCore document;
    // Declared after document because members are built in this order and the factory's
    // constructor takes pointers from the document; it is also destroyed first.
    CKTDlgControllerFactory_Dlg factory;
};
