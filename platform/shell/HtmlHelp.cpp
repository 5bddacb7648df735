// HTML help through the browser (see HtmlHelp.h).

#include "platform/shell/HtmlHelp.h"

#include "platform/base/LastError.h"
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

HWND HtmlHelpW(HWND hwndCaller, LPCWSTR pszFile, UINT uCommand, DWORD_PTR) {
    if (uCommand != HH_DISPLAY_TOPIC || !pszFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::wstring page = platform::shell::HelpTopicPage(pszFile);
    std::error_code error;
    if (page.empty() || !std::filesystem::is_regular_file(platform::NativePath(page), error)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // Without an application for HTML, xdg-open fails where nobody sees it and the request
    // would seem to do nothing.
    if (platform::shell::FindDesktopApplication(page).empty() ||
        !platform::shell::OpenWithDesktopApplication(page)) {
        SetLastError(ERROR_NO_ASSOCIATION);
        return nullptr;
    }
    // Any non-null value says the page is showing; there is no help window of our own.
    return hwndCaller ? hwndCaller : reinterpret_cast<HWND>(static_cast<INT_PTR>(1));
}
