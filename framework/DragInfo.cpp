/*
 * Packs a DragInfo into a fixed-size byte record and unpacks it again. Write and Read must agree
 * on every offset, so a field moved in one has to move in the other. Numbers are split and joined
 * by shifts on unsigned bits, which fixes the byte order whatever the machine, and texts are cut
 * to the room of their slot.
 */
#include "framework/DragInfo.h"

#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Each text slot ends where the next part begins: 40 + 254 * 2 = 548, and 548 + 1026 * 2 = 2600,
// the record size.
constexpr std::size_t kFirstTextOffset = 40;
constexpr std::size_t kSecondTextOffset = 548;

void PutInt(std::uint8_t* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt(const std::uint8_t* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

void PutDouble(std::uint8_t* at, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double GetDouble(const std::uint8_t* at) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

void PutText(std::uint8_t* at, const CString& text, int units) {
    auto bytes = platform::WideToUtf16LE(static_cast<const wchar_t*>(text));
    // One unit is held back for the terminator, so 254 units keep at most 506 bytes. The zero
    // itself is not written here; it comes from the memset in Write.
    std::size_t keep = std::min(bytes.size(), static_cast<std::size_t>(units - 1) * 2);
    if (keep >= 2 && keep < bytes.size()) {
        // A cut right after a high surrogate would leave half a pair, so that unit is dropped too.
        const unsigned last = bytes[keep - 2] | (bytes[keep - 1] << 8);
        if (last >= 0xD800 && last < 0xDC00)
            keep -= 2;
    }
    if (keep > 0)
        std::memcpy(at, bytes.data(), keep);
}

CString GetText(const std::uint8_t* at, int units) {
    std::size_t length = 0;
    // Stops at the end of the slot even when no terminator is found.
    while (length < static_cast<std::size_t>(units) &&
           (at[2 * length] != 0 || at[2 * length + 1] != 0))
        ++length;
    return CString(platform::Utf16LEToWide(at, 2 * length).c_str());
}

} // namespace

void DragInfo::Write(std::uint8_t* record) const {
    std::memset(record, 0, kRecordSize);
    PutInt(record, first);
    PutInt(record + 4, second);
    PutInt(record + 8, third);
    PutDouble(record + 16, firstValue);
    PutDouble(record + 24, secondValue);
    PutInt(record + 32, fourth);
    PutInt(record + 36, flags);
    PutText(record + kFirstTextOffset, firstText, kFirstTextUnits);
    PutText(record + kSecondTextOffset, secondText, kSecondTextUnits);
}

bool DragInfo::Read(const std::uint8_t* bytes, std::size_t size, DragInfo& info) {
    // A refused record leaves info untouched; bytes beyond the record size are ignored.
    if (bytes == nullptr || size < static_cast<std::size_t>(kRecordSize))
        return false;
    info.first = GetInt(bytes);
    info.second = GetInt(bytes + 4);
    info.third = GetInt(bytes + 8);
    info.firstValue = GetDouble(bytes + 16);
    info.secondValue = GetDouble(bytes + 24);
    info.fourth = GetInt(bytes + 32);
    info.flags = GetInt(bytes + 36);
    info.firstText = GetText(bytes + kFirstTextOffset, kFirstTextUnits);
    info.secondText = GetText(bytes + kSecondTextOffset, kSecondTextUnits);
    return true;
}
