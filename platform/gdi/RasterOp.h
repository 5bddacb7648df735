#pragma once
// Bitwise raster operations on 24-bit pixels. A mix mode (R2_*) is a truth table over pen and
// destination; a ternary code (the high word of a BitBlt operation) is a truth table over
// pattern, source and destination, bit (P·4 + S·2 + D) of the code giving the result.

#include <cstdint>

namespace platform::gdi {

inline std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t dest) {
    unsigned table = static_cast<unsigned>(rop2 - 1) & 0xFu;
    std::uint32_t result = 0;
    if (table & 8u)
        result |= pen & dest;
    if (table & 4u)
        result |= pen & ~dest;
    if (table & 2u)
        result |= ~pen & dest;
    if (table & 1u)
        result |= ~pen & ~dest;
    return result & 0x00FFFFFFu;
}

inline std::uint32_t ApplyRop3(unsigned code, std::uint32_t pattern, std::uint32_t source,
                               std::uint32_t dest) {
    std::uint32_t result = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if (!(code & (1u << index)))
            continue;
        std::uint32_t p = (index & 4u) ? pattern : ~pattern;
        std::uint32_t s = (index & 2u) ? source : ~source;
        std::uint32_t d = (index & 1u) ? dest : ~dest;
        result |= p & s & d;
    }
    return result & 0x00FFFFFFu;
}

// Whether a ternary code reads the source or the pattern at all.
inline bool Rop3UsesSource(unsigned code) {
    return (((code >> 2) ^ code) & 0x33u) != 0;
}
inline bool Rop3UsesPattern(unsigned code) {
    return (((code >> 4) ^ code) & 0x0Fu) != 0;
}

} // namespace platform::gdi
