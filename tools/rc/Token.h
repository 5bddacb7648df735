#pragma once
// The tokens of a resource script and of preprocessor expressions.

#include "tools/rc/RcError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct Token {
    enum class Kind { Identifier, Number, String, Punct, End };
    Kind kind = Kind::End;
    std::wstring text; // identifier or punctuation as written; decoded string content
    std::uint32_t number = 0;
    bool isLong = false; // a number with an L suffix: 32 bits where 16 are the default
    bool isWide = false; // a string written L"..."
    std::string bytes;   // a narrow string's bytes: its text in UTF-8, escapes as written
    SourceLocation where;

    bool Is(Kind k, std::wstring_view t) const { return kind == k && text == t; }
    bool IsPunct(std::wstring_view t) const { return Is(Kind::Punct, t); }
    // Resource-script keywords are not case-sensitive.
    bool IsKeyword(std::wstring_view word) const;
};

// Splits one line of script text into tokens. String escapes are decoded here: \n \t \r
// \a (the menu's right-alignment mark, 0x08) \b \\ \" \' octal and \x hex, and "" for a
// quote inside a string.
std::vector<Token> Tokenize(std::wstring_view text, const SourceLocation& where);

} // namespace rc
