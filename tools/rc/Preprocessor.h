#pragma once
// The preprocessing of resource scripts: #include, #define and #undef, #if, #ifdef,
// #ifndef, #elif, #else, #endif, #pragma (ignored) and #error, with // and /* */ comments and
// backslash line continuation. An included file whose name does not end in .rc, .rc2 or .dlg
// is read for its directives only, so C and C++ headers (resource.h) can be shared with the
// program's code. The platform's own headers (windows.h, afxres.h, ...) need not exist: the
// constants scripts take from them are built in.

#include "tools/rc/MacroTable.h"
#include "tools/rc/RcError.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rc {

struct SourceLine {
    std::wstring text;
    SourceLocation where;
};

class Preprocessor {
public:
    Preprocessor(MacroTable& macros, std::vector<std::filesystem::path> includeDirs);

    // The lines of the script and its included scripts that are not directives and not
    // left out by a conditional, comments removed.
    std::vector<SourceLine> Run(const std::filesystem::path& script);
    // Every file read, the script first.
    const std::vector<std::filesystem::path>& Files() const { return m_files; }

    // A script's text: UTF-16LE after its byte-order mark, else UTF-8 (bytes that are not
    // UTF-8 read as Windows-1252).
    static std::wstring ReadText(const std::filesystem::path& file, const SourceLocation& from);

private:
    struct Conditional {
        bool enclosingActive;
        bool active;
        bool taken;
        bool sawElse;
        SourceLocation where;
    };

    void ProcessFile(const std::filesystem::path& file, bool directivesOnly, int depth,
                     const SourceLocation& from);
    void Directive(std::wstring_view text, const SourceLocation& where,
                   const std::filesystem::path& file, bool directivesOnly, int depth);
    void Include(std::wstring_view argument, const SourceLocation& where,
                 const std::filesystem::path& file, bool directivesOnly, int depth);
    bool Active() const;
    bool Condition(std::wstring_view expression, const SourceLocation& where,
                   bool directivesOnly) const;

    MacroTable& m_macros;
    std::vector<std::filesystem::path> m_includeDirs;
    std::filesystem::path m_scriptFolder;
    std::vector<std::filesystem::path> m_files;
    std::vector<SourceLine> m_lines;
    std::vector<Conditional> m_conditionals;
};

} // namespace rc
