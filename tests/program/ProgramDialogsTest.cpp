// The data dialogs in the program: a new workspace names its project, the projects view and
// the resource sheet add and edit through their dialogs, the header's columns and the working
// time open theirs.

#include "tests/program/ProgramFrameTest.h"

#include "app/program/KTProgramDialogs.h"
#include "app/program/KTProgramViews.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "app/shell/KTShellServices.h"
#include "dialogs/DialogsRes.h"
#include "gantt/KTGanttView.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTProjectView.h"
#include "grid/KTResourceView.h"
#include "grid/KTViewDialogs.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PropertySheetTypes.h"
#include "platform/user/DialogTypes.h"

#include <functional>

namespace {

using platform::testing::DialogDriver;

// Runs the program's commands with its real dialogs, each answered by a script that is registered
// under the dialog's caption before the command is sent. The scripts type names, press buttons or
// note that a dialog was shown; the tests then read the result from the grids, the kernel, the
// undo manager and the document's modified flag. One dialogs object serves both the shell and the
// views for the life of a test.
class ProgramDialogsTest : public ProgramFrameTest {
protected:
    // The same object is set in two places, the shell's services and the views' own hook, and both
    // are set before the frame exists, so no view starts without them.
    ProgramDialogsTest() {
        GetShellServices().dialogs = &dialogs;
        SetViewDialogs(&dialogs);
        ShowMainFrame();
    }
    // CloseMainFrame resets the shell's services but not the views' hook, so that one is cleared
    // here. It is cleared after the frame has gone, and before the dialogs member it points to is
    // destroyed.
    ~ProgramDialogsTest() override {
        CloseMainFrame();
        SetViewDialogs(nullptr);
    }
    // SendMessage returns after the command has been handled, so a dialog's answer must be
    // registered before this call. RunPending then lets posted work finish, so the views can be
    // read straight away.
    void Command(UINT id) {
        app.m_pMainWnd->SendMessage(WM_COMMAND, id);
        RunPending();
    }
    // Fills the dialog's name and presses OK.
    void NameIn(const wchar_t* caption, const wchar_t* name) {
        // Only registers the answer; it runs when a dialog with this caption opens. The lambda
        // keeps the pointer and not the text, so the name must live until then, as the literals
        // passed here do.
        scripts.OnDialog(caption, [name](DialogDriver& dialog) {
            dialog.SetText(IDC_NAME, name);
            dialog.Press(IDOK);
        });
    }
    // Reads column 1 from row 1 on. Row 0 is left out, since it is no project or resource, so a
    // sheet without entries gives an empty list.
    static std::vector<std::wstring> Names(CKTGridCross* grid) {
        std::vector<std::wstring> names;
        for (int row = 1; row < grid->GetRowCount(); ++row)
            names.push_back(grid->GetCell(row, 1)->GetText());
        return names;
    }

    CKTProgramDialogs dialogs;
};

TEST_F(ProgramDialogsTest, ANewWorkspaceTakesTheNameItsProjectIsGiven) {
    // OnFileNew itself opens the project's dialog, so the answer has to be waiting before the
    // call.
    NameIn(L"Change Project Properties", L"Plan A");
    app.OnFileNew();
    RunPending();
    CKTDocument* document = GetActiveKTDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(std::wstring(document->GetTitle().GetString()), L"Plan A");
    IKTProject* project = document->GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetName(), L"Plan A");
    EXPECT_FALSE(document->GetUndoManager()->CanUndo()) << "no history after a new workspace";
}

TEST_F(ProgramDialogsTest, ProjectsAndResourcesAreAddedAndEditedThroughTheirDialogs) {
    NameIn(L"Change Project Properties", L"Alpha");
    app.OnFileNew();
    RunPending();
    CKTDocument* document = GetActiveKTDocument();
    ASSERT_NE(document, nullptr);

    Command(ID_VIEW_PROJECTS);
    // The cast also checks that the command switched views: with another kind of view active it
    // gives null and the test stops.
    auto* projects = dynamic_cast<CKTProjectView*>(GetActiveView());
    ASSERT_NE(projects, nullptr);
    NameIn(L"Change Project Properties", L"Beta");
    Command(CKTProjectView::kInsertProject);
    EXPECT_EQ(Names(projects->GetGrid()), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    // No row is chosen in between, so Gamma replacing Beta, and not Alpha, shows that the project
    // just inserted is the current one.
    NameIn(L"Change Project Properties", L"Gamma");
    Command(CKTProjectView::kProjectProperties);
    EXPECT_EQ(Names(projects->GetGrid()), (std::vector<std::wstring>{L"Alpha", L"Gamma"}));
    // One Undo takes back only the renaming: Beta has its name again and is still in the list, so
    // inserting and editing are separate steps.
    document->GetUndoManager()->Undo();
    RunPending();
    EXPECT_EQ(Names(projects->GetGrid()), (std::vector<std::wstring>{L"Alpha", L"Beta"}));

    Command(ID_VIEW_RESOURCES);
    auto* sheet = dynamic_cast<CKTResourceView*>(GetActiveView());
    ASSERT_NE(sheet, nullptr);
    NameIn(L"Resource", L"Ann");
    Command(CKTResourceView::kAddResource);
    NameIn(L"Resource", L"Bob");
    // Bob takes Ann's place in the single row, so the edit reached the resource just added and did
    // not create a second one.
    Command(CKTResourceView::kEditResource);
    EXPECT_EQ(Names(sheet->GetGrid()), (std::vector<std::wstring>{L"Bob"}));

    // Set only inside the script, so it stays false if the command opens no dialog with that
    // caption.
    bool columnsShown = false;
    scripts.OnDialog(L"Column Customization", [&](DialogDriver& dialog) {
        columnsShown = true;
        dialog.Press(IDOK);
    });
    Command(ID_COLUMN_CUSTOMIZATION);
    EXPECT_TRUE(columnsShown);

    bool calendarShown = false;
    scripts.OnDialog(L"Edit Calendar Dialog", [&](DialogDriver& dialog) {
        calendarShown = true;
        dialog.Press(IDCANCEL);
    });
    Command(ID_CHANGE_WORKING_TIME);
    EXPECT_TRUE(calendarShown);
}

// Cancel changes nothing, not even the modified mark, and neither does OK with nothing edited:
// a workspace looked at through its dialogs closes without a question. A change (a new week
// start, a calendar applied before Cancel) still marks it.
TEST_F(ProgramDialogsTest, DialogsLeftWithoutAChangeLeaveTheWorkspaceUnmodified) {
    NameIn(L"Change Project Properties", L"Alpha");
    app.OnFileNew();
    RunPending();
    CKTDocument* document = GetActiveKTDocument();
    ASSERT_NE(document, nullptr);
    auto* gantt = dynamic_cast<CKTGanttView*>(GetActiveView());
    ASSERT_NE(gantt, nullptr);
    CKTKernel& kernel = *document->GetKernel();
    {
        // The guard lives in a block of its own, so the update is over before RunPending lets the
        // views catch up with the new task.
        CKTUpdateGuard update(kernel);
        auto* project =
            static_cast<CKTProject*>(kernel.GetProjectManager()->GetProjects().GetCurrent());
        kernel.GetTaskManager()->InsertChild(project->GetRootTask(), 0);
    }
    RunPending();
    // The task's row (under the project's) is the current one, for the task sheet.
    gantt->GetGrid()->SetCurrentCell(2, 1, true);
    RunPending();
    ASSERT_NE(gantt->GetSelectedTreeItem(), nullptr);
    // A selected item with a parent is the task and not the project's root, which the task
    // commands in the table need.
    ASSERT_NE(gantt->GetSelectedTreeItem()->GetParent(), nullptr);

    // A sheet's controls belong to its pages, so they are looked up in the current page's window.
    // It is asked for at the time of use because the answer changes with the selected tab.
    auto page = [](DialogDriver& sheet) {
        return reinterpret_cast<HWND>(SendMessageW(sheet.Dialog(), PSM_GETCURRENTPAGEHWND, 0, 0));
    };
    // Each case closes its own dialog in `work`, and `changes` is the modified flag expected
    // afterwards. The cases share one workspace, and the two that change it come last.
    const struct {
        const char* what;
        UINT command;
        const wchar_t* caption;
        std::function<void(DialogDriver&)> work;
        bool changes;
    } cases[] = {
        {"workspace properties cancelled", ID_WORKSPACE_PROPERTIES, L"Workspace properties",
         [](DialogDriver& sheet) { sheet.Press(IDCANCEL); }, false},
        {"workspace properties unedited", ID_WORKSPACE_PROPERTIES, L"Workspace properties",
         [](DialogDriver& sheet) { sheet.Press(IDOK); }, false},
        {"working time cancelled", ID_CHANGE_WORKING_TIME, L"Edit Calendar Dialog",
         [](DialogDriver& dialog) { dialog.Press(IDCANCEL); }, false},
        {"task information cancelled", ID_TASK_INFORMATION, L"Task Information",
         [](DialogDriver& sheet) { sheet.Press(IDCANCEL); }, false},
        {"task notes cancelled", ID_TASK_NOTES, L"Task Information",
         [](DialogDriver& sheet) { sheet.Press(IDCANCEL); }, false},
        {"columns cancelled", ID_COLUMN_CUSTOMIZATION, L"Column Customization",
         [](DialogDriver& dialog) { dialog.Press(IDCANCEL); }, false},
        {"a new week start", ID_WORKSPACE_PROPERTIES, L"Workspace properties",
         [&page](DialogDriver& sheet) {
             // Index 1 is the second page. It has to be selected before page() is called, or the
             // combo box would be looked up in the first page.
             SendMessageW(sheet.Dialog(), PSM_SETCURSEL, 1, 0);
             sheet.Deliver();
             // Picks the fourth entry. CB_SETCURSEL sends the dialog no selection notice, so the
             // new value must reach the workspace without one.
             SendMessageW(GetDlgItem(page(sheet), IDC_WEEK_START), CB_SETCURSEL, 3, 0);
             sheet.Press(IDOK);
         },
         true},
        {"a calendar applied, then cancelled", ID_CHANGE_WORKING_TIME, L"Edit Calendar Dialog",
         [this](DialogDriver& dialog) {
             // Clicks inside the month to choose a day, which is then made non-working. Apply is
             // what writes the change, so the Cancel that follows must not take the modified mark
             // away.
             harness.Click(platform::testing::Harness::ScreenPoint(dialog.Item(IDC_CALENDAR_MONTH),
                                                                   POINT{10, 30}));
             dialog.Deliver();
             dialog.Press(IDC_NONWORKING);
             dialog.Press(IDC_CALENDAR_APPLY);
             dialog.Press(IDCANCEL);
         },
         true},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the mark left by one that changes the workspace does not
        // count for the next.
        document->SetModifiedFlag(FALSE);
        bool shown = false;
        scripts.OnDialog(c.caption, [&](DialogDriver& dialog) {
            shown = true;
            c.work(dialog);
        });
        Command(c.command);
        EXPECT_TRUE(shown) << c.what;
        // IsModified gives a BOOL; comparing it with FALSE turns it into a bool that can be
        // matched with the expected value.
        EXPECT_EQ(document->IsModified() != FALSE, c.changes) << c.what;
    }

    // The projects view's project dialogs, new and edited, cancelled.
    Command(ID_VIEW_PROJECTS);
    ASSERT_NE(dynamic_cast<CKTProjectView*>(GetActiveView()), nullptr);
    for (const UINT command :
         {CKTProjectView::kInsertProject, CKTProjectView::kProjectProperties}) {
        // Both commands open a dialog with the same caption, so one script serves both, registered
        // anew each time. The flag is cleared again because the last case of the table left it
        // set.
        document->SetModifiedFlag(FALSE);
        bool shown = false;
        scripts.OnDialog(L"Change Project Properties", [&](DialogDriver& dialog) {
            shown = true;
            dialog.Press(IDCANCEL);
        });
        Command(command);
        EXPECT_TRUE(shown) << command;
        EXPECT_FALSE(document->IsModified()) << command;
    }
    EXPECT_EQ(kernel.GetProjectManager()->GetCount(), 1) << "a cancelled new project is no project";
}

} // namespace
