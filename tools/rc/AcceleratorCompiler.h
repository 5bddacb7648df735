#pragma once
// ACCELERATORS bodies to accelerator tables: eight bytes per entry, flags (1 virtual key,
// 2 no invert, 4 shift, 8 control, 0x10 alt, 0x80 on the last entry), key, command id and a
// zero word.

#include "tools/rc/TokenStream.h"

#include <cstdint>
#include <vector>

namespace rc {

std::vector<std::uint8_t> CompileAccelerators(TokenStream& tokens);

} // namespace rc
