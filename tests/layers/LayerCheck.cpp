/*
 * Checks that a source tree keeps to the layers and links its build declares. Read loads a
 * tab-separated manifest and has to run before the checks, which work only on the tables it fills.
 * CheckLinks compares the declared links with the layer order, while CheckIncludes opens the files
 * and compares each include found in the tree with the targets reachable over links. Both return
 * their faults as text, and an empty list means none was found.
 */
#include "LayerCheck.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    // An empty field between two tabs is kept, but one after a last tab is lost: "link", tab, "a",
    // tab gives two fields, which Read then rejects. A line with any text yields at least one
    // field.
    for (std::string field; std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

// The files whose includes count: sources, headers and resource scripts.
bool IsChecked(const fs::path& file) {
    static const std::set<std::string> extensions = {".h", ".hpp", ".inl", ".cpp", ".rc"};
    return extensions.count(file.extension().string()) != 0;
}

} // namespace

bool LayerCheck::Read(std::istream& manifest, std::string& error) {
    // The counts include the leading kind word, so a link line has three fields: the word, the
    // target and what it links.
    static const std::map<std::string, std::size_t> fieldCounts = {
        {"layer", 2}, {"unplaced", 2}, {"link", 3}, {"folder", 3}, {"script", 3}};
    for (std::string line; std::getline(manifest, line);) {
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string> fields = SplitTabs(line);
        const auto known = fieldCounts.find(fields.front());
        if (known == fieldCounts.end() || known->second != fields.size()) {
            error = "unreadable manifest line: " + line;
            return false;
        }
        const std::string& kind = fields[0];
        if (kind == "layer") {
            // Manifest order is kept and matters: a target may link only layers listed before its
            // own.
            m_layers.push_back(fields[1]);
        } else if (kind == "unplaced") {
            m_unplaced.push_back(fields[1]);
        } else if (kind == "link") {
            m_links.emplace(fields[1], fields[2]);
        } else if (kind == "folder") {
            m_folders.emplace(fs::path(fields[2]), fields[1]);
        } else {
            m_scripts.emplace(fields[1], fs::path(fields[2]));
        }
    }
    return true;
}

std::vector<std::string> LayerCheck::CheckLinks() const {
    std::vector<std::string> faults;
    for (const std::string& target : m_unplaced) {
        faults.push_back(target + " is built in the program's folders but has no layer");
    }
    std::map<std::string, std::size_t> positions;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        positions.emplace(m_layers[i], i);
    }
    // With layers A and B at positions 0 and 1, B linking A passes, while A linking B is a fault
    // because 1 >= 0. A target that links itself fails too. A linking target without a layer is
    // not judged by position here.
    for (const auto& [target, linked] : m_links) {
        const auto own = positions.find(target);
        const auto other = positions.find(linked);
        if (other == positions.end()) {
            faults.push_back(target + " links " + linked + ", which has no layer");
        } else if (own != positions.end() && other->second >= own->second) {
            faults.push_back(target + " links " + linked + ", which is not below it");
        }
    }
    return faults;
}

std::vector<std::string> LayerCheck::CheckIncludes(const fs::path& tree) const {
    const fs::path sourceRoot = tree.lexically_normal();
    std::vector<std::string> faults;
    for (const auto& [folder, target] : m_folders) {
        const std::set<std::string> reach = Reach(target);
        const fs::path top = sourceRoot / folder;
        std::error_code error;
        // If the folder cannot be opened, the iterator starts at its end and the body does not
        // run. That error, like one met while advancing, is reported after the loop.
        for (auto entry = fs::recursive_directory_iterator(top, error);
             entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            if (error) {
                break;
            }
            if (entry->is_directory()) {
                // A folder with a target of its own is checked as that target's.
                if (m_folders.count(entry->path().lexically_relative(sourceRoot)) != 0) {
                    entry.disable_recursion_pending();
                }
            } else if (IsChecked(entry->path())) {
                CheckFile(sourceRoot, entry->path(), target, reach, faults);
            }
        }
        if (error) {
            faults.push_back("cannot read the folder " + folder.string() + " of " + target);
        }
    }
    for (const auto& [target, script] : m_scripts) {
        CheckFile(sourceRoot, sourceRoot / script, target, Reach(target), faults);
    }
    return faults;
}

std::set<std::string> LayerCheck::GetLinks(const std::string& target) const {
    std::set<std::string> links;
    const auto [first, last] = m_links.equal_range(target);
    for (auto link = first; link != last; ++link) {
        links.insert(link->second);
    }
    return links;
}

// Climbs from the folder towards the root, so the nearest listed folder wins: "a/b/c" tries
// itself, then "a/b", then "a", then the empty path. The path must be relative, since the parent
// of an absolute root is that root and the loop would not end.
std::string LayerCheck::OwnerOf(fs::path folder) const {
    for (;;) {
        const auto found = m_folders.find(folder);
        if (found != m_folders.end()) {
            return found->second;
        }
        if (folder.empty()) {
            return {};
        }
        folder = folder.parent_path();
    }
}

std::set<std::string> LayerCheck::Reach(const std::string& target) const {
    std::set<std::string> reach = {target};
    std::vector<std::string> open = {target};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        const auto [first, last] = m_links.equal_range(next);
        for (auto link = first; link != last; ++link) {
            // Only a target not seen before is opened, so links that form a circle still come to
            // an end.
            if (reach.insert(link->second).second) {
                open.push_back(link->second);
            }
        }
    }
    return reach;
}

void LayerCheck::CheckFile(const fs::path& sourceRoot, const fs::path& file,
                           const std::string& target, const std::set<std::string>& reach,
                           std::vector<std::string>& faults) const {
    // Matches quoted and angled includes at the start of a line, so one behind // is passed over.
    // Preprocessor conditions are not evaluated: an include in an inactive branch counts as well.
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    const std::string shownFile = file.lexically_relative(sourceRoot).string();
    std::ifstream in(file);
    if (!in) {
        faults.push_back("cannot read " + shownFile + " of " + target);
        return;
    }
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) {
            continue;
        }
        // As the compiler looks: beside the including file first, then from the root.
        const fs::path named = match[1].str();
        fs::path header = (file.parent_path() / named).lexically_normal();
        if (!fs::is_regular_file(header)) {
            header = (sourceRoot / named).lexically_normal();
        }
        if (!fs::is_regular_file(header)) {
            continue; // a system or library header
        }
        const fs::path inTree = header.lexically_relative(sourceRoot);
        // A header found through ".." can lie outside the tree, where no listed folder could own
        // it.
        if (inTree.empty() || *inTree.begin() == "..") {
            continue;
        }
        const std::string owner = OwnerOf(inTree.parent_path());
        if (owner.empty()) {
            faults.push_back(shownFile + " includes " + inTree.string() +
                             ", which belongs to no target");
        } else if (reach.count(owner) == 0) {
            faults.push_back(shownFile + " includes " + inTree.string() + " of " + owner +
                             ", which " + target + " does not link");
        }
    }
}
