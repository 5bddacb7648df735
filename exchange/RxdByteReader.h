#pragma once
// Little-endian fields read from a byte range it never leaves. A read that does not fit the
// bytes left fails the reader, and every later read then fails too and yields zero or an empty
// string, so a caller reads a whole run of fields and asks once whether they were all there.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class RxdByteReader {
public:
    explicit RxdByteReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0);

    std::int32_t Int32();
    std::uint8_t Byte();
    double Double();
    void Skip(std::size_t count);
    // An int32 byte count and that many bytes of UTF-8 (each other byte as Windows-1252),
    // ending at the first zero byte. A negative count or one beyond the bytes left fails.
    std::wstring String();
    // An int32 count of records of at least `leastSize` bytes each; a negative count or one the
    // bytes left cannot hold fails and answers 0.
    std::int32_t Count(std::size_t leastSize);

    bool Failed() const { return m_failed; }
    void Fail() { m_failed = true; }
    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

private:
    // The next `count` bytes, or null (and failed) when they are not all there.
    const std::uint8_t* Take(std::size_t count);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset;
    bool m_failed = false;
};
