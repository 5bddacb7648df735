#include "app/KTSerializationKernelStreamAdapter.h"

#include "app/KTSerializationStream.h"

#include <string>

CKTSerializationKernelStreamAdapter::CKTSerializationKernelStreamAdapter(
    IKTSerializationStream* stream, LONG mode)
    : m_stream(stream) {
    SetMode(mode);
}

void CKTSerializationKernelStreamAdapter::WriteString(std::wstring_view value) {
    if (m_stream != nullptr) {
        m_stream->WriteString(value);
    }
}

void CKTSerializationKernelStreamAdapter::WriteByte(BYTE value) {
    if (m_stream != nullptr) {
        m_stream->WriteByte(value);
    }
}

void CKTSerializationKernelStreamAdapter::WriteDouble(double value) {
    if (m_stream != nullptr) {
        m_stream->WriteDouble(value);
    }
}

void CKTSerializationKernelStreamAdapter::WriteInt(LONG value) {
    if (m_stream != nullptr) {
        m_stream->WriteInt32(value);
    }
}

void CKTSerializationKernelStreamAdapter::WriteLong(LONG value) {
    if (m_stream != nullptr) {
        m_stream->WriteInt32(value);
    }
}

bool CKTSerializationKernelStreamAdapter::ReadString(std::wstring& value) {
    value.clear();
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
    if (m_stream != nullptr) {
        m_stream->SetFailed();
    }
}

std::uint64_t CKTSerializationKernelStreamAdapter::GetBytesLeft() const {
    return m_stream != nullptr ? m_stream->GetBytesLeft() : 0;
}
