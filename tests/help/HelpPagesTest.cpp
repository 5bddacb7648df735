// The help as built beside the program: every topic the program's sources ask for has its
// page there, and every page is well-formed HTML with a title whose links reach pages that
// are there too.

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kHelp = PELLMARK_HELP_DIR;

// The page names the sources ask for: every wide literal naming an .htm file, in the code and
// resources of the program (the tests, benchmarks and fuzzers ask the program for none).
std::set<std::string> TopicsInSources() {
    static const std::set<std::string> kSkipped = {"tests", "bench", "fuzz", "help", ".git"};
    static const std::set<std::string> kSources = {".cpp", ".h", ".rc"};
    const std::regex literal(R"re(L"([^"\\/]+\.htm)")re");
    std::set<std::string> topics;
    for (const auto& top : std::filesystem::directory_iterator(PELLMARK_SOURCE_DIR)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || kSkipped.contains(name) || name.starts_with("build"))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || !kSources.contains(entry.path().extension().string()))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string content = text.str();
            for (std::sregex_iterator it(content.begin(), content.end(), literal), end; it != end;
                 ++it)
                topics.insert((*it)[1].str());
        }
    }
    return topics;
}

struct Page {
    std::vector<std::string> errors;
    std::string title;
    std::vector<std::string> links;
};

void CollectError(void* errors, xmlErrorPtr error) {
    static_cast<std::vector<std::string>*>(errors)->push_back(error->message ? error->message
                                                                             : "?");
}

Page ReadPage(const std::filesystem::path& file) {
    Page page;
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    xmlSetStructuredErrorFunc(&page.errors, &CollectError);
    htmlDocPtr document = htmlCtxtReadFile(context, file.c_str(), "utf-8", HTML_PARSE_NONET);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (document == nullptr) {
        page.errors.push_back("unreadable");
        htmlFreeParserCtxt(context);
        return page;
    }
    xmlXPathContextPtr xpath = xmlXPathNewContext(document);
    if (xmlXPathObjectPtr title = xmlXPathEvalExpression(
            reinterpret_cast<const xmlChar*>("normalize-space(/html/head/title)"), xpath)) {
        page.title = reinterpret_cast<const char*>(title->stringval);
        xmlXPathFreeObject(title);
    }
    if (xmlXPathObjectPtr hrefs =
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("//@href | //@src"), xpath)) {
        for (int i = 0; hrefs->nodesetval && i < hrefs->nodesetval->nodeNr; ++i) {
            xmlChar* value = xmlNodeGetContent(hrefs->nodesetval->nodeTab[i]);
            page.links.emplace_back(reinterpret_cast<const char*>(value));
            xmlFree(value);
        }
        xmlXPathFreeObject(hrefs);
    }
    xmlXPathFreeContext(xpath);
    xmlFreeDoc(document);
    htmlFreeParserCtxt(context);
    return page;
}

TEST(HelpPagesTest, EveryTopicTheProgramAsksForHasItsPage) {
    const std::set<std::string> topics = TopicsInSources();
    // The walk found the calendar dialog's topic and the contents page, so it sees the code.
    ASSERT_TRUE(topics.contains("DlgCalendar.htm"));
    ASSERT_TRUE(topics.contains("index.htm"));
    for (const std::string& topic : topics)
        EXPECT_TRUE(std::filesystem::is_regular_file(kHelp / topic)) << topic;
}

TEST(HelpPagesTest, EveryPageIsWellFormedWithATitleAndLinksThatReachPages) {
    std::size_t pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kHelp)) {
        if (entry.path().extension() != ".htm")
            continue;
        ++pages;
        const std::string name = entry.path().filename().string();
        const Page page = ReadPage(entry.path());
        EXPECT_TRUE(page.errors.empty()) << name << ": " << page.errors.front();
        EXPECT_FALSE(page.title.empty()) << name;
        for (const std::string& link : page.links) {
            // Addresses outside the help are the desktop's; a page's own parts need no file.
            if (link.find(':') != std::string::npos || link.starts_with("#"))
                continue;
            const std::string file = link.substr(0, link.find('#'));
            EXPECT_TRUE(std::filesystem::is_regular_file(kHelp / file)) << name << " -> " << link;
        }
    }
    EXPECT_GE(pages, 2u);
}

} // namespace
