#pragma once
// Holds the sources to the build's layers. The build writes, for the program's targets, their
// order from the bottom up and for each what it links, the folders its sources are in and the
// resource scripts it compiles (cmake/PellmarkLayers.cmake). A target may link only targets
// below it, and a file may include only headers of its own target and of the targets that
// target links, directly or through others. A folder without sources of its own (a resource
// folder) belongs to the nearest folder above it that has a target.

#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

class LayerCheck {
public:
    // The manifest's lines: "layer T", "unplaced T", "link T L", "folder T F", "script T S",
    // fields separated by tabs. False, with the line in `error`, on a line it cannot read.
    bool Read(std::istream& manifest, std::string& error);

    // One text per fault, empty when the layers hold.
    std::vector<std::string> CheckLinks() const;
    std::vector<std::string> CheckIncludes(const std::filesystem::path& sourceRoot) const;

    const std::vector<std::string>& GetLayers() const { return m_layers; }
    // Each folder that holds a target's sources (relative to the source root), with the target.
    const std::map<std::filesystem::path, std::string>& GetFolders() const { return m_folders; }
    // What the target links itself, not through others.
    std::set<std::string> GetLinks(const std::string& target) const;

private:
    // The target whose folder holds `folder`, or empty.
    std::string OwnerOf(std::filesystem::path folder) const;
    // The target with everything it links, directly or not.
    std::set<std::string> Reach(const std::string& target) const;
    void CheckFile(const std::filesystem::path& sourceRoot, const std::filesystem::path& file,
                   const std::string& target, const std::set<std::string>& reach,
                   std::vector<std::string>& faults) const;

    std::vector<std::string> m_layers;
    std::vector<std::string> m_unplaced;
    std::multimap<std::string, std::string> m_links;
    // Folder (relative to the source root) to its target.
    std::map<std::filesystem::path, std::string> m_folders;
    std::multimap<std::string, std::filesystem::path> m_scripts;
};
