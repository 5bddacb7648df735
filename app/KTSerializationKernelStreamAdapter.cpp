#include "app/KTSerializationKernelStreamAdapter.h"

#include "app/KTSerializationStream.h"

#include <bit>
#include <cstring>
#include <string>

CKTSerializationKernelStreamAdapter::CKTSerializationKernelStreamAdapter(
    IKTSerializationStream* stream, LONG mode)
    : m_stream(stream) {
    SetMode(mode);
}

CKTSerializationKernelStreamAdapter::~CKTSerializationKernelStreamAdapter() {
    Flush();
}

void CKTSerializationKernelStreamAdapter::Flush() {
    if (m_stream != nullptr && m_used > 0) {
        m_stream->WriteBytes(m_held.data(), m_used);
    }
    m_used = 0;
    if (m_stream != nullptr && m_taken > 0) {
        m_stream->SkipReadBytes(m_taken);
    }
    m_ahead = nullptr;
    m_aheadSize = 0;
    m_taken = 0;
}

bool CKTSerializationKernelStreamAdapter::Refill(std::size_t needed) {
    Flush();
    if (m_stream == nullptr) {
        return false;
    }
    m_ahead = m_stream->PeekReadBytes(m_aheadSize);
    if (m_ahead == nullptr || m_aheadSize < needed) {
        // The typed stream reads this value; what it showed is no longer where it was.
        m_ahead = nullptr;
        m_aheadSize = 0;
        return false;
    }
    return true;
}

// Inlined into each typed read with its constant size, so the value is one load.
inline bool CKTSerializationKernelStreamAdapter::Take(std::uint64_t& bits, int size) {
    const auto needed = static_cast<std::size_t>(size);
    if (m_aheadSize - m_taken < needed && !Refill(needed)) {
        return false;
    }
    bits = GetLittleEndian(m_ahead + m_taken, size);
    m_taken += needed;
    return true;
}

void CKTSerializationKernelStreamAdapter::MakeRoom() {
    if (m_held.empty()) {
        m_held.resize(kBlockSize);
    } else {
        Flush();
    }
}

// Inlined into each typed write with its constant size, so the value is one store.
inline void CKTSerializationKernelStreamAdapter::Put(std::uint64_t bits, int size) {
    if (m_stream == nullptr) {
        return;
    }
    if (m_used + sizeof bits > m_held.size()) {
        MakeRoom();
    }
    // The room checked above holds a whole 64-bit value, so on a little-endian machine one
    // store lays out every size at once; the bytes past `size` are overwritten by what
    // follows. A save writes hundreds of thousands of numbers, and the byte loop was a third
    // of its time.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(m_held.data() + m_used, &bits, sizeof bits);
    } else {
        PutLittleEndian(m_held.data() + m_used, bits, size);
    }
    m_used += static_cast<std::size_t>(size);
}

void CKTSerializationKernelStreamAdapter::WriteString(std::wstring_view value) {
    if (m_stream == nullptr) {
        return;
    }
    // Laid out by the typed stream and held with the numbers, so the blocks handed on stay
    // whole; a string longer than a block goes to the typed stream itself.
    if (m_stream->LayOutString(value, m_text) && m_text.size() <= kBlockSize) {
        if (m_used + m_text.size() > m_held.size()) {
            MakeRoom();
        }
        std::memcpy(m_held.data() + m_used, m_text.data(), m_text.size());
        m_used += m_text.size();
        return;
    }
    Flush();
    m_stream->WriteString(value);
}

void CKTSerializationKernelStreamAdapter::WriteByte(BYTE value) {
    Put(value, 1);
}

void CKTSerializationKernelStreamAdapter::WriteDouble(double value) {
    Put(std::bit_cast<std::uint64_t>(value), 8);
}

void CKTSerializationKernelStreamAdapter::WriteInt(LONG value) {
    WriteLong(value);
}

void CKTSerializationKernelStreamAdapter::WriteLong(LONG value) {
    Put(static_cast<std::uint32_t>(value), 4);
}

bool CKTSerializationKernelStreamAdapter::ReadString(std::wstring& value) {
    value.clear();
    Flush();
    if (IsFailed()) {
        return false;
    }
    m_stream->ReadString(&value);
    if (m_stream->IsFailed()) {
        value.clear();
        return false;
    }
    return true;
}

bool CKTSerializationKernelStreamAdapter::ReadByte(BYTE& value) {
    std::uint64_t bits = 0;
    if (Take(bits, 1)) {
        value = static_cast<BYTE>(bits);
        return true;
    }
    value = 0;
    if (IsFailed()) {
        return false;
    }
    BYTE read = 0;
    m_stream->ReadByte(&read);
    if (m_stream->IsFailed()) {
        return false;
    }
    value = read;
    return true;
}

bool CKTSerializationKernelStreamAdapter::ReadDouble(double& value) {
    std::uint64_t bits = 0;
    if (Take(bits, 8)) {
        value = std::bit_cast<double>(bits);
        return true;
    }
    value = 0.0;
    if (IsFailed()) {
        return false;
    }
    m_stream->ReadDouble(&value);
    if (m_stream->IsFailed()) {
        value = 0.0;
        return false;
    }
    return true;
}

bool CKTSerializationKernelStreamAdapter::ReadInt(LONG& value) {
    return ReadLong(value);
}

bool CKTSerializationKernelStreamAdapter::ReadLong(LONG& value) {
    std::uint64_t bits = 0;
    if (Take(bits, 4)) {
        value = static_cast<LONG>(static_cast<std::uint32_t>(bits));
        return true;
    }
    value = 0;
    if (IsFailed()) {
        return false;
    }
    m_stream->ReadInt32(&value);
    if (m_stream->IsFailed()) {
        value = 0;
        return false;
    }
    return true;
}

bool CKTSerializationKernelStreamAdapter::IsFailed() const {
    return m_stream == nullptr || m_stream->IsFailed();
}

void CKTSerializationKernelStreamAdapter::SetFailed() {
    // Nothing more is decoded from what was ready: every read after this one fails.
    Flush();
    if (m_stream != nullptr) {
        m_stream->SetFailed();
    }
}

std::uint64_t CKTSerializationKernelStreamAdapter::GetBytesLeft() const {
    return m_stream != nullptr ? m_stream->GetBytesLeft() - m_taken : 0;
}
