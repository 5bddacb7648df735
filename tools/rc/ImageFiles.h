#pragma once
// Bitmap, icon and cursor files to their resource forms.
//
// A BITMAP is the .bmp file without its 14-byte file header (a packed DIB). An ICON or
// CURSOR file becomes one RT_ICON or RT_CURSOR resource per image, numbered on from the
// script's previous ones, and an RT_GROUP_ICON or RT_GROUP_CURSOR directory under the
// statement's name: reserved 0, type (1 icons, 2 cursors), count, then per image 14 bytes:
// width, height, colour count and a reserved byte (icons) or width and twice the height
// as words (cursors, whose height counts the mask), planes, bits per pixel, the image's size
// and its resource number. A cursor image starts with its hot spot, two words.

#include "tools/rc/RcError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

std::vector<std::uint8_t> PackedDibFromBmp(const std::vector<std::uint8_t>& file,
                                           const SourceLocation& where, const std::string& name);

struct IconResources {
    std::vector<std::uint8_t> directory;
    std::vector<std::vector<std::uint8_t>> images;
    std::vector<std::uint16_t> ids;
};

IconResources IconsFromFile(const std::vector<std::uint8_t>& file, bool cursor,
                            std::uint16_t& nextId, const SourceLocation& where,
                            const std::string& name);

} // namespace rc
