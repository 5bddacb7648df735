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
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTProjectView.h"
#include "grid/KTResourceView.h"
#include "grid/KTViewDialogs.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/DialogTypes.h"

namespace {

using platform::testing::DialogDriver;

class ProgramDialogsTest : public ProgramFrameTest {
protected:
    ProgramDialogsTest() {
        GetShellServices().dialogs = &dialogs;
        SetViewDialogs(&dialogs);
        ShowMainFrame();
    }
    ~ProgramDialogsTest() override {
        CloseMainFrame();
        SetViewDialogs(nullptr);
    }
    void Command(UINT id) {
        app.m_pMainWnd->SendMessage(WM_COMMAND, id);
        RunPending();
    }
    // Fills the dialog's name and presses OK.
    void NameIn(const wchar_t* caption, const wchar_t* name) {
        scripts.OnDialog(caption, [name](DialogDriver& dialog) {
            dialog.SetText(IDC_NAME, name);
            dialog.Press(IDOK);
        });
    }
    static std::vector<std::wstring> Names(CKTGridCross* grid) {
        std::vector<std::wstring> names;
        for (int row = 1; row < grid->GetRowCount(); ++row)
            names.push_back(grid->GetCell(row, 1)->GetText());
        return names;
    }

    CKTProgramDialogs dialogs;
};

TEST_F(ProgramDialogsTest, ANewWorkspaceTakesTheNameItsProjectIsGiven) {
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
    auto* projects = dynamic_cast<CKTProjectView*>(GetActiveView());
    ASSERT_NE(projects, nullptr);
    NameIn(L"Change Project Properties", L"Beta");
    Command(CKTProjectView::kInsertProject);
    EXPECT_EQ(Names(projects->GetGrid()), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    NameIn(L"Change Project Properties", L"Gamma");
    Command(CKTProjectView::kProjectProperties);
    EXPECT_EQ(Names(projects->GetGrid()), (std::vector<std::wstring>{L"Alpha", L"Gamma"}));
    document->GetUndoManager()->Undo();
    RunPending();
    EXPECT_EQ(Names(projects->GetGrid()), (std::vector<std::wstring>{L"Alpha", L"Beta"}));

    Command(ID_VIEW_RESOURCES);
    auto* sheet = dynamic_cast<CKTResourceView*>(GetActiveView());
    ASSERT_NE(sheet, nullptr);
    NameIn(L"Resource", L"Ann");
    Command(CKTResourceView::kAddResource);
    NameIn(L"Resource", L"Bob");
    Command(CKTResourceView::kEditResource);
    EXPECT_EQ(Names(sheet->GetGrid()), (std::vector<std::wstring>{L"Bob"}));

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
    document->SetModifiedFlag(FALSE);
    Command(ID_CHANGE_WORKING_TIME);
    EXPECT_TRUE(calendarShown);
    EXPECT_TRUE(document->IsModified());
}

} // namespace
