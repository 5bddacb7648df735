// The program on a real X server (Xvfb) through the SDL back end, driven by xdotool: a new
// workspace from the start-up dialog, saved with Ctrl+S under a typed name, a second start
// that hands its file to the first, both files in the recent-file list after the end, and the
// second file printed to a PDF by `pellmark --print` on the same display; a start on a file
// that is no workspace says so in the program's own box before anything else shows.

#include "ProgramFolder.h"
#include "RegistryText.h"
#include "Screen.h"
#include "app/KTDocumentCore.h"
#include "platform/base/TextEncoding.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

TEST(ProgramDisplayTest, ANewWorkspaceIsSavedAndASecondStartOpensItsFileInTheFirst) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-display");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path& folder = programFolder.Path();
    CKTDocumentCore fixture;
    fixture.OnNewDocument();
    ASSERT_TRUE(fixture.OnSaveDocument((folder / "Second.pmk").wstring()));
    const std::vector<std::string> environment = programFolder.Environment(session.Display());

    ChildProcess first({PELLMARK_PROGRAM}, environment, false);
    ASSERT_TRUE(first.Started());
    const pid_t pid = first.Pid();
    // The start-up dialog has the focus on its first button: New; the new workspace's project
    // dialog then takes its proposed values with OK.
    ASSERT_TRUE(session.WaitForWindowOf(pid));
    session.Screenshot("pellmark-startup");
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    ASSERT_TRUE(session.Shows(pid, "^Change Project Properties$"));
    ASSERT_TRUE(session.Keys(pid, {"Return", "ctrl+s"}));
    ASSERT_TRUE(session.Shows(pid, "^Save$"));
    const std::string typed = (folder / "Typed").string();
    ASSERT_TRUE(session.Type(pid, typed));
    ASSERT_TRUE(session.Keys(pid, {"Return"}));
    session.Screenshot("pellmark-saved");
    EXPECT_TRUE(std::filesystem::exists(typed + ".pmk"));

    ChildProcess second({PELLMARK_PROGRAM, (folder / "Second.pmk").string()}, environment, false);
    EXPECT_EQ(second.Wait(session.Deadline()).value_or(-1), 0) << "handed over";
    ASSERT_TRUE(session.Shows(pid, "Second"));
    session.Screenshot("pellmark-handed-over");
    // Asked to end by the session, the program ends cleanly at once: the workspace the
    // hand-over opened is not modified by being opened, so nothing asks to save it.
    kill(pid, SIGTERM);
    EXPECT_EQ(first.Wait(session.Deadline()).value_or(-1), 0);

    const std::string registry = ReadRegistry(folder / "config" / "registry.reg");
    const std::size_t list = registry.find("Recent File List]");
    ASSERT_NE(list, std::string::npos) << registry;
    const std::string recent = registry.substr(list, registry.find("\n[", list) - list);
    EXPECT_NE(recent.find(typed + ".pmk"), std::string::npos) << recent;
    EXPECT_NE(recent.find((folder / "Second.pmk").string()), std::string::npos) << recent;

    // Printing from the command line writes the PDF beside the home folder's name and ends.
    std::filesystem::create_directories(folder / "home");
    std::vector<std::string> printing = environment;
    printing.push_back("HOME=" + (folder / "home").string());
    ChildProcess print({PELLMARK_PROGRAM, "--print", (folder / "Second.pmk").string()}, printing,
                       false);
    EXPECT_EQ(print.Wait(session.Deadline()).value_or(-1), 0);
    const std::filesystem::path pdf = folder / "home" / "Second.pmk.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(session.Run({"pdfinfo", pdf.string()}), 0) << "a PDF pdfinfo reads";
    programFolder.Remove();
}

// A start on a file that is no workspace shows only the program's box, captioned with its
// name, before any other window: the exclamation mark, the message beside it and the OK button
// below, each drawn (the box came up blank once, without the control classes its parts are
// made of). Return presses OK and the start ends with exit status 1.
TEST(ProgramDisplayTest, AFileThatIsNoWorkspaceIsSaidInTheProgramsBox) {
    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-unreadable");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path bad = programFolder.Path() / "bad.pmk";
    std::ofstream(bad) << "not a workspace";
    ChildProcess program({PELLMARK_PROGRAM, bad.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.Shows(pid, "^Pellmark$"));
    session.Screenshot("unreadable-file-box");

    Screen screen(session, programFolder.Path() / "screen.rgb", kWidth, kHeight);
    ASSERT_TRUE(screen.Take());
    const std::vector<std::uint8_t> pixels = screen.Region(0, 0, kWidth, kHeight);
    const auto at = [&](int x, int y) { return &pixels[(std::size_t(y) * kWidth + x) * 3]; };
    const auto is = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::uint8_t* p = at(x, y);
        return p[0] == r && p[1] == g && p[2] == b;
    };
    // The bounds of the pixels of a colour.
    struct Area {
        int left = kWidth, top = kHeight, right = 0, bottom = 0;
    };
    const auto bounds = [&](const std::function<bool(int, int)>& wanted) {
        Area area;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (wanted(x, y)) {
                    area.left = std::min(area.left, x);
                    area.top = std::min(area.top, y);
                    area.right = std::max(area.right, x + 1);
                    area.bottom = std::max(area.bottom, y + 1);
                }
        return area;
    };
    // Text is drawn smooth: its pixels are dark, not all black.
    const auto dark = [&](const Area& area) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const std::uint8_t* p = at(x, y);
                count += std::max({p[0], p[1], p[2]}) < 100 ? 1 : 0;
            }
        return count;
    };
    // The box's face, and in it the icon's yellow; the message stands beside the icon, the
    // button below it.
    const Area face = bounds([&](int x, int y) { return is(x, y, 212, 208, 200); });
    const Area icon = bounds([&](int x, int y) { return is(x, y, 255, 255, 0); });
    ASSERT_LT(face.left, face.right) << "no box";
    ASSERT_GT(icon.right - icon.left, 16) << "no icon";
    EXPECT_GT(dark({icon.right + 4, icon.top, face.right - 4, icon.bottom}), 100) << "no text";
    EXPECT_GT(dark({face.left + 4, icon.bottom + 4, face.right - 4, face.bottom - 4}), 20)
        << "no button";

    // The key ends the program: nothing is left to sync with after it.
    ASSERT_TRUE(session.HasFocus(pid));
    ASSERT_EQ(session.Run({"xdotool", "key", "Return"}), 0);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 1);
    programFolder.Remove();
}

} // namespace
