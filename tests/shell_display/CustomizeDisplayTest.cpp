// The Customize sheet in the program on a real X server (Xvfb) through the SDL back end, as a
// new user tries it with xdotool: View → ToolBars → "Customize...", "Save As..." dragged from
// the Commands page onto the Task toolbar, Close, File → Exit; the next start shows the button
// where it was dropped, and it is still stored after that start ends.
// Each step waits until the program has handled it and shown the result.

#include "ProgramFolder.h"
#include "RegistryText.h"
#include "Screen.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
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
// The stored buttons of the Task toolbar (its bar id 59956) hold a button with the text.
bool TaskBarStores(const std::filesystem::path& registry, const std::wstring& text) {
    const std::vector<std::uint8_t> bytes =
        RegistryBinary(ReadRegistry(registry), "Settings\\RXKToolBar-59956]", "Buttons");
    std::vector<std::uint8_t> wanted;
    for (wchar_t c : text) {
        wanted.push_back(static_cast<std::uint8_t>(c & 0xFF));
        wanted.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return std::search(bytes.begin(), bytes.end(), wanted.begin(), wanted.end()) != bytes.end();
}

class CustomizeDisplayTest : public ::testing::Test {
protected:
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

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-customize"};
    Screen m_screen{m_session, m_folder.Path() / "screen.rgb", kWidth, kHeight};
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

} // namespace
