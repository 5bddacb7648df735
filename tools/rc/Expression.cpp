/*
 * Evaluates integer expressions by recursive descent and computes the value while it reads, with
 * no tree in between. Binary works through the precedence table from loose to tight, Unary and
 * Primary read the operands, and a symbol is evaluated by a nested Evaluator over the tokens of
 * its macro body. Nested evaluators share the macro table and the mode, but each body has a
 * position of its own. The caller's position moves forward as tokens are consumed, and errors
 * leave as RcError.
 */
#include "tools/rc/Expression.h"

#include "platform/base/TextEncoding.h"

#include <climits>
#include <cstdint>
#include <string_view>

namespace rc {

namespace {

// Counts nested macro bodies, not parentheses. With A defined as B and B as A, the chain A, B, A
// and so on ends here in an error instead of exhausting the stack.
constexpr int kMaxExpansionDepth = 64;

using Operation = std::uint32_t (*)(std::uint32_t, std::uint32_t);

struct BinaryOperator {
    std::wstring_view text;
    Operation apply;
};

// Values are kept unsigned so that overflow wraps around. Comparison, division and remainder come
// through here, so that 0xFFFFFFFF counts as -1 for them.
std::int32_t Signed(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

// Division of the most negative number by -1 wraps around, as the hardware does.
std::uint32_t Divide(std::uint32_t x, std::uint32_t y) {
    return (Signed(x) == INT32_MIN && Signed(y) == -1)
               ? x
               : static_cast<std::uint32_t>(Signed(x) / Signed(y));
}

std::uint32_t Remainder(std::uint32_t x, std::uint32_t y) {
    // A remainder by -1 is 0 for every number, and INT32_MIN % -1 is undefined in C++, so this
    // case is answered without dividing. Otherwise the sign follows the left operand: -7 % 3 gives
    // -1.
    return Signed(y) == -1 ? 0 : static_cast<std::uint32_t>(Signed(x) % Signed(y));
}

// Binary operators from the loosest to the tightest binding.
const std::vector<std::vector<BinaryOperator>> kLevels = {
    {{L"||", [](std::uint32_t x, std::uint32_t y) -> std::uint32_t { return x || y; }}},
    {{L"&&", [](std::uint32_t x, std::uint32_t y) -> std::uint32_t { return x && y; }}},
    {{L"|", [](std::uint32_t x, std::uint32_t y) { return x | y; }}},
    {{L"^", [](std::uint32_t x, std::uint32_t y) { return x ^ y; }}},
    {{L"&", [](std::uint32_t x, std::uint32_t y) { return x & y; }}},
    {{L"==", [](std::uint32_t x, std::uint32_t y) -> std::uint32_t { return x == y; }},
     {L"!=", [](std::uint32_t x, std::uint32_t y) -> std::uint32_t { return x != y; }}},
    {{L"<",
      [](std::uint32_t x, std::uint32_t y) -> std::uint32_t { return Signed(x) < Signed(y); }},
     {L"<=",
      [](std::uint32_t x, std::uint32_t y) -> std::uint32_t { return Signed(x) <= Signed(y); }},
     {L">",
      [](std::uint32_t x, std::uint32_t y) -> std::uint32_t { return Signed(x) > Signed(y); }},
     {L">=",
      [](std::uint32_t x, std::uint32_t y) -> std::uint32_t { return Signed(x) >= Signed(y); }}},
    {{L"<<", [](std::uint32_t x, std::uint32_t y) { return y >= 32 ? 0 : x << y; }},
     {L">>", [](std::uint32_t x, std::uint32_t y) { return y >= 32 ? 0 : x >> y; }}},
    {{L"+", [](std::uint32_t x, std::uint32_t y) { return x + y; }},
     {L"-", [](std::uint32_t x, std::uint32_t y) { return x - y; }}},
    {{L"*", [](std::uint32_t x, std::uint32_t y) { return x * y; }},
     {L"/", Divide},
     {L"%", Remainder}},
};
// Style terms end before "|", so they start at the level after it.
constexpr std::size_t kFirstAfterOr = 3;

class Evaluator {
public:
    Evaluator(const std::vector<Token>& tokens, std::size_t& pos, const MacroTable& macros,
              ExpressionMode mode, int depth)
        : m_tokens(tokens), m_pos(pos), m_macros(macros), m_mode(mode), m_depth(depth) {}

    // Starting at level 3 leaves out the three loosest operators: 1 ^ 2 | 4 gives 3 and the
    // position stays on the "|". Parentheses begin again at level 0, so (1 | 2) is still read
    // whole.
    Value Run(bool stopAtBitwiseOr) { return Binary(stopAtBitwiseOr ? kFirstAfterOr : 0); }

private:
    const Token& Peek() const {
        // Stands in past the last token, so callers can test the kind and text without checking
        // the position. It is static because a reference to it is returned.
        static const Token end;
        return m_pos < m_tokens.size() ? m_tokens[m_pos] : end;
    }

    [[noreturn]] void Fail(const std::string& message) const {
        // At the end of the tokens the last one gives the place, so an expression cut short is
        // reported near where it stops.
        const SourceLocation where =
            m_pos < m_tokens.size() ? m_tokens[m_pos].where
                                    : (m_tokens.empty() ? SourceLocation{} : m_tokens.back().where);
        throw RcError(where, message);
    }

    const BinaryOperator* OperatorAt(std::size_t level) const {
        const Token& token = Peek();
        if (token.kind != Token::Kind::Punct) {
            return nullptr;
        }
        for (const BinaryOperator& op : kLevels[level]) {
            if (token.text == op.text) {
                return &op;
            }
        }
        return nullptr;
    }

    // Takes its operands from the next tighter level and folds them from the left: 10 - 4 - 3
    // becomes 6 and then 3. Past the last level come the unary operators.
    Value Binary(std::size_t level) {
        if (level == kLevels.size()) {
            return Unary();
        }
        Value left = Binary(level + 1);
        while (const BinaryOperator* op = OperatorAt(level)) {
            ++m_pos;
            const Value right = Binary(level + 1);
            // Has to come before apply, because Divide and Remainder do not test for a zero
            // divisor themselves.
            if ((op->text == L"/" || op->text == L"%") && right.number == 0) {
                Fail("division by zero");
            }
            left = Value{op->apply(left.number, right.number), left.isLong || right.isLong};
        }
        return left;
    }

    // Calls itself so that signs can be stacked: in -~0 the inner call gives 0xFFFFFFFF and the
    // minus turns that into 1. The operand's L mark is kept.
    Value Unary() {
        const Token& token = Peek();
        if (token.IsPunct(L"-") || token.IsPunct(L"+") || token.IsPunct(L"~") ||
            token.IsPunct(L"!")) {
            const std::wstring op = token.text;
            ++m_pos;
            Value value = Unary();
            if (op == L"-") {
                value.number = 0u - value.number;
            } else if (op == L"~") {
                value.number = ~value.number;
            } else if (op == L"!") {
                value.number = value.number == 0 ? 1 : 0;
            }
            return value;
        }
        return Primary();
    }

    Value Primary() {
        const Token& token = Peek();
        switch (token.kind) {
        case Token::Kind::Number:
            ++m_pos;
            return Value{token.number, token.isLong};
        case Token::Kind::Punct:
            if (token.text == L"(") {
                ++m_pos;
                const Value value = Binary(0);
                if (!Peek().IsPunct(L")")) {
                    Fail("expected ')'");
                }
                ++m_pos;
                return value;
            }
            break;
        case Token::Kind::Identifier:
            ++m_pos;
            // Tested before Symbol, so that the operand of defined is looked up by name and not
            // expanded. In script mode the word is a symbol like others.
            if (m_mode == ExpressionMode::Preprocessor && token.text == L"defined") {
                return Defined();
            }
            return Symbol(token);
        default:
            break;
        }
        Fail(token.kind == Token::Kind::End
                 ? "expected a number"
                 : "expected a number, found \"" + platform::WideToUtf8(token.text) + "\"");
    }

    // Accepts both defined X and defined(X). The macro's body and functionLike are not looked at,
    // so a macro that could not be evaluated still counts as defined.
    Value Defined() {
        const bool parenthesised = Peek().IsPunct(L"(");
        if (parenthesised) {
            ++m_pos;
        }
        if (Peek().kind != Token::Kind::Identifier) {
            Fail("defined needs a symbol");
        }
        const bool known = m_macros.Find(Peek().text) != nullptr;
        ++m_pos;
        if (parenthesised) {
            if (!Peek().IsPunct(L")")) {
                Fail("expected ')'");
            }
            ++m_pos;
        }
        return Value{known ? 1u : 0u, false};
    }

    // The body is evaluated as a full expression of its own and takes the symbol's place as one
    // value, as though it stood in parentheses: with A defined as 1 + 2, A * 2 gives 6.
    Value Symbol(const Token& token) {
        const Macro* macro = m_macros.Find(token.text);
        const std::string name = platform::WideToUtf8(token.text);
        if (macro == nullptr) {
            if (m_mode == ExpressionMode::Preprocessor) {
                return {};
            }
            throw RcError(token.where, "undefined symbol " + name);
        }
        if (macro->functionLike) {
            throw RcError(token.where,
                          "macro " + name + " takes arguments, which is not supported");
        }
        if (m_depth >= kMaxExpansionDepth) {
            throw RcError(token.where, "macro " + name + " expands into itself");
        }
        // The place of use is passed on, so an error in the body points to the line that named the
        // macro.
        const std::vector<Token> body = Tokenize(macro->body, token.where);
        std::size_t pos = 0;
        const Value value = Evaluator(body, pos, m_macros, m_mode, m_depth + 1).Run(false);
        // The body must be used up. One such as 1 2 stops after the 1 and is refused.
        if (pos != body.size()) {
            throw RcError(token.where, "macro " + name + " is not a number");
        }
        return value;
    }

    // The tokens, the position and the table are references and must outlive the evaluator. m_pos
    // is the caller's own counter, which is how the caller learns what was consumed.
    const std::vector<Token>& m_tokens;
    std::size_t& m_pos;
    const MacroTable& m_macros;
    ExpressionMode m_mode;
    int m_depth;
};

} // namespace

// Tokens left after the expression are no error here. A caller that needs the whole line used, as
// the #if handling does, compares pos with the number of tokens afterwards.
Value EvaluateExpression(const std::vector<Token>& tokens, std::size_t& pos,
                         const MacroTable& macros, ExpressionMode mode, bool stopAtBitwiseOr) {
    return Evaluator(tokens, pos, macros, mode, 0).Run(stopAtBitwiseOr);
}

} // namespace rc
