#pragma once
// The registry-editor text format ("Windows Registry Editor Version 5.00"): the format the
// registry is kept in between runs and the format of the files the registry editor imports.
// Reading parses a whole file into edits before anything is applied, so a file with an error
// changes nothing (or, for the registry's own file, loses only its damaged lines); writing
// gives UTF-16LE with a byte-order mark and CR LF line ends.

#include "platform/base/RegistryKey.h"

#include <cstddef>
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
// Keys and values a registry holds at most. Each costs memory and time of its own however few
// bytes of the file it takes, so the size alone would let a file within kMaxRegistryFileBytes
// hold millions; the program's own settings are a few thousand.
inline constexpr std::size_t kMaxRegistryEntries = 500000;

struct RegEdit {
    enum class Kind { CreateKey, DeleteKey, SetValue, DeleteValue };
    Kind kind = Kind::CreateKey;
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::vector<std::wstring> path; // key names below the root
    std::wstring name;              // value name; empty for the default value
    DWORD type = 0;
    std::vector<std::uint8_t> data; // string types in UTF-16LE
};

// A line read past: its 1-based number, what is wrong there, and whether it was a key line
// (whose values went with it) or a value.
struct RegFileDamage {
    int line = 0;
    std::wstring error;
    bool key = false;
    std::size_t valuesLost = 0; // the values of a damaged key left out with it
};

struct RegFileContent {
    bool ok = false;
    std::vector<RegEdit> edits;
    int errorLine = 0;  // 1-based line of the first error
    std::wstring error; // what is wrong there
    // Only when read with RegFileDamagePolicy::SkipLine: the first kNotedDamages damaged
    // lines, and how many more there were.
    std::vector<RegFileDamage> skipped;
    std::size_t skippedMore = 0;
};

inline constexpr std::size_t kNotedDamages = 20;

enum class RegFileDamagePolicy {
    RefuseFile, // any error fails the whole file (an import: all or nothing)
    SkipLine    // a damaged key or value line is left out, with the values under a damaged key,
                // and the rest is read (the registry's own file: one bad value must not cost
                // every setting); only a file that is no registry-editor text at all fails
};

// Takes a file's statements in the order they are read: each key line, then the values of that
// key. A value's edit comes without a path (it is the last key's). Answering false stops the
// reading, and the whole file is refused with `refusal` as its error.
class RegFileSink {
public:
    virtual ~RegFileSink() = default;
    virtual bool Take(RegEdit& edit, std::wstring& refusal) = 0;
};

// Accepts UTF-16LE (with or without a byte-order mark) and UTF-8 (with or without one).
// Keys may lie under HKEY_CURRENT_USER and HKEY_CLASSES_ROOT only, within the registry's
// limits (RegistryKey): a deeper key, a longer name or a larger value is an error of its line.
RegFileContent ParseRegFile(std::span<const std::uint8_t> bytes,
                            RegFileDamagePolicy policy = RegFileDamagePolicy::RefuseFile);
// The same, handing each statement to `sink` as it is read (so that a large file is never
// held twice); the content's edits stay empty.
RegFileContent ParseRegFile(std::span<const std::uint8_t> bytes, RegFileDamagePolicy policy,
                            RegFileSink& sink);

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
