#pragma once
// VERSIONINFO statements to VS_VERSIONINFO blocks. Every node is its length, the length of
// its value (in characters for text, in bytes otherwise), its type (1 text, 0 binary), its
// terminated key, padding to 4 bytes, the value, padding to 4 bytes and its children, each
// on a 4-byte boundary; a length leaves out the padding after the node. The root's key is
// "VS_VERSION_INFO" and its value the 52-byte fixed information.

#include "tools/rc/TokenStream.h"

#include <cstdint>
#include <vector>

namespace rc {

// Reads from after the VERSIONINFO keyword to the END of the block.
std::vector<std::uint8_t> CompileVersionInfo(TokenStream& tokens);

} // namespace rc
