/*
 * Collects strings by number and later packs them into blocks of sixteen. Read may run once per
 * table, and its entries share one sorted map, which is what lets Compile walk the blocks in a
 * single pass.
 */
#include "tools/rc/StringTable.h"

#include "tools/rc/BinaryWriter.h"

#include "platform/base/TextEncoding.h"

namespace rc {

void StringTable::Read(TokenStream& tokens) {
    tokens.SkipOptionalStatements();
    tokens.ExpectBlockStart();
    while (!tokens.TakeBlockEnd()) {
        const SourceLocation where = tokens.Where();
        const std::uint16_t id = tokens.ReadWord();
        tokens.TakeComma();
        std::wstring text = tokens.ReadString();
        // The length is measured in UTF-16 units, as Compile stores it in 16 bits; where wchar_t
        // is wider, text.size() could be smaller.
        if (platform::WideToUtf16LE(text).size() / 2 > 0xFFFF) {
            throw RcError(where, "string " + std::to_string(id) + " is too long");
        }
        // try_emplace leaves an existing entry alone, so on a duplicate the message can give the
        // first definition's place.
        auto [it, added] = m_strings.try_emplace(id, Entry{std::move(text), where});
        if (!added) {
            throw RcError(where, "string " + std::to_string(id) + " is already defined at " +
                                     it->second.where.file + ":" +
                                     std::to_string(it->second.where.line));
        }
    }
}

std::vector<CompiledResource> StringTable::Compile() const {
    std::vector<CompiledResource> blocks;
    auto it = m_strings.begin();
    while (it != m_strings.end()) {
        // String 35 falls in block 35 / 16 = 2 at index 3, and the resource is numbered 3.
        const unsigned block = it->first / 16;
        BinaryWriter out;
        // Copied now, because the loop moves the iterator on, possibly to the end.
        const SourceLocation where = it->second.where;
        for (unsigned index = 0; index < 16; ++index) {
            const unsigned id = block * 16 + index;
            if (it != m_strings.end() && it->first == id) {
                const std::vector<std::uint8_t> units = platform::WideToUtf16LE(it->second.text);
                out.Word(static_cast<std::uint16_t>(units.size() / 2));
                out.Bytes(units);
                ++it;
            } else {
                out.Word(0);
            }
        }
        blocks.push_back(CompiledResource{ResourceId::Number(type::kString),
                                          ResourceId::Number(static_cast<std::uint16_t>(block + 1)),
                                          out.Take(), where});
    }
    return blocks;
}

} // namespace rc
