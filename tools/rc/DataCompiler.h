#pragma once
// Inline data of RCDATA and custom-type resources: numbers are 16-bit words unless written
// with an L suffix (32 bits), "text" gives its characters in UTF-8 (an escape such as \xFF
// gives the byte it names) and L"text" its UTF-16LE code units, neither with a terminator
// unless written ("\0").

#include "tools/rc/TokenStream.h"

#include <cstdint>
#include <vector>

namespace rc {

// Reads a BEGIN ... END block of data.
std::vector<std::uint8_t> CompileData(TokenStream& tokens);

} // namespace rc
