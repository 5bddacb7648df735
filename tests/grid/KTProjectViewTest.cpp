// The projects view in a frame on a document.

#include "ViewFrame.h"

#include "tests/platform/afx/AfxFixture.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTProjectView.h"
#include "grid/KTProjectViewController.h"

#include "app/KTDskStoreManager.h"
#include "app/KTDskStore_GridViewBase.h"

#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"

#include "framework/GraphicsImage.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/WinApp.h"
#include "platform/user/User.h"

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

// Keeps the project handed to the properties dialog and counts the calls that clear views, showing
// no dialog and closing nothing. A test can then check both after the input has been processed.
class ScriptedProjectView : public CKTProjectView {
public:
    void ShowProjectDialogForEdit(IKTProject* project) override { edited = project; }
    void ClearViewsForClosing() override { ++clears; }
    IKTProject* edited = nullptr;
    int clears = 0;
};

// The three projects are in the kernel before the frame opens, so the view has to fill its rows
// from an existing project list instead of following additions.
class KTProjectViewTest : public AfxTest {
protected:
    void SetUp() override {
        // Each project is created in an update of its own, and the rows come in creation order:
        // Office move in row 1, Website in row 2, Audit in row 3. The tests below rely on these
        // places.
        for (const wchar_t* name : {L"Office move", L"Website", L"Audit"}) {
            CKTKernel* kernel = document.Core().GetKernel();
            kernel->BeginUpdate();
            IKTProject* project = kernel->GetProjectManager()->CreateProject();
            project->SetName(name);
            project->SetCompany(L"Acme");
            kernel->EndUpdate();
        }
        frame = new ViewFrame<ScriptedProjectView>;
        ASSERT_TRUE(frame->Open(document, L"Projects", CRect(20, 20, 820, 420)));
        view = frame->view;
        RunPending();
        grid = view->GetGrid();
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        frame->Close(document);
        RunPending();
    }
    POINT Screen(int x, int y) const { return Harness::ScreenPoint(view->GetSafeHwnd(), {x, y}); }

    CWinApp app{L"Projects"};
    ViewDocument document;
    ViewFrame<ScriptedProjectView>* frame = nullptr;
    ScriptedProjectView* view = nullptr;
    CKTGridCross* grid = nullptr;
};

TEST_F(KTProjectViewTest, ListsTheProjectsUnderItsColumns) {
    EXPECT_EQ(view->GetTitle(), L"Projects");
    ASSERT_EQ(grid->GetColumnCount(), 5);
    EXPECT_EQ(grid->GetCell(0, 1)->GetText(), L"Project Name");
    // Row 0 is the header, so three projects give four rows and a project's row index equals the
    // number in its first cell.
    ASSERT_EQ(grid->GetRowCount(), 4);
    EXPECT_EQ(grid->GetCell(2, 1)->GetText(), L"Website");
    EXPECT_EQ(grid->GetCell(3, 0)->GetText(), L"3");
    EXPECT_FALSE(grid->GetRow(0)->IsResizable());
    // The menu depends on the row under the point: y = 10 falls in the header row and y = 30 in a
    // project's row.
    EXPECT_EQ(view->MenuAt(100, 10), CKTBaseView::kColumnMenu);
    EXPECT_EQ(view->MenuAt(100, 30), CKTProjectView::kRowMenu);
}

TEST_F(KTProjectViewTest, DoubleClickOpensThePropertiesAndDeleteRemovesTheRow) {
    // At y = 50 the click lands on row 2, Website. It also leaves that row as the one the Delete
    // key acts on below.
    harness.DoubleClick(Screen(100, 50));
    RunPending();
    ASSERT_NE(view->edited, nullptr);
    EXPECT_EQ(view->edited->GetName(), L"Website");
    ::SetFocus(view->GetSafeHwnd());
    harness.Key(VK_DELETE);
    RunPending();
    EXPECT_EQ(view->clears, 1) << "the views to close are cleared first";
    // Deleting row 2 leaves the header and two projects. Audit moves up from row 3 to row 2, so
    // its number cell has to change from 3 to 2.
    ASSERT_EQ(grid->GetRowCount(), 3);
    EXPECT_EQ(grid->GetCell(2, 1)->GetText(), L"Audit");
    EXPECT_EQ(grid->GetCell(2, 0)->GetText(), L"2") << "renumbered below the deleted row";
    std::vector<IKTProject*> selected;
    // A project is still selected after the deletion, so a further command has something to act
    // on.
    EXPECT_TRUE(view->GetSelectedProjects(selected));
}

TEST_F(KTProjectViewTest, APictureOfTheView) {
    grid->SetCurrentCell(1, 1, true);
    RunPending();
    EXPECT_TRUE(
        harness.WriteWindowPng(frame->GetSafeHwnd(), PELLMARK_PICTURE_DIR "/projects-view.png"));
}

} // namespace

namespace {

// Loads the menus and glyphs by number without opening a view, so a resource that is absent or has
// the wrong item count is reported by its id.
TEST(KTListViewResources, ContextMenusAndOutlineGlyphsAreThere) {
    const struct {
        int id;
        int items;
    } menus[] = {{CKTProjectView::kRowMenu, 5}, {193, 3}, {CKTBaseView::kColumnMenu, 1}};
    for (const auto& menu : menus) {
        HMENU loaded = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(menu.id));
        ASSERT_NE(loaded, nullptr) << menu.id;
        // The entries of a context menu sit in the first popup of the loaded menu, so they are
        // counted there and not on the menu bar that holds it.
        EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(loaded, 0)), menu.items) << menu.id;
        ::DestroyMenu(loaded);
    }
    for (UINT glyph : {166u, 167u}) {
        GraphicsImage image;
        image.LoadResource(glyph, nullptr);
        EXPECT_EQ(image.GetWidth(), 9) << glyph;
        EXPECT_EQ(image.GetHeight(), 9) << glyph;
    }
}

} // namespace

// Past the numbers the "#" column's width was chosen for (two digits in 20 pixels), the column
// widens as it is painted, so that row 100 shows "100" and not its first digits; the width is
// shown, not saved: the stored layout and the workspace's modified flag stay as they were.
TEST_F(KTProjectViewTest, TheNumberColumnWidensForTheLastNumberWithoutChangingTheWorkspace) {
    CKTGridCrossColumnHeader* numbers = grid->GetColumn(0);
    // The stored record of the same column is kept beside the grid's own column, so that the width
    // shown and the width saved can be compared after painting.
    const CKTDskStore_GridColumn* stored =
        document.Core().GetDskStoreManager()->GetProjectsItem()->GetColumn(0);
    frame->Repaint();
    EXPECT_EQ(numbers->GetWidth(), 20.0) << "three rows fit as they are";
    CKTKernel* kernel = document.Core().GetKernel();
    kernel->BeginUpdate();
    // Counting from the three projects of the fixture, the loop adds 97, so row 100 is the last
    // one and the first to need three digits.
    for (int projects = 3; projects < 100; ++projects)
        kernel->GetProjectManager()->CreateProject();
    kernel->EndUpdate();
    RunPending();
    ASSERT_EQ(grid->GetCell(100, 0)->GetText(), L"100");
    // Read after the projects are created and before the repaint, so a difference later can come
    // only from the painting and the messages run with it.
    const bool modified = document.Core().IsModified();
    frame->Repaint();
    RunPending();
    EXPECT_GT(numbers->GetWidth(), 20.0);
    EXPECT_EQ(stored->width, 20.0);
    EXPECT_EQ(document.Core().IsModified(), modified);
    // Fitted once: a later paint leaves it.
    const double fitted = numbers->GetWidth();
    frame->Repaint();
    EXPECT_EQ(numbers->GetWidth(), fitted);
}
