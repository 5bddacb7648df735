#pragma once
// A report read back through libxml2's HTML tree: the texts of every table row's cells, in
// document order, with non-breaking spaces as blanks and the ends trimmed.

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

namespace reporttest {

using Rows = std::vector<std::vector<std::string>>;

inline std::string Trim(std::string text) {
    const std::string nbsp = "\xC2\xA0";
    for (std::size_t at = text.find(nbsp); at != std::string::npos; at = text.find(nbsp, at)) {
        text.replace(at, nbsp.size(), " ");
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

inline void CollectRows(xmlNode* node, Rows& rows) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST "tr") == 0) {
            std::vector<std::string>& row = rows.emplace_back();
            for (xmlNode* cell = node->children; cell != nullptr; cell = cell->next) {
                if (cell->type == XML_ELEMENT_NODE && xmlStrcmp(cell->name, BAD_CAST "td") == 0) {
                    xmlChar* content = xmlNodeGetContent(cell);
                    row.push_back(Trim(reinterpret_cast<const char*>(content)));
                    xmlFree(content);
                }
            }
        }
        CollectRows(node->children, rows);
    }
}

inline Rows ReadRows(const std::string& bytes) {
    Rows rows;
    htmlDocPtr document =
        htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "report", "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (document != nullptr) {
        CollectRows(xmlDocGetRootElement(document), rows);
        xmlFreeDoc(document);
    }
    return rows;
}

// The rows whose first cell is one of the names, as they appear.
inline Rows RowsStartingWith(const Rows& rows, const std::vector<std::string>& names) {
    Rows found;
    for (const auto& row : rows) {
        for (const auto& name : names) {
            if (!row.empty() && row.front() == name) {
                found.push_back(row);
            }
        }
    }
    return found;
}

// The first cells of the rows from the one starting with `from` on.
inline std::vector<std::string> FirstCells(const Rows& rows, std::size_t skip = 0) {
    std::vector<std::string> cells;
    for (std::size_t i = skip; i < rows.size(); ++i) {
        cells.push_back(rows[i].empty() ? std::string() : rows[i].front());
    }
    return cells;
}

} // namespace reporttest
