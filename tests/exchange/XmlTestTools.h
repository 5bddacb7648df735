/*
 * Checks exported XML by reading it with libxml2 directly, so a mistake shared by the archive's
 * writer and reader cannot hide itself. An Oracle parses one file when it is built and then
 * answers XPath queries as lists, single strings or numbers; ask Valid first, as a file that does
 * not parse leaves no context. RunCommand covers outside tools by sending both output streams to
 * files and reading them back.
 */
#pragma once
// Reading the exchange tests' XML files apart from the code that wrote them: XPath over a
// parsed file, and outside commands (xmllint, xsltproc) with their output kept.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace exchangetest {

namespace fs = std::filesystem;

// XPath over the file, with "p" bound to the MS Project namespace (files without it ignore
// the binding).
class Oracle {
public:
    explicit Oracle(const fs::path& file) {
        // XML_PARSE_NONET keeps the parser from fetching anything over the network.
        m_doc = xmlReadFile(file.string().c_str(), nullptr, XML_PARSE_NONET);
        if (m_doc != nullptr) {
            m_context = xmlXPathNewContext(m_doc);
            xmlXPathRegisterNs(m_context, BAD_CAST "p",
                               BAD_CAST "http://schemas.microsoft.com/project");
        }
    }
    ~Oracle() {
        // The context refers to the document, so it goes first; both calls accept null.
        xmlXPathFreeContext(m_context);
        xmlFreeDoc(m_doc);
    }
    bool Valid() const { return m_context != nullptr; }
    std::vector<std::string> Strings(const std::string& path) const {
        std::vector<std::string> values;
        xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path.c_str(), m_context);
        if (result != nullptr && result->nodesetval != nullptr) {
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
                xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
                values.emplace_back(text != nullptr ? reinterpret_cast<char*>(text) : "");
                // The content is a copy that belongs to the caller.
                xmlFree(text);
            }
        }
        xmlXPathFreeObject(result);
        return values;
    }
    std::string String(const std::string& path) const {
        const auto values = Strings(path);
        // No match and an empty first match look alike here.
        return values.empty() ? std::string() : values.front();
    }
    double Number(const std::string& path) const {
        xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path.c_str(), m_context);
        // An expression that cannot be evaluated gives -1; text that is no number gives NaN.
        const double value = result != nullptr ? xmlXPathCastToNumber(result) : -1;
        xmlXPathFreeObject(result);
        return value;
    }

private:
    xmlDocPtr m_doc = nullptr;
    xmlXPathContextPtr m_context = nullptr;
};

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CommandRun RunCommand(const std::string& command, const fs::path& dir) {
    const fs::path out = dir / "cmd.out";
    const fs::path err = dir / "cmd.err";
    CommandRun run;
    // The value of std::system as it is; on POSIX that is a wait status, not the bare exit code.
    run.status = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    std::stringstream o;
    o << std::ifstream(out).rdbuf();
    std::stringstream e;
    e << std::ifstream(err).rdbuf();
    run.out = o.str();
    run.err = e.str();
    return run;
}

} // namespace exchangetest
