#pragma once
// Reads the fields of a binary resource template (menu, dialog, accelerator table, toolbar,
// icon directory, version block) in order: little-endian numbers, UTF-16 strings and the
// "number or name" fields dialog templates use. Reading past the end yields zeros and marks
// the reader failed instead of reading outside the bytes.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// A field that holds either a number (0xFFFF then the number) or a terminated name; a
// single zero word is neither.
struct NameOrNumber {
    bool isNumber = false;
    WORD number = 0;
    std::wstring name;

    bool IsEmpty() const { return !isNumber && name.empty(); }
};

class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    BYTE Byte();
    WORD Word();
    DWORD Dword();
    short Short() { return static_cast<short>(Word()); }
    // A zero-terminated UTF-16 string; the terminator is read too.
    std::wstring String();
    // UTF-16 text of a known number of code units, no terminator.
    std::wstring Text(std::size_t units);
    NameOrNumber ReadNameOrNumber();
    std::span<const std::uint8_t> Bytes(std::size_t count);
    // Skips to the next multiple of `alignment` counted from the start of the template.
    void Align(std::size_t alignment);
    void Seek(std::size_t offset);

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_offset >= m_bytes.size(); }
    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_ok ? m_bytes.size() - m_offset : 0; }

private:
    bool Take(std::size_t count);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
    bool m_ok = true;
};

} // namespace platform
