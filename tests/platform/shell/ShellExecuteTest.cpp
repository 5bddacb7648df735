/*
 * Checks how ShellExecuteW and ShellExecuteExW turn a target, parameters and a directory into one
 * program start or an error code. The fixture swaps the process runner for one that records each
 * request and reports it as started, so a successful call leaves an argument vector and a
 * directory to compare. Targets on disk are made in a temporary folder that goes after each test.
 * The last test takes the recorder out again and lets the start itself fail.
 */
#include "platform/shell/ShellExecute.h"
#include "platform/shell/Process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class ShellExecuteTest : public testing::Test {
protected:
    void SetUp() override {
        // The lambda holds this fixture's pointer, so TearDown has to take it out before the
        // fixture is destroyed.
        platform::shell::SetProcessRunner([this](const platform::shell::ProcessRequest& r) {
            runs.push_back(r.argv);
            directories.push_back(r.directory);
            platform::shell::ProcessResult result;
            // Without this the recorded request would count as a failed start, and the tests
            // expect codes above 32.
            result.started = true;
            return result;
        });
        // The process id keeps test programs running side by side out of each other's files.
        folder =
            std::filesystem::temp_directory_path() / ("pellmark-shell-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        platform::shell::SetProcessRunner({});
        std::filesystem::remove_all(folder);
    }
    // Filled together with directories, so the same index in both lists belongs to the same
    // request.
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> directories;
    std::filesystem::path folder;
};

// The Win32 call packs a plain number into the handle: above 32 is success, and the SE_ERR_ values
// lie at or below it.
INT_PTR Code(HINSTANCE result) {
    return reinterpret_cast<INT_PTR>(result);
}

TEST_F(ShellExecuteTest, OpenPassesTheTargetAsOneArgumentToXdgOpen) {
    // Spaces, quotes, a semicolon and a substitution would each split or change the name if it
    // went through a shell or were cut into words. The expected vector has exactly two elements,
    // the opener and the unchanged path.
    const std::filesystem::path file = folder / "a b \"quoted\"; $(rm -rf x) 'c'.pmk";
    // The file has to exist, since a missing path is answered with SE_ERR_FNF.
    std::ofstream(file) << "x";
    const std::wstring wide = file.wstring();
    const struct {
        std::wstring target;
        std::string argument;
    } cases[] = {
        {wide, file.string()},
        {L"mailto:someone@example.org?subject=Plan & \"review\"",
         "mailto:someone@example.org?subject=Plan & \"review\""},
        {L"https://example.org/a b", "https://example.org/a b"},
    };
    for (const auto& c : cases) {
        runs.clear();
        EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", c.target.c_str(), nullptr, nullptr, 1)), 32);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", c.argument}));
    }
    // The same through ShellExecuteExW, and with no verb.
    runs.clear();
    // Only the target is filled in; the verb keeps its default, and the result code comes back in
    // hInstApp.
    SHELLEXECUTEINFOW info;
    info.lpFile = L"mailto:x@example.org";
    EXPECT_TRUE(ShellExecuteExW(&info));
    EXPECT_GT(Code(info.hInstApp), 32);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", "mailto:x@example.org"}));
}

TEST_F(ShellExecuteTest, FailuresReportTheirCodeAndStartNothing) {
    const std::wstring missing = (folder / "missing.pmk").wstring();
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", missing.c_str(), nullptr, nullptr, 1)),
              SE_ERR_FNF);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", L"", nullptr, nullptr, 1)), SE_ERR_FNF);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", nullptr, nullptr, nullptr, 1)), SE_ERR_FNF);
    // The target is of a kind that "open" accepts, so the verb alone causes this code, which
    // differs from the one for a missing file.
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"print", L"mailto:x@y", nullptr, nullptr, 1)),
              SE_ERR_NOASSOC);
    SHELLEXECUTEINFOW info;
    info.lpFile = L"";
    EXPECT_FALSE(ShellExecuteExW(&info));
    // Covers every call above: each was refused before a request reached the runner.
    EXPECT_TRUE(runs.empty());
}

TEST_F(ShellExecuteTest, ProgramWithParametersRunsWithThoseArguments) {
    // The file gets no execute permission here. The parameters are what make it the program to
    // run; without them an ordinary file goes to xdg-open, as in the first test.
    const std::filesystem::path program = folder / "viewer";
    std::ofstream(program) << "x";
    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", program.wstring().c_str(),
                                 L"\"/tmp/my plan.xml\" -x", nullptr, 3)),
              32);
    ASSERT_EQ(runs.size(), 1u);
    // The quotes hold "/tmp/my plan.xml" together as one argument and are then dropped, so the
    // parameter string gives two arguments, not three.
    EXPECT_EQ(runs[0], (std::vector<std::string>{program.string(), "/tmp/my plan.xml", "-x"}));
}

TEST_F(ShellExecuteTest, RelativeTargetsArePassedAsAbsolutePaths) {
    // "-n" given to xdg-open as it stands would be an option, and "viewer" as a program a
    // name to look up along PATH.
    std::ofstream(folder / "-n") << "x";
    std::ofstream(folder / "viewer") << "x";
    // The current folder belongs to the whole process, so it is put back before the ASSERT below,
    // which could leave the test early.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", L"-n", nullptr, nullptr, 1)), 32);
    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", L"viewer", L"-x", nullptr, 1)), 32);
    // With the current folder moved away, "-n" can be resolved to the expected path only through
    // the directory argument.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", L"-n", nullptr, folder.wstring().c_str(), 1)),
              32);
    std::filesystem::current_path(before);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", (folder / "-n").string()}));
    EXPECT_EQ(runs[1], (std::vector<std::string>{(folder / "viewer").string(), "-x"}));
    EXPECT_EQ(runs[2], (std::vector<std::string>{"xdg-open", (folder / "-n").string()}));
}

TEST_F(ShellExecuteTest, ProgramsRunInTheDirectoryGivenAndBareNamesAreFoundAlongPath) {
    std::filesystem::create_directories(folder / "bin");
    const std::filesystem::path program = folder / "bin" / "pm-tool";
    std::ofstream(program) << "x";
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    std::ofstream(folder / "bin" / "pm-notes") << "x"; // on PATH, but no program
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    // The first entry does not exist, so the lookup has to go on to the second.
    setenv("PATH", ("/nonexistent:" + (folder / "bin").string()).c_str(), 1);
    const std::string work = (folder / "work").string();

    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", program.wstring().c_str(), nullptr, nullptr, 1)),
              32);
    EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", L"pm-tool", L"-a b",
                                 std::filesystem::path(work).wstring().c_str(), 1)),
              32);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", L"pm-notes", nullptr, nullptr, 1)), SE_ERR_FNF);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", L"pm-missing", nullptr, nullptr, 1)),
              SE_ERR_FNF);
    // Restored ahead of the ASSERT, which would skip it on failure.
    setenv("PATH", saved.c_str(), 1);

    // Four calls but two runs: pm-notes and pm-missing ended in SE_ERR_FNF without a request.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{program.string()}));
    EXPECT_EQ(directories[0], "");
    // The bare name is expected as its canonical path, so the comparison also holds where the
    // temporary folder is reached through a link.
    EXPECT_EQ(runs[1],
              (std::vector<std::string>{std::filesystem::canonical(program).string(), "-a", "b"}));
    EXPECT_EQ(directories[1], work);
}

TEST_F(ShellExecuteTest, MissingOpenerIsNoAssociation) {
    // The recorder would report any request as started, so a missing opener could not show; the
    // empty runner takes it out.
    platform::shell::SetProcessRunner({});
    setenv("PATH", folder.c_str(), 1); // no xdg-open here
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", L"mailto:x@y", nullptr, nullptr, 1)),
              SE_ERR_NOASSOC);
}

} // namespace
