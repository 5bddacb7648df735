#pragma once
// DIALOGEX statements to extended dialog templates.
//
// The header: version 1, signature 0xFFFF, help id, extended style, style, item count,
// x, y, cx, cy, menu and window class (each "number or name"), the title, and, when the
// style has DS_SETFONT, point size, weight, italic, character set and typeface. Each item,
// aligned to 4 bytes: help id, extended style, style, x, y, cx, cy, a 32-bit id, its class
// (the predefined ones as numbers 0x80-0x85), its text ("number or name") and a zero word
// for no creation data.
//
// Styles given with a control add to the statement's default style and may take bits away
// with NOT; every control is WS_CHILD | WS_VISIBLE. Without STYLE a dialog is WS_POPUP |
// WS_BORDER | WS_SYSMENU; a FONT statement adds DS_SETFONT.

#include "tools/rc/TokenStream.h"

#include <cstdint>
#include <vector>

namespace rc {

// Reads from after the DIALOGEX keyword to the END of the dialog.
std::vector<std::uint8_t> CompileDialog(TokenStream& tokens);

} // namespace rc
