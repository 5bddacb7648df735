#pragma once
// HTML help without a help viewer: a topic "<file>::/<page>" is a page of the folder of pages
// the file names (its extension, if any, dropped): "<folder of file>/<file stem>/<page>",
// handed to the desktop's application for HTML the way the program's other documents are
// (DesktopApplication.h). When that page does not exist or nothing can show it, nothing opens
// and the call fails, for the caller to say so.

#include "platform/base/WinTypes.h"

#include <string>

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;

// Non-null once the page was handed to the browser; null when the page is not installed (with
// ERROR_FILE_NOT_FOUND), when the desktop has no application for it or it could not be started
// (ERROR_NO_ASSOCIATION), or when the command is not HH_DISPLAY_TOPIC.
HWND HtmlHelpW(HWND hwndCaller, LPCWSTR pszFile, UINT uCommand, DWORD_PTR dwData);

namespace platform::shell {
// The page a help topic names ("/opt/p/Help/Pellmark.chm::/HelpHtml/x.htm" ->
// "/opt/p/Help/Pellmark/HelpHtml/x.htm"); empty when the topic names none.
std::wstring HelpTopicPage(const std::wstring& topic);
} // namespace platform::shell
