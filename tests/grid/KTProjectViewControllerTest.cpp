// The projects view's rows on the real kernel: changes of a batch or an undo step applied
// once, with the numbers below a change written again.

#include "RecordingHost.h"

#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTProjectViewController.h"

#include "app/KTDocumentCore.h"

#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/SUUndoManager.h"

#include <gtest/gtest.h>

namespace {

// Counts the row refills by the redraws of whole rows the grid is asked for.
struct ProjectsFixture {
    ProjectsFixture() : sheet(0, 0), controller(document.GetUndoManager()) {
        for (const wchar_t* caption : {L"#", L"Project Name", L"Start Date", L"Company", L"Author"})
            sheet.grid.AppendColumn(80, caption);
        sheet.grid.SetFixedColumnCount(1);
        controller.SetKernel(document.GetKernel());
        controller.SetDocument(&document);
        controller.AttachGrid(&sheet.grid);
    }
    ~ProjectsFixture() { sheet.grid.SetEventsListener(nullptr); }

    IKTProject* Add(const std::wstring& name) {
        CKTKernel* kernel = document.GetKernel();
        kernel->BeginUpdate();
        IKTProject* project = kernel->GetProjectManager()->CreateProject();
        project->SetName(name);
        kernel->EndUpdate();
        return project;
    }
    std::vector<std::wstring> Rows() {
        std::vector<std::wstring> rows;
        for (int row = 1; row < sheet.grid.GetRowCount(); ++row)
            rows.push_back(sheet.grid.GetCell(row, 0)->GetText() + L":" +
                           sheet.grid.GetCell(row, 1)->GetText());
        return rows;
    }

    CKTDocumentCore document;
    GridFixture sheet;
    CKTProjectViewController controller;
};

TEST(KTProjectViewController, AddedProjectsTakeTheirListPlaceAndUndoFollows) {
    ProjectsFixture f;
    f.controller.FillRows();
    f.Add(L"Alpha");
    f.Add(L"Beta");
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Alpha", L"2:Beta"}));
    EXPECT_EQ(f.sheet.grid.GetCurrentRow(), 2);
    EXPECT_EQ(f.controller.GetCurrentProject()->GetName(), L"Beta");
    f.document.GetUndoManager()->Undo();
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Alpha"}));
    f.document.GetUndoManager()->Redo();
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Alpha", L"2:Beta"}));
}

TEST(KTProjectViewController, DeletingAProjectRenumbersTheRowsBelow) {
    ProjectsFixture f;
    f.Add(L"Alpha");
    f.Add(L"Beta");
    f.Add(L"Gamma");
    f.sheet.grid.SetCurrentCell(1, 1, true);
    f.controller.DeleteSelectedProjects();
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Beta", L"2:Gamma"}));
    f.document.GetUndoManager()->Undo();
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Alpha", L"2:Beta", L"3:Gamma"}));
}

TEST(KTProjectViewController, ChangesInOneUpdateRefillTheRowOnce) {
    ProjectsFixture f;
    IKTProject* project = f.Add(L"Alpha");
    f.sheet.host.ClearRecords();
    CKTKernel* kernel = f.document.GetKernel();
    kernel->BeginUpdate();
    project->SetName(L"Omega");
    project->SetCompany(L"Acme");
    project->SetAutor(L"Ann");
    kernel->EndUpdate();
    EXPECT_EQ(f.sheet.grid.GetCell(1, 1)->GetText(), L"Omega");
    EXPECT_EQ(f.sheet.grid.GetCell(1, 3)->GetText(), L"Acme");
    EXPECT_EQ(f.sheet.grid.GetCell(1, 4)->GetText(), L"Ann");
    // One batch, one flush of redraws: the row is handed to the host once.
    int rowRedraws = 0;
    DoubleRect row;
    f.sheet.grid.GetRowRect(1, row);
    for (const DoubleRect& rect : f.sheet.host.invalidated)
        rowRedraws += rect.top == row.top && rect.left == row.left ? 1 : 0;
    EXPECT_EQ(rowRedraws, 1);
    f.document.GetUndoManager()->Undo();
    EXPECT_EQ(f.sheet.grid.GetCell(1, 1)->GetText(), L"Alpha");
    EXPECT_EQ(f.sheet.grid.GetCell(1, 3)->GetText(), L"");
}

// A project's name is its summary task's: renaming that task, as the Gantt view's own row of
// the project does, renames the project's row, and so do the undo and redo of the rename.
TEST(KTProjectViewController, ARenameOfTheSummaryTaskRenamesTheRow) {
    ProjectsFixture f;
    f.Add(L"Alpha");
    IKTProject* beta = f.Add(L"Beta");
    IKTTask* summary = beta->GetTreeItemManager()->GetRoot()->GetObject();
    summary->SetName(L"Renamed");
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Alpha", L"2:Renamed"}));
    f.document.GetUndoManager()->Undo();
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Alpha", L"2:Beta"}));
    f.document.GetUndoManager()->Redo();
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Alpha", L"2:Renamed"}));
    // Any other task's name is no project's.
    CKTKernel* kernel = f.document.GetKernel();
    kernel->BeginUpdate();
    summary->InsertChild(0)->SetName(L"Task");
    kernel->EndUpdate();
    EXPECT_EQ(f.Rows(), (std::vector<std::wstring>{L"1:Alpha", L"2:Renamed"}));
}

} // namespace
