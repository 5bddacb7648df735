// Editing task cells in place as a user does: typing opens the editor, Enter commits, each
// committed cell is one undo step; bad input changes nothing.

#include "GanttGridFixture.h"

#include "grid/KTGridCrossInplaceEdit.h"

#include "framework/SpinEditControl.h"

#include "grid/KTGridInplaceDateCtrl.h"
#include "platform/afx/Edit.h"

#include "kernel/DateTimeParts.h"
#include "kernel/KTDurationUnit.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"

#include "platform/user/User.h"

#include <cmath>
#include <functional>

namespace {

using Col = CKTGanttGridController;

class GanttCellEditorsTest : public GanttGridTest {
protected:
    // Opens the date editor on the cell, picks the day and commits.
    void PickDate(int row, int id, int year, int month, int day) {
        grid->StartEdit(row, grid->FindColumnById(id), 0);
        auto* picker = dynamic_cast<CKTGridInplaceDateCtrl*>(grid->GetActiveEditor());
        ASSERT_NE(picker, nullptr);
        std::tm time{};
        time.tm_year = year - 1900;
        time.tm_mon = month - 1;
        time.tm_mday = day;
        ASSERT_TRUE(picker->SetTime(time));
        grid->CommitEdit();
        RunPending();
    }
    // The last second of the day that starts at `day`.
    static double LastSecond(double day) { return day + 1.0 - 1.0 / 86400.0; }
    // Types into the cell's editor, opened by the first character, and presses Enter.
    void TypeInto(IKTTask* task, int id, const std::wstring& text) {
        Focus(RowOfTask(task), id);
        Type(text);
        Press(VK_RETURN);
    }
};

TEST_F(GanttCellEditorsTest, ALetterOpensTheNameWithThatLetter) {
    Focus(RowOfTask(t2), Col::kColName);
    Type(L"W");
    ASSERT_NE(grid->GetActiveEditor(), nullptr);
    auto* edit = dynamic_cast<CWnd*>(grid->GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    CString shown;
    edit->GetWindowText(shown);
    EXPECT_EQ(std::wstring(shown.GetString()), L"W") << "the letter replaced the name";
    Press(VK_ESCAPE);
    EXPECT_EQ(grid->GetActiveEditor(), nullptr);
    EXPECT_EQ(t2->GetName(), L"T2") << "Escape cancels";
    const int before = Version();
    Type(L"Wall");
    Press(VK_RETURN);
    EXPECT_EQ(grid->GetActiveEditor(), nullptr);
    EXPECT_EQ(t2->GetName(), L"Wall");
    EXPECT_EQ(Cell(RowOfTask(t2), Col::kColName), L"Wall");
    EXPECT_EQ(Version(), before + 1);
    Undo()->Undo();
    EXPECT_EQ(Cell(RowOfTask(t2), Col::kColName), L"T2");
}

TEST_F(GanttCellEditorsTest, TypedValuesReachTheTask) {
    int before = Version();
    TypeInto(t1, Col::kColDuration, L"3 w");
    EXPECT_EQ(t1->GetDurationUnit(), kduWeek);
    EXPECT_DOUBLE_EQ(t1->GetDesignDurationInUnit(kduWeek), 3.0);
    EXPECT_EQ(Version(), before + 1);

    before = Version();
    TypeInto(t2, Col::kColComplete, L"150");
    EXPECT_DOUBLE_EQ(t2->GetComplete(), 1.0);
    EXPECT_EQ(Cell(RowOfTask(t2), Col::kColComplete), L"100.0%");
    EXPECT_EQ(Version(), before + 1);

    TypeInto(t3, Col::kColBaseCost, L"$1250.5");
    EXPECT_DOUBLE_EQ(t3->GetBaseCost(), 1250.5);
}

// Space opens an editor on the value as it is, selected whole; arrow keys step a spin editor.
TEST_F(GanttCellEditorsTest, SpaceKeepsTheValueAndArrowsStep) {
    Focus(RowOfTask(t2), Col::kColName);
    Type(L" ");
    auto* edit = dynamic_cast<CEdit*>(grid->GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    int start = -1;
    int end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2) << "T2 selected whole";
    Press(VK_ESCAPE);

    Kernel()->BeginUpdate();
    t1->SetComplete(0.25);
    Kernel()->EndUpdate();
    Focus(RowOfTask(t1), Col::kColComplete);
    Type(L" ");
    auto* spin = dynamic_cast<CVNSpinEditControl*>(grid->GetActiveEditor());
    ASSERT_NE(spin, nullptr);
    CString text;
    spin->GetText(text);
    EXPECT_EQ(std::wstring(text.GetString()), L"25.0%");
    spin->GetSel(start, end);
    EXPECT_EQ(end - start, text.GetLength());
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_RETURN);
    EXPECT_NEAR(t1->GetComplete(), 0.27, 1e-9);
}

// A value typed and left with a click elsewhere is kept, as Enter would keep it.
TEST_F(GanttCellEditorsTest, LeavingASpinEditorSavesWhatWasTyped) {
    Focus(RowOfTask(t1), Col::kColComplete);
    Type(L"5");
    ASSERT_NE(grid->GetActiveEditor(), nullptr);
    grid->SetCurrentCell(RowOfTask(t1), grid->FindColumnById(Col::kColName), true);
    EXPECT_DOUBLE_EQ(t1->GetComplete(), 0.05);
}

// The key that opens a date cell is the date's first character, and every edit types from the
// picker's first field, whichever field the edit before ended in.
TEST_F(GanttCellEditorsTest, ATypedDateBeginsWithTheKeyThatOpenedTheCell) {
    const struct {
        int id;
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {Col::kColStart, L"01042027", L"1/4/2027"},   {Col::kColStart, L"01112027", L"1/11/2027"},
        {Col::kColFinish, L"01292027", L"1/29/2027"}, {Col::kColStart, L"1/18/2027", L"1/18/2027"},
        {Col::kColFinish, L"2/5/2027", L"2/5/2027"},
    };
    for (const auto& c : cases) {
        const int before = Version();
        TypeInto(t1, c.id, c.typed);
        EXPECT_EQ(grid->GetActiveEditor(), nullptr);
        EXPECT_EQ(Cell(RowOfTask(t1), c.id), c.shown) << c.typed;
        EXPECT_EQ(Version(), before + 1) << c.typed;
    }
    // A letter opens the picker as any key does, and types no date.
    const int before = Version();
    TypeInto(t1, Col::kColStart, L"x");
    EXPECT_EQ(Cell(RowOfTask(t1), Col::kColStart), L"1/18/2027");
    EXPECT_EQ(Version(), before);
}

// A date typed into a cell is read whole when the cell is committed: text that is no date,
// with or without the fields not typed into, enters nothing, and the cell keeps its date.
TEST_F(GanttCellEditorsTest, ATypedTextThatIsNoDateKeepsTheCellsDate) {
    TypeInto(t1, Col::kColStart, L"01042027");
    ASSERT_EQ(Cell(RowOfTask(t1), Col::kColStart), L"1/4/2027");
    const double start = t1->GetStartDate();
    const double finish = t1->GetFinishDate();
    const struct {
        int id;
        const wchar_t* typed;
    } cases[] = {
        {Col::kColStart, L"02302027"},  {Col::kColStart, L"13012027"},
        {Col::kColStart, L"2/30/2027"}, {Col::kColStart, L"0230"},
        {Col::kColFinish, L"02302027"}, {Col::kColFinish, L"1/4/27"},
    };
    for (const auto& c : cases) {
        const int before = Version();
        const int beeps = harness.Beeps();
        TypeInto(t1, c.id, c.typed);
        EXPECT_EQ(grid->GetActiveEditor(), nullptr) << c.typed;
        EXPECT_EQ(Version(), before) << c.typed;
        EXPECT_EQ(t1->GetStartDate(), start) << c.typed;
        EXPECT_EQ(t1->GetFinishDate(), finish) << c.typed;
        EXPECT_EQ(Cell(RowOfTask(t1), Col::kColStart), L"1/4/2027") << c.typed;
        EXPECT_EQ(harness.Beeps(), beeps + 1) << c.typed;
    }
}

TEST_F(GanttCellEditorsTest, PickedDatesEnterMidnightAndTheLastSecond) {
    PickDate(RowOfTask(t1), Col::kColStart, 2026, 1, 7);
    EXPECT_DOUBLE_EQ(t1->GetStartDate(), kMonday + 2);
    const int before = Version();
    PickDate(RowOfTask(t1), Col::kColFinish, 2026, 1, 9);
    EXPECT_NEAR(t1->GetFinishDate(), LastSecond(kMonday + 4), 1e-9);
    EXPECT_EQ(Version(), before + 1);
}

// A start the schedule moved later (after a predecessor) is entered first, in the same undo
// step as the finish.
TEST_F(GanttCellEditorsTest, AFinishEntersTheScheduledStartFirst) {
    Kernel()->BeginUpdate();
    t1->SetDurationInUnit(2, kduDay);
    Kernel()->GetLinkManager()->AddLink(t1, t2, FinishToStart, 0.0, kduDay);
    Kernel()->EndUpdate();
    const double scheduled = t2->GetDesignStartDate();
    ASSERT_GT(scheduled, t2->GetStartDate() + 1);
    int before = Version();
    PickDate(RowOfTask(t2), Col::kColFinish, 2026, 1, 14);
    EXPECT_DOUBLE_EQ(t2->GetStartDate(), scheduled);
    EXPECT_NEAR(t2->GetFinishDate(), LastSecond(kMonday + 9), 1e-9);
    EXPECT_EQ(Version(), before + 1);
    // Where the entered start already is the scheduled one, the finish alone is entered.
    before = Version();
    PickDate(RowOfTask(t2), Col::kColFinish, 2026, 1, 15);
    EXPECT_EQ(Version(), before + 1);
}

// Opening a date and committing it unchanged enters nothing: the task keeps its times.
TEST_F(GanttCellEditorsTest, AnUnchangedDayIsNotEntered) {
    const double start = t1->GetStartDate();
    const double finish = t1->GetFinishDate();
    const int before = Version();
    for (int id : {Col::kColStart, Col::kColFinish}) {
        grid->StartEdit(RowOfTask(t1), grid->FindColumnById(id), 0);
        ASSERT_NE(grid->GetActiveEditor(), nullptr);
        grid->CommitEdit();
    }
    EXPECT_EQ(Version(), before);
    EXPECT_EQ(t1->GetStartDate(), start);
    EXPECT_EQ(t1->GetFinishDate(), finish);
}

TEST_F(GanttCellEditorsTest, APickerWithoutADateSavesNothing) {
    const double start = t1->GetStartDate();
    const int before = Version();
    grid->StartEdit(RowOfTask(t1), grid->FindColumnById(Col::kColStart), 0);
    auto* picker = dynamic_cast<CKTGridInplaceDateCtrl*>(grid->GetActiveEditor());
    ASSERT_NE(picker, nullptr);
    picker->SendMessage(DTM_SETSYSTEMTIME, GDT_NONE, 0);
    grid->CommitEdit();
    EXPECT_EQ(t1->GetStartDate(), start);
    EXPECT_EQ(Version(), before);
}

// Texts the editors refuse leave the task as it was and add no undo step; numbers beyond the
// editors' limits are limited.
TEST_F(GanttCellEditorsTest, BadNumbers) {
    const double duration = t1->GetDesignDurationInUnit(kduDay);
    struct Case {
        int id;
        const wchar_t* text;
        bool changes;
    } cases[] = {
        {Col::kColDuration, L"abc", false},  {Col::kColComplete, L"abc", false},
        {Col::kColBaseCost, L"abc", false},  {Col::kColDuration, L"1e308", true},
        {Col::kColComplete, L"1e308", true}, {Col::kColBaseCost, L"1e308", true},
    };
    for (const Case& c : cases) {
        const int before = Version();
        TypeInto(t1, c.id, c.text);
        EXPECT_EQ(Version(), before + (c.changes ? 1 : 0)) << c.id << " " << c.text;
        EXPECT_EQ(grid->GetActiveEditor(), nullptr);
    }
    EXPECT_NE(t1->GetDesignDurationInUnit(kduDay), duration);
    EXPECT_TRUE(std::isfinite(t1->GetDesignFinishDate()));
    EXPECT_DOUBLE_EQ(t1->GetComplete(), 1.0);
    EXPECT_DOUBLE_EQ(t1->GetBaseCost(), 1e12);
}

TEST_F(GanttCellEditorsTest, AFinishBeforeTheStartTakesTheKernelsRule) {
    PickDate(RowOfTask(t2), Col::kColStart, 2026, 1, 14);
    const double start = t2->GetDesignStartDate();
    const int before = Version();
    PickDate(RowOfTask(t2), Col::kColFinish, 2026, 1, 12);
    EXPECT_EQ(Version(), before + 1);
    EXPECT_DOUBLE_EQ(t2->GetDesignFinishDate(), t2->GetDesignStartDate());
    EXPECT_DOUBLE_EQ(t2->GetDesignDuration(), 0.0);
    EXPECT_GE(t2->GetDesignStartDate(), start - 1);
}

// The picker stops at 9999; a task started on its last day runs past it without a hang.
TEST_F(GanttCellEditorsTest, TheLastYear) {
    grid->StartEdit(RowOfTask(t1), grid->FindColumnById(Col::kColStart), 0);
    auto* picker = dynamic_cast<CKTGridInplaceDateCtrl*>(grid->GetActiveEditor());
    ASSERT_NE(picker, nullptr);
    std::tm time{};
    time.tm_year = 10000 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 1;
    EXPECT_FALSE(picker->SetTime(time));
    grid->CancelEdit();
    PickDate(RowOfTask(t1), Col::kColStart, 9999, 12, 31);
    EXPECT_TRUE(std::isfinite(t1->GetDesignFinishDate()));
    EXPECT_FALSE(Cell(RowOfTask(t1), Col::kColStart).empty());
}

// A start, a duration or a link whose schedule would run past 31 December 9999 was scheduled
// as if the work were 0 (finish = start). Each is refused with the import's message, the tasks
// stay as they were and no undo step is added; the same edit within the dates is taken.
TEST_F(GanttCellEditorsTest, EditsWhoseDatesWouldPassTheLastDayAreRefused) {
    DateTimeParts parts;
    parts.year = 9999;
    parts.month = 12;
    parts.day = 1;
    const double december = parts.ToOleDate();
    const auto place = [&](IKTTask* task, double start, double days) {
        Kernel()->BeginUpdate();
        task->SetStartDate(start);
        task->SetDurationInUnit(days, kduDay);
        Kernel()->EndUpdate();
    };
    const struct {
        const char* what;
        std::function<void()> setUp;
        std::function<void()> edit;
        bool refused;
    } cases[] = {
        {"a start on the last day for a task of two weeks", [&] { place(t1, kMonday, 10); },
         [&] { PickDate(RowOfTask(t1), Col::kColStart, 9999, 12, 31); }, true},
        {"two months from the first of December", [&] { place(t1, december, 1); },
         [&] { TypeInto(t1, Col::kColDuration, L"2 mo"); }, true},
        {"a link after a task that ends on the last day",
         [&] {
             place(t1, december + 30, 1);
             place(t2, kMonday, 5);
         },
         [&] {
             Select({RowOfTask(t1), RowOfTask(t2)});
             controller->LinkTasks();
             RunPending();
         },
         true},
        {"a week from the first of December", [&] { place(t1, december, 1); },
         [&] { TypeInto(t1, Col::kColDuration, L"1 w"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const int before = Version();
        const double start = t1->GetDesignStartDate();
        const double finish = t1->GetDesignFinishDate();
        const double secondStart = t2->GetDesignStartDate();
        const std::wstring shown = Cell(RowOfTask(t1), Col::kColFinish);
        scripts.AnswerMessageBoxes({IDOK});
        const std::size_t boxes = scripts.MessageBoxes().size();
        c.edit();
        if (!c.refused) {
            EXPECT_EQ(Version(), before + 1);
            EXPECT_EQ(scripts.MessageBoxes().size(), boxes);
            EXPECT_GT(t1->GetDesignFinishDate(), start + 6);
            continue;
        }
        EXPECT_EQ(Version(), before);
        ASSERT_EQ(scripts.MessageBoxes().size(), boxes + 1);
        EXPECT_EQ(scripts.MessageBoxes().back().text,
                  L"A task's duration lies beyond the dates a plan can hold.");
        EXPECT_DOUBLE_EQ(t1->GetDesignStartDate(), start);
        EXPECT_DOUBLE_EQ(t1->GetDesignFinishDate(), finish);
        EXPECT_DOUBLE_EQ(t2->GetDesignStartDate(), secondStart);
        EXPECT_EQ(Kernel()->GetLinkManager()->FindLink(t1, t2, FinishToStart), nullptr);
        EXPECT_EQ(Cell(RowOfTask(t1), Col::kColFinish), shown);
    }
}

TEST_F(GanttCellEditorsTest, ALongNameIsKeptWhole) {
    const std::wstring name(1000, L'n');
    Focus(RowOfTask(t1), Col::kColName);
    Type(L"x");
    auto* edit = dynamic_cast<CWnd*>(grid->GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(name.c_str());
    Press(VK_RETURN);
    EXPECT_EQ(t1->GetName(), name);
    // Opening it again without a character keeps it whole.
    grid->StartEdit(RowOfTask(t1), grid->FindColumnById(Col::kColName), 0);
    CString shown;
    edit->GetWindowText(shown);
    EXPECT_EQ(shown.GetLength(), 1000);
    grid->CommitEdit();
    EXPECT_EQ(t1->GetName(), name);
}

// Editing needs an editable cell of a data row.
TEST_F(GanttCellEditorsTest, LockedCellsOpenNoEditor) {
    Focus(RowOfTask(p), Col::kColDuration);
    Type(L"4");
    EXPECT_EQ(grid->GetActiveEditor(), nullptr);
    Focus(1, Col::kColStart);
    Type(L"4");
    EXPECT_EQ(grid->GetActiveEditor(), nullptr);
}

} // namespace
