/*
 * Turns typed values into little-endian bytes in an archive and back. Numbers pass through
 * WriteBits and ReadBits, while single bytes and strings use the archive's own calls. A failed
 * read sets a flag that nothing here clears, so later typed reads fail too and callers can test
 * once after several reads. A block reader may instead peek at the archive's memory and then
 * report what it took, before making any other read.
 */
#include "app/KTSerializationStream_Arch.h"

#include "framework/stream/Archive.h"

#include <bit>

bool CKTSerializationStream_Arch::IsStoring() const {
    return m_archive != nullptr && m_archive->IsStoring();
}

// Callers check the archive for null first, and size may be at most 8. For example,
// WriteInt32(258) stores 02 01 00 00 and WriteInt32(-2) stores FE FF FF FF.
void CKTSerializationStream_Arch::WriteBits(std::uint64_t bits, int size) {
    BYTE bytes[8];
    PutLittleEndian(bytes, bits, size);
    m_archive->Write(bytes, static_cast<std::size_t>(size));
}

bool CKTSerializationStream_Arch::ReadBits(std::uint64_t& bits, int size) {
    // A value that is not all there takes nothing more from the archive.
    if (m_failed || m_archive->GetBytesLeft() < static_cast<std::uint64_t>(size)) {
        m_failed = true;
        return false;
    }
    BYTE bytes[8] = {};
    m_archive->Read(bytes, static_cast<std::size_t>(size));
    bits = GetLittleEndian(bytes, size);
    return true;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::WriteDouble(double value) {
    if (m_archive != nullptr) {
        WriteBits(std::bit_cast<std::uint64_t>(value), 8);
    }
    return *this;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::WriteByte(BYTE value) {
    if (m_archive != nullptr) {
        m_archive->PutByte(value);
    }
    return *this;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::WriteString(std::wstring_view value) {
    if (m_archive != nullptr) {
        m_archive->WriteString(value);
    }
    return *this;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::WriteInt32(LONG value) {
    if (m_archive != nullptr) {
        WriteBits(static_cast<std::uint32_t>(value), 4);
    }
    return *this;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::WriteBytes(const BYTE* bytes,
                                                                     std::size_t count) {
    if (m_archive != nullptr) {
        m_archive->Write(bytes, count);
    }
    return *this;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::ReadDouble(double* value) {
    std::uint64_t bits = 0;
    if (m_archive != nullptr && ReadBits(bits, 8)) {
        *value = std::bit_cast<double>(bits);
    }
    return *this;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::ReadByte(BYTE* value) {
    if (m_archive == nullptr) {
        return *this;
    }
    // Kept as an int so that a stored 0xFF, which arrives as 255, stays distinct from the negative
    // value that marks the end of the data.
    const int byte = m_failed ? -1 : m_archive->GetByte();
    if (byte < 0) {
        m_failed = true;
    }
    *value = static_cast<BYTE>(byte < 0 ? 0xFF : byte);
    return *this;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::ReadString(std::wstring* value) {
    if (m_archive == nullptr) {
        return *this;
    }
    if (m_failed) {
        // Unlike the number reads, which leave their destination alone, a string read on a failed
        // stream empties it.
        value->clear();
        return *this;
    }
    if (!m_archive->ReadString(*value)) {
        m_failed = true;
    }
    return *this;
}

CKTSerializationStream_Arch& CKTSerializationStream_Arch::ReadInt32(LONG* value) {
    std::uint64_t bits = 0;
    if (m_archive != nullptr && ReadBits(bits, 4)) {
        *value = static_cast<LONG>(static_cast<std::uint32_t>(bits));
    }
    return *this;
}

bool CKTSerializationStream_Arch::LayOutString(std::wstring_view text, std::vector<BYTE>& out) {
    if (m_archive == nullptr) {
        // False sends the caller back to WriteString, which does nothing without an archive.
        return false;
    }
    Archive::LayOutString(text, out);
    return true;
}

const BYTE* CKTSerializationStream_Arch::PeekReadBytes(std::size_t& count) {
    count = 0;
    // A failed stream shows no bytes, so a block reader falls back to the typed reads and meets
    // the failure there.
    if (m_archive == nullptr || IsFailed()) {
        return nullptr;
    }
    return m_archive->PeekReadBytes(count);
}

// Until this call the archive still counts the peeked bytes as unread. The count must not exceed
// what PeekReadBytes reported.
void CKTSerializationStream_Arch::SkipReadBytes(std::size_t count) {
    if (m_archive != nullptr) {
        m_archive->SkipReadBytes(count);
    }
}

bool CKTSerializationStream_Arch::IsFailed() const {
    // Joins failures noted here or through SetFailed with a short read that the archive itself
    // recorded.
    return m_failed || (m_archive != nullptr && m_archive->IsReadShort());
}

std::uint64_t CKTSerializationStream_Arch::GetBytesLeft() const {
    // With 0 bytes left, CanHold refuses any positive count of records that take at least one
    // byte.
    return m_archive != nullptr ? m_archive->GetBytesLeft() : 0;
}
