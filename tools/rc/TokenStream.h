#pragma once
// The tokens of a preprocessed script with the readers every statement uses: numbers
// (expressions over #define symbols), styles with NOT, strings, resource names, commas and
// blocks (BEGIN/END or braces).

#include "tools/rc/Expression.h"
#include "tools/rc/Resource.h"
#include "tools/rc/Token.h"

#include <optional>
#include <string>
#include <vector>

namespace rc {

class TokenStream {
public:
    TokenStream(std::vector<Token> tokens, const MacroTable& macros);

    const Token& Peek(std::size_t ahead = 0) const;
    const Token& Take();
    bool AtEnd() const { return Peek().kind == Token::Kind::End; }

    bool TakeKeyword(std::wstring_view word);
    void ExpectKeyword(std::wstring_view word);
    bool TakeComma();
    void ExpectComma();
    bool AtBlockStart() const;
    void ExpectBlockStart();
    bool TakeBlockEnd();

    // True when the next token begins a number: a number, a sign, a parenthesis or a
    // defined symbol that is not a string.
    bool AtNumber() const;
    Value ReadValue();
    std::uint32_t ReadNumber();
    // A number in which unknown symbols count as 0, for statements whose values are not
    // used (LANGUAGE).
    std::uint32_t ReadLenientNumber();
    // Skips the LANGUAGE, CHARACTERISTICS and VERSION statements a resource may start with.
    void SkipOptionalStatements();
    // A number that must fit in 16 bits, signed or not.
    std::uint16_t ReadWord();
    // Terms joined by "|"; "NOT term" clears the term's bits from what is there so far,
    // starting from `defaults`.
    std::uint32_t ReadStyle(std::uint32_t defaults);
    // True when the next token is a string or a symbol defined as one.
    bool AtString() const;
    // A string; adjacent strings are joined.
    std::wstring ReadString();
    // A resource name: a number or a defined symbol gives a number, anything else a name.
    ResourceId ReadResourceName();

    [[noreturn]] void Fail(const std::string& message) const;
    const SourceLocation& Where() const { return Peek().where; }
    const MacroTable& Macros() const { return m_macros; }

private:
    // The string a symbol is defined as, when it is defined as one or as adjacent strings.
    std::optional<std::wstring> StringMacro(const Token& token) const;

    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    const MacroTable& m_macros;
};

} // namespace rc
