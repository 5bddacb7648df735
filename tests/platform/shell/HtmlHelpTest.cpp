#include "platform/shell/HtmlHelp.h"
#include "platform/base/LastError.h"
#include "platform/shell/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace shell = platform::shell;

TEST(HtmlHelpTest, TopicNamesItsExtractedPage) {
    EXPECT_EQ(shell::HelpTopicPage(L"C:\\a\\Help\\Pellmark.chm::/HelpHtml/x.htm"),
              L"C:/a/Help/Pellmark/HelpHtml/x.htm");
    EXPECT_EQ(shell::HelpTopicPage(L"/opt/p.m/Help/Pellmark.chm::HelpHtml/x.htm"),
              L"/opt/p.m/Help/Pellmark/HelpHtml/x.htm");
    EXPECT_EQ(shell::HelpTopicPage(L"/opt/Help/Pellmark.chm"), L"");
}

TEST(HtmlHelpTest, OpensThePageWhenInstalledElseReportsNotInstalled) {
    std::vector<std::vector<std::string>> runs;
    shell::SetProcessRunner([&](const shell::ProcessRequest& request) {
        runs.push_back(request.argv);
        shell::ProcessResult result;
        result.started = true;
        return result;
    });
    const auto folder =
        std::filesystem::temp_directory_path() / ("pellmark-help-" + std::to_string(getpid()));
    const std::wstring chm = (folder / "Help" / "Pellmark.chm").wstring();
    const std::wstring topic = chm + L"::/HelpHtml/start page.htm";

    EXPECT_EQ(HtmlHelpW(nullptr, topic.c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(runs.empty());

    const auto page = folder / "Help" / "Pellmark" / "HelpHtml" / "start page.htm";
    std::filesystem::create_directories(page.parent_path());
    std::ofstream(page) << "<html></html>";
    EXPECT_NE(HtmlHelpW(nullptr, topic.c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"xdg-open", page.string()}));
    std::filesystem::remove_all(folder);
    shell::SetProcessRunner({});
}
