/*
 * Checks how a help topic, written as a container and a page joined by a double colon, becomes the
 * path of an HTML page, and how that page is opened. The path test calls HelpTopicPage directly.
 * The other two put a recording process runner in place, call ShowHelpPage and compare the error
 * given to the callback and the command lines collected. The runner answers xdg-mime itself, so no
 * real desktop is asked and no browser starts.
 */
#include "platform/shell/HtmlHelp.h"
#include "platform/base/LastError.h"
#include "platform/base/Paths.h"
#include "platform/shell/Process.h"
#include "platform/shell/ShellExecute.h"
#include "tests/platform/base/ForeignNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace shell = platform::shell;

TEST(HtmlHelpTest, TopicNamesItsExtractedPage) {
    // A backslash is a character of a folder's name.
    EXPECT_EQ(shell::HelpTopicPage(L"/opt/a\\b/Help/Pellmark.chm::/HelpHtml/x.htm"),
              L"/opt/a\\b/Help/Pellmark/HelpHtml/x.htm");
    // With or without a slash after the double colon, exactly one separator stands before the
    // page.
    EXPECT_EQ(shell::HelpTopicPage(L"/opt/p.m/Help/Pellmark.chm::HelpHtml/x.htm"),
              L"/opt/p.m/Help/Pellmark/HelpHtml/x.htm");
    // A folder of pages: nothing of a dotted folder is taken for an extension.
    EXPECT_EQ(shell::HelpTopicPage(L"/opt/p.m/help::/DlgCalendar.htm"),
              L"/opt/p.m/help/DlgCalendar.htm");
    // Without a double colon no page is named, and the answer is empty.
    EXPECT_EQ(shell::HelpTopicPage(L"/opt/Help/Pellmark.chm"), L"");
}

// A page is handed to the desktop's browser only when it is installed and the desktop has an
// application for HTML; otherwise nothing is started and the failure says why.
TEST(HtmlHelpTest, OpensAnInstalledPageWithTheDesktopsBrowserOnly) {
    std::vector<std::vector<std::string>> opened;
    std::string browser;
    shell::SetProcessRunner([&](const shell::ProcessRequest& request) {
        shell::ProcessResult result;
        result.started = true;
        result.finished = request.wait;
        result.exitCode = 0;
        // A question with "filetype" is answered as HTML; any other xdg-mime question gets the
        // application of the current case. Commands other than xdg-mime count as an opening.
        if (request.argv[0] == "xdg-mime")
            result.output = request.argv[2] == "filetype" ? "text/html\n" : browser;
        else
            opened.push_back(request.argv);
        return result;
    });
    const auto folder =
        std::filesystem::temp_directory_path() / ("pellmark-help-" + std::to_string(getpid()));
    const std::wstring help = (folder / "help").wstring();
    // The space has to reach xdg-open inside one argument, neither split nor escaped.
    const std::wstring topic = help + L"::/start page.htm";
    const auto page = folder / "help" / "start page.htm";

    struct Case {
        bool installed;
        const char* browser;
        DWORD error; // what the caller is told; 0: opened
    };
    // The first case has a browser and still reports the missing file, so the error tells which of
    // the two conditions failed.
    for (const Case& c :
         {Case{false, "firefox.desktop\n", ERROR_FILE_NOT_FOUND},
          Case{true, "", ERROR_NO_ASSOCIATION}, Case{true, "firefox.desktop\n", 0}}) {
        // Without this, a page left by an earlier case or run could pass for an installed one.
        std::filesystem::remove_all(folder);
        if (c.installed) {
            std::filesystem::create_directories(page.parent_path());
            std::ofstream(page) << "<html></html>";
        }
        browser = c.browser;
        opened.clear();
        // Stays empty until the callback runs, so a call that has not answered by the time it
        // returns fails even where 0 is expected.
        std::optional<DWORD> error;
        shell::ShowHelpPage(topic, [&error](DWORD answer) { error = answer; });
        EXPECT_EQ(error, c.error) << c.installed << c.browser;
        if (c.error != 0)
            EXPECT_TRUE(opened.empty()) << c.installed << c.browser;
        else
            EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"xdg-open", page.string()}}));
    }
    std::filesystem::remove_all(folder);
    // The runner refers to this test's locals, so it is taken out before they go out of scope.
    shell::SetProcessRunner({});
}

// Help installed in a folder of any name opens its pages by the folder's own bytes.
TEST(HtmlHelpTest, PagesOpenFromAFolderOfAnyName) {
    std::vector<std::vector<std::string>> opened;
    shell::SetProcessRunner([&](const shell::ProcessRequest& request) {
        shell::ProcessResult result{true, request.wait, 0, ""};
        if (request.argv[0] == "xdg-mime")
            result.output = request.argv[2] == "filetype" ? "text/html\n" : "firefox.desktop\n";
        else
            opened.push_back(request.argv);
        return result;
    });
    const auto root = std::filesystem::temp_directory_path() /
                      ("pellmark-help-names-" + std::to_string(getpid()));
    for (const ForeignName& name : ForeignNames()) {
        SCOPED_TRACE(name.what);
        const std::string folder = (root / name.bytes).string();
        std::filesystem::create_directories(folder + "/help");
        std::ofstream(folder + "/help/start.htm") << "<html></html>";
        // The topic is wide text while the expected argument is built from the raw bytes, so the
        // conversion must be undone without changing a single byte.
        const std::wstring topic = platform::WidePath(folder + "/help") + L"::/start.htm";
        opened.clear();
        std::optional<DWORD> error;
        shell::ShowHelpPage(topic, [&error](DWORD answer) { error = answer; });
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{
                              {"xdg-open", folder + "/help/start.htm"}}));
    }
    std::filesystem::remove_all(root);
    shell::SetProcessRunner({});
}
