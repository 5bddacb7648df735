#pragma once
// The program's registry file as text, and a binary value read back out of it.

#include "platform/base/TextEncoding.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The file's text (UTF-16 with a byte-order mark in the file); empty when there is none.
inline std::string ReadRegistry(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string stored = bytes.str();
    if (stored.size() < 2)
        return std::string();
    return platform::WideToUtf8(platform::Utf16LEToWide(
        reinterpret_cast<const std::uint8_t*>(stored.data()) + 2, stored.size() - 2));
}

// The bytes of "name"=hex:… in the first key whose header line ends with `keyEnd` (such as
// "Settings\RXKToolBar-1]"); empty when the key or the value is not there.
inline std::vector<std::uint8_t> RegistryBinary(const std::string& text, const std::string& keyEnd,
                                                const std::string& name) {
    std::vector<std::uint8_t> bytes;
    const std::size_t key = text.find(keyEnd);
    if (key == std::string::npos)
        return bytes;
    const std::size_t next = text.find("\n[", key);
    const std::string prefix = "\"" + name + "\"=hex:";
    const std::size_t value = text.find(prefix, key);
    if (value == std::string::npos || value > next)
        return bytes;
    // Two hex digits per byte, separated by commas; long values go on over "\" line ends.
    std::string digits;
    bool continued = false;
    for (std::size_t i = value + prefix.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
            if (digits.size() == 2) {
                bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits, nullptr, 16)));
                digits.clear();
            }
        } else if (c == '\\') {
            continued = true;
        } else if (c == '\n') {
            if (!continued)
                break;
            continued = false;
        } else if (c != ',' && c != ' ' && c != '\r') {
            break;
        }
    }
    return bytes;
}
