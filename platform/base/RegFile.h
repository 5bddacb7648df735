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

// Larger than any registry this program writes by orders of magnitude: a bigger file is taken
// for damage (the store's own file) or refused (an import) rather than read into memory.
inline constexpr std::uint64_t kMaxRegistryFileBytes = 64 * 1024 * 1024;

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
// Keys may lie under HKEY_CURRENT_USER and HKEY_CLASSES_ROOT only, within the registry's
// limits (RegistryKey): a deeper key, a longer name or a larger value is an error of its line.
RegFileContent ParseRegFile(std::span<const std::uint8_t> bytes);

using RegRoots = std::vector<std::pair<RegistryRoot, const RegistryKey*>>;

// Every key of the given trees in pre-order (empty keys too, so they survive a reload), a
// root only when it has values of its own. The trees are walked without recursion, so no
// depth can exhaust the stack.
std::vector<std::uint8_t> FormatRegFile(const RegRoots& roots);
// The size in bytes FormatRegFile would give, counted without making the text; the count
// stops as soon as it passes `limit`, so any answer above `limit` means "too large".
std::uint64_t FormattedRegFileSize(const RegRoots& roots, std::uint64_t limit);

const wchar_t* RegistryRootName(RegistryRoot root);

} // namespace platform
