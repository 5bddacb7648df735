/*
 * Appends values to one growing byte buffer, building the wider writes from the smaller ones, so
 * Dword gets its byte order from Word: 0x12345678 becomes 78 56 34 12.
 */
#include "tools/rc/BinaryWriter.h"

#include "platform/base/TextEncoding.h"

namespace rc {

void BinaryWriter::Word(std::uint16_t value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void BinaryWriter::Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xFFFF));
    Word(static_cast<std::uint16_t>(value >> 16));
}

void BinaryWriter::Bytes(std::span<const std::uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void BinaryWriter::String(std::wstring_view text) {
    Text(text);
    Word(0);
}

void BinaryWriter::Text(std::wstring_view text) {
    Bytes(platform::WideToUtf16LE(text));
}

void BinaryWriter::NameOrNumber(const ResourceId& id) {
    if (id.named) {
        String(id.name);
    } else {
        // The marker stands where a name's first character would be, which lets a reader tell the
        // two forms apart.
        Word(0xFFFF);
        Word(id.number);
    }
}

void BinaryWriter::Align(std::size_t alignment) {
    while (m_bytes.size() % alignment != 0) {
        m_bytes.push_back(0);
    }
}

void BinaryWriter::PatchWord(std::size_t offset, std::uint16_t value) {
    // Overwrites in place without growing the buffer, so both bytes must already have been
    // written.
    m_bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    m_bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace rc
