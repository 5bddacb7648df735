#pragma once
// The typed stream over an Archive, which it does not own. Without an archive every operation
// does nothing.

#include "app/KTSerializationStream.h"

class Archive;

class CKTSerializationStream_Arch : public IKTSerializationStream {
public:
    explicit CKTSerializationStream_Arch(Archive* archive) : m_archive(archive) {}

    bool IsStoring() const override;
    CKTSerializationStream_Arch& WriteDouble(double value) override;
    CKTSerializationStream_Arch& WriteByte(BYTE value) override;
    CKTSerializationStream_Arch& WriteString(std::wstring_view value) override;
    CKTSerializationStream_Arch& WriteInt32(LONG value) override;
    CKTSerializationStream_Arch& WriteBytes(const BYTE* bytes, std::size_t count) override;
    CKTSerializationStream_Arch& ReadDouble(double* value) override;
    CKTSerializationStream_Arch& ReadByte(BYTE* value) override;
    CKTSerializationStream_Arch& ReadString(std::wstring* value) override;
    CKTSerializationStream_Arch& ReadInt32(LONG* value) override;

    bool LayOutString(std::wstring_view text, std::vector<BYTE>& out) override;
    const BYTE* PeekReadBytes(std::size_t& count) override;
    void SkipReadBytes(std::size_t count) override;

    bool IsFailed() const override;
    void SetFailed() override { m_failed = true; }
    std::uint64_t GetBytesLeft() const override;

private:
    // Reads `size` little-endian bytes into bits; false, leaving bits alone, when they are not
    // all there.
    bool ReadBits(std::uint64_t& bits, int size);
    void WriteBits(std::uint64_t bits, int size);

    Archive* m_archive;
    bool m_failed = false;
};
