// The task sheet as its user works it: the page each command opens, the general fields and
// their bad input, the note, the predecessor rows and the resource rows, and what OK and
// Cancel leave in the kernel.

#include "DialogFixture.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTTaskDlgController.h"
#include "dialogs/KTTaskInfoDlg.h"
#include "dialogs/KTTaskLinkPage.h"
#include "dialogs/KTTaskResourcePage.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossSelectManager.h"

#include "framework/Control.h"
#include "framework/CtrlImpWin.h"

#include "kernel/DateTimeParts.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"

#include "platform/afx/PropertySheetTypes.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/DialogTypes.h"

#include <functional>

namespace {

// The key code of the space bar, passed to the grid's OnKeyDown to toggle a check box.
constexpr unsigned kSpace = 32;

class TaskInfoDlgTest : public DialogTest {
protected:
    // Three plain tasks side by side under the root; most tests open the sheet on b, for which a
    // and c are then the candidates, with a first.
    TaskInfoDlgTest() {
        project = AddProject(L"P1");
        a = AddTask(Root(project), L"A");
        b = AddTask(Root(project), L"B");
        c = AddTask(Root(project), L"C");
    }
    CKTTaskDlgController* Controller() {
        return factory.Get<CKTTaskDlgController>(dckTaskInformation);
    }
    CKTTaskInfoDlg* Sheet() {
        // The dynamic_cast yields null if the pair's dialog is another type, and the page
        // accessors below rely on it not being null.
        return dynamic_cast<CKTTaskInfoDlg*>(Controller()->GetManipulator());
    }
    CKTTaskLinkPage* LinkPage() {
        return dynamic_cast<CKTTaskLinkPage*>(Sheet()->GetInfoPage(tipPredecessors));
    }
    CKTTaskResourcePage* ResourcePage() {
        return dynamic_cast<CKTTaskResourcePage*>(Sheet()->GetInfoPage(tipResources));
    }
    // Opens the sheet on the task as a command would and runs the script inside it.
    void Open(IKTTask* task, TaskInfoPage page, std::function<void(DialogDriver&)> script) {
        // Everything is set up before Show, which does not return until the script has closed the
        // sheet. Setting the target loads the data object, so edits made to it earlier would be
        // lost.
        scripts.OnDialog(L"Task Information", std::move(script));
        Controller()->SetStartPage(page);
        Controller()->SetTargetTask(task);
        Controller()->Show();
    }
    static HWND Page(const DialogDriver& dialog) {
        // The sheet is asked each time because the answer changes with the tab. Item therefore
        // finds a control only while its own page is the current one.
        return reinterpret_cast<HWND>(SendMessageW(dialog.Dialog(), PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    static HWND Item(const DialogDriver& dialog, int id) { return GetDlgItem(Page(dialog), id); }
    // The edit box of a spin edit that took over its placeholder.
    static HWND SpinEdit(const DialogDriver& dialog, int id) {
        return GetWindow(Item(dialog, id), GW_CHILD);
    }
    static std::wstring TextOf(HWND window) {
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        return text;
    }
    // Moving the focus to the name box makes the editor read its text, so the caller can see the
    // result at once. This works only on the General page, where the name box is.
    static void Type(const DialogDriver& dialog, HWND edit, const wchar_t* text) {
        SetFocus(edit);
        SetWindowTextW(edit, text);
        SetFocus(Item(dialog, IDC_TASK_NAME));
        dialog.Deliver();
    }
    static void SetPickerDay(HWND picker, double day) {
        DateTimeParts parts;
        parts.FromOleDate(day);
        // SYSTEMTIME puts the weekday between month and day, so the order of these values matters;
        // the time of day is left at zero.
        SYSTEMTIME time{static_cast<WORD>(parts.year),
                        static_cast<WORD>(parts.month),
                        static_cast<WORD>(parts.weekday),
                        static_cast<WORD>(parts.day),
                        0,
                        0,
                        0,
                        0};
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    }
    // Opens the cell's editor, types the text into it and commits, as Enter would.
    static void TypeIntoCell(CKTGridCross* grid, int row, int column, const wchar_t* text) {
        grid->SetCurrentCell(row, column, true);
        grid->StartEdit(row, column, 0);
        auto* control = dynamic_cast<CVNControl*>(grid->GetActiveEditor());
        // ASSERT_NE returns from this helper alone; the script that called it goes on, with the
        // failure recorded.
        ASSERT_NE(control, nullptr);
        control->SetText(CString(text));
        grid->CommitEdit();
    }
    static void ShowPage(const DialogDriver& dialog, TaskInfoPage page) {
        // The message takes a zero-based tab index, so the values of TaskInfoPage have to match
        // the order of the pages in the sheet.
        SendMessageW(dialog.Dialog(), PSM_SETCURSEL, page, 0);
        dialog.Deliver();
    }
    IKTResource* AddResource(const std::wstring& name, bool material) {
        Kernel()->BeginUpdate();
        IKTResource* resource = Kernel()->GetResourceManager()->CreateResource(false);
        resource->SetName(name);
        // The type decides how units are shown and filled in later: a percentage for a worker, a
        // plain number for material.
        resource->SetType(material ? krtMaterial : krtWorker);
        Kernel()->EndUpdate();
        return resource;
    }

    // The link grid's pane on the page.
    static HWND LinkPane(const DialogDriver& dialog) {
        // Walks the page's child windows and takes the first visible one with the grid's id, so a
        // hidden window with the same id is passed over. Null means that the link page is not
        // showing.
        for (HWND w = GetWindow(Page(dialog), GW_CHILD); w != nullptr;
             w = GetWindow(w, GW_HWNDNEXT))
            if (GetDlgCtrlID(w) == IDC_LINK_GRID && IsWindowVisible(w))
                return w;
        return nullptr;
    }
    // A point of a cell of the link grid on the screen: `fromRight` pixels left of its right
    // edge, or its middle when negative.
    static POINT CellPoint(HWND pane, CKTGridCross* grid, int row, int column, int fromRight) {
        DoubleRect cell;
        grid->GetCellRect(row, column, cell);
        const LONG x = fromRight < 0 ? static_cast<LONG>((cell.left + cell.right) / 2)
                                     : static_cast<LONG>(cell.right) - fromRight;
        // The grid reports the cell in the pane's coordinates as doubles, while the simulated
        // mouse needs whole pixels on the screen. With a right edge at 120 and fromRight 8, x is
        // 112 before the conversion to the screen.
        return platform::testing::Harness::ScreenPoint(
            pane, POINT{x, static_cast<LONG>((cell.top + cell.bottom) / 2)});
    }

    IKTProject* project;
    IKTTask *a, *b, *c;
};

TEST_F(TaskInfoDlgTest, EachCommandOpensItsPageAndCancelChangesNothing) {
    const struct {
        TaskInfoPage page;
        int item;
    } cases[] = {{tipGeneral, IDC_TASK_NAME},
                 {tipResources, IDC_ASSIGNMENT_GRID},
                 {tipPredecessors, IDC_LINK_NEW},
                 {tipNotes, IDC_TASK_NOTE}};
    const int before = Version();
    for (const auto& c : cases) {
        bool found = false;
        Open(b, c.page, [&](DialogDriver& dialog) {
            // Each case names a control of its page, and Item looks on the current page, so
            // finding it proves that the sheet opened where the command asked.
            found = Item(dialog, c.item) != nullptr;
            EXPECT_EQ(GetDlgItem(dialog.Dialog(), ID_APPLY_NOW), nullptr) << "no Apply button";
            // The note is really typed into the control, so the empty note checked at the end
            // shows that Cancel drops an edit, not merely that there was none.
            if (c.page == tipNotes)
                SetWindowTextW(Item(dialog, IDC_TASK_NOTE), L"typed");
            dialog.Press(IDCANCEL);
        });
        EXPECT_TRUE(found) << c.page;
    }
    EXPECT_EQ(Version(), before);
    EXPECT_EQ(b->GetNote(), L"");
}

TEST_F(TaskInfoDlgTest, OkWithoutEditsOnAnyPageAddsNoUndoStep) {
    // A link and an unassigned resource give both grids a row, so an OK that wrote rows back
    // carelessly would add a step.
    Link(a, b, FinishToStart);
    AddResource(L"Ann", false);
    const int before = Version();
    for (const TaskInfoPage page : {tipGeneral, tipResources, tipPredecessors, tipNotes}) {
        Open(b, page, [&](DialogDriver& dialog) {
            // A property page is created when it is first shown. Visiting all four from every
            // start page makes each of them load its controls, so OK reads real controls
            // everywhere.
            ShowPage(dialog, tipGeneral);
            ShowPage(dialog, tipResources);
            ShowPage(dialog, tipPredecessors);
            ShowPage(dialog, tipNotes);
            dialog.Press(IDOK);
        });
        EXPECT_EQ(Version(), before) << page;
    }
}

TEST_F(TaskInfoDlgTest, GeneralEditsAreOneUndoStepAndBadInputIsReadByTheEditorsRules) {
    const struct {
        int item;
        const wchar_t* typed;
        std::function<double(IKTTask*)> read;
        double stored;
        const wchar_t* shown;
    } cases[] = {
        {IDC_TASK_DURATION, L"abc", [](IKTTask* t) { return t->GetDurationInUnit(); }, 1.0,
         nullptr},
        {IDC_TASK_DURATION, L"1e308", [](IKTTask* t) { return t->GetDurationInUnit(); }, 50000.0,
         nullptr},
        {IDC_TASK_DURATION, L"-2 d", [](IKTTask* t) { return t->GetDurationInUnit(); }, 0.0,
         nullptr},
        {IDC_TASK_COMPLETE, L"150", [](IKTTask* t) { return t->GetComplete(); }, 1.0, L"100.0%"},
        {IDC_TASK_BASE_COST, L"-5", [](IKTTask* t) { return t->GetBaseCost(); }, 0.0, nullptr},
        {IDC_TASK_BASE_COST, L"1e308", [](IKTTask* t) { return t->GetBaseCost(); }, 1e12, nullptr},
    };
    // Text that is no number keeps the loaded duration of 1, 1e308 is cut to 50000 and a negative
    // one becomes 0. Progress is typed in percent but stored as a fraction, so 150 is cut to 100
    // and stored as 1.0. Costs are held between 0 and 1e12.
    for (const auto& c : cases) {
        // A fresh task for each case, so a value stored by one case cannot pass for the result of
        // the next.
        IKTTask* task = AddTask(Root(project), L"T");
        std::wstring shown;
        Open(task, tipGeneral, [&](DialogDriver& dialog) {
            Type(dialog, SpinEdit(dialog, c.item), c.typed);
            // Read after the focus has left the box but before OK, while the control still exists.
            shown = TextOf(SpinEdit(dialog, c.item));
            dialog.Press(IDOK);
        });
        EXPECT_DOUBLE_EQ(c.read(task), c.stored) << c.typed;
        if (c.shown != nullptr) {
            EXPECT_EQ(shown, c.shown) << c.typed;
        }
    }

    const int before = Version();
    Open(b, tipGeneral, [&](DialogDriver& dialog) {
        SetWindowTextW(Item(dialog, IDC_TASK_NAME), L"Renamed");
        // The typed unit is taken along with the number: the task changes from its default unit to
        // weeks, and its duration counts 3 of them.
        Type(dialog, SpinEdit(dialog, IDC_TASK_DURATION), L"3 w");
        dialog.Press(IDOK);
    });
    EXPECT_EQ(Version(), before + 1);
    EXPECT_EQ(b->GetName(), L"Renamed");
    EXPECT_EQ(b->GetDurationUnit(), kduWeek);
    EXPECT_DOUBLE_EQ(b->GetDurationInUnit(), 3.0);
    Undo()->Undo();
    EXPECT_EQ(b->GetName(), L"B");
    // The single undo brings back the old name and the old duration, so both edits belonged to one
    // step.
    EXPECT_DOUBLE_EQ(b->GetDurationInUnit(), 1.0);
}

TEST_F(TaskInfoDlgTest, AFinishBeforeTheStartIsRefusedWithTheSheetOpenOnGeneral) {
    const double start = b->GetDesignStartDate();
    const int before = Version();
    int refusals = 0;
    scripts.AnswerMessageBoxes({IDOK});
    Open(b, tipGeneral, [&](DialogDriver& dialog) {
        // The finish is put one day before the start, which OK must refuse.
        SetPickerDay(Item(dialog, IDC_TASK_FINISH), start - 1.0);
        // The sheet leaves General before OK, so the check of the current page below shows that
        // the refusal brings the user back to the page with the dates.
        ShowPage(dialog, tipNotes);
        dialog.Press(IDOK);
        // Counted before Cancel, then compared with the total after the sheet has closed, so a
        // second box raised by Cancel would be noticed.
        refusals = static_cast<int>(scripts.MessageBoxes().size());
        EXPECT_TRUE(IsWindowVisible(dialog.Dialog()));
        EXPECT_EQ(Page(dialog), Sheet()->GetInfoPage(tipGeneral)->m_hWnd);
        dialog.Press(IDCANCEL);
    });
    EXPECT_EQ(refusals, 1);
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"The start must be  than the finish");
    EXPECT_EQ(Version(), before);
}

TEST_F(TaskInfoDlgTest, APhaseKeepsOnlyNameAndTotalEnabledAndOkChangesAtMostItsName) {
    // A child turns b into a phase, whose duration and dates come from its children and are
    // therefore not for editing.
    AddTask(b, L"B1");
    const double duration = b->GetDesignDuration();
    Open(b, tipGeneral, [&](DialogDriver& dialog) {
        EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_TASK_NAME)));
        EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_TASK_TOTAL)));
        for (const int id :
             {IDC_TASK_DURATION, IDC_TASK_COMPLETE, IDC_TASK_MILESTONE, IDC_TASK_BASE_COST,
              IDC_TASK_START, IDC_TASK_FINISH, IDC_TASK_HAS_DEADLINE, IDC_TASK_DEADLINE})
            EXPECT_FALSE(IsWindowEnabled(Item(dialog, id))) << id;
        SetWindowTextW(Item(dialog, IDC_TASK_NAME), L"Phase");
        dialog.Press(IDOK);
    });
    EXPECT_EQ(b->GetName(), L"Phase");
    EXPECT_DOUBLE_EQ(b->GetDesignDuration(), duration);
}

TEST_F(TaskInfoDlgTest, OkAfterOnlyTheNotesStoresTheNoteAndLeavesTheRestAsLoaded) {
    Kernel()->BeginUpdate();
    // The cost is set to something other than the default, so an OK that wrote back an unfilled
    // General page would be seen as a lost 25.
    b->SetBaseCost(25.0);
    Kernel()->EndUpdate();
    // The sheet opens on the notes and the script visits no other page, so OK must leave alone the
    // fields whose controls were never shown.
    const double duration = b->GetDesignDuration();
    Open(b, tipNotes, [&](DialogDriver& dialog) {
        HWND note = Item(dialog, IDC_TASK_NOTE);
        SetWindowTextW(note, L"Order the steel");
        // The focus goes to the OK button first, so that the later SetFocus is a real entry into
        // the note. The whole text is selected meanwhile, and the page has to reduce that to a
        // caret; otherwise the first key typed would replace the note.
        SetFocus(dialog.Item(IDOK));
        SendMessageW(note, EM_SETSEL, 0, -1);
        SetFocus(note);
        // Lets pending messages run before the selection is read, as the page may adjust it only
        // after the focus message.
        dialog.Deliver();
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(note, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, end) << "a caret, not a selection";
        dialog.Press(IDOK);
    });
    EXPECT_EQ(b->GetNote(), L"Order the steel");
    EXPECT_DOUBLE_EQ(b->GetBaseCost(), 25.0);
    EXPECT_DOUBLE_EQ(b->GetDesignDuration(), duration);
}

TEST_F(TaskInfoDlgTest, NewTwiceMakesOneLinkAndReportsTheOther) {
    // A project with a single task has nothing to link it to, so New must be disabled there.
    IKTProject* lone = AddProject(L"Lone");
    IKTTask* only = AddTask(Root(lone), L"Only");
    Open(only, tipPredecessors, [&](DialogDriver& dialog) {
        EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDC_LINK_NEW))) << "no candidates";
        dialog.Press(IDCANCEL);
    });

    scripts.AnswerMessageBoxes({IDOK});
    Open(b, tipPredecessors, [&](DialogDriver& dialog) {
        ASSERT_TRUE(IsWindowEnabled(Item(dialog, IDC_LINK_NEW)));
        // The click is sent to the page as a command. Both new rows start with the first
        // candidate, A, as finish to start, so the second is a duplicate that the grid allows and
        // the kernel refuses.
        SendMessageW(Page(dialog), WM_COMMAND, MAKEWPARAM(IDC_LINK_NEW, BN_CLICKED), 0);
        SendMessageW(Page(dialog), WM_COMMAND, MAKEWPARAM(IDC_LINK_NEW, BN_CLICKED), 0);
        // Row 0 is the header, so two new links make three rows and the first link is row 1.
        EXPECT_EQ(LinkPage()->GetGrid()->GetRowCount(), 3);
        EXPECT_EQ(LinkPage()->GetGrid()->GetCell(1, 0)->GetText(), L"A");
        dialog.Press(IDOK);
    });
    // The refusal of the second link must not undo the first: one link is stored and one box
    // reports the other.
    EXPECT_EQ(LinksTo(b), 1);
    EXPECT_NE(Kernel()->GetLinkManager()->FindLink(a, b, FinishToStart), nullptr);
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text,
              L"Error link Create operation.\nInfo:\n\tTask From: A\n\tTask To: B\n\tLink Type: "
              L"Finish to Start\nError: Link already exists");
}

TEST_F(TaskInfoDlgTest, RowsAreEditedDeletedAndFilledAnewEachTime) {
    IKTTask* d = AddTask(Root(project), L"D");
    IKTTask* target = AddTask(Root(project), L"Target");
    for (IKTTask* from : {a, b, c, d})
        Link(from, target, FinishToStart);
    Open(target, tipPredecessors, [&](DialogDriver& dialog) {
        CKTGridCross* grid = LinkPage()->GetGrid();
        ASSERT_EQ(grid->GetRowCount(), 5);
        // Rows 2 and 4 selected together.
        grid->SetCurrentCell(2, 0, true);
        // Extends the selection instead of moving it, so Delete gets two separate rows. They hold
        // b and d; a and c remain as rows 1 and 2, which also checks that removing one row does
        // not shift the other target.
        grid->GetSelectManager()->SelectCell(4, 0);
        SendMessageW(Page(dialog), WM_COMMAND, MAKEWPARAM(IDC_LINK_DELETE, BN_CLICKED), 0);
        ASSERT_EQ(grid->GetRowCount(), 3);
        // Lag of the first row: two weeks; its link becomes start-to-start.
        TypeIntoCell(grid, 1, 2, L"2 w");
        EXPECT_EQ(grid->GetCell(1, 2)->GetText(), L"2.0 w");
        grid->SetCurrentCell(1, 1, true);
        grid->StartEdit(1, 1, 0);
        // The link type's value serves as the index in the editor's list, so the list must keep
        // the order of the enumeration.
        LinkPage()->GetTypeEditor()->SetCurSel(StartToStart);
        grid->CommitEdit();
        dialog.Press(IDOK);
    });
    EXPECT_EQ(LinksTo(target), 2);
    EXPECT_EQ(Kernel()->GetLinkManager()->FindLink(b, target, FinishToStart), nullptr);
    EXPECT_EQ(Kernel()->GetLinkManager()->FindLink(d, target, FinishToStart), nullptr);
    // The link from a is now found under its new type, with the lag set in the same visit.
    IKTLink* changed = Kernel()->GetLinkManager()->FindLink(a, target, StartToStart);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetLagUnit(), kduWeek);
    EXPECT_DOUBLE_EQ(changed->GetLagInUnit(), 2.0);

    Open(target, tipPredecessors, [&](DialogDriver& dialog) {
        // The header and the two links left. Rows kept from the first visit would add up to more,
        // since the same page object is used again.
        EXPECT_EQ(LinkPage()->GetGrid()->GetRowCount(), 3) << "filled anew";
        dialog.Press(IDCANCEL);
    });
}

TEST_F(TaskInfoDlgTest, APredecessorNoLongerACandidateShowsItsNameAndSurvivesOk) {
    Link(a, b, FinishToStart);
    // The steps of Open are written out here because the candidates must be replaced between
    // SetTargetTask, which loads them, and Show.
    Controller()->SetStartPage(tipPredecessors);
    Controller()->SetTargetTask(b);
    // As when A has since become an ancestor of B: linked, but no candidate any more.
    auto* data = static_cast<CKTTaskDlgDataObject*>(Controller()->GetDataObject());
    data->DeleteAllTasks();
    data->AddTask(static_cast<int>(c->GetId()), L"C");
    data->SortTasks();
    const int before = Version();
    scripts.OnDialog(L"Task Information", [&](DialogDriver& dialog) {
        // Only C is left as a candidate, so the name A cannot come from that list and the page has
        // to get it from the link's own task.
        EXPECT_EQ(LinkPage()->GetGrid()->GetCell(1, 0)->GetText(), L"A");
        dialog.Press(IDOK);
    });
    Controller()->Show();
    EXPECT_EQ(Version(), before);
    // The row must keep the id of a. Falling back to an entry of the list would silently move the
    // link to C.
    EXPECT_EQ(data->GetLinks()[0]->GetPredecessorId(), static_cast<int>(a->GetId()));
    EXPECT_NE(Kernel()->GetLinkManager()->FindLink(a, b, FinishToStart), nullptr);
}

TEST_F(TaskInfoDlgTest, CheckingAResourceGivesItsFullUnitsAndNoUnitsClearTheBox) {
    AddResource(L"Ann", false);
    AddResource(L"Steel", true);
    Open(b, tipResources, [&](DialogDriver& dialog) {
        CKTGridCross* grid = ResourcePage()->GetGrid();
        ASSERT_EQ(grid->GetRowCount(), 3);
        for (const int row : {1, 2}) {
            grid->SetCurrentCell(row, 0, true);
            // Space on column 0 toggles the check box. For an unassigned resource this also fills
            // in the units of column 3, 100 % for the worker and 1.0 for the material.
            grid->OnKeyDown(kSpace, 0);
        }
        EXPECT_EQ(grid->GetCell(1, 3)->GetText(), L"100 %");
        EXPECT_EQ(grid->GetCell(2, 3)->GetText(), L"1.0");
        EXPECT_TRUE(grid->GetCell(2, 0)->IsChecked());
        // Units of 0 mean no assignment, so the box clears itself and OK stores nothing for Steel.
        TypeIntoCell(grid, 2, 3, L"0");
        EXPECT_FALSE(grid->GetCell(2, 0)->IsChecked());
        dialog.Press(IDOK);
    });
    auto assignments = Kernel()->GetAssignmentManager()->GetAssignmentsByTask(b);
    ASSERT_FALSE(assignments.IsDone());
    EXPECT_EQ(assignments.GetCurrent()->GetResource()->GetName(), L"Ann");
    EXPECT_DOUBLE_EQ(assignments.GetCurrent()->GetUse(), 100.0);
    // The iterator must be at its end after one step, so Ann's is the only assignment.
    ++assignments;
    EXPECT_TRUE(assignments.IsDone());
}

TEST_F(TaskInfoDlgTest, UnitsAndLagAreKeptWithinTheirRanges) {
    AddResource(L"Ann", false);
    const struct {
        const wchar_t* typed;
        double stored;
    } units[] = {{L"abc", 0.0}, {L"-3", 0.0}, {L"1e308", 1e9}};
    // The order matters, as all cases use the same task: text and a negative number come to 0 and
    // leave no assignment behind, and 1e308 is then cut to 1e9.
    for (const auto& u : units) {
        Open(b, tipResources, [&](DialogDriver& dialog) {
            CKTGridCross* grid = ResourcePage()->GetGrid();
            TypeIntoCell(grid, 1, 3, u.typed);
            dialog.Press(IDOK);
        });
        auto assignments = Kernel()->GetAssignmentManager()->GetAssignmentsByTask(b);
        // Units of 0 are stored as no assignment at all, so a missing one is read as 0.
        const double stored = assignments.IsDone() ? 0.0 : assignments.GetCurrent()->GetUse();
        EXPECT_DOUBLE_EQ(stored, u.stored) << u.typed;
    }

    Link(a, b, FinishToStart);
    Open(b, tipPredecessors, [&](DialogDriver& dialog) {
        // A lag may be negative, unlike a duration, so it is cut at the lower limit: -60000 days
        // become -50000.
        TypeIntoCell(LinkPage()->GetGrid(), 1, 2, L"-60000 d");
        dialog.Press(IDOK);
    });
    IKTLink* link = Kernel()->GetLinkManager()->FindLink(a, b, FinishToStart);
    ASSERT_NE(link, nullptr);
    EXPECT_DOUBLE_EQ(link->GetLagInUnit(), -50000.0);
}

// A duration or a lag whose schedule would run past 31 December 9999 was scheduled as if it
// were 0. OK then refuses the whole sheet with the import's message: the task and its links
// stay as they were, and no undo step is added.
TEST_F(TaskInfoDlgTest, ADurationOrLagPastTheLastDayIsRefused) {
    DateTimeParts parts;
    // The plan starts on 1 December 9999, so two months from there pass the last day, while the
    // short default durations still fit.
    parts.year = 9999;
    parts.month = 12;
    parts.day = 1;
    Kernel()->BeginUpdate();
    a->SetStartDate(parts.ToOleDate());
    Kernel()->EndUpdate();
    Link(a, b, FinishToStart);
    const struct {
        IKTTask* task;
        TaskInfoPage page;
        std::function<void(DialogDriver&)> edit;
        const wchar_t* refusal;
    } cases[] = {
        {a, tipGeneral,
         [&](DialogDriver& dialog) {
             // The new name is valid by itself; it is typed to show that the refusal drops the
             // whole sheet and not just the duration.
             SetWindowTextW(Item(dialog, IDC_TASK_NAME), L"Renamed");
             Type(dialog, SpinEdit(dialog, IDC_TASK_DURATION), L"2 mo");
         },
         L"A task's duration lies beyond the dates a plan can hold."},
        {b, tipPredecessors,
         [&](DialogDriver&) { TypeIntoCell(LinkPage()->GetGrid(), 1, 2, L"2 mo"); },
         L"A link's lag lies beyond the dates a plan can hold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        const int before = Version();
        const std::wstring name = c.task->GetName();
        const double finish = c.task->GetDesignFinishDate();
        scripts.AnswerMessageBoxes({IDOK});
        // The list of boxes grows over both cases, so each one compares with the count taken
        // before it opened the sheet.
        const std::size_t boxes = scripts.MessageBoxes().size();
        // The script ends with OK and no Cancel, so the sheet has to close by itself after the
        // refusal.
        Open(c.task, c.page, [&](DialogDriver& dialog) {
            c.edit(dialog);
            dialog.Press(IDOK);
        });
        EXPECT_EQ(Version(), before);
        ASSERT_EQ(scripts.MessageBoxes().size(), boxes + 1);
        EXPECT_EQ(scripts.MessageBoxes().back().text, c.refusal);
        EXPECT_EQ(c.task->GetName(), name);
        EXPECT_DOUBLE_EQ(c.task->GetDesignFinishDate(), finish);
    }
    IKTLink* link = Kernel()->GetLinkManager()->FindLink(a, b, FinishToStart);
    ASSERT_NE(link, nullptr);
    // The link from before the second case is still there with its lag of 0, so neither the row's
    // edit nor a cut-down value was stored.
    EXPECT_DOUBLE_EQ(link->GetLag(), 0.0);
}

TEST_F(TaskInfoDlgTest, AClickedCellOfAGridTakesTheTypedValue) {
    Link(a, b, FinishToStart);
    Open(b, tipPredecessors, [&](DialogDriver& dialog) {
        CKTGridCross* grid = LinkPage()->GetGrid();
        const HWND pane = LinkPane(dialog);
        ASSERT_NE(pane, nullptr);
        DoubleRect cell;
        // The mouse needs the cell's real place on the screen, so the grid gives its rectangle and
        // the pane's position is added below.
        ASSERT_TRUE(grid->GetCellRect(1, 2, cell));
        const POINT centre{static_cast<LONG>((cell.left + cell.right) / 2),
                           static_cast<LONG>((cell.top + cell.bottom) / 2)};
        harness.Click(platform::testing::Harness::ScreenPoint(pane, centre));
        // The click is simulated input and takes effect only when the waiting messages are
        // handled, so this has to run before the grid is asked for its current cell.
        RunPending();
        EXPECT_EQ(grid->GetCurrentRow(), 1);
        EXPECT_EQ(grid->m_currentColumn, 2) << "the page, not the tabs, takes the click";
        // The first character opens the cell's editor instead of looking for a mnemonic.
        harness.TypeText(L"3 w");
        RunPending();
        ASSERT_NE(grid->GetActiveEditor(), nullptr);
        grid->CommitEdit();
        EXPECT_EQ(grid->GetCell(1, 2)->GetText(), L"3.0 w");
        dialog.Press(IDOK);
    });
    IKTLink* link = Kernel()->GetLinkManager()->FindLink(a, b, FinishToStart);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLagUnit(), kduWeek);
    EXPECT_DOUBLE_EQ(link->GetLagInUnit(), 3.0);
}

// The Type cell's combo box as a user meets it: closed over its cell with its drop arrow and
// no more, opened by a click on the arrow, F4, Alt+Down or Space, and the type picked from its
// list lands in the cell and in the link.
// With the program's own thread, whose message loop lets the combo's holder see its keys
// first, as the running program's does.
class TaskInfoDlgKeysTest : public TaskInfoDlgTest {
protected:
    CWinApp app{L"TaskSheet"};
};

TEST_F(TaskInfoDlgKeysTest, TheTypeCellsComboShowsClosedAndOpensAsACombo) {
    using platform::testing::kAlt;
    using platform::testing::kNone;
    // The link gives the grid one row, whose type, Finish to Start, is the value each cancelled
    // attempt must leave in place.
    Link(a, b, FinishToStart);
    Open(b, tipPredecessors, [&](DialogDriver& dialog) {
        CKTGridCross* grid = LinkPage()->GetGrid();
        const HWND pane = LinkPane(dialog);
        ASSERT_NE(pane, nullptr);
        auto* imp = dynamic_cast<CVNCtrlImpWin*>(LinkPage()->GetTypeEditor()->GetImp());
        ASSERT_NE(imp, nullptr);
        // The combo box sits in a holder window that is placed over the cell. The holder gives the
        // position and height, the combo the width and the drop state, so the two are measured
        // separately.
        const HWND combo = imp->GetHwnd();
        const HWND holder = GetParent(combo);
        // A double click in the middle of the cell opens the editor. True needs both the grid's
        // active editor to be the type editor and the combo to be visible; it is used again for
        // every way below, since Escape ends each round.
        const auto openEditor = [&] {
            harness.DoubleClick(CellPoint(pane, grid, 1, 1, -1));
            RunPending();
            return grid->GetActiveEditor() == LinkPage()->GetTypeEditor() && IsWindowVisible(combo);
        };

        ASSERT_TRUE(openEditor());
        DoubleRect cell;
        ASSERT_TRUE(grid->GetCellRect(1, 1, cell));
        const CRect shown = harness.ScreenRect(holder);
        const POINT cellOrigin = platform::testing::Harness::ScreenPoint(
            pane, POINT{static_cast<LONG>(cell.left), static_cast<LONG>(cell.top)});
        EXPECT_EQ(shown.top, cellOrigin.y);
        // The cell's edges are doubles, so one pixel is allowed for rounding. A holder as tall as
        // the dropped list would fail here.
        EXPECT_LE(shown.Height(), static_cast<int>(cell.Height()) + 1) << "one row high";
        EXPECT_EQ(harness.ClientRect(holder).Width(), harness.ScreenRect(combo).Width())
            << "nothing hides the combo's right end";
        // Eight pixels below the cell's bottom edge there is no further row, so the window colour
        // must show there unless the holder reaches down over the grid.
        const POINT below{CellPoint(pane, grid, 1, 1, -1).x,
                          cellOrigin.y + static_cast<LONG>(cell.Height()) + 8};
        EXPECT_EQ(harness.ScreenPixel(below), ::GetSysColor(COLOR_WINDOW))
            << "the grid shows below the closed combo";
        // A strip from 16 to 2 pixels left of the cell's right edge, three pixels in from top and
        // bottom to keep clear of the frame. Any pixel there in the button text colour counts as
        // part of the arrow.
        const CRect arrowArea(CellPoint(pane, grid, 1, 1, 16).x, shown.top + 3,
                              CellPoint(pane, grid, 1, 1, 2).x, shown.bottom - 3);
        int arrowInk = 0;
        for (int y = arrowArea.top; y < arrowArea.bottom; ++y)
            for (int x = arrowArea.left; x < arrowArea.right; ++x)
                arrowInk += harness.ScreenPixel(POINT{x, y}) == ::GetSysColor(COLOR_BTNTEXT);
        EXPECT_GT(arrowInk, 0) << "the drop arrow";
        // Closes the editor without a change, so the first round below starts from a closed cell
        // like the others.
        harness.Key(VK_ESCAPE);
        RunPending();

        const struct {
            const char* name;
            std::function<void()> open;
        } ways[] = {
            {"click on the arrow", [&] { harness.Click(CellPoint(pane, grid, 1, 1, 8)); }},
            {"F4", [&] { harness.Key(VK_F4, kNone); }},
            {"Alt+Down", [&] { harness.Key(VK_DOWN, kAlt); }},
            {"Space", [&] { harness.Key(VK_SPACE, kNone); }},
        };
        for (const auto& way : ways) {
            ASSERT_TRUE(openEditor()) << way.name;
            way.open();
            RunPending();
            // The combo's own state and the visible list window are both checked, because a list
            // could count as dropped and still not be seen.
            EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << way.name;
            EXPECT_TRUE(IsWindowVisible(harness.FindByClass(WC_COMBOLBOXW))) << way.name;
            harness.Key(VK_ESCAPE);
            RunPending();
            // Opening the list and leaving with Escape must not change the type, whichever way it
            // was opened.
            EXPECT_EQ(grid->GetCell(1, 1)->GetText(), L"Finish to Start") << way.name;
        }

        // Start to Start, the list's first entry, picked with the mouse and kept with Enter.
        ASSERT_TRUE(openEditor());
        harness.Click(CellPoint(pane, grid, 1, 1, 8));
        RunPending();
        const HWND list = harness.FindByClass(WC_COMBOLBOXW);
        ASSERT_TRUE(IsWindowVisible(list));
        const CRect items = harness.ClientRect(list);
        const int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        // Half an item's height down is the middle of the first entry: with items 16 pixels high,
        // y is 8.
        harness.Click(platform::testing::Harness::ScreenPoint(
            list, POINT{items.Width() / 2, itemHeight / 2}));
        RunPending();
        // Picking an entry closes the list but not the editor; Enter then commits the choice to
        // the cell and closes the editor.
        EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
        harness.Key(VK_RETURN);
        RunPending();
        EXPECT_EQ(grid->GetActiveEditor(), nullptr);
        EXPECT_EQ(grid->GetCell(1, 1)->GetText(), L"Start to Start");
        dialog.Press(IDOK);
    });
    EXPECT_NE(Kernel()->GetLinkManager()->FindLink(a, b, StartToStart), nullptr);
    // The old type must be gone as well, so the existing link was changed and no second one was
    // added beside it.
    EXPECT_EQ(Kernel()->GetLinkManager()->FindLink(a, b, FinishToStart), nullptr);
}

} // namespace
