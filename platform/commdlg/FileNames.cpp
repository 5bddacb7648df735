/*
 * Text-only helpers that turn what the caller and the user wrote into patterns, names and paths.
 * Filter text becomes entries whose pattern lists are split at ';', and those lists then serve
 * both for matching names and for finding the extension that a typed name gets. Typed text is
 * first split into names, and a name can then be resolved into a full path by working on the
 * string alone, without asking the disk. The functions share no state, and their results are new
 * strings except for the views passed around inside.
 */
#include "platform/commdlg/FileNames.h"

#include "platform/base/Paths.h"

#include <cstdlib>
#include <cwctype>

namespace platform::commdlg {

namespace {

// The result is a view into the caller's characters, so it lives only as long as they do.
std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameLetter(wchar_t a, wchar_t b) {
    return std::towlower(a) == std::towlower(b);
}

// Wildcard matching with backtracking to the last '*' only: linear in practice, never
// exponential.
bool Wildcard(std::wstring_view name, std::wstring_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::wstring_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || SameLetter(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::wstring_view::npos) {
            // A mismatch after a '*' lets that star take one more character and tries the rest
            // again. With "abab" against "*ab", the pattern is used up at n = 2; the star then
            // takes "a", then "ab", and the second "ab" matches to the end.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may stand for nothing, can still match: "a" fits
    // "a*" but not "a?".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

// An unset or empty HOME falls back to the root, so "~" still gives a full path.
std::wstring HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? WidePath(home) : std::wstring(L"/");
}

} // namespace

std::vector<FileFilterEntry> ParseFilter(LPCWSTR filter) {
    std::vector<FileFilterEntry> entries;
    if (!filter)
        return entries;
    for (LPCWSTR at = filter; *at;) {
        std::wstring text(at);
        at += text.size() + 1;
        // An empty string in the place of the patterns is the list's final null; reading past it
        // would leave the caller's buffer.
        if (!*at)
            break;
        std::wstring patterns(at);
        at += patterns.size() + 1;
        entries.push_back({std::move(text), SplitPatterns(patterns)});
    }
    return entries;
}

std::vector<std::wstring> SplitPatterns(std::wstring_view patterns) {
    std::vector<std::wstring> result;
    while (!patterns.empty()) {
        const std::size_t end = patterns.find(L';');
        const std::wstring_view one = Trim(patterns.substr(0, end));
        if (!one.empty())
            result.emplace_back(one);
        if (end == std::wstring_view::npos)
            break;
        patterns.remove_prefix(end + 1);
    }
    return result;
}

bool MatchesPattern(std::wstring_view name, std::wstring_view pattern) {
    // Taken literally, the pattern would demand a dot and refuse a name such as "README".
    if (pattern == L"*.*")
        return true;
    return Wildcard(name, pattern);
}

// An empty pattern list matches no name.
bool MatchesAny(std::wstring_view name, const std::vector<std::wstring>& patterns) {
    for (const std::wstring& pattern : patterns) {
        if (MatchesPattern(name, pattern))
            return true;
    }
    return false;
}

std::wstring FilterExtension(const std::vector<std::wstring>& patterns) {
    if (patterns.empty())
        return {};
    const std::wstring& first = patterns.front();
    if (first.size() < 3 || first.compare(0, 2, L"*.") != 0)
        return {};
    const std::wstring extension = first.substr(2);
    // "*.txt" gives "txt", while "*.tar.gz" and "*.t?t" give nothing.
    if (extension.find_first_of(L"*?.") != std::wstring::npos)
        return {};
    return extension;
}

std::wstring ApplyExtension(std::wstring_view name, const std::vector<std::wstring>& patterns,
                            LPCWSTR defaultExtension) {
    if (name.empty())
        return {};
    if (name.back() == L'.')
        return std::wstring(name.substr(0, name.size() - 1));
    // Only a null default extension turns the feature off; an empty one still lets the filter's
    // extension through.
    if (!SplitFilePath(name).extension.empty() || !defaultExtension)
        return std::wstring(name);
    std::wstring extension = FilterExtension(patterns);
    if (extension.empty())
        extension = defaultExtension;
    // A default given as ".txt" loses its dot here, because the dot is added below.
    if (!extension.empty() && extension.front() == L'.')
        extension.erase(0, 1);
    return extension.empty() ? std::wstring(name) : std::wstring(name) + L'.' + extension;
}

std::wstring ResolvePath(std::wstring_view folder, std::wstring_view typed) {
    std::wstring text(Trim(typed));
    // Only "~" alone or before a '/' means the home folder; "~x" is an ordinary name.
    if (text == L"~" || text.starts_with(L"~/"))
        text = HomeFolder() + text.substr(1);
    if (text.empty() || text.front() != L'/')
        text = std::wstring(folder) + L'/' + text;
    // The steps are views into `text`, which must stay unchanged until the path is joined. Folder
    // "/a/b" with "../c/./d/" gives the steps a, c, d and so "/a/c/d"; a ".." at the root is
    // dropped.
    std::vector<std::wstring_view> steps;
    std::wstring_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find(L'/');
        const std::wstring_view step = rest.substr(0, end);
        if (step == L"..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != L".") {
            steps.push_back(step);
        }
        if (end == std::wstring_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    std::wstring path;
    for (std::wstring_view step : steps) {
        path += L'/';
        path += step;
    }
    return path.empty() ? std::wstring(L"/") : path;
}

std::wstring FolderOf(std::wstring_view path) {
    const std::size_t slash = path.rfind(L'/');
    if (slash == std::wstring_view::npos)
        return {};
    return slash == 0 ? std::wstring(L"/") : std::wstring(path.substr(0, slash));
}

std::wstring NameOf(std::wstring_view path) {
    return std::wstring(SplitFilePath(path).name);
}

std::vector<std::wstring> SplitNames(std::wstring_view text) {
    std::vector<std::wstring> names;
    if (text.find(L'"') == std::wstring_view::npos) {
        const std::wstring_view whole = Trim(text);
        if (!whole.empty())
            names.emplace_back(whole);
        return names;
    }
    while (true) {
        const std::size_t open = text.find(L'"');
        if (open == std::wstring_view::npos)
            break;
        const std::size_t close = text.find(L'"', open + 1);
        // Without a closing quote the length is far too large and substr cuts it at the end of the
        // text, so the rest becomes the last name. Text outside quotes is skipped.
        const std::wstring_view name = Trim(text.substr(open + 1, close - open - 1));
        if (!name.empty())
            names.emplace_back(name);
        if (close == std::wstring_view::npos)
            break;
        text.remove_prefix(close + 1);
    }
    return names;
}

bool HasWildcards(std::wstring_view name) {
    return name.find_first_of(L"*?") != std::wstring_view::npos;
}

} // namespace platform::commdlg
