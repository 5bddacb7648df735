#pragma once
// A desktop for the report tests: xdg-mime knows a browser for HTML files (unless told there is
// none), and no program is started: each xdg-open is only recorded.

#include "platform/shell/Process.h"

#include <string>
#include <vector>

inline platform::shell::ProcessRunner BrowserDesktop(std::vector<std::vector<std::string>>& opened,
                                                     std::string browser = "browser.desktop") {
    return [&opened, browser](const platform::shell::ProcessRequest& request) {
        platform::shell::ProcessResult result{true, true, 0, ""};
        const std::vector<std::string>& argv = request.argv;
        if (argv.size() == 4 && argv[0] == "xdg-mime" && argv[2] == "filetype")
            result.output = "text/html";
        else if (argv.size() == 4 && argv[0] == "xdg-mime" && argv[3] == "text/html")
            result.output = browser;
        else
            opened.push_back(argv);
        return result;
    };
}
