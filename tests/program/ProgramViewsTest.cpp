// The program's own templates on a workspace: Resource Sheet and Projects open the grid views,
// which follow the kernel and keep the document's modified state as the shell shows it.

#include "tests/program/ProgramFrameTest.h"

#include "app/KTPrintSettings.h"
#include "app/program/KTProgramViews.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "app/shell/KTShellServices.h"
#include "framework/VNStatusBar.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTGanttGridController.h"
#include "gantt/KTGanttView.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTPrintManager.h"
#include "grid/KTProjectView.h"
#include "grid/KTResourceView.h"
#include "grid/KTTool.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/Edit.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PreviewView.h"
#include "platform/afx/PrintInfo.h"
#include "toolkit/bars/RXKMMenuBar.h"

#include <filesystem>
#include <set>

#include <stdlib.h>

namespace {

class ProgramViewsTest : public ProgramFrameTest {
protected:
    ProgramViewsTest() { ShowMainFrame(); }
    ~ProgramViewsTest() override { CloseMainFrame(); }
    template <class View> View* Command(UINT id) {
        app.m_pMainWnd->SendMessage(WM_COMMAND, id);
        RunPending();
        return dynamic_cast<View*>(GetActiveView());
    }
    // A new workspace's Gantt view, its empty project shown.
    CKTGanttView* NewGantt() {
        app.OnFileNew();
        RunPending();
        return dynamic_cast<CKTGanttView*>(GetActiveView());
    }
    static std::wstring Caption(CWnd* window) {
        CString text;
        window->GetWindowText(text);
        return text.GetString();
    }
    // The names of the project's top-level tasks, one after another.
    static std::wstring TaskNames(IKTProject* project) {
        std::wstring names;
        IKTTreeItem* root = project->GetTreeItemManager()->GetRoot();
        for (int i = 0; i < root->GetChildCount(); ++i)
            names += (names.empty() ? L"" : L" ") + root->GetChild(i)->GetObject()->GetName();
        return names;
    }
};

// The menus sit in the top row, above the program's four toolbars, and the toolbar manager lists
// the menu bar after them.
TEST_F(ProgramViewsTest, TheMenuBarTakesTheTopRowAboveTheToolbars) {
    CVNToolBarManager* bars = app.GetToolBarManager();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->GetCount(), 5);
    auto* menuBar = dynamic_cast<CRXKMMenuBar*>(bars->GetToolBar(4));
    ASSERT_NE(menuBar, nullptr);
    CRect menu;
    menuBar->GetWindowRect(menu);
    for (int i = 0; i < 4; ++i) {
        CRect toolbar;
        bars->GetToolBar(i)->GetWindowRect(toolbar);
        EXPECT_LE(menu.bottom, toolbar.top) << i;
    }
}

TEST_F(ProgramViewsTest, TheCommandsOpenTheGridViewsWhichFollowTheKernel) {
    app.OnFileNew();
    RunPending();
    CKTDocument* document = GetActiveKTDocument();
    ASSERT_NE(document, nullptr);

    auto* projects = Command<CKTProjectView>(ID_VIEW_PROJECTS);
    ASSERT_NE(projects, nullptr);
    EXPECT_EQ(document->FindProjectView(), projects);
    EXPECT_EQ(projects->GetViewTitle(), L"Projects");
    EXPECT_EQ(projects->GetGrid()->GetRowCount(), 2) << "the heading and the new project";
    EXPECT_NE(document->GetCurrentProject(), nullptr) << "the projects view's current row";

    auto* sheet = Command<CKTResourceView>(ID_VIEW_RESOURCES);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(document->FindResourceView(), sheet);
    // A project deletion starts from the document's own list of views to close.
    document->MarkViewForClosing(sheet);
    projects->ClearViewsForClosing();
    EXPECT_TRUE(document->GetViewsToClose().empty());
    EXPECT_EQ(sheet->GetGrid()->GetRowCount(), 1);

    CKTKernel* kernel = document->GetKernel();
    kernel->BeginUpdate();
    kernel->GetResourceManager()->CreateResource(false)->SetName(L"Ann");
    kernel->EndUpdate();
    RunPending();
    ASSERT_EQ(sheet->GetGrid()->GetRowCount(), 2);
    EXPECT_EQ(sheet->GetGrid()->GetCell(1, 1)->GetText(), L"Ann");

    // Cut's second half through the shell's interface: the view's controller marks the
    // change, and the flag the frame and the save prompt read follows.
    document->SetModifiedFlag(FALSE);
    IKTBaseView& shown = *sheet;
    shown.SelectAll();
    ASSERT_EQ(sheet->GetSelectedResources().size(), 1u);
    shown.DeleteSelection();
    RunPending();
    EXPECT_TRUE(kernel->GetResourceManager()->GetResources().IsDone());
    EXPECT_EQ(sheet->GetGrid()->GetRowCount(), 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->CKTDocumentCore::IsModified());
}

TEST_F(ProgramViewsTest, ANewWorkspaceOpensInTheGanttViewWithItsProjectsChart) {
    app.OnFileNew();
    RunPending();
    CKTDocument* document = GetActiveKTDocument();
    ASSERT_NE(document, nullptr);
    auto* gantt = dynamic_cast<CKTGanttView*>(GetActiveView());
    ASSERT_NE(gantt, nullptr);
    IKTProject* project = document->GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    EXPECT_EQ(gantt->GetProject(), project);
    EXPECT_TRUE(gantt->HasProject());
    EXPECT_EQ(gantt->GetViewTitle(), L"Gantt Chart - \"" + project->GetName() + L"\" ");
    // The project's summary bar is in the chart.
    EXPECT_FALSE(gantt->GetDrawManager()->Drawings().empty());
}

// A workspace of that many tasks written by the document core alone, as a generator or an
// older version writes one (no view ever stored its columns or rows in it): phases of ten
// tasks, each task linked to the one before it.
bool SaveCorePlan(const std::filesystem::path& file, int tasks) {
    CKTDocumentCore plan;
    plan.OnNewDocument();
    CKTKernel& kernel = *plan.GetKernel();
    auto* root = static_cast<CKTProject*>(kernel.GetProjectManager()->GetProjects().GetCurrent())
                     ->GetRootTask();
    {
        CKTUpdateGuard update(kernel);
        CKTTask* phase = nullptr;
        CKTTask* previous = nullptr;
        for (int t = 0; t < tasks; ++t) {
            if (t % 10 == 0) {
                phase = kernel.GetTaskManager()->InsertChild(root, t / 10);
                previous = nullptr;
            }
            CKTTask* task = kernel.GetTaskManager()->InsertChild(phase, t % 10);
            if (previous != nullptr)
                kernel.GetLinkManager()->AddLink(previous, task, FinishToStart, 0.0, kduDay);
            previous = task;
        }
    }
    return plan.OnSaveDocument(file.wstring());
}

// A workspace just opened matches its file, however it was written and however large: the
// views' first updates (the Gantt rows filled as they are first shown, the chart's timescale,
// the columns laid out) are no changes, and closing it asks nothing.
TEST_F(ProgramViewsTest, AnOpenedWorkspaceIsNotModifiedAndClosesWithoutAsking) {
    char folder[] = "/tmp/pellmark-opened-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::filesystem::path fromProgram = std::filesystem::path(folder) / "Plan.pmk";
    app.OnFileNew();
    RunPending();
    ASSERT_NE(GetActiveKTDocument(), nullptr);
    ASSERT_TRUE(GetActiveKTDocument()->OnSaveDocument(fromProgram.wstring().c_str()));
    app.m_pDocManager->CloseAllDocuments(FALSE);
    RunPending();
    const std::filesystem::path small = std::filesystem::path(folder) / "Small.pmk";
    const std::filesystem::path large = std::filesystem::path(folder) / "Large.pmk";
    ASSERT_TRUE(SaveCorePlan(small, 12));
    ASSERT_TRUE(SaveCorePlan(large, 20000));

    for (const std::filesystem::path& file : {fromProgram, small, large}) {
        CDocument* opened = app.OpenDocumentFile(file.wstring().c_str());
        ASSERT_NE(opened, nullptr) << file;
        RunPending();
        ASSERT_NE(dynamic_cast<CKTGanttView*>(GetActiveView()), nullptr) << file;
        app.m_pMainWnd->UpdateWindow();
        RunPending();
        EXPECT_FALSE(opened->IsModified()) << file;
        scripts.AnswerMessageBoxes({IDNO});
        app.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        RunPending();
        EXPECT_TRUE(scripts.MessageBoxes().empty()) << file;
        EXPECT_EQ(GetActiveKTDocument(), nullptr) << file;
    }
    std::filesystem::remove_all(folder);
}

// A change undone or redone after a save differs from the saved file again: Save comes back
// and closing asks, as after any other edit.
TEST_F(ProgramViewsTest, UndoAndRedoAfterASaveMarkTheDocumentModified) {
    app.OnFileNew();
    RunPending();
    CKTDocument* document = GetActiveKTDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(dynamic_cast<CKTGanttView*>(GetActiveView()), nullptr);
    CKTKernel* kernel = document->GetKernel();
    IKTProject* project = kernel->GetProjectManager()->GetProjects().GetCurrent();
    kernel->BeginUpdate();
    kernel->GetTaskManager()->InsertChild(static_cast<CKTProject*>(project)->GetRootTask(), 0);
    kernel->EndUpdate();
    RunPending();
    for (const UINT id : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        document->SetModifiedFlag(FALSE);
        app.m_pMainWnd->SendMessage(WM_COMMAND, id);
        RunPending();
        EXPECT_TRUE(document->IsModified()) << id;
        EXPECT_TRUE(document->CKTDocumentCore::IsModified()) << id;
    }
}

// Preview of a Gantt view with the title and the legend on pages of their own: the print
// manager's pages, drawn at the printer's resolution, and the view's zoom back afterwards,
// with the menu bar painted again.
TEST_F(ProgramViewsTest, APreviewShowsThePaginatedPagesAndGivesTheZoomBack) {
    app.OnFileNew();
    RunPending();
    CKTDocument* document = GetActiveKTDocument();
    ASSERT_NE(document, nullptr);
    auto* gantt = dynamic_cast<CKTGanttView*>(GetActiveView());
    ASSERT_NE(gantt, nullptr);
    CKTPrintSettings* settings = document->GetPrintSettings();
    settings->SetTitleMode(2);
    settings->SetLegendMode(2);
    CFrameWnd* frame = gantt->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    gantt->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    RunPending();
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    CKTPrintManager* manager = document->GetPrintManager();
    ASSERT_NE(manager, nullptr);
    // The title page, the strips, the legend page.
    EXPECT_EQ(manager->GetPageCount(),
              2 + manager->GetColumnStripCount() * manager->GetRowStripCount());
    EXPECT_GE(manager->GetPageCount(), 3);
    EXPECT_EQ(preview->m_pPreviewInfo->GetMaxPage(), static_cast<UINT>(manager->GetPageCount()));
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    CKTTool* tool = gantt->GetTool();
    EXPECT_DOUBLE_EQ(tool->zoomY, 600.0 / tool->dpiY);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    RunPending();
    // The menu bar shown again shows its menus on the screen: not one colour along its row.
    auto* menuBar = dynamic_cast<CRXKMMenuBar*>(app.GetToolBarManager()->GetToolBar(4));
    ASSERT_NE(menuBar, nullptr);
    ASSERT_TRUE(menuBar->IsWindowVisible());
    CRect row;
    menuBar->GetWindowRect(row);
    std::set<COLORREF> colours;
    for (int x = row.left; x < row.right; ++x) {
        colours.insert(harness.ScreenPixel(CPoint(x, row.CenterPoint().y)));
    }
    EXPECT_GT(colours.size(), 1u);
    // The status line says the program waits for the user again.
    ASSERT_NE(app.GetStatusBar(), nullptr);
    EXPECT_EQ(app.GetStatusBar()->GetPaneText(0), CString(L"Ready"));
    EXPECT_EQ(tool->zoomX, 1.0);
    EXPECT_EQ(tool->zoomY, 1.0);
    EXPECT_EQ(manager->GetView(), nullptr);
}

// Insert in the empty project of a new workspace, then typing, as a user does: the typing names
// the new task and the project keeps its name. A rename in the project's own row reaches the
// window captions at once, and so does its undo.
TEST_F(ProgramViewsTest, TypingAfterInsertNamesTheTaskAndTheCaptionsFollowTheProjectsName) {
    CKTGanttView* gantt = NewGantt();
    ASSERT_NE(gantt, nullptr);
    IKTProject* project = gantt->GetProject();
    const std::wstring name = project->GetName();
    CFrameWnd* frame = gantt->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(Caption(frame).find(L"\"" + name + L"\""), std::wstring::npos) << Caption(frame);

    harness.Key(VK_INSERT);
    harness.TypeText(L"Alpha");
    harness.Key(VK_RETURN);
    RunPending();
    EXPECT_EQ(TaskNames(project), L"Alpha");
    EXPECT_EQ(project->GetName(), name);

    CKTGridCross* grid = gantt->GetGrid();
    grid->SetCurrentCell(1, grid->FindColumnById(CKTGanttGridController::kColName), true);
    harness.TypeText(L"Renamed");
    harness.Key(VK_RETURN);
    RunPending();
    ASSERT_EQ(project->GetName(), L"Renamed");
    EXPECT_NE(Caption(frame).find(L"\"Renamed\""), std::wstring::npos) << Caption(frame);
    harness.Key('Z', platform::testing::kCtrl);
    RunPending();
    ASSERT_EQ(project->GetName(), name);
    EXPECT_NE(Caption(frame).find(L"\"" + name + L"\""), std::wstring::npos) << Caption(frame);
    EXPECT_EQ(Caption(app.m_pMainWnd).find(L"Renamed"), std::wstring::npos);
}

// A rename in the project's own row of the Gantt view reaches the open Projects view at once,
// and so do its undo and redo.
TEST_F(ProgramViewsTest, TheProjectsViewFollowsARenameInTheProjectsGanttRow) {
    CKTGanttView* gantt = NewGantt();
    ASSERT_NE(gantt, nullptr);
    const std::wstring name = gantt->GetProject()->GetName();
    auto* projects = Command<CKTProjectView>(ID_VIEW_PROJECTS);
    ASSERT_NE(projects, nullptr);
    const auto listed = [&] { return projects->GetGrid()->GetCell(1, 1)->GetText(); };
    ASSERT_EQ(listed(), name);
    ASSERT_EQ(Command<CKTGanttView>(ID_VIEW_GANTT), gantt);

    CKTGridCross* grid = gantt->GetGrid();
    grid->SetCurrentCell(1, grid->FindColumnById(CKTGanttGridController::kColName), true);
    harness.TypeText(L"Renamed");
    harness.Key(VK_RETURN);
    RunPending();
    EXPECT_EQ(listed(), L"Renamed");
    harness.Key('Z', platform::testing::kCtrl);
    RunPending();
    EXPECT_EQ(listed(), name);
    harness.Key('Y', platform::testing::kCtrl);
    RunPending();
    EXPECT_EQ(listed(), L"Renamed");
}

// Ctrl+A while a cell is being edited selects the editor's text; the rows stay as they were.
TEST_F(ProgramViewsTest, SelectAllInACellBeingEditedSelectsItsText) {
    CKTGanttView* gantt = NewGantt();
    ASSERT_NE(gantt, nullptr);
    harness.Key(VK_INSERT);
    harness.TypeText(L"Abc");
    RunPending();
    CKTGridCross* grid = gantt->GetGrid();
    auto* edit = dynamic_cast<CEdit*>(grid->GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    harness.Key('A', platform::testing::kCtrl);
    RunPending();
    ASSERT_EQ(dynamic_cast<CEdit*>(grid->GetActiveEditor()), edit) << "the editor stays open";
    int start = -1;
    int end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    EXPECT_FALSE(grid->GetSelectManager()->IsRowSelected(1)) << "the project's row";
    harness.TypeText(L"Beta");
    harness.Key(VK_RETURN);
    RunPending();
    EXPECT_EQ(TaskNames(gantt->GetProject()), L"Beta");
    // Out of the cell, Ctrl+A selects the rows again.
    harness.Key('A', platform::testing::kCtrl);
    RunPending();
    EXPECT_TRUE(grid->GetSelectManager()->IsRowSelected(1));
}

} // namespace
