/*
 * Flattens a script and its includes into the lines that take part, each with its place, and fills
 * the macro table on the way. Run resets the state and starts ProcessFile, which joins lines,
 * strips comments, hands directives to Directive and keeps other lines of active branches; Include
 * enters ProcessFile again for a nested file. One stack of conditionals serves the whole run.
 * Files read for directives only add macros but no lines. Macros take effect in reading order, so
 * a condition sees only what came before it.
 */
#include "tools/rc/Preprocessor.h"

#include "tools/rc/Expression.h"
#include "tools/rc/Token.h"

#include "platform/base/TextEncoding.h"
#include "platform/base/UpperCase.h"

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <iterator>

namespace rc {

namespace {

// The script itself is depth 0 and files down to depth 32 are read. This also ends a file that
// keeps including itself.
constexpr int kMaxIncludeDepth = 32;

// Headers of the platform whose constants are built in.
constexpr std::wstring_view kPlatformHeaders[] = {
    L"WINDOWS.H",  L"WINRES.H",   L"WINRESRC.H", L"AFXRES.H", L"WINUSER.H",
    L"WINUSER.RH", L"WINVER.H",   L"VERRSRC.H",  L"WINNT.H",  L"COMMCTRL.H",
    L"DLGS.H",     L"RICHEDIT.H", L"PRSHT.H"};

std::string Display(const std::filesystem::path& file) {
    return file.string();
}

// Decides which included files may add lines; others are read for their directives only. The main
// script is not tested, so it can have another extension.
bool IsScriptFile(const std::filesystem::path& file) {
    const std::wstring extension = platform::ToUpperInvariant(file.extension().wstring());
    return extension == L".RC" || extension == L".RC2" || extension == L".DLG";
}

std::wstring_view TrimLeft(std::wstring_view text) {
    while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) {
        text.remove_prefix(1);
    }
    return text;
}

std::wstring_view Trim(std::wstring_view text) {
    text = TrimLeft(text);
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t' || text.back() == L'\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Cuts the leading word off the caller's view and leaves the rest starting at the very next
// character, spaces included. Directive needs that to see whether a "(" touches a macro's name.
// The word is empty when something else comes first.
std::wstring_view ReadWord(std::wstring_view& text) {
    text = TrimLeft(text);
    std::size_t end = 0;
    while (end < text.size() && (std::iswalnum(text[end]) || text[end] == L'_')) {
        ++end;
    }
    const std::wstring_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// Physical lines joined where they end in a backslash, each with the number of its first
// line.
std::vector<std::pair<std::wstring, int>> LogicalLines(const std::wstring& text) {
    std::vector<std::pair<std::wstring, int>> lines;
    std::wstring current;
    int first = 0;
    int number = 0;
    std::size_t start = 0;
    // With <= the loop also handles the piece after the last line break. Text that ends in a line
    // break therefore gives one more, empty line, which ProcessFile drops.
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        std::wstring line = text.substr(start, end - start);
        ++number;
        if (!line.empty() && line.back() == L'\r') {
            line.pop_back();
        }
        if (current.empty()) {
            first = number;
        }
        if (!line.empty() && line.back() == L'\\') {
            line.pop_back();
            current += line;
        } else {
            lines.emplace_back(current + line, first);
            current.clear();
        }
        start = end + 1;
    }
    // The last line ended in a backslash and nothing followed to complete it, so what was gathered
    // still becomes a line.
    if (!current.empty()) {
        lines.emplace_back(current, first);
    }
    return lines;
}

// Removes comments, keeping quoted text intact; a block comment may go on over lines.
std::wstring StripComments(std::wstring_view line, bool& inBlock, bool charLiterals) {
    std::wstring out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (inBlock) {
            const std::size_t close = line.find(L"*/", i);
            if (close == std::wstring_view::npos) {
                return out;
            }
            inBlock = false;
            i = close + 2;
            // A comment counts as a space, so that the words on both sides of it do not grow
            // together.
            out.push_back(L' ');
            continue;
        }
        const wchar_t c = line[i];
        // Single quotes open a literal only in files read for directives. In a script an
        // apostrophe is plain text, and taking it for a quote would hide a comment after it.
        if (c == L'"' || (charLiterals && c == L'\'')) {
            const std::size_t start = i++;
            while (i < line.size() && line[i] != c) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the text. This may step past the end of the line, which the min below corrects.
                i += line[i] == L'\\' ? 2 : 1;
            }
            i = std::min(i + 1, line.size());
            out.append(line.substr(start, i - start));
            continue;
        }
        if (c == L'/' && i + 1 < line.size() && line[i + 1] == L'/') {
            break;
        }
        if (c == L'/' && i + 1 < line.size() && line[i + 1] == L'*') {
            inBlock = true;
            i += 2;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

} // namespace

Preprocessor::Preprocessor(MacroTable& macros, std::vector<std::filesystem::path> includeDirs)
    : m_macros(macros), m_includeDirs(std::move(includeDirs)) {}

std::wstring Preprocessor::ReadText(const std::filesystem::path& file, const SourceLocation& from) {
    // Binary mode leaves the bytes of UTF-16 text as they are; LogicalLines removes the carriage
    // returns later.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw RcError(from, "cannot read " + Display(file));
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The byte order mark chooses the encoding: FF FE is UTF-16, EF BB BF is UTF-8 and is skipped,
    // and without a mark the text is taken as UTF-8.
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return platform::Utf16LEToWide(bytes.data() + 2, bytes.size() - 2);
    }
    std::size_t skip = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        skip = 3;
    }
    return platform::Utf8ToWide(
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + skip, bytes.size() - skip));
}

// The macro table belongs to the caller and is not reset, so symbols defined before the run count
// in it. The lines are moved out at the end, so each run must start by clearing them.
std::vector<SourceLine> Preprocessor::Run(const std::filesystem::path& script) {
    m_lines.clear();
    m_files.clear();
    m_conditionals.clear();
    m_scriptFolder = script.parent_path();
    ProcessFile(script, false, 0, SourceLocation{Display(script), 0});
    return std::move(m_lines);
}

bool Preprocessor::Active() const {
    // The innermost entry is enough, because Directive lets a branch be active only when the one
    // around it is.
    return m_conditionals.empty() || m_conditionals.back().active;
}

void Preprocessor::ProcessFile(const std::filesystem::path& file, bool directivesOnly, int depth,
                               const SourceLocation& from) {
    // Recorded before reading, so a file that cannot be read is listed too, and one included twice
    // is listed twice.
    m_files.push_back(file);
    const std::wstring text = ReadText(file, from);
    // Conditionals already open belong to the including files. If more are open at the end, this
    // file left one without its #endif.
    const std::size_t openConditionals = m_conditionals.size();
    bool inBlock = false;
    for (const auto& [raw, number] : LogicalLines(text)) {
        const SourceLocation where{Display(file), number};
        const std::wstring line = StripComments(raw, inBlock, directivesOnly);
        const std::wstring_view trimmed = TrimLeft(line);
        if (!trimmed.empty() && trimmed.front() == L'#') {
            // Directives are passed on even in a skipped branch, since nested #if and #endif lines
            // must be paired there as well.
            Directive(trimmed.substr(1), where, file, directivesOnly, depth);
        } else if (Active() && !directivesOnly && !Trim(trimmed).empty()) {
            m_lines.push_back(SourceLine{line, where});
        }
    }
    if (m_conditionals.size() > openConditionals) {
        throw RcError(m_conditionals.back().where, "#if without #endif");
    }
}

bool Preprocessor::Condition(std::wstring_view expression, const SourceLocation& where,
                             bool directivesOnly) const {
    try {
        const std::vector<Token> tokens = Tokenize(expression, where);
        if (tokens.empty()) {
            throw RcError(where, "#if needs an expression");
        }
        std::size_t pos = 0;
        const Value value = EvaluateExpression(tokens, pos, m_macros, ExpressionMode::Preprocessor);
        // The evaluator stops at the first token it cannot use, so anything left over has to be
        // refused here.
        if (pos != tokens.size()) {
            throw RcError(where, "unexpected text after the #if expression");
        }
        return value.number != 0;
    } catch (const RcError&) {
        // A C++ header may test what only a C++ compiler understands (__has_include, character
        // literals); such a branch is not for resource scripts.
        if (directivesOnly) {
            return false;
        }
        throw;
    }
}

void Preprocessor::Directive(std::wstring_view text, const SourceLocation& where,
                             const std::filesystem::path& file, bool directivesOnly, int depth) {
    std::wstring_view rest = text;
    const std::wstring name(ReadWord(rest));
    rest = Trim(rest);

    if (name == L"if" || name == L"ifdef" || name == L"ifndef") {
        const bool enclosing = Active();
        bool condition = false;
        // In a skipped region the condition is not evaluated, as it may need symbols that were
        // skipped too. An entry is pushed all the same, for the matching #endif to remove.
        if (enclosing) {
            if (name == L"if") {
                condition = Condition(rest, where, directivesOnly);
            } else {
                std::wstring_view symbol = rest;
                const std::wstring word(ReadWord(symbol));
                if (word.empty()) {
                    throw RcError(where, "#" + platform::WideToUtf8(name) + " needs a symbol");
                }
                // Comparing the two truth values serves both directives: #ifdef wants the symbol
                // found and #ifndef wants it missing.
                condition = (m_macros.Find(word) != nullptr) == (name == L"ifdef");
            }
        }
        m_conditionals.push_back(
            Conditional{enclosing, enclosing && condition, condition, false, where});
        return;
    }
    if (name == L"elif" || name == L"else" || name == L"endif") {
        if (m_conditionals.empty()) {
            throw RcError(where, "#" + platform::WideToUtf8(name) + " without #if");
        }
        Conditional& open = m_conditionals.back();
        if (name == L"endif") {
            m_conditionals.pop_back();
            return;
        }
        if (open.sawElse) {
            throw RcError(where, "#" + platform::WideToUtf8(name) + " after #else");
        }
        // Only the first branch that holds is used. After #if 0, an #elif 1 becomes active and
        // sets taken, so a second #elif 1 and the #else stay off.
        bool condition = !open.taken;
        if (name == L"elif") {
            // The expression comes last, so it is not evaluated after a taken branch or inside a
            // skipped region, where an error in it goes unnoticed.
            condition = condition && open.enclosingActive && Condition(rest, where, directivesOnly);
        } else {
            open.sawElse = true;
        }
        open.active = open.enclosingActive && condition;
        open.taken = open.taken || condition;
        return;
    }
    // The directives below change macros, open files or raise errors, so a skipped branch must
    // stop here. The conditionals had to be handled before this test.
    if (!Active()) {
        return;
    }
    if (name == L"define") {
        std::wstring_view body = rest;
        const std::wstring symbol(ReadWord(body));
        if (symbol.empty()) {
            throw RcError(where, "#define needs a symbol");
        }
        Macro macro;
        macro.where = where;
        // Only a "(" that touches the name makes a macro function-like: F(x) does, while N (1)
        // defines N with the body (1).
        macro.functionLike = !body.empty() && body.front() == L'(';
        macro.body = Trim(body);
        m_macros.Define(symbol, std::move(macro));
    } else if (name == L"undef") {
        std::wstring_view symbol = rest;
        m_macros.Undefine(std::wstring(ReadWord(symbol)));
    } else if (name == L"include") {
        Include(rest, where, file, directivesOnly, depth);
    } else if (name == L"error") {
        throw RcError(where, "#error " + platform::WideToUtf8(rest));
    } else if (name != L"pragma" && !directivesOnly) {
        throw RcError(where, "unknown directive #" + platform::WideToUtf8(name));
    }
}

void Preprocessor::Include(std::wstring_view argument, const SourceLocation& where,
                           const std::filesystem::path& file, bool directivesOnly, int depth) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (argument.size() < 2 || !((argument.front() == L'"' && argument.back() == L'"') ||
                                 (argument.front() == L'<' && argument.back() == L'>'))) {
        throw RcError(where, "#include needs \"file\" or <file>");
    }
    const bool angled = argument.front() == L'<';
    const std::filesystem::path name(std::wstring(argument.substr(1, argument.size() - 2)));
    // The order decides which file wins. A quoted name is looked for beside the including file,
    // then beside the script, then in the include folders; a name in angle brackets only in the
    // last.
    std::vector<std::filesystem::path> folders;
    if (!angled) {
        folders.push_back(file.parent_path());
        folders.push_back(m_scriptFolder);
    }
    folders.insert(folders.end(), m_includeDirs.begin(), m_includeDirs.end());
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path candidate = folder / name;
        std::error_code error;
        // With an error code the test does not throw for a folder that is missing or cannot be
        // read, so the search goes on to the next.
        if (std::filesystem::is_regular_file(candidate, error)) {
            if (depth + 1 > kMaxIncludeDepth) {
                throw RcError(where, "#include nested too deeply");
            }
            // Once set, directivesOnly holds for everything included further down, even for a file
            // with a script extension.
            ProcessFile(candidate, directivesOnly || !IsScriptFile(candidate), depth + 1, where);
            return;
        }
    }
    // Reached only when no folder had the file, so a platform header found on the way is read like
    // others. The name is compared without its folder and in upper case.
    const std::wstring upper = platform::ToUpperInvariant(name.filename().wstring());
    const bool platformHeader = std::find(std::begin(kPlatformHeaders), std::end(kPlatformHeaders),
                                          upper) != std::end(kPlatformHeaders);
    // Headers harvested for their #defines may include what only a C++ compiler finds.
    if (platformHeader || directivesOnly) {
        return;
    }
    throw RcError(where, "cannot find include file " + name.string());
}

} // namespace rc
