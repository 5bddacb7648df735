#pragma once
// TOOLBAR statements to toolbar resources (type 241): version 1, button width and height,
// the number of items, then each item's command id, 0 for a separator; all 16-bit.

#include "tools/rc/TokenStream.h"

#include <cstdint>
#include <vector>

namespace rc {

// Reads from after the TOOLBAR keyword: "width, height BEGIN BUTTON id | SEPARATOR ... END".
std::vector<std::uint8_t> CompileToolbar(TokenStream& tokens);

} // namespace rc
