// Damaged settings never stop the program: a start on a settings file with one damaged value
// of a toolbar (a button list with -1 inside, cut in half or with a huge number where a class
// name goes; a floating rectangle two billion pixels high or of random numbers) shows its
// window painted with the workspace, and ends when the session sends SIGTERM.

#include "ProgramFolder.h"
#include "RegistryText.h"
#include "app/KTDocumentCore.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A damaged copy of the settings a clean session left.
struct Damage {
    const char* what;
    std::function<std::string(const std::string& settings)> apply;
};

std::string SetButtons(const std::string& settings, const char* bar,
                       const std::function<void(std::vector<std::uint8_t>&)>& change) {
    const std::string key = std::string("Settings\\RXKToolBar-") + bar + "]";
    std::vector<std::uint8_t> bytes = RegistryBinary(settings, key, "Buttons");
    change(bytes);
    return ReplaceRegistryValue(settings, key, "Buttons", RegistryHex(bytes));
}

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The Task toolbar floating at the rectangle.
std::string FloatTaskBarAt(const std::string& settings, std::vector<std::uint32_t> rect) {
    const std::string key = "Settings\\RXKMControlBar-59956]";
    std::vector<std::uint8_t> bytes(16);
    for (std::size_t i = 0; i < 4; ++i)
        Put(bytes, 4 * i, rect[i]);
    const std::string floated =
        ReplaceRegistryValue(settings, key, "RectRecentFloat", RegistryHex(bytes));
    return ReplaceRegistryValue(floated, key, "IsFloating", RegistryDword(1));
}

// Starts the program on the workspace with the settings; whether it painted its window and
// ended on SIGTERM, each in time.
void StartsPaintsAndEnds(const std::string& what, const std::string& settings) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder folder("pellmark-settings");
    ASSERT_TRUE(folder.Made());
    CKTDocumentCore plan;
    plan.OnNewDocument();
    ASSERT_TRUE(plan.OnSaveDocument((folder.Path() / "plan.pmk").wstring()));
    if (!settings.empty())
        WriteRegistry(folder.Path() / "config" / "registry.reg", settings);

    const auto start = Clock::now();
    ChildProcess program({PELLMARK_PROGRAM, (folder.Path() / "plan.pmk").string()},
                         folder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    // The window shows the workspace, and the program has caught up with all it drew.
    ASSERT_TRUE(session.Shows(pid, "plan")) << what;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(40)) << what << ": the first paint";
    session.Screenshot("settings-damaged");
    kill(pid, SIGTERM);
    const auto asked = Clock::now();
    EXPECT_EQ(program.Wait(asked + std::chrono::seconds(20)).value_or(-1), 0)
        << what << ": SIGTERM";
    folder.Remove();
}

TEST(SettingsDisplayTest, AnySingleDamagedToolbarValueStillStartsPaintsAndEnds) {
    // The settings a clean session leaves: the four toolbars docked with their own buttons.
    std::string clean;
    {
        DisplaySession session(kWidth, kHeight);
        if (!session.Unavailable().empty())
            GTEST_SKIP() << session.Unavailable();
        const ProgramFolder folder("pellmark-settings-clean");
        ASSERT_TRUE(folder.Made());
        CKTDocumentCore plan;
        plan.OnNewDocument();
        ASSERT_TRUE(plan.OnSaveDocument((folder.Path() / "plan.pmk").wstring()));
        ChildProcess program({PELLMARK_PROGRAM, (folder.Path() / "plan.pmk").string()},
                             folder.Environment(session.Display()), false);
        ASSERT_TRUE(session.Shows(program.Pid(), "plan"));
        kill(program.Pid(), SIGTERM);
        ASSERT_EQ(program.Wait(session.Deadline()).value_or(-1), 0);
        clean = ReadRegistry(folder.Path() / "config" / "registry.reg");
        folder.Remove();
    }
    ASSERT_FALSE(RegistryBinary(clean, "Settings\\RXKToolBar-59953]", "Buttons").empty());

    const Damage damages[] = {
        {"-1 at offset 48 of the Workspace toolbar's buttons",
         [](const std::string& s) {
             return SetButtons(s, "59955", [](auto& b) { Put(b, 48, 0xFFFFFFFFu); });
         }},
        {"-1 at offset 48 of the Task toolbar's buttons",
         [](const std::string& s) {
             return SetButtons(s, "59956", [](auto& b) { Put(b, 48, 0xFFFFFFFFu); });
         }},
        {"the Main toolbar's buttons cut in half",
         [](const std::string& s) {
             return SetButtons(s, "59953", [](auto& b) { b.resize(b.size() / 2); });
         }},
        {"2^31-1 at offset 32 of the Main toolbar's buttons",
         [](const std::string& s) {
             return SetButtons(s, "59953", [](auto& b) { Put(b, 32, 0x7FFFFFFFu); });
         }},
        {"the Task toolbar floating two billion pixels high",
         [](const std::string& s) {
             return FloatTaskBarAt(s, {0, 0, 100, 2000000000});
         }},
        {"the Task toolbar floating at random numbers",
         [](const std::string& s) {
             return FloatTaskBarAt(s, {0x67452301u, 0x10325476u, 0x7FFFFF00u, 0x7FFFFFF0u});
         }},
    };
    for (const Damage& damage : damages) {
        const std::string settings = damage.apply(clean);
        ASSERT_NE(settings, clean) << damage.what;
        StartsPaintsAndEnds(damage.what, settings);
    }
}

} // namespace
