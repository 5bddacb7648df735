/*
 * Checks how files and addresses are handed to the desktop's own applications, with a fake process
 * runner in place of real programs. The code under test asks `xdg-mime` for a type and its default
 * application, and starts `xdg-open` only if the answers and the user allow it. The runner records
 * each argument list in order and answers from the fixture's `fileType` and `defaults`, so a test
 * sets those first and then compares `runs` with the commands it expects.
 */
#include "platform/shell/DesktopApplication.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/Process.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

namespace shell = platform::shell;
using Argv = std::vector<std::string>;

// A desktop as the queries see it: what `xdg-mime` prints for the file's type and for the
// type's default application; every other program "starts" and prints nothing.
class DesktopApplicationTest : public testing::Test {
protected:
    // The runner captures the fixture, so it must not outlive it; TearDown takes it out again.
    void SetUp() override {
        shell::SetProcessRunner([this](const shell::ProcessRequest& request) {
            runs.push_back(request.argv);
            shell::ProcessResult result;
            result.started = true;
            // A process that is not waited for counts as started but not finished.
            result.finished = request.wait;
            result.exitCode = 0;
            // Both queries have four arguments: for a file "xdg-mime query filetype <path>", for a
            // type "xdg-mime query default <type>". A type missing from `defaults` gives an empty
            // string, just as if xdg-mime had printed nothing.
            if (request.argv.size() == 4 && request.argv[0] == "xdg-mime") {
                result.output =
                    request.argv[2] == "filetype" ? fileType : defaults[request.argv[3]];
            }
            return result;
        });
    }
    void TearDown() override { shell::SetProcessRunner({}); }

    std::string fileType;
    std::map<std::string, std::string> defaults;
    std::vector<Argv> runs;
};

// Spaces, both kinds of quotes and a command substitution: passed through a shell, this would be
// split or run. It has to arrive unchanged as one argument. kWidePath is the same text in wide
// characters and the two must be kept alike.
const std::string kPath = "/tmp/my plan 'v2' \"final\" $(rm -rf x).rxx";

// The application the desktop names for the file: the fake desktop answers at once.
std::string Application(const std::wstring& path) {
    // Tells a callback that was never called from one that was called with an empty name. The
    // reference captured below is good only because the answer comes before the function returns.
    std::string found = "(no answer)";
    shell::FindDesktopApplication(path, [&found](const std::string& entry) { found = entry; });
    return found;
}
const std::wstring kWidePath = L"/tmp/my plan 'v2' \"final\" $(rm -rf x).rxx";

// The question is asked only for a specific type that has an application. The answer here is no,
// so `xdg-open` must not appear in any row.
TEST_F(DesktopApplicationTest, AsksOnlyWhenTheDesktopHasAnApplicationOfItsOwn) {
    const struct {
        const char* fileType;
        const char* application;
        bool asked;
    } cases[] = {
        {"application/x-quillmap\n", "quillmap.desktop\n", true},
        {"application/x-quillmap\n", "", false},           // a type nothing opens
        {"application/xml\n", "firefox.desktop\n", false}, // generic: not what it was made for
        {"text/xml\n", "editor.desktop\n", false},
        {"text/plain\n", "editor.desktop\n", false},
        {"application/octet-stream\n", "hex.desktop\n", false},
        {"", "", false}, // xdg-mime printed nothing
    };
    for (const auto& c : cases) {
        runs.clear();
        fileType = c.fileType;
        // Every type gets the same application, so in the rows that name one it is the type alone
        // that decides.
        defaults = {{"application/x-quillmap", c.application},
                    {"application/xml", c.application},
                    {"text/xml", c.application},
                    {"text/plain", c.application},
                    {"application/octet-stream", c.application}};
        std::vector<std::wstring> questions;
        shell::OfferToOpenWithDesktopApplication(kWidePath, [&](const std::wstring& name) {
            questions.push_back(name);
            return false;
        });
        EXPECT_EQ(questions.size(), c.asked ? 1u : 0u) << c.fileType;
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front(), (Argv{"xdg-mime", "query", "filetype", kPath}));
        for (const Argv& run : runs) {
            EXPECT_NE(run.front(), "xdg-open") << c.fileType;
        }
        if (c.asked) {
            // The question shows the file name without its directory, while the queries use the
            // full path.
            EXPECT_EQ(questions.front(), L"my plan 'v2' \"final\" $(rm -rf x).rxx");
            // The type is asked about without the line break that xdg-mime printed after it. As
            // the last run, this also shows that nothing was started after the no.
            EXPECT_EQ(runs.back(),
                      (Argv{"xdg-mime", "query", "default", "application/x-quillmap"}));
        }
    }
}

TEST_F(DesktopApplicationTest, YesOpensThePathAsTheOneArgument) {
    fileType = "application/x-quillmap\n";
    defaults = {{"application/x-quillmap", "quillmap.desktop\n"}};
    shell::OfferToOpenWithDesktopApplication(kWidePath, [](const std::wstring&) { return true; });
    // The type query, the query for the default application and the start itself, in that order.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs.back(), (Argv{"xdg-open", kPath}));
    EXPECT_EQ(Application(kWidePath), "quillmap.desktop");

    // A query that fails or never ends finds nothing.
    shell::SetProcessRunner([](const shell::ProcessRequest&) {
        shell::ProcessResult result;
        result.started = true;
        // The output looks like a usable type, but the process has not finished, so it must not be
        // used. The callback is still called, with an empty name; otherwise "(no answer)" would
        // come back.
        result.finished = false;
        result.output = "application/x-quillmap";
        return result;
    });
    EXPECT_EQ(Application(kWidePath), "");
}

// An address opens only through the handler of its own scheme, as xdg-open's one argument.
TEST_F(DesktopApplicationTest, AnAddressOpensOnlyWhenItsSchemeHasAHandler) {
    defaults = {{"x-scheme-handler/mailto", "mailer.desktop\n"},
                {"x-scheme-handler/https", "browser.desktop\n"}};
    const struct {
        const wchar_t* address;
        const char* scheme; // the scheme asked about; null: no query at all
        bool opened;
    } cases[] = {
        {L"mailto:Ann%20%3Cann@example.org%3E", "mailto", true},
        {L"HTTPS://example.org/en/", "https", true},
        {L"ftp://example.org", "ftp", false},  // the desktop has no handler
        {L"example.org/plan", nullptr, false}, // no scheme
        {L"-x:y", nullptr, false},             // would be an option
        {L":nothing", nullptr, false},
        {L"ma il:x", nullptr, false},
    };
    for (const auto& c : cases) {
        runs.clear();
        bool opened = false;
        EXPECT_EQ(shell::OpenAddressWithDesktopApplication(
                      c.address, [&opened](bool answer) { opened = answer; }),
                  c.scheme != nullptr)
            << platform::WideToUtf8(c.address);
        EXPECT_EQ(opened, c.opened) << platform::WideToUtf8(c.address);
        // The complete list is compared, so a row without a scheme must start no process at all.
        std::vector<Argv> expected;
        if (c.scheme != nullptr) {
            expected.push_back(
                {"xdg-mime", "query", "default", std::string("x-scheme-handler/") + c.scheme});
        }
        if (c.opened) {
            expected.push_back({"xdg-open", platform::WideToUtf8(c.address)});
        }
        EXPECT_EQ(runs, expected) << platform::WideToUtf8(c.address);
    }
}

} // namespace
