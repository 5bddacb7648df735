#pragma once
// MENU and MENUEX bodies to menu templates.
//
// MENU: a header of two zero words, then per item a word of flags (0x10 a popup, 0x80 the
// last item of its level), for a command item its 16-bit id, and its terminated text; a
// popup's items follow it.
// MENUEX: a header (version 1, offset 4, help id), then per item, aligned to 4 bytes: type,
// state and id (32 bits each), a word (0x01 a popup, 0x80 the last item), the terminated
// text, and for a popup its help id at the next 4-byte boundary followed by its items.

#include "tools/rc/TokenStream.h"

#include <cstdint>
#include <vector>

namespace rc {

std::vector<std::uint8_t> CompileMenu(TokenStream& tokens, bool extended);

} // namespace rc
