/*
 * Stores and retrieves numbers and strings in one growing byte vector. Writes append at the end,
 * reads advance a separate position, and all numbers wider than a byte pass through the two
 * little-endian helpers. The first failed read sets a lasting flag, so a caller may chain reads
 * and check once.
 */
#include "kernel/KTKernelMemoryStream.h"

#include "platform/base/TextEncoding.h"

#include <bit>
#include <utility>

CKTKernelMemoryStream::CKTKernelMemoryStream(LONG mode) {
    SetMode(mode);
}

CKTKernelMemoryStream::CKTKernelMemoryStream(std::vector<std::uint8_t> bytes, LONG mode)
    : m_bytes(std::move(bytes)) {
    SetMode(mode);
}

// Emits the lowest byte first: the value 0x0102 with size 4 becomes 02 01 00 00. The size must not
// exceed 8, or the shift would pass the width of the value.
void CKTKernelMemoryStream::WriteLittleEndian(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void CKTKernelMemoryStream::WriteString(std::wstring_view value) {
    const std::vector<std::uint8_t> text = platform::WideToUtf16LE(value);
    // The prefix counts bytes, not characters: "AB" is written as 4, then 41 00 42 00.
    WriteLittleEndian(static_cast<std::uint32_t>(text.size()), 4);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void CKTKernelMemoryStream::WriteByte(BYTE value) {
    m_bytes.push_back(value);
}

void CKTKernelMemoryStream::WriteDouble(double value) {
    WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void CKTKernelMemoryStream::WriteInt(LONG value) {
    WriteLong(value);
}

void CKTKernelMemoryStream::WriteLong(LONG value) {
    WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}

std::uint64_t CKTKernelMemoryStream::GetBytesLeft() const {
    // The comparison comes first because the subtraction is unsigned and would wrap to a huge
    // number if the position were past the end.
    return m_position >= m_bytes.size() ? 0 : m_bytes.size() - m_position;
}

// Returns false so that readers can fail and return in one statement. Moving to the end makes
// GetBytesLeft answer zero.
bool CKTKernelMemoryStream::Fail() {
    m_failed = true;
    m_position = m_bytes.size();
    return false;
}

bool CKTKernelMemoryStream::ReadLittleEndian(std::uint64_t& value, std::size_t size) {
    value = 0;
    // The flag is tested as well as the length, since a write after a failure appends bytes that
    // would otherwise become readable.
    if (m_failed || GetBytesLeft() < size) {
        return Fail();
    }
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint64_t>(m_bytes[m_position + i]) << (8 * i);
    }
    m_position += size;
    return true;
}

bool CKTKernelMemoryStream::ReadString(std::wstring& value) {
    value.clear();
    std::uint64_t count = 0;
    if (!ReadLittleEndian(count, 4)) {
        return false;
    }
    // Checked before the conversion, so a corrupt count can neither read past the buffer nor cause
    // a large allocation.
    if (count > GetBytesLeft()) {
        return Fail();
    }
    value = platform::Utf16LEToWide(m_bytes.data() + m_position, count);
    m_position += count;
    return true;
}

bool CKTKernelMemoryStream::ReadByte(BYTE& value) {
    std::uint64_t raw = 0;
    const bool ok = ReadLittleEndian(raw, 1);
    value = static_cast<BYTE>(raw);
    return ok;
}

bool CKTKernelMemoryStream::ReadDouble(double& value) {
    std::uint64_t raw = 0;
    const bool ok = ReadLittleEndian(raw, 8);
    value = ok ? std::bit_cast<double>(raw) : 0.0;
    return ok;
}

bool CKTKernelMemoryStream::ReadInt(LONG& value) {
    return ReadLong(value);
}

bool CKTKernelMemoryStream::ReadLong(LONG& value) {
    std::uint64_t raw = 0;
    const bool ok = ReadLittleEndian(raw, 4);
    // Narrowing to 32 bits first restores the sign: FF FF FF FF is read as 0xFFFFFFFF and becomes
    // -1.
    value = static_cast<LONG>(static_cast<std::uint32_t>(raw));
    return ok;
}
