/*
 * Walks a byte span with a single cursor and turns little-endian and UTF-16 data into values.
 * Fixed-size reads ask Take for room and then advance the offset themselves, while String finds
 * its own end first. A failure is sticky: later reads stay empty or zero even after a Seek back,
 * so a caller can read a whole structure and test Ok once.
 */
#include "platform/base/TemplateReader.h"

#include "platform/base/TextEncoding.h"

#include <algorithm>

namespace platform {

bool TemplateReader::Take(std::size_t count) {
    // The offset never passes the size, so this subtraction cannot wrap, whereas offset plus a
    // huge count could.
    if (!m_ok || count > m_bytes.size() - m_offset) {
        m_ok = false;
        m_offset = m_bytes.size();
        return false;
    }
    return true;
}

BYTE TemplateReader::Byte() {
    if (!Take(1)) {
        return 0;
    }
    return m_bytes[m_offset++];
}

WORD TemplateReader::Word() {
    if (!Take(2)) {
        return 0;
    }
    const WORD value = static_cast<WORD>(m_bytes[m_offset] | (m_bytes[m_offset + 1] << 8));
    m_offset += 2;
    return value;
}

DWORD TemplateReader::Dword() {
    // Two statements fix the order of the reads; within one expression the compiler could take the
    // high half first.
    const DWORD low = Word();
    const DWORD high = Word();
    return low | (high << 16);
}

std::wstring TemplateReader::String() {
    std::size_t units = 0;
    while (true) {
        const std::size_t at = m_offset + units * 2;
        if (!m_ok || at + 2 > m_bytes.size()) {
            m_ok = false;
            m_offset = m_bytes.size();
            return {};
        }
        if (m_bytes[at] == 0 && m_bytes[at + 1] == 0) {
            break;
        }
        ++units;
    }
    std::wstring text = Utf16LEToWide(m_bytes.data() + m_offset, units * 2);
    m_offset += units * 2 + 2;
    return text;
}

std::wstring TemplateReader::Text(std::size_t units) {
    if (!Take(units * 2)) {
        return {};
    }
    std::wstring text = Utf16LEToWide(m_bytes.data() + m_offset, units * 2);
    m_offset += units * 2;
    return text;
}

NameOrNumber TemplateReader::ReadNameOrNumber() {
    NameOrNumber field;
    if (!Take(2)) {
        return field;
    }
    // Only peeked at: unless it is the 0xFFFF marker, this word is the name's first unit, and
    // String must read it again.
    const WORD first = static_cast<WORD>(m_bytes[m_offset] | (m_bytes[m_offset + 1] << 8));
    if (first == 0xFFFF) {
        m_offset += 2;
        field.isNumber = true;
        field.number = Word();
    } else {
        field.name = String();
    }
    return field;
}

std::span<const std::uint8_t> TemplateReader::Bytes(std::size_t count) {
    if (!Take(count)) {
        return {};
    }
    // A view into the template, not a copy, so it lasts only as long as the source bytes.
    auto bytes = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return bytes;
}

void TemplateReader::Align(std::size_t alignment) {
    // With alignment 4, offset 10 gives 13 / 4 * 4 = 12, and 12 stays 12.
    const std::size_t aligned = (m_offset + alignment - 1) / alignment * alignment;
    // Padding after the last field may be missing at the very end.
    m_offset = std::min(aligned, m_bytes.size());
}

void TemplateReader::Seek(std::size_t offset) {
    if (offset > m_bytes.size()) {
        m_ok = false;
        m_offset = m_bytes.size();
        return;
    }
    m_offset = offset;
}

} // namespace platform
