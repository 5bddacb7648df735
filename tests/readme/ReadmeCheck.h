#pragma once
// Holds the README to what it quotes. It marks what can drift in one form each, and each
// form is checked against the facts of the program:
// - a menu command in bold, its path from the menu bar joined by " > ": **File > Save As...**;
//   right after it in brackets, the key the menu shows for it: **File > Save** (<kbd>Ctrl+S</kbd>);
// - a key in <kbd>…</kbd>, shown so beside some menu item;
// - `./dev bench NAME`, a name the benchmarks' sources hold;
// - the table of the "## Layout" section, a row per folder: | `folder/` | `library` | `linked`,
//   `linked` | what it holds |, with "—" for a folder without a library or a library that
//   links nothing. Every folder it lists exists, every built top folder and every library's
//   folder has a row, and each row names the library and the links the build gives it.

#include "ReadmeFacts.h"

#include <string>
#include <vector>

class ReadmeCheck {
public:
    explicit ReadmeCheck(ReadmeFacts facts) : m_facts(std::move(facts)) {}

    // One text per fault, empty when the README holds.
    std::vector<std::string> Check(const std::string& readme) const;

private:
    void CheckMenus(const std::string& readme, std::vector<std::string>& faults) const;
    void CheckKeys(const std::string& readme, std::vector<std::string>& faults) const;
    void CheckBenchmarks(const std::string& readme, std::vector<std::string>& faults) const;
    void CheckLayout(const std::string& readme, std::vector<std::string>& faults) const;

    ReadmeFacts m_facts;
};
