/*
 * Turns a script into a list of resources in one pass. The script is preprocessed into lines, the
 * lines are split into a single token stream, and statements are taken from that stream until it
 * ends. A statement picks its compiler by the type keyword, and the resulting bytes go through one
 * duplicate check into the output. Strings are the exception: they collect in a table and become
 * resources after the last statement. Macros found while preprocessing are shared with the token
 * stream, so preprocessing has to finish first. The first error leaves as an exception, with no
 * partial output.
 */
#include "tools/rc/ScriptCompiler.h"

#include "tools/rc/AcceleratorCompiler.h"
#include "tools/rc/DataCompiler.h"
#include "tools/rc/DialogCompiler.h"
#include "tools/rc/ImageFiles.h"
#include "tools/rc/MenuCompiler.h"
#include "tools/rc/Preprocessor.h"
#include "tools/rc/StringTable.h"
#include "tools/rc/ToolbarCompiler.h"
#include "tools/rc/VersionCompiler.h"

#include "platform/base/TextEncoding.h"
#include "platform/base/UpperCase.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace rc {

namespace {

// Spelled in upper case because Token::IsKeyword folds the token's letters and compares them with
// the word as given.
constexpr std::wstring_view kMemoryOptions[] = {L"PRELOAD",  L"LOADONCALL",  L"FIXED",
                                                L"MOVEABLE", L"DISCARDABLE", L"PURE",
                                                L"IMPURE",   L"SHARED",      L"NONSHARED"};

struct NamedType {
    std::wstring_view keyword;
    std::uint16_t number;
};

// Keywords that name numbered types whose resources are plain data.
constexpr NamedType kDataTypes[] = {
    {L"RCDATA", type::kRcData}, {L"HTML", type::kHtml}, {L"MANIFEST", type::kManifest}};

// Holds the state of one compilation. An object is good for one Run, since Run moves the output
// away while the strings and macros stay behind.
class Compiler {
public:
    explicit Compiler(std::vector<std::filesystem::path> includeDirs)
        : m_includeDirs(std::move(includeDirs)) {}

    CompileOutput Run(const std::filesystem::path& script) {
        m_scriptFolder = script.parent_path();
        Preprocessor preprocessor(m_macros, m_includeDirs);
        const std::vector<SourceLine> lines = preprocessor.Run(script);
        // This assignment replaces the whole list, so it has to come before the statements, whose
        // resource files ReadNamedFile appends.
        m_output.dependencies = preprocessor.Files();
        std::vector<Token> tokens;
        // The tokens of all lines go into one list, so a statement may run over many lines; each
        // token keeps its own file and line for messages.
        for (const SourceLine& line : lines) {
            std::vector<Token> lineTokens = Tokenize(line.text, line.where);
            std::move(lineTokens.begin(), lineTokens.end(), std::back_inserter(tokens));
        }
        TokenStream stream(std::move(tokens), m_macros);
        while (!stream.AtEnd()) {
            Statement(stream);
        }
        // Strings wait until here because one block can draw on several tables: string 5 in one
        // STRINGTABLE and string 7 in another both belong to block 1.
        for (CompiledResource& block : m_strings.Compile()) {
            Add(std::move(block));
        }
        return std::move(m_output);
    }

private:
    void Statement(TokenStream& tokens) {
        if (tokens.TakeKeyword(L"LANGUAGE")) {
            tokens.ReadLenientNumber();
            tokens.ExpectComma();
            tokens.ReadLenientNumber();
            return;
        }
        if (tokens.TakeKeyword(L"STRINGTABLE")) {
            SkipMemoryOptions(tokens);
            m_strings.Read(tokens);
            return;
        }
        // Taken before the name is read, so that a duplicate is reported at the start of its
        // statement.
        const SourceLocation where = tokens.Where();
        const ResourceId name = tokens.ReadResourceName();
        auto add = [&](std::uint16_t typeNumber, std::vector<std::uint8_t> data) {
            Add(CompiledResource{ResourceId::Number(typeNumber), name, std::move(data), where});
        };
        const Token& typeToken = tokens.Peek();
        if (typeToken.kind == Token::Kind::End) {
            tokens.Fail("expected a resource type");
        }
        if (typeToken.IsKeyword(L"DIALOG")) {
            tokens.Fail("DIALOG templates are not supported; use DIALOGEX");
        }
        if (typeToken.IsKeyword(L"MENU") || typeToken.IsKeyword(L"MENUEX")) {
            // Take consumes the keyword and tells which of the two it was; the flag is needed
            // after the token has gone.
            const bool extended = tokens.Take().IsKeyword(L"MENUEX");
            Prelude(tokens);
            add(type::kMenu, CompileMenu(tokens, extended));
        } else if (tokens.TakeKeyword(L"DIALOGEX")) {
            SkipMemoryOptions(tokens);
            add(type::kDialog, CompileDialog(tokens));
        } else if (tokens.TakeKeyword(L"ACCELERATORS")) {
            Prelude(tokens);
            add(type::kAccelerator, CompileAccelerators(tokens));
        } else if (tokens.TakeKeyword(L"TOOLBAR")) {
            SkipMemoryOptions(tokens);
            add(type::kToolbar, CompileToolbar(tokens));
        } else if (tokens.TakeKeyword(L"VERSIONINFO")) {
            SkipMemoryOptions(tokens);
            add(type::kVersion, CompileVersionInfo(tokens));
        } else if (tokens.TakeKeyword(L"BITMAP")) {
            Prelude(tokens);
            const auto [file, label] = ReadNamedFile(tokens);
            add(type::kBitmap, PackedDibFromBmp(file, where, label));
        } else if (typeToken.IsKeyword(L"ICON") || typeToken.IsKeyword(L"CURSOR")) {
            const bool cursor = tokens.Take().IsKeyword(L"CURSOR");
            Prelude(tokens);
            const auto [file, label] = ReadNamedFile(tokens);
            // Icon and cursor images have separate counters. Their numbers may overlap, as Add
            // compares type and name together: icon image 1 and cursor image 1 can both exist.
            IconResources icons =
                IconsFromFile(file, cursor, cursor ? m_nextCursorId : m_nextIconId, where, label);
            // ids and images are parallel: image i is stored under number ids[i]. Only the
            // directory added after the loop carries the name the script gave.
            for (std::size_t i = 0; i < icons.images.size(); ++i) {
                Add(CompiledResource{ResourceId::Number(cursor ? type::kCursor : type::kIcon),
                                     ResourceId::Number(icons.ids[i]), std::move(icons.images[i]),
                                     where});
            }
            add(cursor ? type::kGroupCursor : type::kGroupIcon, std::move(icons.directory));
        } else {
            const ResourceId resourceType = ReadDataType(tokens);
            Prelude(tokens);
            // A string after the type is a file name, and the file's bytes become the resource
            // unchanged. Anything else is read by CompileData as inline data.
            std::vector<std::uint8_t> data =
                tokens.AtString() ? ReadNamedFile(tokens).first : CompileData(tokens);
            Add(CompiledResource{resourceType, name, std::move(data), where});
        }
    }

    // The keywords are tried before ReadResourceName, so that RCDATA yields the number 10 instead
    // of being read as a custom type.
    static ResourceId ReadDataType(TokenStream& tokens) {
        for (const NamedType& known : kDataTypes) {
            if (tokens.TakeKeyword(known.keyword)) {
                return ResourceId::Number(known.number);
            }
        }
        const ResourceId type = tokens.ReadResourceName();
        if (!type.named && type.number == 0) {
            tokens.Fail("resource type 0 does not exist");
        }
        return type;
    }

    // The loop body is empty because the condition does the work: any_of stops at the first option
    // TakeKeyword could take, and the next round starts again from the top of the list. Options
    // may therefore come in any order or repeat, and having none is fine.
    static void SkipMemoryOptions(TokenStream& tokens) {
        while (std::any_of(std::begin(kMemoryOptions), std::end(kMemoryOptions),
                           [&](std::wstring_view option) { return tokens.TakeKeyword(option); })) {
        }
    }

    static void Prelude(TokenStream& tokens) {
        SkipMemoryOptions(tokens);
        tokens.SkipOptionalStatements();
    }

    // Reads a quoted file name and the file's bytes; the label names the file in messages.
    std::pair<std::vector<std::uint8_t>, std::string> ReadNamedFile(TokenStream& tokens) {
        const SourceLocation where = tokens.Where();
        if (!tokens.AtString()) {
            tokens.Fail("expected a file name in quotes");
        }
        std::wstring name = tokens.ReadString();
        std::replace(name.begin(), name.end(), L'\\', L'/');
        const std::filesystem::path relative(platform::WideToUtf8(name));
        std::vector<std::filesystem::path> candidates;
        if (relative.is_absolute()) {
            candidates.push_back(relative);
        } else {
            // The order of the list is the search order, and the first regular file wins. If
            // app/main.rc includes app/res/icons.rc and that names x.ico, the candidates are
            // app/res/x.ico, app/x.ico and then x.ico in the include folders.
            candidates.push_back(std::filesystem::path(where.file).parent_path() / relative);
            candidates.push_back(m_scriptFolder / relative);
            for (const auto& folder : m_includeDirs) {
                candidates.push_back(folder / relative);
            }
        }
        for (const std::filesystem::path& candidate : candidates) {
            // With an error code, a candidate that cannot be examined counts as no file instead of
            // throwing, and the search goes on.
            std::error_code error;
            if (!std::filesystem::is_regular_file(candidate, error)) {
                continue;
            }
            std::ifstream in(candidate, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            if (in.bad()) {
                throw RcError(where, "cannot read " + candidate.string());
            }
            // Only the candidate that was read becomes a dependency, not the places tried before
            // it.
            m_output.dependencies.push_back(candidate);
            return {std::move(bytes), relative.string()};
        }
        throw RcError(where, "cannot find file " + relative.string());
    }

    void Add(CompiledResource resource) {
        // Both type and name must match for a clash, so bitmap 1 and menu 1 can coexist. String
        // blocks pass through here too, and can clash with a resource declared under the number 6
        // as its type.
        for (const CompiledResource& existing : m_output.resources) {
            if (existing.type == resource.type && existing.name == resource.name) {
                throw RcError(resource.where, "resource " + resource.name.Describe() + " of type " +
                                                  resource.type.Describe() +
                                                  " is already defined at " + existing.where.file +
                                                  ":" + std::to_string(existing.where.line));
            }
        }
        m_output.resources.push_back(std::move(resource));
    }

    std::vector<std::filesystem::path> m_includeDirs;
    std::filesystem::path m_scriptFolder;
    MacroTable m_macros;
    StringTable m_strings;
    CompileOutput m_output;
    std::uint16_t m_nextIconId = 1;
    std::uint16_t m_nextCursorId = 1;
};

} // namespace

CompileOutput CompileScript(const std::filesystem::path& script,
                            const std::vector<std::filesystem::path>& includeDirs) {
    // Each call gets a new Compiler, so macros, strings and image numbers do not carry over
    // between scripts.
    return Compiler(includeDirs).Run(script);
}

} // namespace rc
