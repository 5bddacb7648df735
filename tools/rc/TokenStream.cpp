/*
 * Reads a tokenized script from front to back through one position that all the readers share.
 * Peek and the At methods only look, while the Take, Expect and Read methods move on; Expect
 * throws RcError where Take returns false. Symbols are looked up in the macro table during
 * reading, so an identifier can turn out to be a number, a string or a plain name.
 */
#include "tools/rc/TokenStream.h"

#include "platform/base/TextEncoding.h"
#include "platform/base/UpperCase.h"

namespace rc {

TokenStream::TokenStream(std::vector<Token> tokens, const MacroTable& macros)
    : m_tokens(std::move(tokens)), m_macros(macros) {
    // The End token gets the last token's location, so an error about a script that stops too
    // early points there.
    Token end;
    end.kind = Token::Kind::End;
    if (!m_tokens.empty()) {
        end.where = m_tokens.back().where;
    }
    m_tokens.push_back(end);
}

const Token& TokenStream::Peek(std::size_t ahead) const {
    // The index stops at the End token, so looking or taking past the end gives End again.
    return m_tokens[std::min(m_pos + ahead, m_tokens.size() - 1)];
}

const Token& TokenStream::Take() {
    const Token& token = Peek();
    if (m_pos + 1 < m_tokens.size()) {
        ++m_pos;
    }
    return token;
}

void TokenStream::Fail(const std::string& message) const {
    throw RcError(Where(), message);
}

bool TokenStream::TakeKeyword(std::wstring_view word) {
    if (!Peek().IsKeyword(word)) {
        return false;
    }
    Take();
    return true;
}

void TokenStream::ExpectKeyword(std::wstring_view word) {
    if (!TakeKeyword(word)) {
        Fail("expected " + platform::WideToUtf8(word));
    }
}

bool TokenStream::TakeComma() {
    if (!Peek().IsPunct(L",")) {
        return false;
    }
    Take();
    return true;
}

void TokenStream::ExpectComma() {
    if (!TakeComma()) {
        Fail("expected ','");
    }
}

bool TokenStream::AtBlockStart() const {
    return Peek().IsKeyword(L"BEGIN") || Peek().IsPunct(L"{");
}

void TokenStream::ExpectBlockStart() {
    if (!AtBlockStart()) {
        Fail("expected BEGIN or '{'");
    }
    Take();
}

bool TokenStream::TakeBlockEnd() {
    if (Peek().IsKeyword(L"END") || Peek().IsPunct(L"}")) {
        Take();
        return true;
    }
    // Reports a block left open here, before the caller's loop complains of an unexpected
    // statement.
    if (AtEnd()) {
        Fail("missing END");
    }
    return false;
}

// The body is tokenized and must hold nothing but strings: "a" "b" gives ab, while an empty body,
// a number or another symbol's name gives no string, since symbols inside the body are not
// followed.
std::optional<std::wstring> TokenStream::StringMacro(const Token& token) const {
    if (token.kind != Token::Kind::Identifier) {
        return std::nullopt;
    }
    const Macro* macro = m_macros.Find(token.text);
    if (macro == nullptr || macro->functionLike) {
        return std::nullopt;
    }
    const auto tokens = Tokenize(macro->body, token.where);
    if (tokens.empty()) {
        return std::nullopt;
    }
    std::wstring text;
    for (const Token& part : tokens) {
        if (part.kind != Token::Kind::String) {
            return std::nullopt;
        }
        text += part.text;
    }
    return text;
}

bool TokenStream::AtNumber() const {
    const Token& token = Peek();
    switch (token.kind) {
    case Token::Kind::Number:
        return true;
    case Token::Kind::Punct:
        return token.text == L"-" || token.text == L"(" || token.text == L"~" || token.text == L"+";
    case Token::Kind::Identifier:
        return m_macros.Find(token.text) != nullptr && !StringMacro(token);
    default:
        return false;
    }
}

Value TokenStream::ReadValue() {
    return EvaluateExpression(m_tokens, m_pos, m_macros, ExpressionMode::Script);
}

std::uint32_t TokenStream::ReadNumber() {
    return ReadValue().number;
}

std::uint32_t TokenStream::ReadLenientNumber() {
    return EvaluateExpression(m_tokens, m_pos, m_macros, ExpressionMode::Preprocessor).number;
}

void TokenStream::SkipOptionalStatements() {
    while (true) {
        if (TakeKeyword(L"LANGUAGE")) {
            ReadLenientNumber();
            ExpectComma();
            ReadLenientNumber();
        } else if (TakeKeyword(L"CHARACTERISTICS") || TakeKeyword(L"VERSION")) {
            ReadNumber();
        } else {
            return;
        }
    }
}

std::uint16_t TokenStream::ReadWord() {
    // Kept before reading, because afterwards Where() names the token behind the number.
    const SourceLocation where = Where();
    const std::uint32_t value = ReadNumber();
    // -1 and the like are 16-bit values too.
    if (value > 0xFFFF && value < 0xFFFF8000) {
        throw RcError(where, "number " + std::to_string(value) + " does not fit in 16 bits");
    }
    return static_cast<std::uint16_t>(value);
}

std::uint32_t TokenStream::ReadStyle(std::uint32_t defaults) {
    std::uint32_t style = defaults;
    do {
        const bool negate = TakeKeyword(L"NOT");
        const std::uint32_t term =
            EvaluateExpression(m_tokens, m_pos, m_macros, ExpressionMode::Script, true).number;
        // Terms apply from left to right, so their order matters: with defaults 0x5, "NOT 0x4 |
        // 0x2" goes from 0x5 to 0x1 to 0x3.
        style = negate ? style & ~term : style | term;
    } while (Peek().IsPunct(L"|") && (Take(), true));
    return style;
}

bool TokenStream::AtString() const {
    return Peek().kind == Token::Kind::String || StringMacro(Peek()).has_value();
}

std::wstring TokenStream::ReadString() {
    if (!AtString()) {
        Fail("expected a string");
    }
    std::wstring text;
    while (AtString()) {
        const Token& token = Take();
        // AtString has just shown that a token of another kind is a string symbol, so the optional
        // holds a value.
        text += token.kind == Token::Kind::String ? token.text : *StringMacro(token);
    }
    return text;
}

ResourceId TokenStream::ReadResourceName() {
    const Token& token = Peek();
    // Quoted text is tested before numbers, so "101" in quotes stays a name.
    if (token.kind == Token::Kind::String) {
        Take();
        return ResourceId::Name(platform::ToUpperInvariant(token.text));
    }
    if (AtNumber()) {
        return ResourceId::Number(ReadWord());
    }
    if (token.kind != Token::Kind::Identifier) {
        Fail("expected a resource name or number");
    }
    // A symbol defined as a string also gets here, and its own spelling becomes the name, not its
    // string.
    Take();
    return ResourceId::Name(platform::ToUpperInvariant(token.text));
}

} // namespace rc
