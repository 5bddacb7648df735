#pragma once
// A kernel stream over bytes in memory, both directions at once: writes append, reads consume
// from a read position. Used for golden bytes, round trips and truncated input.

#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CKTKernelMemoryStream : public IKTKernelStreamWrite, public IKTKernelStreamRead {
public:
    explicit CKTKernelMemoryStream(LONG mode = kModeFile);
    CKTKernelMemoryStream(std::vector<std::uint8_t> bytes, LONG mode);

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

    bool IsFailed() const override { return m_failed; }
    void SetFailed() override { Fail(); }
    bool IsAtEnd() const override { return m_position >= m_bytes.size(); }
    std::uint64_t GetBytesLeft() const override;

    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }

private:
    void WriteLittleEndian(std::uint64_t value, int size);
    // Takes `size` bytes as a little-endian number, or fails.
    bool ReadLittleEndian(std::uint64_t& value, std::size_t size);
    bool Fail();

    std::vector<std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};
