#pragma once
// One compiled resource: its type, its name and its bytes in the platform's binary form.

#include "tools/rc/RcError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A resource type or name: a 16-bit number, or an upper-case name.
struct ResourceId {
    bool named = false;
    std::uint16_t number = 0;
    std::wstring name;

    static ResourceId Number(std::uint16_t value) { return {false, value, {}}; }
    static ResourceId Name(std::wstring value) { return {true, 0, std::move(value)}; }
    bool operator==(const ResourceId&) const = default;
    std::string Describe() const;
};

struct CompiledResource {
    ResourceId type;
    ResourceId name;
    std::vector<std::uint8_t> data;
    SourceLocation where;
};

// The numbered types of the platform.
namespace type {
constexpr std::uint16_t kCursor = 1;
constexpr std::uint16_t kBitmap = 2;
constexpr std::uint16_t kIcon = 3;
constexpr std::uint16_t kMenu = 4;
constexpr std::uint16_t kDialog = 5;
constexpr std::uint16_t kString = 6;
constexpr std::uint16_t kAccelerator = 9;
constexpr std::uint16_t kRcData = 10;
constexpr std::uint16_t kGroupCursor = 12;
constexpr std::uint16_t kGroupIcon = 14;
constexpr std::uint16_t kVersion = 16;
constexpr std::uint16_t kHtml = 23;
constexpr std::uint16_t kManifest = 24;
constexpr std::uint16_t kToolbar = 241;
} // namespace type

} // namespace rc
