#pragma once
// What the README may quote, as the program and its source tree hold it: the menu items with
// the keys they show, the folders, the folders that are built, each built folder's library
// with what that library links, and the benchmarks' sources.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct ReadmeFacts {
    // Each menu item by its path from the menu bar ("File > Save"), mnemonics taken out, with
    // the key it shows beside it (empty when none).
    std::map<std::string, std::string> menuItems;
    // Every folder of the tree, relative to its root, with a trailing slash ("app/shell/").
    std::set<std::string> folders;
    // The top folders the build enters: those with a CMakeLists.txt of their own.
    std::set<std::string> builtFolders;
    // The folders that hold a library's sources, each with that library.
    std::map<std::string, std::string> libraries;
    // Each library with the libraries it links itself.
    std::map<std::string, std::set<std::string>> links;
    // The benchmarks' sources, one after the other.
    std::string benchmarkSources;
};

// The facts of the program in that tree: the menus of its resource scripts (compiled as the
// build compiles them), its folders, and its layers as the build's manifest gives them. Throws
// std::runtime_error when a script or the manifest cannot be read.
ReadmeFacts ReadProgramFacts(const std::filesystem::path& sourceRoot,
                             const std::vector<std::filesystem::path>& scripts,
                             const std::filesystem::path& layersManifest);
