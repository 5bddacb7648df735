/*
 * Parses a toolbar's button size and item list, then writes them as a flat run of 16-bit words.
 */
#include "tools/rc/ToolbarCompiler.h"

#include "tools/rc/BinaryWriter.h"

namespace rc {

std::vector<std::uint8_t> CompileToolbar(TokenStream& tokens) {
    const std::uint16_t width = tokens.ReadWord();
    tokens.ExpectComma();
    const std::uint16_t height = tokens.ReadWord();
    tokens.ExpectBlockStart();
    // Items are gathered first because their count precedes them: "16, 15 BEGIN BUTTON 100
    // SEPARATOR END" gives 1, 16, 15, 2, 100, 0.
    std::vector<std::uint16_t> items;
    while (!tokens.TakeBlockEnd()) {
        if (tokens.TakeKeyword(L"BUTTON")) {
            items.push_back(tokens.ReadWord());
        } else if (tokens.TakeKeyword(L"SEPARATOR")) {
            items.push_back(0);
        } else {
            tokens.Fail("expected BUTTON, SEPARATOR or END");
        }
    }
    BinaryWriter out;
    out.Word(1);
    out.Word(width);
    out.Word(height);
    out.Word(static_cast<std::uint16_t>(items.size()));
    for (std::uint16_t id : items) {
        out.Word(id);
    }
    return out.Take();
}

} // namespace rc
