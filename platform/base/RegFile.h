#pragma once
// The registry-editor text format ("Windows Registry Editor Version 5.00"): the format the
// registry is kept in between runs and the format of the files the registry editor imports.
// Reading parses a whole file into edits before anything is applied, so a file with an error
// changes nothing; writing gives UTF-16LE with a byte-order mark and CR LF line ends.

#include "platform/base/RegistryKey.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

struct RegEdit {
    enum class Kind { CreateKey, DeleteKey, SetValue, DeleteValue };
    Kind kind = Kind::CreateKey;
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::vector<std::wstring> path; // key names below the root
    std::wstring name;              // value name; empty for the default value
    DWORD type = 0;
    std::vector<std::uint8_t> data; // string types in UTF-16LE
};

struct RegFileContent {
    bool ok = false;
    std::vector<RegEdit> edits;
    int errorLine = 0;  // 1-based line of the first error
    std::wstring error; // what is wrong there
};

// Accepts UTF-16LE (with or without a byte-order mark) and UTF-8 (with or without one).
// Keys may lie under HKEY_CURRENT_USER and HKEY_CLASSES_ROOT only.
RegFileContent ParseRegFile(std::span<const std::uint8_t> bytes);

// Every key of the given trees in pre-order (empty keys too, so they survive a reload), a
// root only when it has values of its own.
std::vector<std::uint8_t>
FormatRegFile(const std::vector<std::pair<RegistryRoot, const RegistryKey*>>& roots);

const wchar_t* RegistryRootName(RegistryRoot root);

} // namespace platform
