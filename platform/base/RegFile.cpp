/*
 * Reads registry text files into edits and writes registry trees back as such text. For reading,
 * the bytes are decoded once, LineReader cuts the text into lines, and Parser turns each key or
 * value statement into a RegEdit that it hands to a sink in file order. A value belongs to the
 * last key line before it, so the parser keeps a section state, and damage travels as a ParseError
 * that is either noted or ends the run. For writing, Writer walks the key trees and produces
 * UTF-16LE bytes, or merely counts them by the same path so that size and output agree.
 */
#include "platform/base/RegFile.h"

#include "platform/base/Registry.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/UpperCase.h"

#include <cwchar>

namespace platform {

namespace {

// Shared by both directions: Writer::Roots writes it and ParseAll demands it, compared exactly and
// with case once outer blanks are trimmed.
constexpr std::wstring_view kHeader = L"Windows Registry Editor Version 5.00";

// A line as read: its text (a view into the decoded file, so the lines cost no second copy
// of it) and its 1-based number in the file.
struct Line {
    std::wstring_view text;
    int number;
};

// Byte-order marks are tested before the guess from zero bytes, and are dropped so that the text
// starts with the header line.
std::wstring DecodeText(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return Utf16LEToWide(bytes.data() + 2, bytes.size() - 2);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return Utf8ToWide(
            std::string_view(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3));
    }
    // Without a mark, text whose second byte is zero is UTF-16LE ("W\0i\0...").
    if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) {
        return Utf16LEToWide(bytes.data(), bytes.size());
    }
    // The fallback also takes empty input and input of a single byte.
    return Utf8ToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The lines of the decoded text one at a time (without holding them all), their line breaks
// LF or CR LF.
class LineReader {
public:
    explicit LineReader(std::wstring_view text) : m_text(text) {}

    bool Next(Line& line) {
        // Greater, not equal: a start exactly at the end still yields a last, empty line. "a\n"
        // gives "a" and then an empty line, and empty text gives one empty line.
        if (m_start > m_text.size()) {
            return false;
        }
        std::size_t end = m_text.find(L'\n', m_start);
        if (end == std::wstring_view::npos) {
            end = m_text.size();
        }
        std::wstring_view view = m_text.substr(m_start, end - m_start);
        if (!view.empty() && view.back() == L'\r') {
            view.remove_suffix(1);
        }
        line = {view, m_number++};
        // Steps over the line feed; after the last line this lands one past the end, which makes
        // the next call return false.
        m_start = end + 1;
        return true;
    }

private:
    std::wstring_view m_text;
    std::size_t m_start = 0;
    int m_number = 1;
};

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    return -1;
}

// Reads hexadecimal digits, at least one and at most `maxDigits`; the whole text must be
// digits.
bool ParseHex(std::wstring_view text, std::size_t maxDigits, std::uint32_t& value) {
    // The length limit also prevents overflow: callers pass at most 8 digits, which just fill 32
    // bits. After a failure `value` may hold the digits read so far.
    if (text.empty() || text.size() > maxDigits) {
        return false;
    }
    value = 0;
    for (wchar_t c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return false;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

// Thrown inside Parser and turned into a result or a note there. With wholeFile set, it ends the
// run even under the SkipLine policy.
struct ParseError {
    int line;
    std::wstring message;
    bool wholeFile = false; // no line of the file can be read past it
};

// Collects every edit with its key's path, for a caller that applies the whole file or none.
class Collector : public RegFileSink {
public:
    // Value edits arrive from the parser without a key, so the root and path of the latest key
    // edit are copied into them. The edit is moved from, which is fine for the parser because it
    // does not use an edit after giving it away.
    bool Take(RegEdit& edit, std::wstring&) override {
        if (edit.kind == RegEdit::Kind::CreateKey || edit.kind == RegEdit::Kind::DeleteKey) {
            m_root = edit.root;
            m_path = edit.path;
        } else {
            edit.root = m_root;
            edit.path = m_path;
        }
        edits.push_back(std::move(edit));
        return true;
    }

    std::vector<RegEdit> edits;

private:
    // A mere placeholder: the parser gives no value edit before a key edit has set the root and
    // path.
    RegistryRoot m_root = RegistryRoot::CurrentUser;
    std::vector<std::wstring> m_path;
};

class Parser {
public:
    Parser(std::wstring_view text, RegFileDamagePolicy policy, RegFileSink& sink)
        : m_lines(text), m_skipDamage(policy == RegFileDamagePolicy::SkipLine), m_sink(sink) {}

    // The skipped notes are handed over only when parsing reaches the end; a failure reports one
    // line and its message instead. Edits the sink took before the failure are not recalled.
    RegFileContent Run() {
        RegFileContent content;
        try {
            ParseAll();
            content.ok = true;
            content.skipped = std::move(m_skipped);
            content.skippedMore = m_skippedMore;
        } catch (const ParseError& error) {
            content.errorLine = error.line;
            content.error = error.message;
        }
        return content;
    }

private:
    void ParseAll() {
        Line line;
        bool any = false;
        while ((any = m_lines.Next(line)) && Trim(line.text).empty()) {
        }
        if (!any || Trim(line.text) != kHeader) {
            throw ParseError{any ? line.number : 1,
                             L"the file does not start with \"" + std::wstring(kHeader) + L"\"",
                             true};
        }
        while (m_lines.Next(line)) {
            const std::wstring_view text = Trim(line.text);
            // Stays at the first line of a statement while continuation lines are read, so an
            // error in a wrapped value points to where the value begins.
            m_lineNumber = line.number;
            if (text.empty() || text.front() == L';') {
                continue;
            }
            try {
                ParseStatement(text);
            } catch (ParseError& error) {
                // A bare rethrow goes on to Run. Otherwise the loop resumes at the next unread
                // line, after any continuation lines already consumed.
                if (!m_skipDamage || error.wholeFile) {
                    throw;
                }
                Skip(text.front() == L'[', std::move(error));
            }
        }
    }

    // One key line, or one value with the lines it goes on over.
    void ParseStatement(std::wstring_view text) {
        if (text.front() == L'[') {
            ParseSection(text);
        } else if (text.front() == L'"' || text.front() == L'@') {
            // A value may go on over following lines, each ending in a backslash.
            std::wstring statement(text);
            // `"a"=hex:01,\` followed by `  02` joins to `"a"=hex:01,02`. The trim removes the
            // indentation and lets a further trailing backslash be seen. Comment lines are not
            // recognised in here; their text is joined like any other.
            while (!statement.empty() && statement.back() == L'\\') {
                statement.pop_back();
                Line next;
                if (!m_lines.Next(next)) {
                    Fail(L"the file ends inside a continued value");
                }
                statement += Trim(next.text);
            }
            // Tested after the joining, so a dropped value takes its continuation lines with it;
            // otherwise they would be read as statements of their own and noted as damage.
            if (m_section == Section::Skipped) {
                if (m_skippedKey < m_skipped.size()) {
                    ++m_skipped[m_skippedKey].valuesLost;
                }
                return;
            }
            ParseValue(statement);
        } else {
            Fail(L"expected a [key] or a value line");
        }
    }

    void Give(RegEdit& edit) {
        std::wstring refusal;
        // A refusal counts as a whole-file error, so the SkipLine policy cannot carry on past a
        // sink that wants no more.
        if (!m_sink.Take(edit, refusal)) {
            throw ParseError{m_lineNumber, std::move(refusal), true};
        }
    }

    [[noreturn]] void Fail(std::wstring message) const {
        throw ParseError{m_lineNumber, std::move(message)};
    }

    // Notes a damaged line, or only counts it once enough are noted: a file of nothing but
    // damaged lines must not grow a note for each.
    void Skip(bool key, ParseError error) {
        // A damaged value leaves the section alone, so later values still go to the same key.
        if (key) {
            // The values below a key that could not be read have nowhere to go.
            m_section = Section::Skipped;
            // Taken before the note is added, so it is that note's index. If the list is already
            // full it stays past the end, because the list grows no further.
            m_skippedKey = m_skipped.size();
        }
        if (m_skipped.size() == kNotedDamages) {
            ++m_skippedMore;
            return;
        }
        m_skipped.push_back({error.line, std::move(error.message), key, 0});
    }

    [[noreturn]] void FailTooLarge() const {
        Fail(L"the value holds more than " + std::to_wstring(RegistryKey::kMaxValueSize) +
             L" bytes");
    }

    // For `[-HKEY_CURRENT_USER\Software\Demo]` the minus selects deletion, the part before the
    // first backslash names the root, and `Software\Demo` goes to SplitPath. State changes only
    // after all checks pass; a failure leaves the section to Skip.
    void ParseSection(std::wstring_view text) {
        if (text.size() < 2 || text.back() != L']') {
            Fail(L"a key line must end with ']'");
        }
        std::wstring_view path = text.substr(1, text.size() - 2);
        const bool remove = !path.empty() && path.front() == L'-';
        if (remove) {
            path.remove_prefix(1);
        }
        // Without a backslash the position is npos, so the substring below takes the whole path as
        // the root name and the list of names stays empty.
        const std::size_t slash = path.find(L'\\');
        const std::wstring_view rootName = path.substr(0, slash);
        RegistryRoot root = RegistryRoot::CurrentUser;
        if (EqualsNoCase(rootName, L"HKEY_CURRENT_USER")) {
            root = RegistryRoot::CurrentUser;
        } else if (EqualsNoCase(rootName, L"HKEY_CLASSES_ROOT")) {
            root = RegistryRoot::ClassesRoot;
        } else if (EqualsNoCase(rootName, L"HKEY_LOCAL_MACHINE")) {
            // Recognised separately just for a clearer message. The name can be written by Writer,
            // but reading it back is refused.
            Fail(L"HKEY_LOCAL_MACHINE cannot be written");
        } else {
            Fail(L"unknown root key \"" + std::wstring(rootName) + L"\"");
        }
        std::vector<std::wstring> names;
        if (slash != std::wstring_view::npos &&
            RegistryKey::SplitPath(path.substr(slash + 1), names) != ERROR_SUCCESS) {
            Fail(L"invalid key name");
        }
        // A backslash after the root must lead to at least one name; otherwise the line would
        // silently mean the root itself.
        if (slash != std::wstring_view::npos && names.empty()) {
            Fail(L"invalid key name");
        }
        if (names.size() > RegistryKey::kMaxDepth) {
            Fail(L"the key lies deeper than " + std::to_wstring(RegistryKey::kMaxDepth) +
                 L" levels");
        }
        if (remove && names.empty()) {
            Fail(L"a root key cannot be deleted");
        }
        RegEdit edit;
        edit.kind = remove ? RegEdit::Kind::DeleteKey : RegEdit::Kind::CreateKey;
        edit.root = root;
        edit.path = std::move(names);
        // A deleted key gets its own state so that ParseValue can refuse values below it.
        m_section = remove ? Section::Deleted : Section::Key;
        Give(edit);
    }

    // Reads a quoted text starting at `pos` (on the opening quote); `\\` and `\"` are the
    // only escapes. Leaves `pos` after the closing quote.
    std::wstring ParseQuoted(std::wstring_view text, std::size_t& pos) const {
        std::wstring out;
        // The increment first steps over the opening quote. `"C:\\x"` with pos 0 yields C:\x and
        // leaves pos at 7, where the caller goes on with the rest of the line.
        for (++pos; pos < text.size(); ++pos) {
            const wchar_t c = text[pos];
            if (c == L'"') {
                ++pos;
                return out;
            }
            if (c == L'\\') {
                if (pos + 1 < text.size() && (text[pos + 1] == L'\\' || text[pos + 1] == L'"')) {
                    out.push_back(text[++pos]);
                    continue;
                }
                Fail(L"a backslash in quotes must be followed by \\ or \"");
            }
            out.push_back(c);
        }
        Fail(L"missing closing quote");
    }

    // Reads byte items of one or two digits, with blanks allowed around each. An empty list gives
    // no bytes, and one trailing comma is accepted: "01,02," is two bytes, while "01,,02" fails on
    // its empty item.
    std::vector<std::uint8_t> ParseHexBytes(std::wstring_view list) const {
        std::vector<std::uint8_t> bytes;
        list = Trim(list);
        if (list.empty()) {
            return bytes;
        }
        if (list.back() == L',') {
            list.remove_suffix(1);
        }
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = list.find(L',', start);
            const std::wstring_view item = Trim(list.substr(
                start, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - start));
            std::uint32_t byte = 0;
            if (!ParseHex(item, 2, byte)) {
                Fail(L"invalid byte \"" + std::wstring(item) + L"\" in hex data");
            }
            // Tested before adding, so an overlong list stops at the limit instead of being
            // collected in full and rejected later.
            if (bytes.size() == RegistryKey::kMaxValueSize) {
                FailTooLarge();
            }
            bytes.push_back(static_cast<std::uint8_t>(byte));
            if (comma == std::wstring_view::npos) {
                return bytes;
            }
            start = comma + 1;
        }
    }

    // Expects a fully joined statement starting with a quote or @. Values in a skipped section
    // never get here.
    void ParseValue(std::wstring_view text) {
        if (m_section == Section::None) {
            Fail(L"a value must follow a [key] line");
        }
        if (m_section == Section::Deleted) {
            Fail(L"a value cannot follow a [-key] line");
        }
        std::size_t pos = 0;
        std::wstring name;
        // An @ stands for the unnamed value, so the name stays empty, as it also does for `""=`.
        if (text.front() == L'@') {
            pos = 1;
        } else {
            name = ParseQuoted(text, pos);
            if (name.size() > RegistryKey::kMaxValueNameLength) {
                Fail(L"the value name is longer than " +
                     std::to_wstring(RegistryKey::kMaxValueNameLength) + L" characters");
            }
        }
        std::wstring_view rest = Trim(text.substr(pos));
        if (rest.empty() || rest.front() != L'=') {
            Fail(L"expected '=' after the value name");
        }
        rest = Trim(rest.substr(1));

        RegEdit edit;
        edit.name = std::move(name);
        edit.kind = RegEdit::Kind::SetValue;
        if (rest == L"-") {
            edit.kind = RegEdit::Kind::DeleteValue;
        } else if (!rest.empty() && rest.front() == L'"') {
            std::size_t at = 0;
            const std::wstring value = ParseQuoted(rest, at);
            if (!Trim(rest.substr(at)).empty()) {
                Fail(L"unexpected text after the closing quote");
            }
            edit.type = REG_SZ;
            edit.data = WideToUtf16LE(value);
            // Adds the UTF-16 terminator that the file leaves out: "ab" is stored as 61 00 62 00
            // 00 00.
            edit.data.push_back(0);
            edit.data.push_back(0);
        } else if (rest.starts_with(L"dword:")) {
            std::uint32_t value = 0;
            if (!ParseHex(rest.substr(6), 8, value)) {
                Fail(L"dword: takes one to eight hexadecimal digits");
            }
            edit.type = REG_DWORD;
            // Stored lowest byte first: `dword:1f` becomes 1F 00 00 00.
            edit.data = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                         static_cast<std::uint8_t>(value >> 16),
                         static_cast<std::uint8_t>(value >> 24)};
        } else if (rest.starts_with(L"hex:")) {
            edit.type = REG_BINARY;
            edit.data = ParseHexBytes(rest.substr(4));
        } else if (rest.starts_with(L"hex(")) {
            // In `hex(2):` the close is at 5, so the digits are the one character from position 4.
            // `hex():` gives an empty type, which ParseHex refuses.
            const std::size_t close = rest.find(L"):");
            std::uint32_t type = 0;
            if (close == std::wstring_view::npos || !ParseHex(rest.substr(4, close - 4), 8, type)) {
                Fail(L"hex( must give a hexadecimal value type and end with \"):\"");
            }
            edit.type = type;
            edit.data = ParseHexBytes(rest.substr(close + 2));
        } else {
            Fail(L"unknown kind of value data");
        }
        // Matters for quoted strings, whose size, terminator included, has not been checked yet;
        // hex lists were limited while being read.
        if (edit.data.size() > RegistryKey::kMaxValueSize) {
            FailTooLarge();
        }
        Give(edit);
    }

    // Skipped: the last key line was damaged, and its values are left out with it.
    enum class Section { None, Key, Deleted, Skipped };

    LineReader m_lines;
    bool m_skipDamage;
    RegFileSink& m_sink;
    std::vector<RegFileDamage> m_skipped;
    std::size_t m_skippedKey = 0; // in m_skipped, while the section is Skipped (past its end
                                  // when the key's damage is only counted)
    std::size_t m_skippedMore = 0;
    int m_lineNumber = 1;
    Section m_section = Section::None;
};

// The inverse of ParseQuoted: it puts a backslash before the same two characters that ParseQuoted
// unescapes.
std::wstring Escape(std::wstring_view text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'"') {
            out.push_back(L'\\');
        }
        out.push_back(c);
    }
    return out;
}

// A REG_SZ that reads back exactly from a quoted string: one terminating zero, no other
// zero, no line break, and UTF-16 that decodes without loss.
bool IsPlainString(const RegistryValue& value, std::wstring& text) {
    const auto& data = value.data;
    if (value.type != REG_SZ || data.size() < 2 || data.size() % 2 != 0 ||
        data[data.size() - 2] != 0 || data[data.size() - 1] != 0) {
        return false;
    }
    text = Utf16LEToWide(data.data(), data.size() - 2);
    // The length 3 is given explicitly because the set begins with a zero character, at which a
    // plain literal would end.
    if (text.find_first_of(std::wstring_view(L"\0\r\n", 3)) != std::wstring::npos) {
        return false;
    }
    // Encoding again and comparing catches malformed UTF-16 that decoding may have altered; such a
    // value is written as hex bytes instead. The size is compared first, which keeps the byte
    // comparison within the data.
    auto back = WideToUtf16LE(text);
    return back.size() == data.size() - 2 && std::equal(back.begin(), back.end(), data.begin());
}

// Writes the text, or only counts its UTF-16 code units when made with a limit; counting
// gives up once the limit is passed.
class Writer {
public:
    Writer() = default;
    explicit Writer(std::uint64_t limitUnits) : m_counting(true), m_limitUnits(limitUnits) {}

    void Line(std::wstring_view text) {
        if (m_counting) {
            for (wchar_t c : text) {
                // A character above 0xFFFF, possible where wchar_t has 32 bits, takes a surrogate
                // pair in the file. The 2 added after the loop are the line break.
                m_units += static_cast<std::uint32_t>(c) > 0xFFFF ? 2 : 1;
            }
            m_units += 2;
            return;
        }
        m_text += text;
        m_text += L"\r\n";
    }

    // False whenever text is really being written, so a full write is never cut short.
    bool Full() const { return m_counting && m_units > m_limitUnits; }

    void Key(const std::wstring& path, const RegistryKey& key) {
        Line(L"[" + path + L"]");
        for (const RegistryValue& value : key.Values()) {
            Value(value);
        }
        Line(L"");
    }

    void Value(const RegistryValue& value) {
        std::wstring line = value.name.empty() ? L"@=" : L"\"" + Escape(value.name) + L"\"=";
        std::wstring text;
        if (IsPlainString(value, text)) {
            Line(line + L"\"" + Escape(text) + L"\"");
            return;
        }
        // A REG_DWORD of another length falls through to `hex(4):`, which keeps its bytes exactly.
        if (value.type == REG_DWORD && value.data.size() == 4) {
            wchar_t digits[16];
            // The top byte is widened to DWORD before the shift, since shifting it as an int could
            // reach the sign bit.
            const DWORD number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                                 (static_cast<DWORD>(value.data[3]) << 24);
            std::swprintf(digits, 16, L"dword:%08x", number);
            Line(line + digits);
            return;
        }
        if (value.type == REG_BINARY) {
            line += L"hex:";
        } else {
            wchar_t prefix[24];
            std::swprintf(prefix, 24, L"hex(%x):", value.type);
            line += prefix;
        }
        // Wrapped the way the registry editor wraps: lines under 80 columns, continued with a
        // backslash and indented by two blanks.
        for (std::size_t i = 0; i < value.data.size(); ++i) {
            wchar_t byte[4];
            std::swprintf(byte, 4, L"%02x", value.data[i]);
            line += byte;
            if (i + 1 < value.data.size()) {
                line += L",";
                // With at most 75 characters before a byte, its digits, comma and the backslash
                // bring the line to 79 at most. Indented lines hold 25 bytes and 78 characters. A
                // long value name can exceed this on the first line, which then breaks after its
                // first byte.
                if (line.size() > 75) {
                    Line(line + L"\\");
                    line = L"  ";
                }
            }
        }
        Line(line);
    }

    // Pre-order over an explicit stack. One path text serves every key: in pre-order a key's
    // parent was the last key visited at the level above, so the text up to the parent's
    // length is the parent's path when the key comes up.
    void Tree(const std::wstring& rootName, const RegistryKey& root) {
        struct Pending {
            const RegistryKey* key;
            std::size_t parentLength;
        };
        std::wstring path = rootName;
        // A root without values gets no key line, while subkeys are written even when empty, so
        // that reading the file recreates them.
        if (!root.Values().empty()) {
            Key(path, root);
        }
        std::vector<Pending> pending;
        auto pushChildren = [&](const RegistryKey& key, std::size_t length) {
            const auto& subKeys = key.SubKeys();
            // Pushed in reverse, so that the first subkey is popped first and the output keeps the
            // order of SubKeys().
            for (auto it = subKeys.rbegin(); it != subKeys.rend(); ++it) {
                pending.push_back({it->get(), length});
            }
        };
        pushChildren(root, path.size());
        while (!pending.empty() && !Full()) {
            const Pending next = pending.back();
            pending.pop_back();
            // After `HKEY_CURRENT_USER\A\B`, a sibling C of A carries the parent length 17: the
            // path is cut back to the root name and becomes `HKEY_CURRENT_USER\C`.
            path.resize(next.parentLength);
            path += L'\\';
            path += next.key->Name();
            Key(path, *next.key);
            pushChildren(*next.key, path.size());
        }
    }

    void Roots(const RegRoots& roots) {
        Line(kHeader);
        Line(L"");
        for (const auto& [root, key] : roots) {
            Tree(RegistryRootName(root), *key);
        }
    }

    std::vector<std::uint8_t> Bytes() const {
        // Starts with the UTF-16LE mark that DecodeText looks for first.
        std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
        const auto text = WideToUtf16LE(m_text);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }

    // The byte-order mark and the text.
    std::uint64_t Size() const { return 2 + 2 * m_units; }

private:
    std::wstring m_text;
    bool m_counting = false;
    std::uint64_t m_limitUnits = 0;
    std::uint64_t m_units = 0;
};

} // namespace

const wchar_t* RegistryRootName(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return L"HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
        return L"HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        break;
    }
    // Also the answer for a value outside the enumeration, so the result is never null.
    return L"HKEY_LOCAL_MACHINE";
}

RegFileContent ParseRegFile(std::span<const std::uint8_t> bytes, RegFileDamagePolicy policy) {
    Collector collector;
    RegFileContent content = ParseRegFile(bytes, policy, collector);
    // Edits are passed on only from a successful run; after a failure the caller gets the error
    // without a partial list.
    if (content.ok) {
        content.edits = std::move(collector.edits);
    }
    return content;
}

// The sink receives edits while the file is still being read, so it may have taken some before a
// later line fails.
RegFileContent ParseRegFile(std::span<const std::uint8_t> bytes, RegFileDamagePolicy policy,
                            RegFileSink& sink) {
    // Must outlive the parser, whose lines are views into this string.
    const std::wstring text = DecodeText(bytes);
    return Parser(text, policy, sink).Run();
}

std::vector<std::uint8_t> FormatRegFile(const RegRoots& roots) {
    Writer writer;
    writer.Roots(roots);
    return writer.Bytes();
}

std::uint64_t FormattedRegFileSize(const RegRoots& roots, std::uint64_t limit) {
    // Halved because the writer counts two-byte units. Once the count passes this, counting stops
    // early, and the returned size is then above `limit` but not the full size; a result within
    // the limit is exact.
    Writer counter(limit / 2);
    counter.Roots(roots);
    return counter.Size();
}

} // namespace platform
