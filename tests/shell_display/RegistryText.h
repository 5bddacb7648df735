#pragma once
// The program's registry file as text, a binary value read back out of it, and the text with
// one value changed written back as the program keeps it.

#include "platform/base/TextEncoding.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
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

// The text with the value "name" of the first key whose header line ends with `keyEnd`
// replaced by `value` (the part after "name"=, as hex:… or dword:…); unchanged when the key or
// the value is not there.
inline std::string ReplaceRegistryValue(const std::string& text, const std::string& keyEnd,
                                        const std::string& name, const std::string& value) {
    const std::size_t key = text.find(keyEnd);
    if (key == std::string::npos)
        return text;
    const std::size_t next = text.find("\n[", key);
    const std::string prefix = "\"" + name + "\"=";
    const std::size_t at = text.find(prefix, key);
    if (at == std::string::npos || at > next)
        return text;
    // The value goes on over lines that end in "\".
    std::size_t end = at;
    do {
        end = text.find('\n', end + 1);
    } while (end != std::string::npos && end > 0 &&
             text[end - (text[end - 1] == '\r' ? 2 : 1)] == '\\');
    return text.substr(0, at) + prefix + value +
           text.substr(end == std::string::npos ? text.size() : end);
}

inline std::string RegistryHex(const std::vector<std::uint8_t>& bytes) {
    std::string hex = "hex:";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, i == 0 ? "%02x" : ",%02x", bytes[i]);
        hex += digits;
    }
    return hex;
}

inline std::string RegistryDword(std::uint32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "dword:%08x", value);
    return digits;
}

// Writes the text as the program keeps its registry file: UTF-16 with a byte-order mark.
inline void WriteRegistry(const std::filesystem::path& file, const std::string& text) {
    std::vector<std::uint8_t> bytes = platform::WideToUtf16LE(platform::Utf8ToWide(text));
    bytes.insert(bytes.begin(), {0xFF, 0xFE});
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}
