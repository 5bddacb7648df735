#pragma once
// Lets the kernel write and read its stream through the typed stream of the native file and
// the clipboard data, which it does not own. A read that fails leaves the typed stream failed
// too, so the container stops there; a record the kernel refuses fails it the same way.

#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"

class IKTSerializationStream;

class CKTSerializationKernelStreamAdapter : public IKTKernelStreamWrite,
                                            public IKTKernelStreamRead {
public:
    CKTSerializationKernelStreamAdapter(IKTSerializationStream* stream, LONG mode);

    void WriteString(std::wstring_view value) override;
    void WriteByte(BYTE value) override;
    void WriteDouble(double value) override;
    void WriteInt(LONG value) override;
    void WriteLong(LONG value) override;

    bool ReadString(std::wstring& value) override;
    bool ReadByte(BYTE& value) override;
    bool ReadDouble(double& value) override;
    bool ReadInt(LONG& value) override;
    bool ReadLong(LONG& value) override;

    bool IsFailed() const override;
    void SetFailed() override;
    bool IsAtEnd() const override { return GetBytesLeft() == 0; }
    std::uint64_t GetBytesLeft() const override;

private:
    IKTSerializationStream* m_stream;
};
