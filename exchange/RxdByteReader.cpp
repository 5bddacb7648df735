/*
 * Decodes fields by taking raw bytes through Take, the one place that checks the range and moves
 * the offset. Count builds on Int32, and String on Count and Take. The failed flag is never reset,
 * so one check after many reads is enough.
 */
#include "exchange/RxdByteReader.h"

#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

RxdByteReader::RxdByteReader(std::span<const std::uint8_t> bytes, std::size_t offset)
    : m_bytes(bytes), m_offset(std::min(offset, bytes.size())), m_failed(offset > bytes.size()) {}

const std::uint8_t* RxdByteReader::Take(std::size_t count) {
    // Compared with the bytes left, not as offset plus count, which could wrap around for a huge
    // count.
    if (m_failed || count > Remaining()) {
        m_failed = true;
        return nullptr;
    }
    const std::uint8_t* bytes = m_bytes.data() + m_offset;
    m_offset += count;
    return bytes;
}

std::int32_t RxdByteReader::Int32() {
    const std::uint8_t* bytes = Take(4);
    if (bytes == nullptr) {
        return 0;
    }
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

std::uint8_t RxdByteReader::Byte() {
    const std::uint8_t* bytes = Take(1);
    return bytes == nullptr ? 0 : bytes[0];
}

double RxdByteReader::Double() {
    const std::uint8_t* bytes = Take(8);
    if (bytes == nullptr) {
        return 0.0;
    }
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = bits << 8 | bytes[i];
    }
    return std::bit_cast<double>(bits);
}

void RxdByteReader::Skip(std::size_t count) {
    Take(count);
}

std::wstring RxdByteReader::String() {
    const std::int32_t length = Count(1);
    const std::uint8_t* bytes = Take(static_cast<std::size_t>(length));
    if (bytes == nullptr || length == 0) {
        return {};
    }
    const auto* text = reinterpret_cast<const char*>(bytes);
    // The offset has already passed the full length: 6 bytes holding "abc", a zero and "xy" give
    // "abc".
    return platform::Utf8ToWide(
        std::string_view(text, strnlen(text, static_cast<std::size_t>(length))));
}

std::int32_t RxdByteReader::Count(std::size_t leastSize) {
    const std::int32_t count = Int32();
    // Multiplied in 64 bits. With 100 bytes left, three 28-byte records (84) pass and four (112)
    // fail.
    if (m_failed || count < 0 || static_cast<std::uint64_t>(count) * leastSize > Remaining()) {
        m_failed = true;
        return 0;
    }
    return count;
}
