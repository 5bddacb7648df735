// The resource sheet in a frame on a document, as a user works it: the resource dialog is a
// scripted double answering OK.

#include "PickedRows.h"
#include "ScreenPixels.h"
#include "ViewFrame.h"

#include "tests/platform/afx/AfxFixture.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTResourceView.h"
#include "grid/KTResourceViewController.h"

#include "app/KTDocumentCore.h"
#include "app/KTDskStoreManager.h"
#include "app/KTDskStore_GridViewBase.h"

#include "framework/VNDocument.h"

#include "kernel/SUUndoManager.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/user/User.h"

#include <deque>
#include <string>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

// The dialog's answers, one a showing: a name to confirm, or empty to cancel.
class ScriptedResourceView : public CKTResourceView {
public:
    // Answers in place of the dialog. A name replaces the one in the record and confirms, leaving
    // the other fields as the view filled them; an empty name or an empty queue cancels and leaves
    // the record untouched.
    bool RunResourceDialog(CKTResourceDlgData& record) override {
        ++shown;
        // The queue is tested before its front is read. An empty name must be taken off too, or
        // the next showing would find it again and never reach the answers behind it.
        if (answers.empty() || answers.front().empty()) {
            if (!answers.empty())
                answers.pop_front();
            return false;
        }
        record.name = answers.front();
        answers.pop_front();
        return true;
    }
    std::deque<std::wstring> answers;
    int shown = 0;
};

// Stands in for a menu item and notes what the update handler decides. It starts disabled, so a
// handler that never calls Enable counts as disabling the command.
struct Probe : CCmdUI {
    void Enable(BOOL on = TRUE) override { enabled = on != FALSE; }
    bool enabled = false;
};

// Opens the sheet on a document without resources. Tests add their rows through the view or its
// controller, so row numbers follow the order of adding.
class KTResourceViewTest : public AfxTest {
protected:
    void SetUp() override {
        frame = new ViewFrame<ScriptedResourceView>;
        ASSERT_TRUE(frame->Open(document, L"Resources", CRect(20, 20, 820, 420)));
        view = frame->view;
        RunPending();
        grid = view->GetGrid();
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        frame->Close(document);
        RunPending();
    }
    bool DeleteEnabled() {
        Probe probe;
        view->OnUpdateDeleteResource(&probe);
        return probe.enabled;
    }
    // The answer is queued before the key is sent, because the dialog double takes it while the
    // pending messages run. The focus is set first so that the key reaches the view. An empty name
    // plays a cancelled dialog.
    void AddByKey(const std::wstring& name) {
        view->answers.push_back(name);
        ::SetFocus(view->GetSafeHwnd());
        harness.Key(VK_INSERT);
        RunPending();
    }
    CKTDocumentCore& Core() { return document.Core(); }
    POINT Screen(int x, int y) const { return Harness::ScreenPoint(view->GetSafeHwnd(), {x, y}); }

    CWinApp app{L"ResourceSheet"};
    ViewDocument document;
    ViewFrame<ScriptedResourceView>* frame = nullptr;
    ScriptedResourceView* view = nullptr;
    CKTGridCross* grid = nullptr;
};

TEST_F(KTResourceViewTest, AnEmptySheetOffersAddButNotDelete) {
    EXPECT_EQ(view->GetTitle(), L"Resources");
    ASSERT_EQ(grid->GetColumnCount(), 6);
    EXPECT_EQ(grid->GetCell(0, 4)->GetText(), L"E-Mail");
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_FALSE(DeleteEnabled());
    // The same point gives the column menu as soon as there is a resource row; with the header
    // alone the row menu is offered, so that a first resource can be added from it.
    EXPECT_EQ(view->MenuAt(100, 10), CKTResourceView::kRowMenu) << "no rows: menu 193";
    EXPECT_FALSE(document.GetDskStoreManager()->GetResourceItem()->IsDefault())
        << "opening the view stored its default layout";
}

TEST_F(KTResourceViewTest, InsertAddsThroughTheDialogAndDeleteRemoves) {
    // Cleared after the view has opened, so the flag checked below can be set only by what the
    // keys do.
    Core().SetModifiedFlag(false);
    AddByKey(L"Ann");
    AddByKey(L"");
    AddByKey(L"Bob");
    EXPECT_EQ(view->shown, 3);
    ASSERT_EQ(grid->GetRowCount(), 3) << "the cancelled dialog added nothing";
    EXPECT_EQ(grid->GetCell(2, 1)->GetText(), L"Bob");
    EXPECT_EQ(grid->GetCell(2, 0)->GetText(), L"2");
    EXPECT_EQ(grid->GetCurrentRow(), 2);
    EXPECT_TRUE(Core().IsModified());
    EXPECT_TRUE(DeleteEnabled());
    EXPECT_EQ(view->MenuAt(100, 10), CKTBaseView::kColumnMenu);
    EXPECT_EQ(view->MenuAt(100, 30), CKTResourceView::kRowMenu);
    // Two pixels inside the scroll bar at the height of row 1: the row alone does not decide the
    // menu, the point must lie in the grid as well.
    const RECT bar = view->GetVertScrollBarRect();
    EXPECT_EQ(view->MenuAt(bar.left + 2, 30), 0) << "outside the grid no menu";

    ::SetFocus(view->GetSafeHwnd());
    // Bob's row is current after the last addition, so Delete removes row 2 and leaves Ann; one
    // undo brings the count back to three.
    harness.Key(VK_DELETE);
    RunPending();
    ASSERT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetCell(1, 1)->GetText(), L"Ann");
    document.GetUndoManager()->Undo();
    EXPECT_EQ(grid->GetRowCount(), 3);
}

TEST_F(KTResourceViewTest, DoubleClickingARowEditsItsResource) {
    AddByKey(L"Ann");
    // The answer has to wait in the queue before the double click, which opens the dialog on row 1
    // at y = 30. It renames Ann there and adds no row.
    view->answers.push_back(L"Anna");
    harness.DoubleClick(Screen(100, 30));
    RunPending();
    EXPECT_EQ(grid->GetCell(1, 1)->GetText(), L"Anna");
}

TEST_F(KTResourceViewTest, DraggingADividerResizesAndStoresTheColumn) {
    AddByKey(L"Ann");
    Core().SetModifiedFlag(false);
    // The divider between Name (40..259) and Type lies at x = 260 in the header row.
    harness.MoveTo(Screen(260, 10));
    RunPending();
    // The column is 220 wide, from 40 to 259, and the divider moves by 40, which gives 260 in both
    // the grid and the stored record.
    harness.Drag(Screen(260, 10), Screen(300, 10));
    RunPending();
    EXPECT_DOUBLE_EQ(grid->GetColumnById(1)->GetWidth(), 260);
    CKTDskStore_GridViewBase* record = Core().GetDskStoreManager()->GetResourceItem();
    EXPECT_DOUBLE_EQ(record->GetColumn(1)->width, 260);
    EXPECT_TRUE(Core().IsModified()) << "a resized column is part of the workspace";
    // Dragged below the minimum the column keeps 20.
    harness.MoveTo(Screen(300, 10));
    RunPending();
    // Ending at x = 45 would leave 5 pixels from the column's left edge at 40, so the minimum of
    // 20 applies.
    harness.Drag(Screen(300, 10), Screen(45, 10));
    RunPending();
    EXPECT_DOUBLE_EQ(grid->GetColumnById(1)->GetWidth(), 20);
}

// Compares what scrolling leaves on the screen with a full repaint at the same position, which
// shows up any strip moved wrongly or not painted again.
TEST_F(KTResourceViewTest, ScrolledPixelsEqualAFreshPaint) {
    // Forty rows do not fit in a frame 400 pixels high, so there is room to scroll. They go
    // straight to the controller, without dialog or keys.
    for (int i = 0; i < 40; ++i) {
        CKTResourceDlgData record;
        record.name = L"Resource " + std::to_wstring(i);
        view->GetResourceController()->AddResource(record);
    }
    grid->SetCurrentCell(3, 1, true);
    RunPending();
    const HWND window = view->GetSafeHwnd();
    RECT client;
    ::GetClientRect(window, &client);
    std::vector<std::uint32_t> previous = ClientPixels(harness, window);
    // Both downward steps come before the upward ones, so each code has somewhere to go. The
    // message carries the handle of the bar control, as it does when such a control sends it.
    for (UINT code : {SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEUP}) {
        ::SendMessageW(window, WM_VSCROLL, MAKEWPARAM(code, 0),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, 101)));
        RunPending();
        // These pixels must be read before the window is invalidated, as the repaint would cover
        // anything the scrolling left behind.
        const std::vector<std::uint32_t> scrolled = ClientPixels(harness, window);
        ::InvalidateRect(window, nullptr, FALSE);
        ::UpdateWindow(window);
        const std::vector<std::uint32_t> fresh = ClientPixels(harness, window);
        EXPECT_EQ(FirstDifference(scrolled, fresh, client.right), "") << code;
        // Without this check a scroll that did nothing would pass, since an unmoved window also
        // equals its fresh paint.
        EXPECT_NE(scrolled, previous) << code << " moved something";
        previous = scrolled;
    }
}

TEST_F(KTResourceViewTest, RowsPickedByTheirNumbersShowTheSelectionColour) {
    for (const wchar_t* name : {L"Ann", L"Bob", L"Cecil", L"Dora", L"Emil"})
        AddByKey(name);
    CheckRowPickCases(harness, view->GetSafeHwnd(), *grid, 5, 4, [this] { RunPending(); });
}

TEST_F(KTResourceViewTest, TheContextMenuOfARowDeletesItsResource) {
    AddByKey(L"Ann");
    AddByKey(L"Bob");
    // The frame passes menu commands on to its active view, so the sheet has to be that view for
    // the chosen item to reach it.
    frame->SetActiveView(view);
    // Queued before the menu's own loop runs: open it on Ann's row, go up to its last item,
    // "Delete Resource", and choose it.
    harness.Click(Screen(100, 30), 1);
    harness.Key(VK_UP);
    harness.Key(VK_RETURN);
    RunPending();
    ASSERT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetCell(1, 1)->GetText(), L"Bob");
}

TEST_F(KTResourceViewTest, APictureOfTheSheet) {
    for (const wchar_t* name : {L"Ann Archer", L"Bob Baker", L"Cecil Cooper", L"Dora Dunn"})
        AddByKey(name);
    // Adding leaves the last row current, so the picture's current cell is set to Bob Baker's row
    // explicitly.
    grid->SetCurrentCell(2, 1, true);
    RunPending();
    EXPECT_TRUE(
        harness.WriteWindowPng(frame->GetSafeHwnd(), PELLMARK_PICTURE_DIR "/resource-sheet.png"));
}

} // namespace

namespace {

// Has no document of its own, because the test needs two: one that saves the layout and another
// that reads it from the file.
class KTResourceViewLayoutTest : public AfxTest {
protected:
    // Opens a sheet on the document, runs `work` on it, closes it.
    template <class Work> void WithSheet(ViewDocument& document, Work work) {
        // The sheet is closed before the helper returns, so a document is saved or checked with no
        // view open on it. If opening fails, only this helper is left: the work is skipped and the
        // calling test goes on.
        auto* frame = new ViewFrame<CKTResourceView>;
        ASSERT_TRUE(frame->Open(document, L"Resources", CRect(20, 20, 820, 420)));
        RunPending();
        work(*frame->view);
        frame->Close(document);
        RunPending();
    }
    std::string Path() const { return ::testing::TempDir() + "layout.pmk"; }

    CWinApp app{L"ResourceLayout"};
};

TEST_F(KTResourceViewLayoutTest, AResizedColumnReopensFromTheSavedFile) {
    const std::string narrow = Path();
    const std::wstring path(narrow.begin(), narrow.end());
    {
        // This document ends with the block, so the file is all that carries the layout over to
        // the second one.
        ViewDocument document;
        document.Core().OnNewDocument();
        WithSheet(document, [&](CKTResourceView& view) {
            CKTGridCross* grid = view.GetGrid();
            grid->GetColumn(1)->SetWidth(333);
            grid->GetColumn(4)->SetVisible(false);
            // Moves Cost from position 3 to position 1 and Name to position 2. Positions change
            // with a move while ids do not, so the checks below find Cost by position 1 but Name's
            // width by id 1.
            grid->MoveColumn(3, 1);
            // The columns were changed by code, not by dragging, so the controller is told by
            // hand, once, after all three changes are in place.
            view.GetController()->OnColumnWidthChanged(grid, 1);
        });
        ASSERT_TRUE(document.Core().OnSaveDocument(path));
    }
    ViewDocument reopened;
    ASSERT_TRUE(reopened.Core().OnOpenDocument(path));
    // Checked before a view opens and again after it closes, which tells a change made by loading
    // from one made by restoring the columns.
    EXPECT_FALSE(reopened.Core().IsModified());
    WithSheet(reopened, [&](CKTResourceView& view) {
        CKTGridCross* grid = view.GetGrid();
        EXPECT_EQ(grid->GetColumn(1)->GetText(), L"Cost") << "the moved column kept its place";
        EXPECT_DOUBLE_EQ(grid->GetColumnById(1)->GetWidth(), 333);
        EXPECT_FALSE(grid->GetColumnById(4)->IsVisible());
    });
    EXPECT_FALSE(reopened.Core().IsModified()) << "restoring a stored layout saves nothing";
}

} // namespace
