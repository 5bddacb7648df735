#pragma once
// Integer expressions of resource scripts and of #if lines, with C's operators and
// precedence. Identifiers are #define symbols, expanded where they are used.

#include "tools/rc/MacroTable.h"
#include "tools/rc/Token.h"

#include <cstdint>
#include <vector>

namespace rc {

struct Value {
    std::uint32_t number = 0;
    bool isLong = false; // some operand had an L suffix
};

enum class ExpressionMode {
    Script,      // an undefined symbol is an error
    Preprocessor // defined(X) is known; an undefined symbol is 0
};

// Reads the longest expression starting at tokens[pos] and leaves pos after it. With
// `stopAtBitwiseOr` the expression ends before a "|" (and the looser "||" and "&&"), for
// style lists whose terms may be negated with NOT.
Value EvaluateExpression(const std::vector<Token>& tokens, std::size_t& pos,
                         const MacroTable& macros, ExpressionMode mode,
                         bool stopAtBitwiseOr = false);

} // namespace rc
