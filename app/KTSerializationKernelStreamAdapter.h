#pragma once
// Lets the kernel write and read its stream through the typed stream of the native file and
// the clipboard data, which it does not own. A read that fails leaves the typed stream failed
// too, so the container stops there; a record the kernel refuses fails it the same way.
//
// Writing, it lays numbers and bytes out itself, in the typed stream's layout, and hands them on
// in blocks: a save writes several values per object of a large plan, and a call through the
// typed stream and its archive for each would cost more than the value. Strings are laid out by
// the typed stream, whose text encoding is its own, and held with the numbers. What is held
// reaches the typed stream at Flush and when the adapter goes.
//
// Reading, it decodes numbers and bytes itself from what the typed stream has ready in memory
// and tells the stream how much it took at Flush, before a string or a question about what is
// left, and when the adapter goes; a value that is not all ready goes through the typed
// stream, which handles the end of the data.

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

    // Hands what is held to the typed stream, or tells it what was read; whoever uses the
    // stream directly calls this first.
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
    // Room for one more value: the block on first use, else an empty one.
    void MakeRoom();
    // The next `size` bytes as a little-endian value, when they are all ready in memory.
    bool Take(std::uint64_t& bits, int size);
    // Asks the typed stream for what it has ready; false when fewer than `needed` bytes are.
    bool Refill(std::size_t needed);

    IKTSerializationStream* m_stream;
    // A block sized once; the first m_used bytes wait to be handed on.
    std::vector<BYTE> m_held;
    std::size_t m_used = 0;
    // One string as the typed stream lays it out, kept for the next.
    std::vector<BYTE> m_text;
    // Reading: the bytes the typed stream showed, and how many of them were taken.
    const BYTE* m_ahead = nullptr;
    std::size_t m_aheadSize = 0;
    std::size_t m_taken = 0;
};
