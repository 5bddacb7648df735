/*
 * Compares a README's text with the facts handed over at construction and returns one text per
 * mismatch. Check runs four passes that do not depend on each other and append to one list, so the
 * faults come in the order menus, keys, benchmarks, layout. The first three search the raw text
 * with a regular expression, wherever in the README the form appears. The layout pass reads only
 * the table rows of one section and works both ways: each row against the facts, then the facts
 * against the folders that had a row.
 */
#include "ReadmeCheck.h"

#include <regex>
#include <sstream>

namespace {

// Written in fault texts where a name or a list is empty. The table's own dash is never compared
// with it: a cell without backticks simply counts as empty.
const char* const kNone = "—";

// Blank text has no first character to keep, and substr would throw on npos, so that case returns
// an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The names in backticks of a table cell.
std::set<std::string> Quoted(const std::string& cell) {
    static const std::regex quoted("`([^`]+)`");
    std::set<std::string> names;
    for (std::sregex_iterator match(cell.begin(), cell.end(), quoted), end; match != end; ++match) {
        names.insert((*match)[1].str());
    }
    return names;
}

std::string Join(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? kNone : text;
}

// The lines of the section under the heading, up to the next heading of its level or above.
std::vector<std::string> Section(const std::string& readme, const std::string& heading) {
    std::vector<std::string> lines;
    std::istringstream in(readme);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) {
            // The index of the first character that is not a hash is the heading's level: 2 for
            // "## Layout". A "### Part" below it has level 3, so the section goes on, while "##
            // Next" or "# Top" ends it. Heading lines themselves are not collected.
            const std::size_t level = line.find_first_not_of('#');
            if (inside && level <= heading.find_first_not_of('#')) {
                break;
            }
            inside = inside || line == heading;
            continue;
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

std::vector<std::string> ReadmeCheck::Check(const std::string& readme) const {
    std::vector<std::string> faults;
    CheckMenus(readme, faults);
    CheckKeys(readme, faults);
    CheckBenchmarks(readme, faults);
    CheckLayout(readme, faults);
    return faults;
}

void ReadmeCheck::CheckMenus(const std::string& readme, std::vector<std::string>& faults) const {
    // A bold span holding " > ", and the key in brackets right after it when there is one.
    static const std::regex command(R"(\*\*([^*]+ > [^*]+)\*\*( \(<kbd>([^<]*)</kbd>\))?)");
    for (std::sregex_iterator match(readme.begin(), readme.end(), command), end; match != end;
         ++match) {
        const std::string path = (*match)[1].str();
        const auto item = m_facts.menuItems.find(path);
        if (item == m_facts.menuItems.end()) {
            faults.push_back("no menu item " + path);
        } else if ((*match)[2].matched && (*match)[3].str() != item->second) {
            faults.push_back(path + " is written with " + (*match)[3].str() + "; its menu shows " +
                             (item->second.empty() ? "no key" : item->second));
        }
    }
}

void ReadmeCheck::CheckKeys(const std::string& readme, std::vector<std::string>& faults) const {
    std::set<std::string> shown;
    for (const auto& [path, key] : m_facts.menuItems) {
        shown.insert(key);
    }
    // Items without a key are stored with an empty one. Left in the set, it would let an empty key
    // in the README pass.
    shown.erase("");
    static const std::regex key("<kbd>([^<]*)</kbd>");
    for (std::sregex_iterator match(readme.begin(), readme.end(), key), end; match != end;
         ++match) {
        if (shown.count((*match)[1].str()) == 0) {
            faults.push_back("no menu shows the key " + (*match)[1].str());
        }
    }
}

void ReadmeCheck::CheckBenchmarks(const std::string& readme,
                                  std::vector<std::string>& faults) const {
    static const std::regex bench(R"(\./dev bench ([A-Za-z_][A-Za-z0-9_]*))");
    for (std::sregex_iterator match(readme.begin(), readme.end(), bench), end; match != end;
         ++match) {
        // The sources are one long text, so a name counts as present wherever it occurs in them.
        if (m_facts.benchmarkSources.find((*match)[1].str()) == std::string::npos) {
            faults.push_back("no benchmark " + (*match)[1].str());
        }
    }
}

void ReadmeCheck::CheckLayout(const std::string& readme, std::vector<std::string>& faults) const {
    std::set<std::string> listed;
    for (const std::string& line : Section(readme, "## Layout")) {
        if (line.rfind("|", 0) != 0) {
            continue;
        }
        std::vector<std::string> cells;
        // The leading bar is dropped first so that cell 0 is the folder. "| `a/` | `b` | — | text
        // |" gives four cells, as getline yields no empty cell after the closing bar.
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) {
            cells.push_back(Trim(cell));
        }
        // The header row and the rule under it name no folder.
        if (cells.empty() || cells[0].size() < 3 || cells[0].front() != '`') {
            continue;
        }
        const std::string folder = cells[0].substr(1, cells[0].size() - 2);
        // Recorded before the checks below, so a row with a fault is not reported a second time as
        // a missing one.
        listed.insert(folder);
        if (m_facts.folders.count(folder) == 0) {
            faults.push_back("the layout lists " + folder + ", which is no folder");
            continue;
        }
        if (cells.size() < 4) {
            faults.push_back("the layout's row of " + folder + " has not its four columns");
            continue;
        }
        const auto library = m_facts.libraries.find(folder);
        const std::set<std::string> names = Quoted(cells[1]);
        // Only one library is expected here; of several quoted names the alphabetically first is
        // taken. No quoted name gives an empty string, which equals the empty built name of a
        // folder without a library.
        const std::string named = names.empty() ? "" : *names.begin();
        const std::string built = library == m_facts.libraries.end() ? "" : library->second;
        if (named != built) {
            faults.push_back("the layout gives " + folder + " the library " +
                             (named.empty() ? kNone : named) + "; the build gives it " +
                             (built.empty() ? kNone : built));
            // The links belong to the library, so comparing them under a wrong name would only add
            // a misleading second fault.
            continue;
        }
        if (built.empty()) {
            continue;
        }
        const auto links = m_facts.links.find(built);
        const std::set<std::string> linked =
            links == m_facts.links.end() ? std::set<std::string>() : links->second;
        // Both sides are sets, so the order of the names in the cell does not matter.
        if (Quoted(cells[2]) != linked) {
            faults.push_back("the layout says " + built + " links " + Join(Quoted(cells[2])) +
                             "; it links " + Join(linked));
        }
    }
    // The other direction: what the build has but the table leaves out. A folder that is both
    // built and a library's own is reported by both loops.
    for (const std::string& folder : m_facts.builtFolders) {
        if (listed.count(folder) == 0) {
            faults.push_back("the layout does not list the built folder " + folder);
        }
    }
    for (const auto& [folder, library] : m_facts.libraries) {
        if (listed.count(folder) == 0) {
            faults.push_back("the layout does not list " + folder + ", the folder of " + library);
        }
    }
}
