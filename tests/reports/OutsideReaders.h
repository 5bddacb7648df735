#pragma once
// Other programs' view of a report file: libxml2's HTML parser must neither warn nor fail,
// and check_html.py (nesting, known tags, line ends) with xmllint must find nothing.

#include "platform/shell/Process.h"

#include <libxml/HTMLparser.h>
#include <libxml/xmlerror.h>

#include <string>
#include <vector>

namespace reporttest {

// Every message libxml2 gives while reading the bytes as HTML.
inline std::vector<std::string> LibxmlMessages(const std::string& bytes) {
    std::vector<std::string> messages;
    xmlSetStructuredErrorFunc(&messages, [](void* context, xmlError* error) {
        static_cast<std::vector<std::string>*>(context)->push_back(error->message);
    });
    htmlDocPtr document = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "report",
                                         "UTF-8", HTML_PARSE_NONET);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (document == nullptr) {
        messages.push_back("not read");
    } else {
        xmlFreeDoc(document);
    }
    return messages;
}

// What check_html.py and xmllint say about the files; empty when both are content.
inline std::string OutsideCheck(const std::vector<std::string>& paths) {
    platform::shell::ProcessRequest request;
    request.argv = {"python3", PELLMARK_CHECK_HTML, "--xmllint"};
    request.argv.insert(request.argv.end(), paths.begin(), paths.end());
    request.wait = true;
    request.timeoutMs = 60000;
    const platform::shell::ProcessResult result = platform::shell::SpawnProcess(request);
    if (!result.started || !result.finished) {
        return "check_html.py did not run";
    }
    return result.exitCode == 0 ? std::string() : result.output;
}

} // namespace reporttest
