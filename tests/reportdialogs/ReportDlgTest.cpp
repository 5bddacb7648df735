// The report list and the report wizard as their user works them: the tree of groups, the
// wizard's pages in the report's order, the choices that reach the parameters, and Finish,
// which writes the report and hands it to the desktop.

#include "tests/dialogs/DialogFixture.h"
#include "tests/reports/BrowserDesktop.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTReportListDlg.h"
#include "dialogs/KTReportListDlgController.h"
#include "dialogs/KTReportPropertyDlg.h"
#include "dialogs/KTReportPropertyDlgPage.h"
#include "dialogs/ReportDialogsRes.h"

#include "reports/KTROutputHTML.h"
#include "reports/KTRParamColums.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRStringTableDecoder.h"
#include "reports/KTReport.h"
#include "reports/KTReportGroup.h"
#include "reports/KTReportManager.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"

#include "framework/DataTimePickerControl.h"

#include "kernel/DateTimeParts.h"

#include "platform/afx/PropertySheetTypes.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/shell/Process.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Numbers as CKTReportManager::GetReport takes them, not positions in the tree: report 2 is the
// first item of the first group.
constexpr int kAllTasks = 2;
constexpr int kPeriodTasks = 3;

// The tree's items as the window keeps them: the roots, or an item's children, in order.
std::vector<HTREEITEM> Items(HWND tree, HTREEITEM parent) {
    std::vector<HTREEITEM> items;
    // Asks the tree window itself by message, so the tests see what the control holds. TVGN_ROOT
    // and TVGN_CHILD give the first item of a level and TVGN_NEXT its following siblings, until
    // null ends the loop.
    auto next = [tree](HTREEITEM item, WPARAM how) {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    };
    for (HTREEITEM item = parent == nullptr ? next(nullptr, TVGN_ROOT) : next(parent, TVGN_CHILD);
         item != nullptr; item = next(item, TVGN_NEXT))
        items.push_back(item);
    return items;
}

// Gives the date as an OLE date, a double whose whole part counts days and whose fraction is the
// time of day. Tests therefore apply floor to a stored date before comparing it with this.
double Day(int year, int month, int day) {
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return parts.ToOleDate();
}

// Runs the report list and its wizard against a real report manager, with HTML output into a
// private folder and a recorded desktop. A test first registers its script for the wizard, then
// calls Generate, which registers the script for the list and shows it. The wizard opens from
// within the list's script, so both scripts have run when Generate returns, and the parameters,
// `runs` and the message boxes can be examined.
class ReportDlgTest : public DialogTest {
protected:
    ReportDlgTest() {
        // The runner keeps a reference to `runs` and records each xdg-open there instead of
        // starting it.
        platform::shell::SetProcessRunner(BrowserDesktop(runs));
        // The process id keeps test processes that run side by side out of each other's folder.
        // Whatever an earlier process with the same id left is removed before use.
        folder = std::filesystem::temp_directory_path() /
                 ("pellmark_report_dlg_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        output.SetFolder(folder.wstring());
        manager.SetFormatManager(document.GetFormatManager());
        // The manager gets plain addresses of the decoder and the output, which are members of
        // this fixture and have to live as long as it uses them.
        manager.SetStringDecoder(&decoder);
        manager.SetKernel(Kernel());
        manager.BuildReportGroups();
        manager.RegisterOutput(CKTReportManager::kHtmlOutput, &output);
    }
    // The runner refers to `runs`, so it is taken out here, before the members are destroyed, and
    // does not leak into the next test.
    ~ReportDlgTest() override {
        platform::shell::SetProcessRunner(nullptr);
        std::filesystem::remove_all(folder);
    }

    CKTReportListDlgController* List() {
        return factory.Get<CKTReportListDlgController>(dckReportList);
    }
    CKTReportListDlg* ListDialog() {
        return dynamic_cast<CKTReportListDlg*>(List()->GetManipulator());
    }
    CKTReportPropertyDlg* Wizard() {
        return dynamic_cast<CKTReportPropertyDlg*>(
            factory.GetController(dckReportProperties)->GetManipulator());
    }
    // Looks the page up by its parameter kind, not by its position. The result is null when the
    // wizard has no such page or the page holds no grid.
    CKTGridCross* PageGrid(int kind) {
        auto* page = dynamic_cast<CKTReportPropertyDlgGridPage*>(Wizard()->GetPageOfKind(kind));
        return page != nullptr ? page->GetGrid() : nullptr;
    }
    // The report item with that title under the tree's groups.
    HTREEITEM FindReportItem(HWND window, const std::wstring& title) {
        // Searches the second level only, so a group with the same title is not mistaken for the
        // report. Null means that no report has the title.
        CVNTreeControl& tree = ListDialog()->GetTree();
        for (HTREEITEM group : Items(window, nullptr))
            for (HTREEITEM item : Items(window, group))
                if (std::wstring(tree.GetItemText(item)) == title)
                    return item;
        return nullptr;
    }
    // Selects the report in the list and presses "Generate...", then Close.
    void Generate(int number) {
        // The script runs inside Show below. Pressing Generate opens the wizard, whose own script
        // must already be registered by the test; once the wizard has closed, IDCANCEL closes the
        // list. `number` is captured by value, the rest by reference.
        scripts.OnDialog(L"Reports", [&, number](DialogDriver& dialog) {
            HTREEITEM item =
                FindReportItem(dialog.Item(IDC_REPORT_TREE), manager.GetReport(number)->GetTitle());
            ASSERT_NE(item, nullptr);
            ListDialog()->GetTree().SelectItem(item);
            dialog.Press(IDC_REPORT_GENERATE);
            dialog.Press(IDCANCEL);
        });
        List()->SetReportManager(&manager);
        List()->Show();
    }
    static HWND CurrentPage(DialogDriver& sheet) {
        // The sheet answers with the page shown at this moment, so a test has to ask again after
        // pressing Next.
        return reinterpret_cast<HWND>(SendMessageW(sheet.Dialog(), PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    static std::wstring Caption(HWND window) {
        wchar_t text[128] = {};
        GetWindowTextW(window, text, 128);
        return text;
    }
    std::filesystem::path ReportPath(int number) {
        // Names the file that the output writes for a report as long as it uses `folder`. A test
        // that calls SetFolder with another place cannot use this path.
        return folder / (manager.GetReport(number)->GetKey() + L".html");
    }
    // Space on a row's check box, as the user toggles it.
    static void ToggleRow(CKTGridCross* grid, int row) {
        // Column 0 holds the check box. The key goes straight to the grid's handler, so the grid
        // does not need the keyboard focus.
        grid->SetCurrentCell(row, 0, true);
        grid->OnKeyDown(VK_SPACE, 0);
    }

    // The manager is declared after the decoder and the output it points to, and is therefore
    // destroyed before them.
    CKTRStringTableDecoder decoder;
    CKTROutputHTML output;
    CKTReportManager manager;
    std::filesystem::path folder;
    std::vector<std::vector<std::string>> runs;
};

TEST_F(ReportDlgTest, TheListShowsTheExpandedGroupsAndOnlyAReportCanBeGenerated) {
    scripts.OnDialog(L"Reports", [&](DialogDriver& dialog) {
        CVNTreeControl& tree = ListDialog()->GetTree();
        const HWND window = dialog.Item(IDC_REPORT_TREE);
        std::vector<int> counts;
        const std::vector<HTREEITEM> groups = Items(window, nullptr);
        for (HTREEITEM group : groups) {
            EXPECT_TRUE(tree.IsExpanded(group));
            counts.push_back(static_cast<int>(Items(window, group).size()));
        }
        // Reports per group in tree order. Four groups are expected, the last of which is the one
        // selected when the list opens.
        EXPECT_EQ(counts, (std::vector<int>{9, 2, 2, 2}));
        ASSERT_EQ(groups.size(), 4u);
        const HTREEITEM last = groups.back();
        EXPECT_EQ(tree.GetSelectedItem(), last);
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDC_REPORT_GENERATE)));
        // With a group selected the description shows the group's name. Group numbers start at 0,
        // so group 3 is the fourth and last.
        EXPECT_EQ(dialog.Text(IDC_REPORT_DESCRIPTION), manager.GetGroup(3)->GetName());

        IKTReport* allTasks = manager.GetReport(kAllTasks);
        const HTREEITEM first = Items(window, groups.front()).front();
        EXPECT_EQ(std::wstring(tree.GetItemText(first)), allTasks->GetTitle());
        tree.SelectItem(first);
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDC_REPORT_GENERATE)));
        EXPECT_EQ(dialog.Text(IDC_REPORT_DESCRIPTION), allTasks->GetDescription());
        // Going back to a group must disable the button again; checking only the first state would
        // miss a button that stays enabled after a report was selected.
        tree.SelectItem(last);
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDC_REPORT_GENERATE)));
        dialog.Press(IDCANCEL);
    });
    List()->SetReportManager(&manager);
    List()->Show();
    EXPECT_TRUE(runs.empty());
}

TEST_F(ReportDlgTest, AllTasksWalksProjectsThenColumnsAndFinishWritesAndOpensTheReport) {
    IKTProject* p = AddProject(L"P");
    AddTask(Root(p), L"Design");
    IKTProject* q = AddProject(L"Q");
    auto* columns = dynamic_cast<IKTRParamColums*>(
        manager.GetReport(kAllTasks)->GetParamManager()->FindParam(kParamColums));
    // Starts with a real sort column, so the wizard's combo box opens on an entry other than the
    // first and the later change to -1 can be told from the initial state.
    columns->SetSortColumn(1);
    scripts.OnDialog(L"Report Property", [&](DialogDriver& sheet) {
        EXPECT_EQ(Caption(CurrentPage(sheet)), L"Select Project(s)");
        EXPECT_FALSE(IsWindowEnabled(sheet.Item(ID_WIZBACK)));
        EXPECT_TRUE(IsWindowVisible(sheet.Item(ID_WIZNEXT)));
        EXPECT_FALSE(IsWindowVisible(sheet.Item(ID_WIZFINISH)));
        // An empty choice is shown as all; the last checked project cannot be unchecked.
        CKTGridCross* grid = PageGrid(kParamProjects);
        // Row 0 is the header, so two projects make three rows: P is row 1 and Q is row 2.
        ASSERT_EQ(grid->GetRowCount(), 3);
        EXPECT_TRUE(grid->GetCell(1, 0)->IsChecked());
        EXPECT_TRUE(grid->GetCell(2, 0)->IsChecked());
        ToggleRow(grid, 1);
        // P is already unchecked by the line before, which leaves Q as the last checked project;
        // this toggle has to be refused.
        ToggleRow(grid, 2);
        EXPECT_FALSE(grid->GetCell(1, 0)->IsChecked());
        EXPECT_TRUE(grid->GetCell(2, 0)->IsChecked());

        sheet.Press(ID_WIZNEXT);
        // The page is a window of its own inside the sheet: its controls are found through this
        // driver, while Back, Next and Finish belong to the sheet.
        DialogDriver page(CurrentPage(sheet));
        EXPECT_EQ(Caption(page.Dialog()), L"Column list");
        EXPECT_TRUE(IsWindowEnabled(sheet.Item(ID_WIZBACK)));
        EXPECT_TRUE(IsWindowVisible(sheet.Item(ID_WIZFINISH)));
        EXPECT_FALSE(IsWindowVisible(sheet.Item(ID_WIZNEXT)));
        EXPECT_NE(SendMessageW(page.Item(IDC_REPORT_SORT), CB_GETCURSEL, 0, 0), 0);
        // Entry 0 is the "-----" line. CB_SETCURSEL sends the page no change notification, so the
        // choice counts only if the page reads the combo box when Finish is pressed.
        SendMessageW(page.Item(IDC_REPORT_SORT), CB_SETCURSEL, 0, 0);
        sheet.Press(ID_WIZFINISH);
    });
    Generate(kAllTasks);

    EXPECT_EQ(columns->GetSortColumn(), -1) << "\"-----\" stores no sort column";
    auto* projects = dynamic_cast<IKTRParamProjects*>(
        manager.GetReport(kAllTasks)->GetParamManager()->FindParam(kParamProjects));
    // The choice made in the grid has reached the parameter: only Q is left. The size is asserted
    // first because the next line reads element 0.
    ASSERT_EQ(projects->GetCount(), 1);
    EXPECT_EQ(projects->GetAt(0), q->GetId());
    ASSERT_EQ(runs.size(), 1u);
    const std::filesystem::path path = ReportPath(kAllTasks);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", path.string()}));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(ReportDlgTest, CancelRunsNothingButKeepsTheFirstPeriod) {
    IKTProject* p = AddProject(L"P");
    // The wizard is expected to open with this date as the begin of the period, both on the page
    // and in the parameter.
    p->SetStartDate(Day(2007, 3, 5));
    AddTask(Root(p), L"Design");
    auto* period = dynamic_cast<IKTRParamDatePeriod*>(
        manager.GetReport(kPeriodTasks)->GetParamManager()->FindParam(kParamDatePeriod));
    double shownBegin = 0.0;
    scripts.OnDialog(L"Report Property", [&](DialogDriver& sheet) {
        DialogDriver page(CurrentPage(sheet));
        EXPECT_EQ(Caption(page.Dialog()), L"Period of date");
        CVNDataTimePickerControl begin;
        begin.Attach(page.Item(IDC_REPORT_BEGIN));
        // Copied out while the page exists, because the comparison follows after the wizard has
        // closed. The wrapper only borrows the page's control and is detached again.
        shownBegin = begin.GetTime();
        begin.Detach();
        sheet.Press(IDCANCEL);
    });
    Generate(kPeriodTasks);
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(std::filesystem::exists(ReportPath(kPeriodTasks)));
    EXPECT_EQ(std::floor(period->GetStart()), Day(2007, 3, 5));
    // Only the order of the two ends is checked; the finish has no fixed expected value here.
    EXPECT_GE(period->GetFinish(), period->GetStart());
    EXPECT_EQ(std::floor(shownBegin), Day(2007, 3, 5));
}

TEST_F(ReportDlgTest, ABeginAfterTheEndIsRefusedAndThePageStays) {
    AddTask(Root(AddProject(L"P")), L"Design");
    // One box is expected, yet two answers are ready: a second box would be answered and then show
    // up in the count below.
    scripts.AnswerMessageBoxes({IDOK, IDOK});
    HWND stayedOn = nullptr;
    HWND first = nullptr;
    scripts.OnDialog(L"Report Property", [&](DialogDriver& sheet) {
        first = CurrentPage(sheet);
        DialogDriver page(first);
        CVNDataTimePickerControl begin;
        begin.Attach(page.Item(IDC_REPORT_BEGIN));
        // The begin has to lie after the end the page shows, or Next would simply move on.
        begin.SetTime(Day(2030, 1, 1));
        begin.Detach();
        sheet.Press(ID_WIZNEXT);
        stayedOn = CurrentPage(sheet);
        sheet.Press(IDCANCEL);
    });
    Generate(kPeriodTasks);
    // The same window handle before and after Next means that the sheet did not change pages. The
    // refusal leaves the wizard open, which is why the script still had to cancel it.
    EXPECT_EQ(stayedOn, first);
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, LoadDialogText(IDS_START_BEFORE_FINISH));
    EXPECT_TRUE(runs.empty());
}

TEST_F(ReportDlgTest, AReportThatCannotBeWrittenIsReportedAndNothingIsOpened) {
    AddTask(Root(AddProject(L"P")), L"Design");
    std::filesystem::create_directories(folder);
    // A regular file stands where the output needs a folder, so `file/reports` cannot be created,
    // whatever rights the user has. The temporary stream closes at the end of the statement, so
    // the file is there before the report is written.
    std::ofstream(folder / "file") << "x";
    output.SetFolder((folder / "file" / "reports").wstring());
    scripts.AnswerMessageBoxes({IDOK});
    scripts.OnDialog(L"Report Property", [&](DialogDriver& sheet) {
        sheet.Press(ID_WIZNEXT);
        sheet.Press(ID_WIZFINISH);
    });
    Generate(kAllTasks);
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Cannot save the file '" + output.GetPath() + L"'");
}

// A report nothing on the desktop can show is still written, and Generate says where it went
// instead of seeming to do nothing.
TEST_F(ReportDlgTest, AReportNoApplicationCanShowIsWrittenAndItsPlaceIsShown) {
    AddTask(Root(AddProject(L"P")), L"Design");
    // Lies beside `folder`, not in it, because each round of the loop removes `folder`.
    const std::filesystem::path emptyBin = folder.string() + "-bin";
    std::filesystem::create_directories(emptyBin);
    // Copied into a string, since the pointer from getenv may no longer be valid after setenv
    // changes the variable.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    const platform::shell::ProcessRunner browser = BrowserDesktop(runs);
    // Three ways to fail after the report is written: the tools are missing, xdg-mime names no
    // browser, or xdg-open does not start. In the third case the wrapped runner still records the
    // call before `started` is turned to false, so `runs` says nothing about success and is not
    // checked.
    const struct {
        const char* desktop;
        platform::shell::ProcessRunner runner; // empty: the real one, on a PATH of no programs
    } cases[] = {
        {"neither xdg-mime nor xdg-open on PATH", {}},
        {"no application for HTML", BrowserDesktop(runs, "")},
        {"an opener that cannot start",
         [&browser](const platform::shell::ProcessRequest& request) {
             platform::shell::ProcessResult result = browser(request);
             result.started = request.argv[0] != "xdg-open";
             return result;
         }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        runs.clear();
        scripts.AnswerMessageBoxes({IDOK});
        // The boxes of earlier rounds stay in the list, so each round counts from here and expects
        // exactly one more.
        const std::size_t shown = scripts.MessageBoxes().size();
        platform::shell::SetProcessRunner(c.runner);
        // Only the real runner searches PATH. It is narrowed just for this round and put back
        // right after Generate.
        if (!c.runner)
            ::setenv("PATH", emptyBin.c_str(), 1);
        scripts.OnDialog(L"Report Property", [&](DialogDriver& sheet) {
            sheet.Press(ID_WIZNEXT);
            sheet.Press(ID_WIZFINISH);
        });
        Generate(kAllTasks);
        ::setenv("PATH", path.c_str(), 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(ReportPath(kAllTasks))) << c.desktop;
        ASSERT_EQ(scripts.MessageBoxes().size(), shown + 1) << c.desktop;
        EXPECT_EQ(scripts.MessageBoxes().back().text, L"The report '" +
                                                          ReportPath(kAllTasks).wstring() +
                                                          L"' was successfully created.")
            << c.desktop;
    }
    // The last case's runner refers to the local `browser`, so it must not stay in place once this
    // test body has ended.
    platform::shell::SetProcessRunner(browser);
    std::filesystem::remove_all(emptyBin);
}

} // namespace
