#pragma once
// A dialog template read into fields: the extended form (version 1, signature 0xFFFF: help
// ids, 32-bit control ids, font weight, italic and character set) and the older form
// (DLGTEMPLATE followed by the same variable fields, 16-bit ids). Positions and sizes are in
// dialog units.

#include "platform/base/TemplateReader.h"
#include "platform/user/UserTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::user {

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    NameOrNumber windowClass;
    NameOrNumber text;
    // What the control receives as its creation parameter: the count word and the bytes.
    std::vector<std::uint8_t> creationData;
};

struct DialogTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrNumber menu;
    NameOrNumber windowClass;
    std::wstring title;
    // Present with DS_SETFONT.
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring typeface;
    std::vector<DialogItemTemplate> items;

    // Empty for bytes that are not a whole template.
    static std::optional<DialogTemplate> Read(std::span<const std::uint8_t> bytes);
};

// The window class a template names: the predefined numbers 0x80-0x85 stand for Button, Edit,
// Static, ListBox, ScrollBar and ComboBox.
std::wstring DialogItemClassName(const NameOrNumber& windowClass);

} // namespace platform::user
