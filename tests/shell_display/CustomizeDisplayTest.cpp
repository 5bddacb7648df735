// The Customize sheet in the program on a real X server (Xvfb) through the SDL back end, as a
// new user tries it with xdotool: View → ToolBars → "Customize...", "Save As..." dragged from
// the Commands page onto the Task toolbar, Close, File → Exit; the next start shows the button
// where it was dropped, and it is still stored after that start ends. The same with the Task
// toolbar floating; and toolbars pulled off their rows to the left and bottom edges dock there.
// Each step waits for what the screen or the program shows, not for a fixed time.

#include "ProgramFolder.h"
#include "RegistryText.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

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
// Inside the File menu when it is open (its Open and Import items), over the toolbars else.
constexpr int kFileMenuLeft = 20;
constexpr int kFileMenuRight = 160;
constexpr int kFileMenuTop = 60;
constexpr int kFileMenuBottom = 110;

class Screen {
public:
    Screen(DisplaySession& session, std::filesystem::path file)
        : m_session(session), m_file(std::move(file)) {}
    // Takes the screen as 8-bit RGB; false when it could not be taken.
    bool Take() {
        m_pixels.clear();
        if (m_session.Run({"import", "-window", "root", "-depth", "8", "rgb:" + m_file.string()}) !=
            0)
            return false;
        std::ifstream in(m_file, std::ios::binary);
        m_pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return m_pixels.size() == static_cast<std::size_t>(kWidth) * kHeight * 3;
    }
    // The MDI client's grey, not a window over it.
    bool Grey(int x, int y) const {
        const std::uint8_t* p = Pixel(x, y);
        return p[0] == 128 && p[1] == 128 && p[2] == 128;
    }
    std::vector<std::uint8_t> Region(int left, int top, int right, int bottom) const {
        std::vector<std::uint8_t> region;
        for (int y = top; y < bottom; ++y)
            region.insert(region.end(), Pixel(left, y), Pixel(right, y));
        return region;
    }
    // Whether the block of `width` × `height` pixels (as Region gives it) shows anywhere in
    // the area.
    bool Shows(const std::vector<std::uint8_t>& block, int width, int height, int left, int top,
               int right, int bottom) const {
        const auto row = static_cast<std::ptrdiff_t>(width) * 3;
        for (int y = top; y + height <= bottom; ++y) {
            for (int x = left; x + width <= right; ++x) {
                bool same = true;
                for (int line = 0; line < height && same; ++line)
                    same = std::equal(block.begin() + line * row, block.begin() + (line + 1) * row,
                                      Pixel(x, y + line));
                if (same)
                    return true;
            }
        }
        return false;
    }
    // Takes the screen again and again until the condition holds; false at the deadline.
    bool WaitFor(const std::function<bool(const Screen&)>& condition) {
        return WaitFor(condition, m_session.Deadline());
    }
    bool WaitFor(const std::function<bool(const Screen&)>& condition, Clock::time_point until) {
        while (Clock::now() < until) {
            if (Take() && condition(*this))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

private:
    const std::uint8_t* Pixel(int x, int y) const {
        return &m_pixels[(static_cast<std::size_t>(y) * kWidth + x) * 3];
    }
    DisplaySession& m_session;
    std::filesystem::path m_file;
    std::vector<std::uint8_t> m_pixels;
};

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
    // A start on the folder's settings, up to the empty frame: the start-up dialog is shown
    // and sent away with Escape.
    void Start(ChildProcess& program) {
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(m_session.WaitForWindowOf(program.Pid()));
        ASSERT_TRUE(m_screen.WaitFor([](const Screen& s) { return !s.Grey(kClientX, kClientY); }))
            << "no start-up dialog";
        // Under load the key can come before the dialog holds the keyboard; the dialog stays
        // until it gets one, so Escape is pressed again.
        bool gone = false;
        for (int attempt = 0; attempt < DisplaySession::kAttempts && !gone; ++attempt) {
            ASSERT_EQ(m_session.Run({"xdotool", "key", "Escape"}), 0);
            gone = m_screen.WaitFor([](const Screen& s) { return s.Grey(kClientX, kClientY); },
                                    m_session.AttemptDeadline(attempt));
        }
        ASSERT_TRUE(gone) << "the start-up dialog stayed";
    }
    // File → Exit, and the program ends by itself. Exit is picked once the menu shows: under
    // load a key sent with the one that opens the menu comes before the menu takes keys, and
    // is lost; the menu is then closed and opened again.
    void Exit(ChildProcess& program) {
        const std::vector<std::uint8_t> closed =
            m_screen.Region(kFileMenuLeft, kFileMenuTop, kFileMenuRight, kFileMenuBottom);
        std::optional<int> status;
        for (int attempt = 0; attempt < DisplaySession::kAttempts && !status; ++attempt) {
            if (attempt > 0) {
                ASSERT_EQ(m_session.Run({"xdotool", "key", "Escape"}), 0);
            }
            ASSERT_EQ(m_session.Run({"xdotool", "key", "alt+f"}), 0);
            ASSERT_TRUE(m_screen.WaitFor([&](const Screen& s) {
                return s.Region(kFileMenuLeft, kFileMenuTop, kFileMenuRight, kFileMenuBottom) !=
                       closed;
            })) << "no File menu";
            ASSERT_EQ(m_session.Run({"xdotool", "key", "x"}), 0);
            status = program.Wait(m_session.AttemptDeadline(attempt));
        }
        EXPECT_EQ(status.value_or(-1), 0);
    }

    // View → ToolBars → Customize... (the last item of the sub-menu), each key handled before
    // the next is sent.
    void OpenCustomize(pid_t pid) {
        for (const char* key : {"alt+v", "Right", "Up", "Return"})
            ASSERT_TRUE(m_session.RunAndSync({"xdotool", "key", key}, pid)) << key;
        ASSERT_TRUE(m_session.WaitForWindow("^Customize$", m_session.Deadline()));
        ASSERT_TRUE(m_session.Sync(pid));
    }
    void CloseCustomize(pid_t pid) {
        ASSERT_TRUE(m_session.RunAndSync({"xdotool", "mousemove", std::to_string(kCloseX),
                                          std::to_string(kCloseY), "click", "1"},
                                         pid));
        ASSERT_TRUE(m_screen.WaitFor([](const Screen& s) {
            return s.Grey(kClientX, kSheetCaptionY);
        })) << "the sheet stayed";
    }
    // The screen once the mouse rests far from the bars (no hot button, no tool tip).
    void TakeAtRest(pid_t pid) {
        ASSERT_TRUE(m_session.RunAndSync(
            {"xdotool", "mousemove", std::to_string(kRestX), std::to_string(kRestY)}, pid));
        ASSERT_TRUE(m_screen.Take());
    }

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-customize"};
    Screen m_screen{m_session, m_folder.Path() / "screen.rgb"};
};

TEST_F(CustomizeDisplayTest, ACommandDraggedOntoAToolbarIsThereAfterARestart) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_TRUE(m_folder.Made());
    const std::vector<std::string> environment = m_folder.Environment(m_session.Display());
    const std::filesystem::path registry = m_folder.Path() / "config" / "registry.reg";
    std::vector<std::uint8_t> dropped;
    {
        ChildProcess program({PELLMARK_PROGRAM}, environment, false);
        ASSERT_NO_FATAL_FAILURE(Start(program));
        const std::vector<std::uint8_t> before =
            m_screen.Region(kTaskLeft, kTaskTop, kTaskRight, kTaskBottom);
        // View → ToolBars → Customize... (the last item of the sub-menu).
        ASSERT_EQ(m_session.Run(
                      {"xdotool", "key", "alt+v", "key", "Right", "key", "Up", "key", "Return"}),
                  0);
        ASSERT_TRUE(m_screen.WaitFor([](const Screen& s) {
            return !s.Grey(kClientX, kSheetCaptionY);
        })) << "no Customize sheet";
        m_session.Screenshot("customize-program-sheet");
        // The drag, in steps as a hand moves.
        ASSERT_EQ(m_session.Run({"xdotool", "mousemove", "--sync", std::to_string(kSaveAsX),
                                 std::to_string(kSaveAsY), "mousedown", "1"}),
                  0);
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{510, 370},
                                                                   {490, 340},
                                                                   {400, 250},
                                                                   {250, 150},
                                                                   {kDropX + 2, kDropY + 2},
                                                                   {kDropX, kDropY}})
            ASSERT_EQ(m_session.Run({"xdotool", "sleep", "0.15", "mousemove", "--sync",
                                     std::to_string(x), std::to_string(y)}),
                      0);
        ASSERT_EQ(m_session.Run({"xdotool", "sleep", "0.15", "mouseup", "1"}), 0);
        ASSERT_TRUE(m_screen.WaitFor([&](const Screen& s) {
            return s.Region(kTaskLeft, kTaskTop, kTaskRight, kTaskBottom) != before;
        })) << "nothing dropped on the Task toolbar";
        m_session.Screenshot("customize-program-dropped");
        ASSERT_EQ(m_session.Run({"xdotool", "mousemove", "--sync", std::to_string(kCloseX),
                                 std::to_string(kCloseY), "click", "1"}),
                  0);
        ASSERT_TRUE(m_screen.WaitFor([](const Screen& s) {
            return s.Grey(kClientX, kSheetCaptionY);
        })) << "the sheet stayed";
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
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_TRUE(m_folder.Made());
    const std::vector<std::string> environment = m_folder.Environment(m_session.Display());
    const std::filesystem::path registry = m_folder.Path() / "config" / "registry.reg";
    std::vector<std::uint8_t> dropped;
    {
        ChildProcess program({PELLMARK_PROGRAM}, environment, false);
        ASSERT_NO_FATAL_FAILURE(Start(program));
        const pid_t pid = program.Pid();
        ASSERT_TRUE(m_session.Drag(pid, kTaskGripX, kTaskGripY, kFloatX, kFloatY, 8));
        ASSERT_TRUE(m_session.WaitForWindow("^Task$", m_session.Deadline()));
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
    ASSERT_TRUE(m_session.WaitForWindow("^Task$", m_session.Deadline()));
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
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_TRUE(m_folder.Made());
    ChildProcess program({PELLMARK_PROGRAM}, m_folder.Environment(m_session.Display()), false);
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

} // namespace
