#pragma once
// HTML help without a help viewer: a topic "<file>::/<page>" is a page of the folder of pages
// the file names (its extension, if any, dropped): "<folder of file>/<file stem>/<page>",
// handed to the desktop's application for HTML the way the program's other documents are
// (DesktopApplication.h). When that page does not exist or nothing can show it, nothing opens
// and the caller is told, to say so.

#include "platform/base/WinTypes.h"

#include <functional>
#include <string>

namespace platform::shell {
// The page a help topic names ("/opt/p/Help/Pellmark.chm::/HelpHtml/x.htm" ->
// "/opt/p/Help/Pellmark/HelpHtml/x.htm"); empty when the topic names none.
std::wstring HelpTopicPage(const std::wstring& topic);

// What came of showing a help page: 0 once it was handed to the browser; ERROR_FILE_NOT_FOUND
// when the page is not installed; ERROR_NO_ASSOCIATION when the desktop has no application
// for it or it could not be started.
using HelpAnswer = std::function<void(DWORD error)>;

// Shows the page the topic names with the desktop's browser. Whether the page is installed is
// known at once; the desktop is asked for its application without waiting, and `answer` is
// told from the message loop when it answered.
void ShowHelpPage(const std::wstring& topic, HelpAnswer answer);

} // namespace platform::shell
