// The Customize sheet in the program on a real X server (Xvfb) through the SDL back end, as a
// new user tries it with xdotool: View → ToolBars → "Customize...", "Save As..." dragged from
// the Commands page onto the Task toolbar, Close, File → Exit; the next start shows the button
// where it was dropped, and it is still stored after that start ends. The same with the Task
// toolbar floating; and toolbars pulled off their rows to the left and bottom edges dock there.
// A toolbar of the user's own is made, renamed and deleted, and each lasts across restarts.
// With a workspace open the Menu page names its menu, and a command dragged over a menu's
// title opens the menu to take it; it is in the menu after a restart.
// Each step waits until the program has handled it and shown the result.

#include "ProgramFolder.h"
#include "RegistryText.h"
#include "Screen.h"
#include "tests/display/DisplaySession.h"
#include "tests/display/ProgramWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;
using pellmark::testing::ProgramWindows;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Places on the maximised main window of a first start (default layout).
constexpr int kClientX = 511; // the middle of the empty MDI client, under the start-up dialog
constexpr int kClientY = 360;
constexpr int kSheetCaptionY = 206; // the Customize sheet's caption, centred on the frame
constexpr int kSaveAsX = 516;       // "Save As..." in the Commands page's File category
constexpr int kSaveAsY = 377;
constexpr int kCloseX = 652; // the sheet's Close button
constexpr int kCloseY = 547;
constexpr int kDropX = 180; // the Task toolbar (fourth row), on its separator
constexpr int kDropY = 130;
// The part of the Task toolbar the dropped button pushes along.
constexpr int kTaskLeft = 176;
constexpr int kTaskRight = 300;
constexpr int kTaskTop = 119;
constexpr int kTaskBottom = 139;
// The Task toolbar's gripper (fourth row), and where it is let go to float clear of the sheet:
// the bar's frame then stands from about (143, 630) to (512, 670).
constexpr int kTaskGripX = 8;
constexpr int kTaskGripY = 129;
constexpr int kFloatX = 150;
constexpr int kFloatY = 640;
// Around the floating Task bar, before and after a drop, and below its caption (whose close
// button is drawn one way or the other as the focus goes).
constexpr int kFloatLeft = 120;
constexpr int kFloatTop = 600;
constexpr int kFloatRight = 560;
constexpr int kFloatBottom = 740;
constexpr int kFloatBarTop = 650;
// Below the one row the bar floats on, where a second row goes.
constexpr int kSecondRowX = 160;
constexpr int kSecondRowY = 688;
// Between the floating bar's second and third buttons, and its last button ("Remove Link").
constexpr int kFloatDropX = 192;
constexpr int kFloatDropY = 657;
constexpr int kLastButtonLeft = 490;
constexpr int kLastButtonTop = 650;
constexpr int kLastButtonSize = 14;
// Far from every bar, where the mouse rests while the screen is looked at.
constexpr int kRestX = 900;
constexpr int kRestY = 300;
// The View toolbar's gripper (second row).
constexpr int kViewGripX = 7;
constexpr int kViewGripY = 79;
// The sheet's tabs, and on the Toolbars page its list's third entry and its buttons.
constexpr int kToolbarsTabX = 432;
constexpr int kMenuTabX = 479;
constexpr int kTabY = 239;
constexpr int kThirdToolbarX = 420;
constexpr int kThirdToolbarY = 315;
constexpr int kToolbarButtonX = 622;
constexpr int kNewY = 350;
constexpr int kRenameY = 379;
constexpr int kDeleteY = 408;
// On the Menu page: inside the "Show Menus for:" field, and the description below it.
constexpr int kMenuFieldLeft = 444;
constexpr int kMenuFieldTop = 268;
constexpr int kMenuFieldRight = 572;
constexpr int kMenuFieldBottom = 281;
constexpr int kDescriptionLeft = 384;
constexpr int kDescriptionTop = 294;
constexpr int kDescriptionRight = 680;
constexpr int kDescriptionBottom = 310;
// The Edit menu's title on the document menu bar, and inside its menu below "Paste".
constexpr int kEditTitleX = 76;
constexpr int kEditTitleY = 28;
constexpr int kBelowPasteX = 110;
constexpr int kBelowPasteY = 147;
// How many of the stored buttons of the Task toolbar (its bar id 59956) hold the text.
int TaskBarStoreCount(const std::filesystem::path& registry, const std::wstring& text) {
    const std::vector<std::uint8_t> bytes =
        RegistryBinary(ReadRegistry(registry), "Settings\\RXKToolBar-59956]", "Buttons");
    std::vector<std::uint8_t> wanted;
    for (wchar_t c : text) {
        wanted.push_back(static_cast<std::uint8_t>(c & 0xFF));
        wanted.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    int count = 0;
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), wanted.begin(), wanted.end())) != bytes.end();
         at += static_cast<std::ptrdiff_t>(wanted.size()))
        ++count;
    return count;
}

bool TaskBarStores(const std::filesystem::path& registry, const std::wstring& text) {
    return TaskBarStoreCount(registry, text) > 0;
}

class CustomizeDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.Unavailable().empty())
            GTEST_SKIP() << m_session.Unavailable();
        ASSERT_TRUE(m_folder.Made());
    }
    std::vector<std::string> Environment() const {
        return m_folder.Environment(m_session.Display());
    }
    // Where the program keeps its settings, the toolbars' buttons among them.
    std::filesystem::path Registry() const { return m_folder.Path() / "config" / "registry.reg"; }

    // A start on the folder's settings, up to the empty frame: the start-up dialog is shown
    // and sent away with Escape.
    void Start(ChildProcess& program) {
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(m_session.WaitForWindowOf(program.Pid()));
        m_session.Screenshot("customize-program-started");
        ASSERT_TRUE(m_screen.Take() && !m_screen.Grey(kClientX, kClientY)) << "no start-up dialog";
        ASSERT_TRUE(m_session.Keys(program.Pid(), {"Escape"}));
        m_session.Screenshot("customize-program-escaped");
        // The splash screen may still stand over the middle for the rest of its time.
        ASSERT_TRUE(m_screen.WaitFor([](const Screen& s) { return s.Grey(kClientX, kClientY); }))
            << "the start-up dialog stayed";
    }
    // File → Exit, and the program ends by itself.
    void Exit(ChildProcess& program) {
        ASSERT_TRUE(m_session.Keys(program.Pid(), {"alt+f"}) && m_session.HasFocus(program.Pid()));
        ASSERT_EQ(m_session.Run({"xdotool", "key", "x"}), 0);
        EXPECT_EQ(program.Wait(m_session.Deadline()).value_or(-1), 0);
    }

    // A start up to a new workspace of the project's proposed name, in its Gantt Chart.
    void NewWorkspace(ChildProcess& program) {
        ASSERT_TRUE(program.Started());
        const pid_t pid = program.Pid();
        ASSERT_TRUE(m_session.WaitForWindowOf(pid));
        ASSERT_TRUE(m_session.Keys(pid, {"Return"}));
        ASSERT_TRUE(m_session.Shows(pid, "^Change Project Properties$"));
        ASSERT_TRUE(m_session.Keys(pid, {"Return"}));
        ASSERT_TRUE(m_session.Shows(pid, " - Gantt Chart - "));
    }
    // View → ToolBars → Customize... (the last item of the sub-menu).
    void OpenCustomize(pid_t pid) {
        ASSERT_TRUE(m_session.Keys(pid, {"alt+v", "Right", "Up", "Return"}));
        ASSERT_TRUE(m_session.Shows(pid, "^Customize$")) << "no Customize sheet";
    }
    void CloseCustomize(pid_t pid) {
        ASSERT_TRUE(m_session.Click(pid, kCloseX, kCloseY));
        ASSERT_TRUE(m_screen.Take() && m_screen.Grey(kClientX, kSheetCaptionY))
            << "the sheet stayed";
    }
    // The screen once the mouse rests far from the bars (no hot button, no tool tip).
    void TakeAtRest(pid_t pid) {
        ASSERT_TRUE(m_session.RunAndSync(
            {"xdotool", "mousemove", std::to_string(kRestX), std::to_string(kRestY)}, pid));
        ASSERT_TRUE(m_screen.Take());
    }

    // The program's open popup menus: its visible windows without a name, taken again until
    // there are `count` of them; the last taken when they never come.
    std::vector<ProgramWindows::Window> Menus(pid_t pid, std::size_t count) {
        std::vector<ProgramWindows::Window> menus;
        while (pellmark::testing::Clock::now() < m_session.Deadline()) {
            menus.clear();
            for (const ProgramWindows::Window& window :
                 ProgramWindows::Of(m_session.Display(), pid))
                if (window.name.empty())
                    menus.push_back(window);
            if (menus.size() == count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return menus;
    }

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-customize"};
    Screen m_screen{m_session, m_folder.Path() / "screen.rgb", kWidth, kHeight};
};

TEST_F(CustomizeDisplayTest, ACommandDraggedOntoAToolbarIsThereAfterARestart) {
    const std::vector<std::string> environment = Environment();
    const std::filesystem::path registry = Registry();
    std::vector<std::uint8_t> dropped;
    {
        ChildProcess program({PELLMARK_PROGRAM}, environment, false);
        ASSERT_NO_FATAL_FAILURE(Start(program));
        const pid_t pid = program.Pid();
        const std::vector<std::uint8_t> before =
            m_screen.Region(kTaskLeft, kTaskTop, kTaskRight, kTaskBottom);
        // View → ToolBars → Customize... (the last item of the sub-menu).
        ASSERT_TRUE(m_session.Keys(pid, {"alt+v", "Right", "Up", "Return"}));
        ASSERT_TRUE(m_screen.Take() && !m_screen.Grey(kClientX, kSheetCaptionY))
            << "no Customize sheet";
        m_session.Screenshot("customize-program-sheet");
        // The drag, in steps as a hand moves.
        ASSERT_TRUE(m_session.RunAndSync({"xdotool", "mousemove", std::to_string(kSaveAsX),
                                          std::to_string(kSaveAsY), "mousedown", "1"},
                                         pid));
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{510, 370},
                                                                   {490, 340},
                                                                   {400, 250},
                                                                   {250, 150},
                                                                   {kDropX + 2, kDropY + 2},
                                                                   {kDropX, kDropY}})
            ASSERT_TRUE(m_session.RunAndSync(
                {"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, pid));
        ASSERT_TRUE(m_session.RunAndSync({"xdotool", "mouseup", "1"}, pid));
        ASSERT_TRUE(m_screen.Take());
        EXPECT_NE(m_screen.Region(kTaskLeft, kTaskTop, kTaskRight, kTaskBottom), before)
            << "nothing dropped on the Task toolbar";
        m_session.Screenshot("customize-program-dropped");
        ASSERT_TRUE(m_session.Click(pid, kCloseX, kCloseY));
        ASSERT_TRUE(m_screen.Take() && m_screen.Grey(kClientX, kSheetCaptionY))
            << "the sheet stayed";
        dropped = m_screen.Region(kTaskLeft, kTaskTop, kTaskRight, kTaskBottom);
        ASSERT_NO_FATAL_FAILURE(Exit(program));
    }
    EXPECT_TRUE(TaskBarStores(registry, L"Save As..."));

    ChildProcess again({PELLMARK_PROGRAM}, environment, false);
    ASSERT_NO_FATAL_FAILURE(Start(again));
    m_session.Screenshot("customize-program-restart");
    EXPECT_EQ(m_screen.Region(kTaskLeft, kTaskTop, kTaskRight, kTaskBottom), dropped)
        << "the Task toolbar is not as it was left";
    ASSERT_NO_FATAL_FAILURE(Exit(again));
    // Loaded, not only stored once: the second start saved it again.
    EXPECT_TRUE(TaskBarStores(registry, L"Save As..."));
    m_folder.Remove();
}

// The Task toolbar pulled off its row floats; "Save As..." dragged from the Commands page onto
// it, between its second and third buttons, goes in there: the bar takes a second row, its
// frame grows with it and its last button stays in sight. The next start shows the bar as it
// was left, and its stored buttons hold the command once.
TEST_F(CustomizeDisplayTest, ACommandDroppedOnAFloatingToolbarIsThereAfterARestart) {
    const std::vector<std::string> environment = Environment();
    const std::filesystem::path registry = Registry();
    std::vector<std::uint8_t> dropped;
    {
        ChildProcess program({PELLMARK_PROGRAM}, environment, false);
        ASSERT_NO_FATAL_FAILURE(Start(program));
        const pid_t pid = program.Pid();
        ASSERT_TRUE(m_session.Drag(pid, kTaskGripX, kTaskGripY, kFloatX, kFloatY, 8));
        ASSERT_TRUE(m_session.Shows(pid, "^Task$"));
        ASSERT_NO_FATAL_FAILURE(TakeAtRest(pid));
        ASSERT_TRUE(m_screen.Grey(kSecondRowX, kSecondRowY)) << "the bar floats on one row";
        ASSERT_NO_FATAL_FAILURE(OpenCustomize(pid));
        // Taken while customising, as the buttons look until the sheet closes.
        ASSERT_NO_FATAL_FAILURE(TakeAtRest(pid));
        const std::vector<std::uint8_t> lastButton =
            m_screen.Region(kLastButtonLeft, kLastButtonTop, kLastButtonLeft + kLastButtonSize,
                            kLastButtonTop + kLastButtonSize);
        ASSERT_TRUE(m_session.Drag(pid, kSaveAsX, kSaveAsY, kFloatDropX, kFloatDropY, 10));
        ASSERT_NO_FATAL_FAILURE(TakeAtRest(pid));
        m_session.Screenshot("customize-program-floating-dropped");
        EXPECT_FALSE(m_screen.Grey(kSecondRowX, kSecondRowY)) << "the frame did not grow";
        EXPECT_TRUE(m_screen.Shows(lastButton, kLastButtonSize, kLastButtonSize, kFloatLeft,
                                   kFloatTop, kFloatRight, kFloatBottom))
            << "the last button went out of sight";
        ASSERT_NO_FATAL_FAILURE(CloseCustomize(pid));
        ASSERT_NO_FATAL_FAILURE(TakeAtRest(pid));
        dropped = m_screen.Region(kFloatLeft, kFloatBarTop, kFloatRight, kFloatBottom);
        ASSERT_NO_FATAL_FAILURE(Exit(program));
    }
    EXPECT_EQ(TaskBarStoreCount(registry, L"Save As..."), 1);

    ChildProcess again({PELLMARK_PROGRAM}, environment, false);
    ASSERT_NO_FATAL_FAILURE(Start(again));
    ASSERT_TRUE(m_session.Shows(again.Pid(), "^Task$"));
    ASSERT_NO_FATAL_FAILURE(TakeAtRest(again.Pid()));
    m_session.Screenshot("customize-program-floating-restart");
    EXPECT_EQ(m_screen.Region(kFloatLeft, kFloatBarTop, kFloatRight, kFloatBottom), dropped)
        << "the floating Task toolbar is not as it was left";
    ASSERT_NO_FATAL_FAILURE(Exit(again));
    m_folder.Remove();
}

// A bar pulled off its row by its gripper and brought to the left edge of the frame docks
// there upright once it rests; another brought to the bottom edge docks along the bottom. The
// view gives each of them room.
TEST_F(CustomizeDisplayTest, BarsDraggedToTheLeftAndBottomEdgesDockThere) {
    ChildProcess program({PELLMARK_PROGRAM}, Environment(), false);
    ASSERT_NO_FATAL_FAILURE(Start(program));
    const pid_t pid = program.Pid();
    struct Edge {
        const char* name;
        int gripX, gripY;   // the bar's gripper
        int toX, toY;       // where the cursor rests at the edge
        int checkX, checkY; // clear of the floating bar: the view before, a dock bar after
    };
    const Edge edges[] = {
        {"left", kTaskGripX, kTaskGripY, 3, 400, 10, 200},
        {"bottom", kViewGripX, kViewGripY, 600, kHeight - 2, 900, kHeight - 30},
    };
    for (const Edge& edge : edges) {
        ASSERT_TRUE(m_screen.Take());
        ASSERT_TRUE(m_screen.Grey(edge.checkX, edge.checkY)) << edge.name;
        // Pressed on the gripper, pulled into the view and on to the edge, held there.
        ASSERT_TRUE(m_session.RunAndSync({"xdotool", "mousemove", std::to_string(edge.gripX),
                                          std::to_string(edge.gripY), "mousedown", "1"},
                                         pid));
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{edge.gripX + 20, edge.gripY + 60},
                                              {400, 400},
                                              {(400 + edge.toX) / 2, (400 + edge.toY) / 2},
                                              {edge.toX, edge.toY}})
            ASSERT_TRUE(m_session.RunAndSync(
                {"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, pid));
        EXPECT_TRUE(m_screen.WaitFor([&](const Screen& s) {
            return !s.Grey(edge.checkX, edge.checkY);
        })) << edge.name
            << ": the bar did not dock";
        ASSERT_TRUE(m_session.RunAndSync({"xdotool", "mouseup", "1"}, pid));
        ASSERT_NO_FATAL_FAILURE(TakeAtRest(pid));
        EXPECT_FALSE(m_screen.Grey(edge.checkX, edge.checkY)) << edge.name;
        m_session.Screenshot(std::string("toolbar-docked-") + edge.name);
    }
    ASSERT_NO_FATAL_FAILURE(Exit(program));
    m_folder.Remove();
}

// Customize > Toolbars > New makes a floating toolbar of the name typed; Rename gives it
// another. It is there after a restart; picked in the list and deleted (Yes to the question),
// it goes, and it stays gone after the next restart.
TEST_F(CustomizeDisplayTest, AUserToolbarIsMadeRenamedAndDeletedAcrossRestarts) {
    const std::vector<std::string> environment = Environment();
    const auto showToolbarsPage = [&](pid_t pid) {
        ASSERT_NO_FATAL_FAILURE(OpenCustomize(pid));
        ASSERT_TRUE(m_session.Click(pid, kToolbarsTabX, kTabY));
    };
    {
        ChildProcess program({PELLMARK_PROGRAM}, environment, false);
        ASSERT_NO_FATAL_FAILURE(Start(program));
        const pid_t pid = program.Pid();
        ASSERT_NO_FATAL_FAILURE(showToolbarsPage(pid));
        ASSERT_TRUE(m_session.Click(pid, kToolbarButtonX, kNewY));
        ASSERT_TRUE(m_session.Shows(pid, "^Toolbar Name$"));
        ASSERT_TRUE(m_session.Type(pid, "Mine"));
        ASSERT_TRUE(m_session.Keys(pid, {"Return"}));
        ASSERT_TRUE(m_session.Shows(pid, "^Mine$")) << "no toolbar made";
        m_session.Screenshot("customize-user-toolbar-new");
        // The new bar is the list's selected entry.
        ASSERT_TRUE(m_session.Click(pid, kToolbarButtonX, kRenameY));
        ASSERT_TRUE(m_session.Shows(pid, "^Toolbar Name$"));
        ASSERT_TRUE(m_session.Keys(pid, {"ctrl+a"}));
        ASSERT_TRUE(m_session.Type(pid, "Ours"));
        ASSERT_TRUE(m_session.Keys(pid, {"Return"}));
        ASSERT_TRUE(m_session.Shows(pid, "^Ours$")) << "not renamed";
        EXPECT_TRUE(m_session.ShowsNoWindow("^Mine$"));
        ASSERT_NO_FATAL_FAILURE(CloseCustomize(pid));
        ASSERT_NO_FATAL_FAILURE(Exit(program));
    }
    {
        ChildProcess again({PELLMARK_PROGRAM}, environment, false);
        ASSERT_NO_FATAL_FAILURE(Start(again));
        const pid_t pid = again.Pid();
        ASSERT_TRUE(m_session.Shows(pid, "^Ours$")) << "not back after a restart";
        // Sorted, the list reads Main Toolbar, Menu Bar, Ours, Task, View, Workspace.
        ASSERT_NO_FATAL_FAILURE(showToolbarsPage(pid));
        ASSERT_TRUE(m_session.Click(pid, kThirdToolbarX, kThirdToolbarY));
        ASSERT_TRUE(m_session.Click(pid, kToolbarButtonX, kDeleteY));
        ASSERT_TRUE(m_session.Shows(pid, "^Pellmark$")) << "no question";
        ASSERT_TRUE(m_session.Keys(pid, {"Return"}));
        ASSERT_TRUE(m_session.Sync(pid));
        EXPECT_TRUE(m_session.ShowsNoWindow("^Ours$")) << "not deleted";
        ASSERT_NO_FATAL_FAILURE(CloseCustomize(pid));
        ASSERT_NO_FATAL_FAILURE(Exit(again));
    }
    ChildProcess third({PELLMARK_PROGRAM}, environment, false);
    ASSERT_NO_FATAL_FAILURE(Start(third));
    EXPECT_TRUE(m_session.ShowsNoWindow("^Ours$")) << "back after it was deleted";
    ASSERT_NO_FATAL_FAILURE(Exit(third));
    m_folder.Remove();
}

// With a workspace open, the Menu page names the menu it shows ("Workspace", with the document
// type as its description) instead of choosing a blank entry. A command dragged from the
// Commands page over the Edit menu's title opens that menu, as a press on the title does while
// customising, and dropped below "Paste" it is in the menu from then on: Edit's menu has one
// item more once the sheet is closed, in the Resource Sheet's menu too, and after the program
// is left and started again.
TEST_F(CustomizeDisplayTest, TheMenuPageNamesItsMenuAndAMenuOpensToTakeADraggedCommand) {
    ChildProcess program({PELLMARK_PROGRAM}, Environment(), false);
    ASSERT_NO_FATAL_FAILURE(NewWorkspace(program));
    const pid_t pid = program.Pid();
    ASSERT_TRUE(m_session.Keys(pid, {"alt+e"}));
    const std::vector<ProgramWindows::Window> before = Menus(pid, 1);
    ASSERT_EQ(before.size(), 1u) << "no Edit menu";
    ASSERT_TRUE(m_session.Keys(pid, {"Escape"}));
    ASSERT_TRUE(Menus(pid, 0).empty());

    // View > ToolBars (the last but one item) > Customize... (the last).
    ASSERT_TRUE(m_session.Keys(pid, {"alt+v", "Up", "Up", "Right", "Up", "Return"}));
    ASSERT_TRUE(m_session.Shows(pid, "^Customize$")) << "no Customize sheet";
    ASSERT_TRUE(m_session.Click(pid, kMenuTabX, kTabY));
    ASSERT_NO_FATAL_FAILURE(TakeAtRest(pid));
    m_session.Screenshot("customize-menu-page");
    // The chosen entry's name is light on the selection; its description dark on the page.
    const auto count = [&](int left, int top, int right, int bottom, bool light) {
        const std::vector<std::uint8_t> pixels = m_screen.Region(left, top, right, bottom);
        int found = 0;
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
            const int least = std::min({pixels[i], pixels[i + 1], pixels[i + 2]});
            const int most = std::max({pixels[i], pixels[i + 1], pixels[i + 2]});
            found += light ? least > 150 : most < 100;
        }
        return found;
    };
    EXPECT_GT(count(kMenuFieldLeft, kMenuFieldTop, kMenuFieldRight, kMenuFieldBottom, true), 10)
        << "the menu chosen has no name";
    EXPECT_GT(
        count(kDescriptionLeft, kDescriptionTop, kDescriptionRight, kDescriptionBottom, false), 10)
        << "the menu chosen has no description";

    ASSERT_TRUE(m_session.Click(pid, 370, kTabY)); // back to the Commands page
    ASSERT_TRUE(m_session.RunAndSync({"xdotool", "mousemove", std::to_string(kSaveAsX),
                                      std::to_string(kSaveAsY), "mousedown", "1"},
                                     pid));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{510, 370},
                                                               {400, 250},
                                                               {200, 100},
                                                               {kEditTitleX + 4, kEditTitleY + 2},
                                                               {kEditTitleX, kEditTitleY}})
        ASSERT_TRUE(m_session.RunAndSync(
            {"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, pid));
    EXPECT_EQ(Menus(pid, 1).size(), 1u) << "the Edit menu did not open under the command";
    m_session.Screenshot("customize-drag-over-menu");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {kEditTitleX + 4, 60}, {kBelowPasteX, kBelowPasteY - 6}, {kBelowPasteX, kBelowPasteY}})
        ASSERT_TRUE(m_session.RunAndSync(
            {"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, pid));
    ASSERT_TRUE(m_session.RunAndSync({"xdotool", "mouseup", "1"}, pid));
    m_session.Screenshot("customize-dropped-in-menu");
    ASSERT_TRUE(m_session.Click(pid, kCloseX, kCloseY));
    ASSERT_TRUE(m_session.ShowsNoWindow("^Customize$")) << "the sheet stayed";

    ASSERT_TRUE(m_session.Keys(pid, {"alt+e"}));
    const std::vector<ProgramWindows::Window> after = Menus(pid, 1);
    ASSERT_EQ(after.size(), 1u) << "no Edit menu";
    m_session.Screenshot("customize-edit-menu-after");
    EXPECT_GT(after.front().height, before.front().height + 10) << "the command is not in it";
    ASSERT_TRUE(m_session.Keys(pid, {"Escape"}));
    ASSERT_TRUE(Menus(pid, 0).empty());
    // The Resource Sheet's menu is the same workspace menu.
    ASSERT_TRUE(m_session.Keys(pid, {"ctrl+alt+r"}));
    ASSERT_TRUE(m_session.Shows(pid, " - Resources\\]$"));
    ASSERT_TRUE(m_session.Keys(pid, {"alt+e"}));
    const std::vector<ProgramWindows::Window> sheet = Menus(pid, 1);
    ASSERT_EQ(sheet.size(), 1u) << "no Edit menu";
    EXPECT_EQ(sheet.front().height, after.front().height) << "not in the Resource Sheet's menu";
    ASSERT_TRUE(m_session.Keys(pid, {"Escape"}));
    ASSERT_TRUE(Menus(pid, 0).empty());
    // File > Exit, and No to saving the workspace.
    ASSERT_TRUE(m_session.Keys(pid, {"alt+f", "x"}));
    ASSERT_TRUE(m_session.Shows(pid, "^Pellmark$")) << "no question about saving";
    ASSERT_TRUE(m_session.HasFocus(pid));
    ASSERT_EQ(m_session.Run({"xdotool", "key", "n"}), 0);
    EXPECT_EQ(program.Wait(m_session.Deadline()).value_or(-1), 0);

    // The next start's workspace menu still holds the command.
    ChildProcess again({PELLMARK_PROGRAM}, Environment(), false);
    ASSERT_NO_FATAL_FAILURE(NewWorkspace(again));
    ASSERT_TRUE(m_session.Keys(again.Pid(), {"alt+e"}));
    const std::vector<ProgramWindows::Window> restarted = Menus(again.Pid(), 1);
    ASSERT_EQ(restarted.size(), 1u) << "no Edit menu";
    m_session.Screenshot("customize-edit-menu-restarted");
    EXPECT_EQ(restarted.front().height, after.front().height) << "the command did not last";
    kill(again.Pid(), SIGKILL);
    again.Wait(m_session.Deadline());
    m_folder.Remove();
}

} // namespace
