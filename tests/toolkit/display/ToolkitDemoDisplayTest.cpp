// The toolkit's demonstration program on a real X server (Xvfb) through the SDL back end: a
// real click on its look switch turns the 2000 look on, a toolbar dragged down lands in the
// row below, a drag of the status bar's grip sizes the frame, a rest on the Save button
// shows its tool tip and a click on it runs its command, a toolbar pulled far off floats in
// a frame of its own and docks again after resting over the top rows, a docking pane dropped on
// another's caption makes the two tabs, and a dragged slider resizes a group of panes; the
// program says so.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pellmark::testing::DisplaySession;

// The folder of this test process's demo settings, gone when the process ends.
struct SettingsFolder {
    std::filesystem::path path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-toolkit-demo-XXXXXX";
        return mkdtemp(pattern.data()) == nullptr ? std::filesystem::path()
                                                  : std::filesystem::path(pattern);
    }();
    ~SettingsFolder() {
        std::error_code ignored;
        if (!path.empty()) {
            std::filesystem::remove_all(path, ignored);
        }
    }
};

const std::filesystem::path& SettingsRoot() {
    static const SettingsFolder root;
    return root.path;
}

// Starts the demo; the point of its look switch goes to x and y. Each session's demo keeps its
// settings (the layout it saves at exit) in a folder of its own, as a new user would start it.
void StartDemo(DisplaySession& session, int& x, int& y,
               const std::vector<std::string>& arguments = {}) {
    if (!session.HasEnvironment("PELLMARK_CONFIG_DIR=")) {
        const std::filesystem::path folder = SettingsRoot() / session.Display().substr(1);
        std::filesystem::create_directories(folder);
        session.AddEnvironment("PELLMARK_CONFIG_DIR=" + folder.string());
    }
    std::string ready;
    ASSERT_TRUE(session.Start(PELLMARK_TOOLKIT_DEMO, x, y, ready, arguments)) << ready;
}

// The demo's "points" line: a bar's gripper, the status bar's grip and the Save button.
struct DemoPoints {
    int barX = 0;
    int barY = 0;
    int gripX = 0;
    int gripY = 0;
    int saveX = 0;
    int saveY = 0;
    // The captions of the "Calendars" and "Outline" panes, the middle of the left group's slider.
    int calendarsX = 0;
    int calendarsY = 0;
    int outlineX = 0;
    int outlineY = 0;
    int sliderX = 0;
    int sliderY = 0;
    // The middle of the menu bar's "Window" item.
    int windowX = 0;
    int windowY = 0;
    // The caption of the floating group's frame.
    int groupX = 0;
    int groupY = 0;
    // The auto-hide button on the caption of "Outline".
    int pinX = 0;
    int pinY = 0;
    // The top-left corner of the frame's client area, where the places are counted from.
    int originX = 0;
    int originY = 0;
};

// Starts the demo at its normal size and reads its points.
void StartWindowedDemo(DisplaySession& session, DemoPoints& points,
                       const std::vector<std::string>& extra = {}) {
    int x = 0;
    int y = 0;
    std::vector<std::string> arguments = {"--windowed"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ASSERT_NO_FATAL_FAILURE(StartDemo(session, x, y, arguments));
    std::istringstream line(session.ReadLine());
    std::string word;
    line >> word >> points.barX >> points.barY >> points.gripX >> points.gripY >> points.saveX >>
        points.saveY >> points.calendarsX >> points.calendarsY >> points.outlineX >>
        points.outlineY >> points.sliderX >> points.sliderY >> points.windowX >> points.windowY >>
        points.groupX >> points.groupY >> points.pinX >> points.pinY >> points.originX >>
        points.originY;
    ASSERT_EQ(word, "points");
}

// A click on the status bar's text, which gives the demo the keyboard.
bool ClickStatusText(DisplaySession& session, const DemoPoints& points) {
    return session.Click(session.Program().Pid(), points.gripX - 300, points.gripY);
}

// The next line that starts with `prefix`, reading at most a few lines past others.
std::string LineStarting(DisplaySession& session, const std::string& prefix) {
    for (int i = 0; i < 4; ++i) {
        const std::string line = session.ReadLine();
        if (line.rfind(prefix, 0) == 0 || line == "(nothing)") {
            return line;
        }
    }
    return "(not found)";
}

// The screen for a person to look at, once the demo has painted what it was sent.
void Picture(DisplaySession& session, const std::string& name) {
    session.Sync(session.Program().Pid());
    session.Screenshot(name);
}

// Moves the pointer there and waits until the demo has handled it.
bool MoveTo(DisplaySession& session, int x, int y) {
    return session.RunAndSync({"xdotool", "mousemove", std::to_string(x), std::to_string(y)},
                              session.Program().Pid());
}

// Presses or releases the left button and waits until the demo has handled it.
bool Button(DisplaySession& session, const char* action) {
    return session.RunAndSync({"xdotool", action, "1"}, session.Program().Pid());
}

TEST(ToolkitDemoDisplayTest, ARealClickSwitchesToTheLook2000) {
    // Maximised beside its docking panes, the gallery needs more than 1024 × 768.
    DisplaySession session(1280, 1024);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    int x = 0;
    int y = 0;
    ASSERT_NO_FATAL_FAILURE(StartDemo(session, x, y));
    ASSERT_EQ(session.ReadLine().rfind("points ", 0), 0U);
    ASSERT_TRUE(session.Click(session.Program().Pid(), x, y));
    EXPECT_EQ(session.ReadLine(), "look 2000");
}

TEST(ToolkitDemoDisplayTest, RealDragsMakeANewRowAndSizeTheFrame) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points));
    const int barX = points.barX;
    const int barY = points.barY;
    const int gripX = points.gripX;
    const int gripY = points.gripY;

    const pid_t pid = session.Program().Pid();

    // The "Workspace" toolbar, in the third row, goes down into the row of "Task".
    ASSERT_TRUE(session.Drag(pid, barX, barY, barX + 36, barY + 24, 6));
    EXPECT_EQ(session.ReadLine(), "rows top Menu Bar|Main Toolbar|View|Task,Workspace left ");

    // The grip, 120 to the left and 80 up: the frame shrinks by as much.
    ASSERT_TRUE(session.Drag(pid, gripX, gripY, gripX - 120, gripY - 80, 4));
    EXPECT_EQ(session.ReadLine(), "frame 780 580");
}

TEST(ToolkitDemoDisplayTest, TheSaveButtonShowsItsToolTipAndRunsItsCommand) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points));
    const int saveX = points.saveX;
    const int saveY = points.saveY;

    ASSERT_EQ(session.Run({"xdotool", "mousemove", std::to_string(saveX - 4), std::to_string(saveY),
                           "mousemove", std::to_string(saveX), std::to_string(saveY)}),
              0);
    EXPECT_EQ(session.ReadLine(), "tooltip Save (Ctrl+S)");
    Picture(session, "toolkit-toolbars-tooltip");
    ASSERT_TRUE(session.Click(session.Program().Pid(), saveX, saveY));
    EXPECT_EQ(LineStarting(session, "command"), "command 57603");
}

TEST(ToolkitDemoDisplayTest, RealDragsFloatABarAndDockItAgain) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points));
    const int barX = points.barX;
    const int barY = points.barY;

    const pid_t pid = session.Program().Pid();

    // "Workspace" pulled 200 pixels down floats in its own frame. It is pulled away from the
    // frame's left edge too: resting by that edge, where its gripper starts, docks it there.
    ASSERT_TRUE(session.Drag(pid, barX, barY, barX + 160, barY + 200, 8));
    EXPECT_EQ(LineStarting(session, "floating"), "floating 59955");
    Picture(session, "toolkit-floating");

    // Taken by its caption back up over the first row, it docks once it rests there. The press
    // goes to the floating frame's own caption.
    ASSERT_TRUE(session.RunAndSync({"xdotool", "search", "--onlyvisible", "--name", "^Workspace$",
                                    "mousemove", "--window", "%1", "60", "8"},
                                   pid));
    ASSERT_TRUE(Button(session, "mousedown"));
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(MoveTo(session, barX + 40 * i, barY + 200 - 28 * i));
    EXPECT_EQ(LineStarting(session, "docked"), "docked 59955");
    ASSERT_TRUE(Button(session, "mouseup"));
    Picture(session, "toolkit-docked-again");
}

// "Calendars" dragged by its caption onto the caption of "Outline" above it: the two become
// tabs of one tabbed bar. The left group's slider dragged 40 pixels right widens its panes.
TEST(ToolkitDemoDisplayTest, RealDragsMakeTabsAndResizeAGroup) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points));
    ASSERT_TRUE(MoveTo(session, points.calendarsX, points.calendarsY));
    ASSERT_TRUE(Button(session, "mousedown"));
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(MoveTo(session, points.outlineX,
                           points.calendarsY + (points.outlineY - points.calendarsY) * i / 6));
    }
    ASSERT_TRUE(Button(session, "mouseup"));
    EXPECT_EQ(LineStarting(session, "tree"),
              "tree left (tabs[Outline,Calendars]/tabs[Tasks,Resources,Task list]) "
              "right (Properties/(Notes/tabs[Layers,History,Search])) bottom (Log|Messages) "
              "floating (Watch/Output)");
    Picture(session, "toolkit-panes-tabbed");

    ASSERT_TRUE(session.Drag(session.Program().Pid(), points.sliderX, points.sliderY,
                             points.sliderX + 40, points.sliderY, 4));
    const std::string resized = LineStarting(session, "resized");
    // Both units of the left group (the two tabbed bars) are 40 pixels wider: 220 wide.
    std::istringstream sizes(resized);
    std::string word;
    std::string first;
    std::string second;
    sizes >> word >> first >> second;
    EXPECT_EQ(word, "resized");
    EXPECT_EQ(first.substr(0, 4), "220x") << resized;
    EXPECT_EQ(second.substr(0, 4), "220x") << resized;
}

// A click on the auto-hide button of "Outline" hides the pane behind a button on the left edge
// once the mouse has left it; resting on that button slides it out again.
TEST(ToolkitDemoDisplayTest, ARealClickHidesAPaneAndARestOnItsStripShowsIt) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points));
    std::string word;
    ASSERT_TRUE(session.Click(session.Program().Pid(), points.pinX, points.pinY));
    std::istringstream hidden(LineStarting(session, "hidden"));
    std::string title;
    int stripX = 0;
    int stripY = 0;
    hidden >> word >> title >> stripX >> stripY;
    ASSERT_EQ(title, "Outline");
    // Away from the pane, over the view, it slides back to its edge; resting on its button
    // brings it out.
    ASSERT_TRUE(MoveTo(session, points.saveX + 400, points.saveY + 300));
    EXPECT_EQ(LineStarting(session, "slid in"), "slid in Outline");
    Picture(session, "toolkit-autohide-strip");
    ASSERT_TRUE(MoveTo(session, stripX, stripY));
    EXPECT_EQ(LineStarting(session, "shown"), "shown Outline");
    ASSERT_TRUE(session.Sync(session.Program().Pid()));
    Picture(session, "toolkit-autohide-shown");
}

TEST(ToolkitDemoDisplayTest, RealKeysChooseAFileItemAndAClickOnWindowListsTheWindows) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points));
    const pid_t pid = session.Program().Pid();
    ASSERT_TRUE(ClickStatusText(session, points));
    // Alt to the menu bar, Down opens File on its first item, Down moves to Open.
    ASSERT_TRUE(session.Keys(pid, {"alt", "Down", "Down"}));
    EXPECT_EQ(LineStarting(session, "menu &New"),
              "menu &New\tCtrl+N|&Open...\tCtrl+O|&Close|&Save\tCtrl+S|&Print...\tCtrl+P|-|"
              "Recent File|-|E&xit");
    Picture(session, "toolkit-menu-file");
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    EXPECT_EQ(LineStarting(session, "command"), "command 57601");

    ASSERT_TRUE(session.Click(pid, points.windowX, points.windowY));
    EXPECT_EQ(LineStarting(session, "menu"),
              "menu &New Window|&Cascade|&Tile|&Arrange Icons|-|&1 Tabs and buttons|&2 Plan1|"
              "&3 Look gallery");
    Picture(session, "toolkit-menu-window");
}

// With the periphery on, the Save button Alt-dragged from the main toolbar onto the "Workspace"
// bar moves there: the demo reports every bar's commands after the drag. Window managers take
// Alt with the left button for moving windows, so this drag is made on a display without one.
TEST(ToolkitDemoDisplayTest, ARealAltDragMovesAButtonToAnotherToolbar) {
    DisplaySession session(1024, 768, "");
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, {"--periphery"}));
    const pid_t pid = session.Program().Pid();
    // Past the gripper of "Workspace", on its first button.
    const int targetX = points.barX + 16;
    const int targetY = points.barY;
    ASSERT_TRUE(MoveTo(session, points.saveX, points.saveY));
    ASSERT_TRUE(session.HasFocus(pid));
    ASSERT_TRUE(session.RunAndSync({"xdotool", "keydown", "alt", "mousedown", "1"}, pid));
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(MoveTo(session, points.saveX + (targetX - points.saveX) * i / 8,
                           points.saveY + (targetY - points.saveY) * i / 8));
    }
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mouseup", "1", "keyup", "alt"}, pid));
    const std::string line = LineStarting(session, "buttons");
    ASSERT_EQ(line.rfind("buttons ", 0), 0U) << line;
    // "buttons Main Toolbar:…|View:…|Workspace:…|Task:…|Periphery:…"
    std::map<std::string, std::string> bars;
    std::istringstream parts(line.substr(8));
    std::string part;
    while (std::getline(parts, part, '|')) {
        const auto colon = part.find(':');
        bars[part.substr(0, colon)] = "," + part.substr(colon + 1) + ",";
    }
    ASSERT_EQ(bars.count("Main Toolbar"), 1U) << line;
    ASSERT_EQ(bars.count("Workspace"), 1U) << line;
    EXPECT_EQ(bars["Main Toolbar"].find(",57603,"), std::string::npos) << line;
    EXPECT_NE(bars["Workspace"].find(",57603,"), std::string::npos) << line;
    ASSERT_TRUE(session.Sync(pid));
    Picture(session, "toolkit-alt-drag");
}

} // namespace

namespace {

const std::vector<std::string> kLayoutArguments = {"--report-layout"};

// The demo ended as a log-out ends it: it saves its state on the way out.
void EndDemo(DisplaySession& session) {
    kill(session.Program().Pid(), SIGTERM);
    EXPECT_EQ(session.Program().Wait(session.Deadline()).value_or(-1), 0);
}

} // namespace

// Started as a new user starts it, ended and started again, the demo shows the same layout:
// the same groups, and every bar, pane, slider and floating frame where it stood, the caption
// bar over the middle column among them (it used to come back across the frame's whole width).
TEST(ToolkitDemoDisplayTest, ThePlacesOfEveryBarAndPaneSurviveAPlainRestart) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, kLayoutArguments));
    const std::string layout = LineStarting(session, "layout");
    const std::string places = LineStarting(session, "places");
    ASSERT_NE(places.find("CRXKMCaptionBar"), std::string::npos) << places;
    EndDemo(session);

    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, kLayoutArguments));
    EXPECT_EQ(LineStarting(session, "layout"), layout);
    EXPECT_EQ(LineStarting(session, "places"), places);
    Picture(session, "toolkit-layout-plain-restart");
    EndDemo(session);
}

// Started as a new user starts it, the demo shows its default layout, the floating group
// included. A double-click on the group's caption docks its panes; the layout and the places the
// demo prints at its next start are the ones it left. With the saved layout damaged, the next
// start shows the default layout again, every bar and pane where it stood at the first start.
TEST(ToolkitDemoDisplayTest, TheLayoutSurvivesARestartAndADamagedOneGivesTheDefault) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, kLayoutArguments));
    const std::string defaults = LineStarting(session, "layout");
    const std::string defaultPlaces = LineStarting(session, "places");
    EXPECT_NE(defaults.find("floating (Watch/Output)"), std::string::npos) << defaults;
    Picture(session, "toolkit-floating-group");
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", std::to_string(points.groupX),
                                    std::to_string(points.groupY), "click", "--repeat", "2", "1"},
                                   session.Program().Pid()));
    // The panes dock one after the other: the last tree line has no floating group.
    std::string changed = LineStarting(session, "tree");
    for (int i = 0; i < 4 && changed.find("floating") != std::string::npos; ++i) {
        changed = LineStarting(session, "tree");
    }
    EXPECT_EQ(changed.find("floating"), std::string::npos) << changed;
    // The emptied floating frame goes once the message that docked its last pane returns,
    // after the places were told.
    const std::string changedPlaces = std::regex_replace(LineStarting(session, "places"),
                                                         std::regex(R"(\|floating [-0-9 ]+)"), "");
    ASSERT_TRUE(session.Sync(session.Program().Pid()));
    Picture(session, "toolkit-group-docked");
    EndDemo(session);

    // The docked group, added after the caption bar, comes back after it: below it, where the
    // caption bar spans the middle column and the group.
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, kLayoutArguments));
    EXPECT_EQ(LineStarting(session, "layout"), "layout" + changed.substr(4));
    EXPECT_EQ(LineStarting(session, "places"), changedPlaces);
    Picture(session, "toolkit-layout-restored");
    EndDemo(session);

    // The saved layout cut to a few bytes, as a damaged disk or a hand edit leaves it. The
    // settings file is UTF-16 with a byte-order mark; its text here is plain ASCII.
    const std::filesystem::path file =
        SettingsRoot() / session.Display().substr(1) / "registry.reg";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::string text;
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        text.push_back(bytes[at]);
    }
    const std::regex value(R"("DockingCBAndSliders"=hex:[0-9a-fA-F,\\\s]*)");
    const std::string damaged =
        std::regex_replace(text, value, "\"DockingCBAndSliders\"=hex:01,00,00\r\n\r\n");
    ASSERT_TRUE(damaged != text) << "the layout was saved";
    std::ofstream out(file, std::ios::binary);
    out << bytes.substr(0, 2);
    for (char c : damaged) {
        out << c << '\0';
    }
    out.close();

    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, kLayoutArguments));
    EXPECT_EQ(LineStarting(session, "layout"), defaults);
    EXPECT_EQ(LineStarting(session, "places"), defaultPlaces);
    Picture(session, "toolkit-layout-damaged");
    EndDemo(session);
}

namespace {

// The top-left corner of the visible window with this title, once it is on the display.
bool WindowCorner(DisplaySession& session, const std::string& title, int& x, int& y) {
    if (!session.WaitForWindow(title, session.Deadline()))
        return false;
    pellmark::testing::ChildProcess geometry(
        {"xdotool", "search", "--onlyvisible", "--name", title, "getwindowgeometry", "--shell"},
        {"DISPLAY=" + session.Display()}, true);
    bool found = false;
    while (auto line = geometry.ReadLine(session.Deadline())) {
        if (line->rfind("X=", 0) == 0) {
            x = std::stoi(line->substr(2));
            found = true;
        } else if (line->rfind("Y=", 0) == 0) {
            y = std::stoi(line->substr(2));
        }
    }
    return found && geometry.Wait(session.Deadline()).value_or(-1) == 0;
}

} // namespace

// In customise mode a right click on a toolbar button offers "Button Appearance..."; the dialog
// opens, and its "New..." opens the image editor, where real clicks draw pixels.
TEST(ToolkitDemoDisplayTest, ButtonAppearanceAndTheImageEditorOpenFromAButtonsMenu) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, {"--periphery"}));
    const pid_t pid = session.Program().Pid();
    // A click on the status bar's text gives the demo the keyboard; then File → Customise.
    ASSERT_TRUE(ClickStatusText(session, points));
    ASSERT_TRUE(session.Keys(pid, {"alt", "Down"}));
    ASSERT_NE(LineStarting(session, "menu").find("C&ustomise"), std::string::npos);
    ASSERT_TRUE(session.Keys(pid, {"u"}));
    ASSERT_EQ(LineStarting(session, "customise"), "customise on");
    // The Save button's menu, then "Button Appearance...".
    ASSERT_TRUE(session.Click(pid, points.saveX, points.saveY, 3));
    ASSERT_TRUE(session.Keys(pid, {"b"}));
    ASSERT_TRUE(session.Shows(pid, "^Button Appearance$"));
    int x = 0;
    int y = 0;
    ASSERT_TRUE(WindowCorner(session, "^Button Appearance$", x, y));
    Picture(session, "button-appearance");
    // "Select User-defined Image", then "New...".
    ASSERT_TRUE(session.Keys(pid, {"alt+u", "alt+n"}));
    ASSERT_TRUE(session.Shows(pid, "^Edit Button Image$"));
    ASSERT_TRUE(WindowCorner(session, "^Edit Button Image$", x, y));
    // A few pixels with the pencil, near the grid's top-left corner.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(session.Click(pid, x + 30 + i * 12, y + 60 + i * 12));
    Picture(session, "image-editor");
    ASSERT_TRUE(session.Keys(pid, {"Escape", "Escape"}));
}

// The demo in the flat and the themed look (the themed one finds no visual-styles library on
// this system and draws flat): the Window menu opened by a real click, joined to its button,
// with the Save button hot under the mouse before, for a person to look at.
TEST(ToolkitDemoDisplayTest, TheFlatAndThemedLooksOnARealDisplay) {
    for (const std::string look : {"xp", "themed"}) {
        DisplaySession session(1024, 768);
        if (!session.Unavailable().empty())
            GTEST_SKIP() << session.Unavailable();
        DemoPoints points;
        ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, {"--look", look}));
        const pid_t pid = session.Program().Pid();
        ASSERT_EQ(session.Run({"xdotool", "mousemove", std::to_string(points.saveX - 4),
                               std::to_string(points.saveY), "mousemove",
                               std::to_string(points.saveX), std::to_string(points.saveY)}),
                  0);
        EXPECT_EQ(LineStarting(session, "tooltip"), "tooltip Save (Ctrl+S)") << look;
        Picture(session, "toolkit-look-" + look + "-hot");
        ASSERT_TRUE(session.Click(pid, points.windowX, points.windowY));
        EXPECT_EQ(LineStarting(session, "menu").rfind("menu &New Window|", 0), 0U) << look;
        Picture(session, "toolkit-look-" + look + "-menu");
    }
}
namespace {

// With the periphery on, the "Fill" colour button's arrow opens its colour popup; keys choose a
// palette colour and the demo reports it; opened again, the popup is pulled off by its strip
// into a floating colour bar.
TEST(ToolkitDemoDisplayTest, TheColourButtonsPopupChoosesAColourAndTearsOff) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, {"--periphery"}));
    std::istringstream line(LineStarting(session, "colour"));
    std::string word;
    int arrowX = 0;
    int arrowY = 0;
    line >> word >> arrowX >> arrowY;
    ASSERT_EQ(word, "colour");
    const pid_t pid = session.Program().Pid();
    ASSERT_TRUE(session.Click(pid, arrowX, arrowY));
    Picture(session, "toolkit-colour-popup");
    // Home highlights "Automatic", Down the first palette colour (black), Enter chooses it.
    ASSERT_TRUE(session.Keys(pid, {"Home", "Down", "Return"}));
    EXPECT_EQ(LineStarting(session, "colour"), "colour 000000");

    ASSERT_TRUE(session.Click(pid, arrowX, arrowY));
    // The tear-off strip lies at the top of the popup, just below the button.
    const int stripX = arrowX - 10;
    const int stripY = arrowY + 14;
    ASSERT_TRUE(session.Drag(pid, stripX, stripY, stripX - 120, stripY + 240, 6));
    Picture(session, "toolkit-colour-tearoff");
}

// With the periphery on, View > Customize... opens the sheet with the Tools and Keyboard pages;
// Ctrl+Tab reaches them. A tool made with Insert shows in the list, and a key pressed in the
// Keyboard page's box after a click into it is named.
TEST(ToolkitDemoDisplayTest, TheCustomizeSheetShowsTheToolsAndKeyboardPages) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, {"--periphery"}));
    const pid_t pid = session.Program().Pid();
    ASSERT_TRUE(ClickStatusText(session, points));
    // View > Customize... by its mnemonics.
    ASSERT_TRUE(session.Keys(pid, {"alt+v", "c"}));
    Picture(session, "toolkit-customize-sheet");
    ASSERT_TRUE(session.Keys(pid, {"ctrl+Tab", "ctrl+Tab", "Insert"}));
    ASSERT_TRUE(session.Type(pid, "Editor"));
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    Picture(session, "toolkit-customize-tools");
    ASSERT_TRUE(session.Keys(pid, {"ctrl+Tab"}));
    Picture(session, "toolkit-customize-keyboard");
}

} // namespace

namespace {

// The rectangles of a "places" line by name (the frame's client coordinates), a name's later
// rectangles under "NAME#2" and so on.
std::map<std::string, std::vector<int>> Places(const std::string& line) {
    std::map<std::string, std::vector<int>> places;
    std::istringstream parts(line.rfind("places ", 0) == 0 ? line.substr(7) : std::string());
    std::string part;
    while (std::getline(parts, part, '|')) {
        std::istringstream words(part);
        std::vector<std::string> tokens;
        std::string word;
        while (words >> word) {
            tokens.push_back(word);
        }
        if (tokens.size() < 5) {
            continue;
        }
        std::string name;
        for (size_t i = 0; i + 4 < tokens.size(); ++i) {
            name += (i > 0 ? " " : "") + tokens[i];
        }
        std::vector<int> rect;
        for (size_t i = tokens.size() - 4; i < tokens.size(); ++i) {
            rect.push_back(std::stoi(tokens[i]));
        }
        std::string key = name;
        for (int n = 2; places.count(key) != 0; ++n) {
            key = name + "#" + std::to_string(n);
        }
        places[key] = rect;
    }
    return places;
}

// The next "tree" line after a change, and the "places" line told with it.
struct Told {
    std::string tree;
    std::string places;
};
Told NextTree(DisplaySession& session) {
    Told told;
    told.tree = LineStarting(session, "tree");
    told.places = LineStarting(session, "places");
    return told;
}

} // namespace

// A new user's walk through the docking panes on a real display: the docked "Properties" pane
// dragged out by its caption over the middle floats in a frame of its own; a double-click on
// that frame's caption puts it back where it was docked; "Calendars" dropped near the left edge
// of "Log" splits the bottom group beside it; the pane taken out of the left group leaves the
// group's other panes the room.
TEST(ToolkitDemoDisplayTest, RealDragsFloatAPaneReturnItAndSplitAGroup) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    DemoPoints points;
    ASSERT_NO_FATAL_FAILURE(StartWindowedDemo(session, points, kLayoutArguments));
    const std::string defaults = LineStarting(session, "layout");
    const auto start = Places(LineStarting(session, "places"));
    ASSERT_EQ(start.count("Properties"), 1U);
    ASSERT_EQ(start.count("Log"), 1U);
    const pid_t pid = session.Program().Pid();
    // Pressed on a pane's caption (client point), moved in steps and released at the screen
    // point.
    const auto drag = [&](const std::vector<int>& pane, int toX, int toY) {
        ASSERT_TRUE(session.Drag(pid, points.originX + pane[0] + 40, points.originY + pane[1] + 8,
                                 toX, toY, 8));
    };

    // Out over the middle of the frame: it floats.
    ASSERT_NO_FATAL_FAILURE(
        drag(start.at("Properties"), points.originX + 420, points.originY + 300));
    const Told floated = NextTree(session);
    EXPECT_EQ(floated.tree.find("Properties"), std::string::npos) << floated.tree;
    EXPECT_NE(floated.tree.find("right (Notes/tabs[Layers,History,Search])"), std::string::npos)
        << floated.tree;
    int frameX = 0;
    int frameY = 0;
    ASSERT_TRUE(WindowCorner(session, "^Properties$", frameX, frameY));
    Picture(session, "toolkit-pane-floating");

    // A double-click on its frame's caption: back where it was docked, as it was.
    ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", std::to_string(frameX + 30),
                                    std::to_string(frameY + 8), "click", "--repeat", "2", "1"},
                                   pid));
    const Told returned = NextTree(session);
    EXPECT_EQ("layout" + returned.tree.substr(4), defaults);
    const auto back = Places(returned.places);
    ASSERT_EQ(back.count("Properties"), 1U) << returned.places;
    // At the top of the right group again, as wide; its height follows its share.
    EXPECT_EQ(std::vector<int>(back.at("Properties").begin(), back.at("Properties").begin() + 3),
              std::vector<int>(start.at("Properties").begin(), start.at("Properties").begin() + 3));
    Picture(session, "toolkit-pane-returned");

    // "Calendars" dropped near the left edge of "Log", below its caption: beside it.
    const std::vector<int>& log = start.at("Log");
    ASSERT_NO_FATAL_FAILURE(drag(start.at("Calendars"), points.originX + log[0] + 12,
                                 points.originY + (log[1] + log[3]) / 2 + 10));
    // While it is dragged over the tabbed bar below it, a placeholder tab shows there.
    Told split = NextTree(session);
    for (int i = 0; i < 4 && split.tree.find("Calendars|") == std::string::npos; ++i) {
        split = NextTree(session);
    }
    EXPECT_NE(split.tree.find("bottom ((Calendars|Log)|Messages)"), std::string::npos)
        << split.tree;
    EXPECT_NE(split.tree.find("left (Outline/tabs[Tasks,Resources,Task list])"), std::string::npos)
        << split.tree;
    const auto after = Places(split.places);
    ASSERT_EQ(after.count("Calendars"), 1U) << split.places;
    ASSERT_EQ(after.count("Log"), 1U) << split.places;
    EXPECT_EQ(after.at("Calendars")[1], after.at("Log")[1]) << "side by side";
    EXPECT_LT(after.at("Calendars")[2], after.at("Log")[0]) << "Calendars at the left";
    ASSERT_TRUE(session.Sync(pid));
    Picture(session, "toolkit-pane-split");
}
