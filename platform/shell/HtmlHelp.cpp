// HTML help through the browser (see HtmlHelp.h).

#include "platform/shell/HtmlHelp.h"

#include "platform/base/Paths.h"
#include "platform/shell/DesktopApplication.h"
#include "platform/shell/ShellExecute.h"

#include <filesystem>
#include <string>

std::wstring platform::shell::HelpTopicPage(const std::wstring& topic) {
    const std::size_t separator = topic.find(L"::");
    std::wstring file = topic.substr(0, separator);
    std::wstring page = separator == std::wstring::npos ? L"" : topic.substr(separator + 2);
    while (!page.empty() && page.front() == L'/')
        page.erase(page.begin());
    if (file.empty() || page.empty())
        return {};
    file.erase(file.size() - platform::SplitFilePath(file).extension.size());
    return file + L"/" + page;
}

void platform::shell::ShowHelpPage(const std::wstring& topic, HelpAnswer answer) {
    const std::wstring page = HelpTopicPage(topic);
    std::error_code error;
    if (page.empty() || !std::filesystem::is_regular_file(platform::NativePath(page), error)) {
        answer(ERROR_FILE_NOT_FOUND);
        return;
    }
    // Without an application for HTML, xdg-open fails where nobody sees it and the request
    // would seem to do nothing.
    OpenWithDesktopApplication(page, [answer = std::move(answer)](bool opened) {
        answer(static_cast<DWORD>(opened ? ERROR_SUCCESS : ERROR_NO_ASSOCIATION));
    });
}
