#pragma once
// The typed stream the native file's items and the clipboard data are written and read
// through: doubles (8 bytes), bytes, strings and 32-bit values, little-endian. A value that
// cannot be read leaves its destination as it was (a byte reads as 0xFF), and the stream
// remembers it: an item reader stops once IsFailed, and checks counts against GetBytesLeft
// before it trusts them.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A number's `size` low bytes laid out little-endian at `at`, as the stream stores numbers, for
// writers that hand over blocks of values; answers the byte after them.
inline BYTE* PutLittleEndian(BYTE* at, std::uint64_t bits, int size) {
    for (int i = 0; i < size; ++i) {
        at[i] = static_cast<BYTE>(bits >> (8 * i));
    }
    return at + size;
}

// The number stored little-endian in the `size` bytes at `at`.
inline std::uint64_t GetLittleEndian(const BYTE* at, int size) {
    std::uint64_t bits = 0;
    for (int i = 0; i < size; ++i) {
        bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    }
    return bits;
}

class IKTSerializationStream {
public:
    virtual ~IKTSerializationStream() = default;

    virtual bool IsStoring() const = 0;
    virtual IKTSerializationStream& WriteDouble(double value) = 0;
    virtual IKTSerializationStream& WriteByte(BYTE value) = 0;
    virtual IKTSerializationStream& WriteString(std::wstring_view value) = 0;
    virtual IKTSerializationStream& WriteInt32(LONG value) = 0;
    // Bytes already in the stream's layout, as the typed writes would have put them.
    virtual IKTSerializationStream& WriteBytes(const BYTE* bytes, std::size_t count) = 0;
    virtual IKTSerializationStream& ReadDouble(double* value) = 0;
    virtual IKTSerializationStream& ReadByte(BYTE* value) = 0;
    virtual IKTSerializationStream& ReadString(std::wstring* value) = 0;
    virtual IKTSerializationStream& ReadInt32(LONG* value) = 0;

    // Writing: the bytes WriteString would store for `text`, for a writer that hands over blocks;
    // false when the stream lays strings out only as it writes them.
    virtual bool LayOutString(std::wstring_view /*text*/, std::vector<BYTE>& /*out*/) {
        return false;
    }

    // Reading: the next bytes of the data that already lie in memory (null and 0 when none do,
    // or once the stream failed), so that a reader of many values decodes them itself; it
    // hands back how many it took with SkipReadBytes before any other call on the stream.
    virtual const BYTE* PeekReadBytes(std::size_t& count) {
        count = 0;
        return nullptr;
    }
    virtual void SkipReadBytes(std::size_t /*count*/) {}

    // A read ran past the end of the data, or a reader found the data invalid (SetFailed).
    virtual bool IsFailed() const = 0;
    virtual void SetFailed() = 0;
    // Bytes not read yet.
    virtual std::uint64_t GetBytesLeft() const = 0;
    // Whether a count of records of at least minBytes each fits into what is left.
    bool CanHold(LONG count, std::uint64_t minBytes) const {
        return count >= 0 && static_cast<std::uint64_t>(count) * minBytes <= GetBytesLeft();
    }
};
