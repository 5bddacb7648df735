#pragma once
// Menus from their binary templates: the standard form (version 0: a word of flags per item,
// a 16-bit id for commands, the text; MF_END closes a level) and the extended form (version
// 1: type, state and a 32-bit id per item, 4-byte aligned, popups with a help id).

#include "platform/user/UserTypes.h"

#include <cstdint>
#include <span>

namespace platform::user {

// A menu bar holding the template's items, its popups as popup menus; null (ERROR_INVALID_DATA)
// for bytes that are not a whole template.
HMENU LoadMenuFromTemplate(std::span<const std::uint8_t> bytes);

} // namespace platform::user
