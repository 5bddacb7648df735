#pragma once
// Builds a resource's bytes: little-endian numbers, UTF-16 strings, "number or name" fields
// and padding to the alignment templates require.

#include "tools/rc/Resource.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rc {

class BinaryWriter {
public:
    void Byte(std::uint8_t value) { m_bytes.push_back(value); }
    void Word(std::uint16_t value);
    void Dword(std::uint32_t value);
    void Bytes(std::span<const std::uint8_t> bytes);
    // UTF-16LE code units with a terminating zero.
    void String(std::wstring_view text);
    // UTF-16LE code units without a terminator.
    void Text(std::wstring_view text);
    // 0xFFFF and the number, or the name as a terminated string.
    void NameOrNumber(const ResourceId& id);
    // Zero bytes up to the next multiple of `alignment` from the start.
    void Align(std::size_t alignment);

    std::size_t Size() const { return m_bytes.size(); }
    void PatchWord(std::size_t offset, std::uint16_t value);
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace rc
