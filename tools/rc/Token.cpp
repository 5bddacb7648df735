/*
 * Splits a line of script into tokens by looking at the first character of each. Strings,
 * identifiers, numbers and punctuation have their own branches, and blanks between them are
 * dropped. Strings are decoded on the way, and a narrow one is kept twice, as text and as bytes.
 * Input that fits no branch, or breaks off halfway, raises an error at the line's location. No End
 * token is produced here, so an empty line gives an empty list.
 */
#include "tools/rc/Token.h"

#include "platform/base/TextEncoding.h"

namespace rc {

namespace {

// ASCII letters only: outside a string, an accented letter ends up as an unexpected character.
bool IsIdentifierStart(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_';
}

bool IsIdentifierPart(wchar_t c) {
    return IsIdentifierStart(c) || (c >= L'0' && c <= L'9');
}

// Returns -1 for a character that is no digit in the base. An f has the value 15, so it counts in
// base 16 but not in base 10, and 8 is refused in base 8.
int DigitValue(wchar_t c, int base) {
    int value = -1;
    if (c >= L'0' && c <= L'9') {
        value = c - L'0';
    } else if (c >= L'a' && c <= L'f') {
        value = c - L'a' + 10;
    } else if (c >= L'A' && c <= L'F') {
        value = c - L'A' + 10;
    }
    return value < base ? value : -1;
}

[[noreturn]] void Fail(const SourceLocation& where, const std::string& message) {
    throw RcError(where, message);
}

// Reads a quoted string; for a narrow string `bytes` receives its bytes, where an escape
// stands for the byte it names rather than for a character.
std::wstring ReadString(std::wstring_view text, std::size_t& pos, bool wide,
                        const SourceLocation& where, std::string& bytes) {
    std::wstring out;
    // The two helpers differ only in the bytes of a narrow string. A typed é is stored as its
    // UTF-8 bytes C3 A9, while \xE9 is stored as the single byte E9.
    auto character = [&](wchar_t c) {
        out.push_back(c);
        if (!wide) {
            bytes += platform::WideToUtf8(std::wstring_view(&c, 1));
        }
    };
    auto escaped = [&](std::uint32_t value) {
        out.push_back(static_cast<wchar_t>(value));
        if (!wide) {
            bytes.push_back(static_cast<char>(value & 0xFF));
        }
    };
    ++pos; // the opening quote
    while (true) {
        if (pos >= text.size()) {
            Fail(where, "missing closing quote");
        }
        const wchar_t c = text[pos++];
        if (c == L'"') {
            if (pos < text.size() && text[pos] == L'"') {
                character(L'"');
                ++pos;
                continue;
            }
            return out;
        }
        // A backslash that ends the text has nothing to escape and is kept; the next round then
        // reports the missing quote.
        if (c != L'\\' || pos >= text.size()) {
            character(c);
            continue;
        }
        const wchar_t e = text[pos++];
        switch (e) {
        case L'n':
            escaped(L'\n');
            break;
        case L't':
            escaped(L'\t');
            break;
        case L'r':
            escaped(L'\r');
            break;
        case L'a':
            escaped(0x08);
            break;
        case L'b':
            escaped(L'\b');
            break;
        case L'\\':
        case L'"':
        case L'\'':
            escaped(e);
            break;
        case L'x':
        case L'X': {
            // The limit matches one unit of the string: a byte, or a 16-bit unit when wide. So
            // "\x041B" is the byte 04 followed by the characters 1B, while L"\x041B" is the one
            // character U+041B.
            const int maxDigits = wide ? 4 : 2;
            std::uint32_t value = 0;
            int digits = 0;
            while (digits < maxDigits && pos < text.size() && DigitValue(text[pos], 16) >= 0) {
                value = value * 16 + static_cast<std::uint32_t>(DigitValue(text[pos++], 16));
                ++digits;
            }
            if (digits == 0) {
                Fail(where, "\\x needs hexadecimal digits");
            }
            escaped(value);
            break;
        }
        default:
            // The first octal digit is already consumed, so at most two more follow: \101 gives 1,
            // then 8, then 65, the letter A.
            if (DigitValue(e, 8) >= 0) {
                std::uint32_t value = static_cast<std::uint32_t>(DigitValue(e, 8));
                for (int digits = 1;
                     digits < 3 && pos < text.size() && DigitValue(text[pos], 8) >= 0; ++digits) {
                    value = value * 8 + static_cast<std::uint32_t>(DigitValue(text[pos++], 8));
                }
                escaped(value);
            } else {
                // Not an escape: the backslash stays, as in file paths.
                character(L'\\');
                character(e);
            }
        }
    }
}

} // namespace

// The word must be given in upper case, as only the token's letters are folded. The kind is
// checked first, so a quoted "MENU" is not taken for the keyword MENU.
bool Token::IsKeyword(std::wstring_view word) const {
    if (kind != Kind::Identifier || text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'a' && c <= L'z') {
            c = static_cast<wchar_t>(c - 32);
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

std::vector<Token> Tokenize(std::wstring_view text, const SourceLocation& where) {
    static constexpr std::wstring_view kTwoCharPuncts[] = {L"||", L"&&", L"<<", L">>",
                                                           L"==", L"!=", L"<=", L">="};
    static constexpr std::wstring_view kOneCharPuncts = L",(){}|&+-*/%~!<>=^";
    std::vector<Token> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const wchar_t c = text[pos];
        if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\f' || c == L'\v') {
            ++pos;
            continue;
        }
        Token token;
        token.where = where;
        // This has to come before the identifier branch, which would otherwise take the L as a
        // name. With a blank between L and the quote, it does become a name, followed by a narrow
        // string.
        if (c == L'L' && pos + 1 < text.size() && text[pos + 1] == L'"') {
            ++pos;
            token.kind = Token::Kind::String;
            token.isWide = true;
            token.text = ReadString(text, pos, true, where, token.bytes);
        } else if (c == L'"') {
            token.kind = Token::Kind::String;
            token.text = ReadString(text, pos, false, where, token.bytes);
        } else if (IsIdentifierStart(c)) {
            const std::size_t start = pos;
            while (pos < text.size() && IsIdentifierPart(text[pos])) {
                ++pos;
            }
            token.kind = Token::Kind::Identifier;
            token.text = text.substr(start, pos - start);
        } else if (c >= L'0' && c <= L'9') {
            const std::size_t start = pos;
            // A leading zero does not mean octal: 010 is ten. Signs are not part of a number
            // either, so -5 becomes the punctuation - and the number 5.
            int base = 10;
            if (c == L'0' && pos + 1 < text.size() &&
                (text[pos + 1] == L'x' || text[pos + 1] == L'X')) {
                base = 16;
                pos += 2;
            }
            std::uint64_t value = 0;
            std::size_t digits = 0;
            while (pos < text.size() && DigitValue(text[pos], base) >= 0) {
                value = value * static_cast<std::uint64_t>(base) +
                        static_cast<std::uint64_t>(DigitValue(text[pos++], base));
                ++digits;
                // Checked after each digit, so the 64-bit value cannot wrap: before the next digit
                // it is at most 0xFFFFFFFF.
                if (value > 0xFFFFFFFFull) {
                    Fail(where, "number too large for 32 bits");
                }
            }
            if (digits == 0) {
                Fail(where, "0x needs hexadecimal digits");
            }
            // Suffix letters may come in any order and number. Only an L marks the token as long;
            // a U is accepted without effect.
            while (pos < text.size() && (text[pos] == L'L' || text[pos] == L'l' ||
                                         text[pos] == L'U' || text[pos] == L'u')) {
                token.isLong = token.isLong || text[pos] == L'L' || text[pos] == L'l';
                ++pos;
            }
            // Without this check, 12ab would split quietly into the number 12 and the name ab.
            if (pos < text.size() && IsIdentifierPart(text[pos])) {
                Fail(where, "malformed number \"" +
                                platform::WideToUtf8(text.substr(start, pos - start + 1)) + "\"");
            }
            token.kind = Token::Kind::Number;
            token.number = static_cast<std::uint32_t>(value);
            token.text = text.substr(start, pos - start);
        } else {
            token.kind = Token::Kind::Punct;
            // Pairs are tried before single characters, so << does not become two < tokens. At the
            // last character, substr returns just one, which matches no pair.
            for (std::wstring_view two : kTwoCharPuncts) {
                if (text.substr(pos, 2) == two) {
                    token.text = two;
                }
            }
            if (token.text.empty() && kOneCharPuncts.find(c) != std::wstring_view::npos) {
                token.text = std::wstring(1, c);
            }
            if (token.text.empty()) {
                Fail(where,
                     "unexpected character '" + platform::WideToUtf8(std::wstring(1, c)) + "'");
            }
            // The token's length, 1 or 2, is also the distance to move on.
            pos += token.text.size();
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace rc
