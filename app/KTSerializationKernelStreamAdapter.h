#pragma once
// Lets the kernel write and read its stream through the typed stream of the native file and
// the clipboard data, which it does not own. A read that fails leaves the typed stream failed
// too, so the container stops there; a record the kernel refuses fails it the same way.
//
// Writing, it lays numbers and bytes out itself, in the typed stream's layout, and hands them on
// in blocks: a save writes several values per object of a large plan, and a call through the
// typed stream and its archive for each would cost more than the value. Strings go through the
// typed stream, whose text encoding is its own. What is held reaches the typed stream at Flush,
// before a string, and when the adapter goes.

#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class IKTSerializationStream;

class CKTSerializationKernelStreamAdapter : public IKTKernelStreamWrite,
                                            public IKTKernelStreamRead {
public:
    CKTSerializationKernelStreamAdapter(IKTSerializationStream* stream, LONG mode);
    ~CKTSerializationKernelStreamAdapter() override;
    CKTSerializationKernelStreamAdapter(const CKTSerializationKernelStreamAdapter&) = delete;
    CKTSerializationKernelStreamAdapter&
    operator=(const CKTSerializationKernelStreamAdapter&) = delete;

    // Hands what is held to the typed stream; whoever writes to it directly calls this first.
    void Flush();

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
    static constexpr std::size_t kBlockSize = 65536;

    // Holds the value's `size` low bytes, little-endian.
    void Put(std::uint64_t bits, int size);

    IKTSerializationStream* m_stream;
    // A block sized once; the first m_used bytes wait to be handed on.
    std::vector<BYTE> m_held;
    std::size_t m_used = 0;
};
