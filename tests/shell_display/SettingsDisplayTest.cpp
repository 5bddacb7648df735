// Damaged settings never stop the program: a start on a settings file with one damaged value
// of a toolbar (a button list with -1 inside, cut in half or with a huge number where a class
// name goes; a floating rectangle two billion pixels high or of random numbers), on a settings
// file damaged whole or in one line, or on a path that is no file at all, shows its window
// painted with the workspace, and ends when the session sends SIGTERM. A damaged line costs
// only itself: the rest of the user's layout is kept.

#include "ProgramFolder.h"
#include "RegistryText.h"
#include "app/KTDocumentCore.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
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

// Starts the program on the workspace with the settings `prepare` leaves at the path (none
// when it leaves none); whether it painted its window and ended on SIGTERM, each in time. The
// settings it left behind.
std::string StartsPaintsAndEnds(const std::string& what,
                                const std::function<void(const std::filesystem::path&)>& prepare) {
    DisplaySession session(kWidth, kHeight);
    if (!session.Unavailable().empty())
        return std::string();
    const ProgramFolder folder("pellmark-settings");
    EXPECT_TRUE(folder.Made());
    CKTDocumentCore plan;
    plan.OnNewDocument();
    EXPECT_TRUE(plan.OnSaveDocument((folder.Path() / "plan.pmk").wstring()));
    const std::filesystem::path registry = folder.Path() / "config" / "registry.reg";
    prepare(registry);

    const auto start = Clock::now();
    ChildProcess program({PELLMARK_PROGRAM, (folder.Path() / "plan.pmk").string()},
                         folder.Environment(session.Display()), false);
    EXPECT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    // The window shows the workspace, and the program has caught up with all it drew.
    EXPECT_TRUE(session.Shows(pid, "plan")) << what;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(40)) << what << ": the first paint";
    session.Screenshot("settings-damaged");
    kill(pid, SIGTERM);
    const auto asked = Clock::now();
    EXPECT_EQ(program.Wait(asked + std::chrono::seconds(20)).value_or(-1), 0)
        << what << ": SIGTERM";
    // A FIFO or a folder left where the settings go is no file to read.
    const std::string left =
        std::filesystem::is_regular_file(registry) ? ReadRegistry(registry) : std::string();
    folder.Remove();
    return left;
}

void StartsPaintsAndEnds(const std::string& what, const std::string& settings) {
    StartsPaintsAndEnds(what, [&](const std::filesystem::path& registry) {
        if (!settings.empty())
            WriteRegistry(registry, settings);
    });
}

// The settings a clean session leaves: the four toolbars docked with their own buttons.
std::string CleanSettings() {
    return StartsPaintsAndEnds("a clean start", [](const std::filesystem::path&) {});
}

TEST(SettingsDisplayTest, AnySingleDamagedToolbarValueStillStartsPaintsAndEnds) {
    const std::string clean = CleanSettings();
    if (clean.empty() && !HasFailure())
        GTEST_SKIP() << "no display";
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

namespace {

// The lines of the key whose header line ends with `keyEnd`, up to the next key.
std::string KeyText(const std::string& settings, const std::string& keyEnd) {
    const std::size_t key = settings.find(keyEnd);
    if (key == std::string::npos)
        return std::string();
    return settings.substr(key, settings.find("\n[", key) - key);
}

// Text put in at the start of the key whose header line ends with `keyEnd`.
std::string InsertInKey(const std::string& settings, const std::string& keyEnd,
                        const std::string& lines) {
    const std::size_t key = settings.find(keyEnd);
    const std::size_t at = settings.find('\n', key);
    if (key == std::string::npos || at == std::string::npos)
        return settings;
    return settings.substr(0, at + 1) + lines + settings.substr(at + 1);
}

TEST(SettingsDisplayTest, ASettingsFileDamagedWholeOrInOneLineStillStartsPaintsAndEnds) {
    // The user's own layout: the Task toolbar floating.
    const std::string clean = CleanSettings();
    if (clean.empty() && !HasFailure())
        GTEST_SKIP() << "no display";
    const std::string layout = FloatTaskBarAt(clean, {100, 200, 400, 240});
    ASSERT_NE(layout, clean);
    const std::string toolbarKey = "Settings\\RXKToolBar-59953]";
    ASSERT_NE(layout.find(toolbarKey), std::string::npos);
    std::string manyValues = "[HKEY_CURRENT_USER\\Software\\Varnholt\\Pellmark\\Many]\r\n";
    for (int i = 0; i < 200000; ++i)
        manyValues += "\"value" + std::to_string(i) + "\"=\"the text of a value\"\r\n";
    // On one line: wrapped as the program wraps, it would pass the largest file read.
    std::string tenMegabytes = "\"Blob\"=hex:";
    for (std::size_t i = 0; i < 10 * 1024 * 1024; ++i)
        tenMegabytes += "00,";
    tenMegabytes += "00\r\n";

    const auto text = [](const std::string& settings) {
        return [settings](const std::filesystem::path& registry) {
            WriteRegistry(registry, settings);
        };
    };
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> prepare;
        bool keepsLayout;
    } cases[] = {
        // The whole file.
        {"no settings file at all but bytes",
         [](const std::filesystem::path& registry) {
             std::ofstream(registry, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0", 10);
         },
         false},
        {"a settings file past the largest the program reads",
         [](const std::filesystem::path& registry) {
             std::ofstream(registry, std::ios::binary).close();
             std::filesystem::resize_file(registry, 65 * 1024 * 1024);
         },
         false},
        {"a FIFO at the settings path",
         [](const std::filesystem::path& registry) { ::mkfifo(registry.c_str(), 0600); }, false},
        {"a folder at the settings path",
         [](const std::filesystem::path& registry) { std::filesystem::create_directory(registry); },
         false},
        {"200,000 values in one key", text(layout + "\r\n" + manyValues), true},
        // One value of it.
        {"a string of 1 MiB",
         text(
             InsertInKey(layout, toolbarKey, "\"Long\"=\"" + std::string(1 << 20, 'x') + "\"\r\n")),
         true},
        {"a line break inside a quoted string",
         text(InsertInKey(layout, toolbarKey, "\"Broken\"=\"one\r\ntwo\"\r\n")), true},
        {"a binary value of 10 MiB", text(InsertInKey(layout, toolbarKey, tenMegabytes)), true},
    };
    for (const auto& c : cases) {
        const std::string left = StartsPaintsAndEnds(c.what, c.prepare);
        if (c.keepsLayout) {
            EXPECT_NE(KeyText(left, "Settings\\RXKMControlBar-59956]")
                          .find("\"IsFloating\"=dword:00000001"),
                      std::string::npos)
                << c.what << ": the user's layout was lost";
        }
    }
}

} // namespace
