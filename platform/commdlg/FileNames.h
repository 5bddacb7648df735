#pragma once
// The rules of the file dialogs for names, apart from any window: the caller's filter text
// read into entries, names matched against a filter's patterns (wildcards, extensions without
// regard to case), the extension a typed name gets, a typed name resolved against the folder
// shown, and the name box's text split into names.

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::commdlg {

struct FileFilterEntry {
    std::wstring text;
    std::vector<std::wstring> patterns;
};

// Reads pairs of display text and patterns ("Text\0*.txt;*.log\0...\0\0"); a pair without
// its pattern ends the list. Null gives none.
std::vector<FileFilterEntry> ParseFilter(LPCWSTR filter);
// The patterns of a pattern list: separated by ';', spaces around each dropped.
std::vector<std::wstring> SplitPatterns(std::wstring_view patterns);
// '*' stands for any run of characters, '?' for one; letters match without regard to case;
// "*.*" matches every name, with an extension or without.
bool MatchesPattern(std::wstring_view name, std::wstring_view pattern);
bool MatchesAny(std::wstring_view name, const std::vector<std::wstring>& patterns);
// The extension a filter stands for: that of its first pattern when it is "*.ext" with a
// plain extension; empty for "*.*", "*" or an extension with wildcards.
std::wstring FilterExtension(const std::vector<std::wstring>& patterns);
// The name the dialog returns for a typed name. A name with an extension stays as it is; a
// name ending in '.' loses the dot and gets no extension. A name without one gets the
// filter's extension, else the default extension, but only when a default extension is
// given at all (null: the name stays without one).
std::wstring ApplyExtension(std::wstring_view name, const std::vector<std::wstring>& patterns,
                            LPCWSTR defaultExtension);
// A typed name or path as a full path: a relative name is taken from `folder`, "~" at the
// start is the home folder, "." and ".." steps are resolved, and a '\' is a character of a
// name, as the system takes it. A trailing '/' is dropped (except for the root).
std::wstring ResolvePath(std::wstring_view folder, std::wstring_view typed);
// The folder part of a full path ("/" for a name in the root) and the name after it.
std::wstring FolderOf(std::wstring_view path);
std::wstring NameOf(std::wstring_view path);
// The names in the name box: each quoted name when there are quotes, else the whole text
// trimmed of spaces; an empty text gives none.
std::vector<std::wstring> SplitNames(std::wstring_view text);
bool HasWildcards(std::wstring_view name);

} // namespace platform::commdlg
