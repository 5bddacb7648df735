#pragma once
// HTML help without a help viewer: a topic "<file>.chm::/<page>" is a page of the help
// folder that holds the extracted help, "<folder of file>/<file stem>/<page>", opened in the
// browser through ShellExecuteW. When that page does not exist, nothing opens and the call
// reports that help is not installed, for the caller to say so.

#include "platform/base/WinTypes.h"

#include <string>

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;

// The browser's result (non-null) on success; null when the help is not installed (with
// ERROR_FILE_NOT_FOUND) or the command is not HH_DISPLAY_TOPIC.
HWND HtmlHelpW(HWND hwndCaller, LPCWSTR pszFile, UINT uCommand, DWORD_PTR dwData);

namespace platform::shell {
// The page a help topic names ("a\\Help\\Pellmark.chm::/HelpHtml/x.htm" ->
// "a/Help/Pellmark/HelpHtml/x.htm"); empty when the topic names none.
std::wstring HelpTopicPage(const std::wstring& topic);
} // namespace platform::shell
