/*
 * Turns a block of numbers and strings into raw bytes, in order and without padding between items:
 * 1, 2L, "A" gives 01 00 02 00 00 00 41.
 */
#include "tools/rc/DataCompiler.h"

#include "tools/rc/BinaryWriter.h"

namespace rc {

std::vector<std::uint8_t> CompileData(TokenStream& tokens) {
    tokens.ExpectBlockStart();
    BinaryWriter out;
    while (!tokens.TakeBlockEnd()) {
        if (tokens.Peek().kind == Token::Kind::String) {
            const Token& token = tokens.Take();
            if (token.isWide) {
                out.Text(token.text);
            } else {
                out.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(token.bytes.data()),
                                    token.bytes.size()));
            }
        } else {
            const Value value = tokens.ReadValue();
            if (value.isLong) {
                out.Dword(value.number);
            } else {
                out.Word(static_cast<std::uint16_t>(value.number));
            }
        }
        // Separators are optional, so items may stand side by side and a comma before the end of
        // the block is accepted.
        tokens.TakeComma();
    }
    return out.Take();
}

} // namespace rc
