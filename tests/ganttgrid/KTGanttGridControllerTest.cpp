// The Gantt view's task grid on the real kernel: rows by outline position, cells, fonts and
// outline drawing, following kernel batches, undo and the row model.

#include "GanttGridFixture.h"

#include "tests/grid/RecordingHost.h"

#include "app/KTFormatManager.h"

#include "framework/ProgressInterface.h"

#include "gantt/KTGridScrollListener.h"

#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"

namespace {

using Col = CKTGanttGridController;

TEST_F(GanttGridTest, RowsFollowTheOutlineWithTheProjectRowFirst) {
    EXPECT_EQ(grid->GetRowCount(), 8);
    EXPECT_EQ(Cell(1, Col::kColName),
              project->GetTreeItemManager()->GetRoot()->GetObject()->GetName());
    EXPECT_EQ(Outline(), L"T1 T2 P .C1 .C2 T3");
    for (int row = 1; row < grid->GetRowCount(); ++row)
        EXPECT_EQ(Cell(row, Col::kColNumber), std::to_wstring(row));
    EXPECT_EQ(Cell(2, Col::kColDeadline), L"NA");
    EXPECT_TRUE(controller->GetState().ready);
    EXPECT_EQ(controller->GetSelectedTreeItem(), nullptr);
}

TEST_F(GanttGridTest, ARowNotYetReadShowsItsTaskAsItIsWhenRead) {
    controller->FillRows();
    ASSERT_TRUE(grid->GetRow(RowOfTask(t3))->IsContentPending());
    IKTTask* root = project->GetTreeItemManager()->GetRoot()->GetObject();
    Kernel()->BeginUpdate();
    t3->SetName(L"Renamed");
    t3->SetComplete(0.25);
    root->InsertChild(0)->SetName(L"First");
    Kernel()->EndUpdate();
    const int row = RowOfTask(t3);
    EXPECT_EQ(row, 8);
    EXPECT_TRUE(grid->GetRow(row)->IsContentPending());
    EXPECT_EQ(Cell(row, Col::kColName), L"Renamed");
    EXPECT_EQ(Cell(row, Col::kColNumber), L"8");
    EXPECT_EQ(Cell(row, Col::kColComplete), L"25.0%");
    EXPECT_EQ(Outline(), L"First T1 T2 P .C1 .C2 Renamed");
    for (int shown = 1; shown < grid->GetRowCount(); ++shown)
        EXPECT_EQ(Cell(shown, Col::kColNumber), std::to_wstring(shown));
}

// Which cells take an edit, by the kind of row.
TEST_F(GanttGridTest, ReadOnlyCellsByRowKind) {
    Kernel()->BeginUpdate();
    t3->SetMilestone(true);
    t1->SetComplete(0.5);
    Kernel()->EndUpdate();
    const int ids[] = {Col::kColName,     Col::kColStart,    Col::kColFinish,
                       Col::kColDuration, Col::kColComplete, Col::kColBaseCost};
    struct Case {
        int row;
        std::vector<bool> readOnly; // by the ids above
    } cases[] = {
        {1, {false, true, true, true, true, true}},               // project row
        {RowOfTask(p), {false, true, true, true, true, true}},    // phase
        {RowOfTask(t3), {false, false, true, true, true, false}}, // milestone
        {RowOfTask(t1), {false, false, false, false, false, false}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(grid->GetCell(c.row, grid->FindColumnById(ids[i]))->IsReadOnly(),
                      c.readOnly[i])
                << "row " << c.row << " column id " << ids[i];
    EXPECT_EQ(Cell(RowOfTask(t1), Col::kColComplete), L"50.0%");
    EXPECT_TRUE(grid->GetCell(2, grid->FindColumnById(Col::kColDeadline))->IsReadOnly());
}

struct GlyphHost : RecordingHost {
    void DrawOutlineGlyph(const DoubleRect& rect, bool expanded, bool) override {
        glyphs.push_back({rect, expanded});
    }
    struct Glyph {
        DoubleRect rect;
        bool expanded;
    };
    std::vector<Glyph> glyphs;
};

TEST_F(GanttGridTest, NamesIndentByLevelAndPhasesDrawTheirBox) {
    GlyphHost host;
    struct Case {
        int row;
        double textLeft;
        int glyphs;
    } cases[] = {
        {1, 100 + 15, 0},             // level -1; the project row has no row-model entry
        {RowOfTask(t1), 100 + 30, 0}, // top-level task
        {RowOfTask(p), 100 + 30, 1},  // top-level phase: box at 115
        {RowOfTask(c1), 100 + 45, 0}, // child
    };
    for (const Case& c : cases) {
        host.glyphs.clear();
        DoubleRect rect{100, 0, 320, 20};
        bool proceed = true;
        controller->OnDrawCell(grid, c.row, 1, rect, proceed, &host, false);
        EXPECT_EQ(rect.left, c.textLeft) << c.row;
        ASSERT_EQ(static_cast<int>(host.glyphs.size()), c.glyphs) << c.row;
        if (c.glyphs == 1) {
            EXPECT_EQ(host.glyphs[0].rect.right - host.glyphs[0].rect.left, 15.0);
            EXPECT_EQ(host.glyphs[0].rect.left, c.textLeft - 15);
            EXPECT_TRUE(host.glyphs[0].expanded);
        }
    }
    CVNFont* font = nullptr;
    CKTFontDataSrc* fonts = view->GetFonts();
    controller->GetCellFont(grid, 1, 1, font, false);
    EXPECT_EQ(font, fonts->GetBoldItalicFont(false));
    controller->GetCellFont(grid, RowOfTask(p), 1, font, false);
    EXPECT_EQ(font, fonts->GetBoldFont(false));
    controller->GetCellFont(grid, RowOfTask(c1), 1, font, false);
    EXPECT_EQ(font, fonts->GetRegularFont(false));
}

TEST_F(GanttGridTest, ExpandBoxTogglesWithoutSelecting) {
    Select({RowOfTask(t1)});
    const int row = RowOfTask(p);
    DoubleRect cell;
    ASSERT_TRUE(grid->GetCellRect(row, 1, cell));
    const double y = (cell.top + cell.bottom) / 2;
    // P is at level 0: its box spans [left + 15, left + 30].
    grid->OnLButtonDown(0, cell.left + 22, y);
    grid->OnLButtonUp(0, cell.left + 22, y);
    EXPECT_EQ(Outline(), L"T1 T2 P (.C1) (.C2) T3");
    EXPECT_EQ(grid->GetCurrentRow(), RowOfTask(t1)) << "the press selected nothing";
    EXPECT_FALSE(controller->IsSubtreeVisible(ItemOf(p)));
    grid->OnLButtonDown(0, cell.left + 22, y);
    grid->OnLButtonUp(0, cell.left + 22, y);
    EXPECT_EQ(Outline(), L"T1 T2 P .C1 .C2 T3");
    // The second press of a double click toggles like a press, and opens no editor.
    grid->OnLButtonDblClk(0, cell.left + 22, y);
    EXPECT_EQ(Outline(), L"T1 T2 P (.C1) (.C2) T3");
    EXPECT_EQ(grid->GetActiveEditor(), nullptr);
    EXPECT_EQ(grid->GetCurrentRow(), RowOfTask(t1));
    grid->OnLButtonUp(0, cell.left + 22, y);
    // On a task's box the press does nothing and selects nothing either.
    const int taskRow = RowOfTask(t2);
    grid->GetCellRect(taskRow, 1, cell);
    grid->OnLButtonDown(0, cell.left + 22, (cell.top + cell.bottom) / 2);
    grid->OnLButtonUp(0, cell.left + 22, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(grid->GetCurrentRow(), RowOfTask(t1));
    // Past the box the press selects as usual.
    grid->OnLButtonDown(0, cell.left + 60, (cell.top + cell.bottom) / 2);
    grid->OnLButtonUp(0, cell.left + 60, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(grid->GetCurrentRow(), taskRow);
}

TEST_F(GanttGridTest, KernelBatchesInsertDeleteAndRenumberRows) {
    document.Core().SetModifiedFlag(false);
    Kernel()->BeginUpdate();
    IKTTask* added = p->InsertChild(1);
    added->SetName(L"N");
    t2->SetName(L"T2b");
    Kernel()->EndUpdate();
    EXPECT_EQ(Outline(), L"T1 T2b P .C1 .N .C2 T3");
    EXPECT_TRUE(document.Core().IsModified());
    for (int row = 1; row < grid->GetRowCount(); ++row)
        EXPECT_EQ(Cell(row, Col::kColNumber), std::to_wstring(row));
    Kernel()->BeginUpdate();
    project->GetTreeItemManager()->GetRoot()->GetObject()->DeleteChild(0);
    Kernel()->EndUpdate();
    EXPECT_EQ(Outline(), L"T2b P .C1 .N .C2 T3");
    EXPECT_EQ(Cell(7, Col::kColNumber), L"7");
    Undo()->Undo();
    EXPECT_EQ(Outline(), L"T1 T2b P .C1 .N .C2 T3");
    Undo()->Undo();
    EXPECT_EQ(Outline(), L"T1 T2 P .C1 .C2 T3");
    Undo()->Redo();
    EXPECT_EQ(Outline(), L"T1 T2b P .C1 .N .C2 T3");
}

// What the grid shows, as a user reads it: where it is scrolled, the height above its screen
// that the chart follows, the current row, and every row's number, name, visibility and height.
struct ShownGrid {
    int position = 0;
    int firstRow = 0;
    int lastRow = 0;
    double offsetAbove = 0.0;
    int currentRow = -1;
    std::vector<std::wstring> rows;
    bool operator==(const ShownGrid&) const = default;
};

void PrintTo(const ShownGrid& shown, std::ostream* out) {
    *out << "position " << shown.position << ", rows " << shown.firstRow << " to " << shown.lastRow
         << " shown below " << shown.offsetAbove << ", current " << shown.currentRow << ", "
         << shown.rows.size() << " rows";
}

struct OffsetHeard : IKTGridScrollListener {
    void OnVerticalScroll(CKTGridCross*, double offset, bool&) override { heard = offset; }
    double heard = -1.0;
};

class GanttGridBlockTest : public GanttGridTest {
protected:
    // Six hundred tasks after the small plan, three phases of 25 among them, the small plan's
    // phase collapsed and a few rows taller than the rest, all above the screen's usual place.
    void SetUp() override {
        GanttGridTest::SetUp();
        Kernel()->BeginUpdate();
        IKTTask* root = project->GetTreeItemManager()->GetRoot()->GetObject();
        for (int task = 0; task < 600; ++task) {
            IKTTask* added = root->InsertChild(root->GetChildCount());
            added->SetName(L"T" + std::to_wstring(task));
            if (task == 100 || task == 300 || task == 500) {
                phases.push_back(added);
                for (int child = 0; child < 25; ++child)
                    added->InsertChild(child)->SetName(L"S" + std::to_wstring(child));
            }
        }
        Kernel()->EndUpdate();
        Undo()->DiscardHistory();
        Rows()->SetSubItemsVisible(ItemOf(p), false);
        for (const int row : {3, 40, 90})
            grid->GetRow(row)->SetHeight(32, true);
        controller->SetVerticalScrollListener(&heard);
    }
    void TearDown() override {
        controller->SetVerticalScrollListener(nullptr);
        GanttGridTest::TearDown();
    }

    static ShownGrid Read(CKTGridCross& shown, OffsetHeard& offset) {
        ShownGrid read;
        read.position = shown.GetVertScrollPos();
        CKTGridCrossRange range;
        shown.GetVisibleRange(range);
        read.firstRow = range.firstRow;
        read.lastRow = range.lastRow;
        shown.NotifyVerticalScrollOffset();
        read.offsetAbove = offset.heard;
        read.currentRow = shown.GetCurrentRow();
        const int number = shown.FindColumnById(Col::kColNumber);
        const int name = shown.FindColumnById(Col::kColName);
        for (int row = 1; row < shown.GetRowCount(); ++row) {
            CKTGridCrossRow* gridRow = shown.GetRow(row);
            read.rows.push_back(gridRow->GetCell(number)->GetText() + L" " +
                                gridRow->GetCell(name)->GetText() +
                                (gridRow->IsVisible() ? L" " : L" hidden ") +
                                std::to_wstring(gridRow->GetHeight()));
        }
        return read;
    }
    // The plan as it is now in a grid made for it, scrolled to the position, with the current
    // row put where the grid under test has it.
    ShownGrid Fresh(int position, int currentRow) {
        auto* frameOfFresh = new ViewFrame<GanttGridView>;
        EXPECT_TRUE(frameOfFresh->Open(document, L"Fresh", CRect(10, 10, 1110, 510)));
        RunPending();
        CKTGanttGridController* freshController = frameOfFresh->view->Controller();
        freshController->SetProject(project);
        OffsetHeard offset;
        freshController->SetVerticalScrollListener(&offset);
        CKTGridCross& freshGrid = *frameOfFresh->view->GetGrid();
        freshGrid.SetCurrentRow(currentRow);
        freshGrid.SetVertScrollPos(position);
        const ShownGrid read = Read(freshGrid, offset);
        freshController->SetVerticalScrollListener(nullptr);
        frameOfFresh->Close(document);
        RunPending();
        return read;
    }
    // The scroll position whose first shown row is the row.
    int PositionOf(int row) { return grid->VisibleRowDistance(row, 1); }

    std::vector<IKTTask*> phases;
    OffsetHeard heard;
};

// A phase of 25 rows deleted, then the deletion undone, with the phase above the screen, at its
// first row, across its top, on it and below it, every row read before each step. After each
// step the grid shows what a grid made for the plan shows at the same position, and the undo
// brings back the rows there were before the deletion.
TEST_F(GanttGridBlockTest, ABlockDeletedAndRestoredAroundTheScreenShowsWhatAFreshGridShows) {
    const struct {
        const char* name;
        int phase;
        int firstShownFromPhase; // the first shown row, from the phase's row
    } cases[] = {
        {"above the screen", 0, 200},  {"at the first shown row", 1, 0},
        {"across the top", 1, 10},     {"on the screen", 1, -10},
        {"below the screen", 2, -200}, {"far above the screen", 0, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int phaseRow = RowOfTask(phases[c.phase]);
        // Selected, then scrolled away from with the scroll bar.
        Select({phaseRow});
        grid->SetVertScrollPos(PositionOf(phaseRow + c.firstShownFromPhase));
        const ShownGrid before = Read(*grid, heard);
        ASSERT_EQ(before.firstRow, phaseRow + c.firstShownFromPhase);
        EXPECT_EQ(before, Fresh(before.position, before.currentRow));

        controller->DeleteTasks();
        RunPending();
        const ShownGrid deleted = Read(*grid, heard);
        ASSERT_EQ(deleted.rows.size(), before.rows.size() - 26);
        EXPECT_EQ(deleted, Fresh(deleted.position, deleted.currentRow));

        Undo()->Undo();
        RunPending();
        const ShownGrid restored = Read(*grid, heard);
        EXPECT_EQ(restored, Fresh(restored.position, restored.currentRow));
        EXPECT_EQ(restored.rows, before.rows);
    }
}

// The project's own row follows the roll-up of its tasks.
TEST_F(GanttGridTest, ProjectRowFollowsItsTasks) {
    const std::wstring before = Cell(1, Col::kColFinish);
    Kernel()->BeginUpdate();
    t3->SetDurationInUnit(20, kduDay);
    Kernel()->EndUpdate();
    EXPECT_NE(Cell(1, Col::kColFinish), before);
}

// The row model learns of a batch before the grid does: a task added under a collapsed phase
// opens the phase, and the grid shows the rows the model shows.
TEST_F(GanttGridTest, RowModelOnTheClientBusAheadOfTheGrid) {
    Rows()->SetSubItemsVisible(ItemOf(p), false);
    EXPECT_EQ(Outline(), L"T1 T2 P (.C1) (.C2) T3");
    Select({RowOfTask(p)});
    controller->AddSubtask();
    EXPECT_TRUE(Rows()->AreSubItemsVisible(ItemOf(p)));
    EXPECT_EQ(Outline().find(L"("), std::wstring::npos) << Outline();
    auto* added = static_cast<CKTGanttGridItem*>(grid->GetRow(RowOfTask(c2) + 1)->GetItem());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetTreeItem()->GetParent(), ItemOf(p));
}

// A fill gives each row its model's visibility: the rows under a collapsed phase stay hidden,
// the same rows as before, the phase's own row and the one after shown.
TEST_F(GanttGridTest, AFillHidesTheRowsUnderACollapsedPhase) {
    Rows()->SetSubItemsVisible(ItemOf(p), false);
    controller->FillRows();
    EXPECT_EQ(Outline(), L"T1 T2 P (.C1) (.C2) T3");
}

TEST_F(GanttGridTest, HiddenRowsKeepTheirModelHeight) {
    const int row = RowOfTask(c1);
    grid->GetRow(row)->SetHeight(32, true);
    EXPECT_EQ(Rows()->FindItem(ItemOf(c1))->height, 32.0);
    Rows()->SetSubItemsVisible(ItemOf(p), false);
    // A hidden row is 0 high only on screen.
    grid->GetRow(row)->SetHeight(26, true);
    EXPECT_EQ(Rows()->FindItem(ItemOf(c1))->height, 32.0);
    Rows()->SetSubItemsVisible(ItemOf(p), true);
    Kernel()->BeginUpdate();
    c1->SetName(L"C1b");
    Kernel()->EndUpdate();
    EXPECT_EQ(grid->GetRow(row)->GetVisibleHeight(), 32.0) << "the row shows with its height";
}

TEST_F(GanttGridTest, DeletingOrUndoingTheProjectClosesTheView) {
    Kernel()->BeginUpdate();
    Kernel()->GetProjectManager()->DeleteProject(project);
    Kernel()->EndUpdate();
    EXPECT_FALSE(controller->GetState().ready);
    ASSERT_EQ(document.marked.size(), 1u);
    EXPECT_EQ(document.marked[0], view);
    Undo()->Undo();
    EXPECT_TRUE(controller->GetState().ready);
    EXPECT_EQ(Outline(), L"T1 T2 P .C1 .C2 T3") << "each row once";
    document.marked.clear();
    Undo()->Redo();
    EXPECT_FALSE(controller->GetState().ready);
    EXPECT_EQ(document.marked.size(), 1u);
}

TEST_F(GanttGridTest, FormatChangesRewriteCostCells) {
    Kernel()->BeginUpdate();
    t1->SetBaseCost(12.5);
    Kernel()->EndUpdate();
    document.GetFormatManager()->SetCurrencySymbol(L"EUR");
    EXPECT_NE(Cell(RowOfTask(t1), Col::kColBaseCost).find(L"EUR"), std::wstring::npos);
}

TEST_F(GanttGridTest, NotesAreTheHintsOfTheirRows) {
    Kernel()->BeginUpdate();
    t2->SetNote(L"Call the painter");
    Kernel()->EndUpdate();
    DoubleRect cell;
    grid->GetCellRect(RowOfTask(t2), 2, cell);
    std::wstring note;
    EXPECT_TRUE(controller->GetNoteAtPoint(cell.left + 5, cell.top + 5, note));
    EXPECT_EQ(note, L"Call the painter");
    grid->GetCellRect(RowOfTask(t1), 2, cell);
    EXPECT_FALSE(controller->GetNoteAtPoint(cell.left + 5, cell.top + 5, note));
}

} // namespace

namespace {

// Cells that depend on other objects follow them: a resource's rate the cost of its tasks, the
// working hours the durations shown in days.
TEST_F(GanttGridTest, CellsFollowRatesAndWorkingHours) {
    Kernel()->BeginUpdate();
    IKTResource* crew = Kernel()->GetResourceManager()->CreateResource(false);
    crew->SetStdRate(10.0);
    Kernel()->GetAssignmentManager()->Assign(crew, t2, 1.0);
    t1->SetDurationInUnit(2, kduDay);
    Kernel()->EndUpdate();
    const std::wstring cost = Cell(RowOfTask(t2), Col::kColCost);
    const std::wstring duration = Cell(RowOfTask(t1), Col::kColDuration);
    Kernel()->BeginUpdate();
    crew->SetStdRate(20.0);
    Kernel()->EndUpdate();
    EXPECT_NE(Cell(RowOfTask(t2), Col::kColCost), cost);
    EXPECT_EQ(Cell(RowOfTask(t2), Col::kColCost),
              document.GetFormatManager()->FormatCost(t2->GetCost()));
    Kernel()->BeginUpdate();
    Kernel()->GetKernelProperty()->SetHoursPerDay(4.0);
    Kernel()->EndUpdate();
    EXPECT_EQ(Cell(RowOfTask(t1), Col::kColDuration),
              document.GetFormatManager()->FormatDuration(
                  t1->GetDesignDurationInUnit(t1->GetDurationUnit()), t1->GetDurationUnit()));
    EXPECT_NE(Cell(RowOfTask(t1), Col::kColDuration), duration) << duration;
}

} // namespace

namespace {

struct CountingProgress : CVNProgressInterface {
    int StepIt() override { return ++steps; }
    int GetPos() override { return steps; }
    int SetPos(int position) override { return steps = position; }
    int GetRangeMax() override { return 0; }
    int steps = 0;
};

// Without a project the grid is empty, batches only mark the document modified; showing one
// again reads its rows, a progress step each.
TEST_F(GanttGridTest, NoProjectNoRows) {
    controller->SetProject(nullptr);
    EXPECT_FALSE(controller->GetState().ready);
    EXPECT_EQ(grid->GetRowCount(), 1);
    document.Core().SetModifiedFlag(false);
    Kernel()->BeginUpdate();
    t1->SetName(L"Renamed");
    Kernel()->EndUpdate();
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_TRUE(document.Core().IsModified());
    CountingProgress progress;
    controller->SetProject(project, &progress);
    EXPECT_EQ(progress.steps, 7);
    EXPECT_EQ(Outline(), L"Renamed T2 P .C1 .C2 T3");
}

} // namespace
