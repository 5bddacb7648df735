#pragma once
// What the framework's private drag formats carry. DragInfo travels as a 2600-byte
// little-endian record, written field by field: three integers (0, 4, 8), four reserved bytes,
// two doubles (16, 24), a fourth integer (32), flags (36; 0x2: the drop is a copy whatever
// the keys say), a text of 254 UTF-16 units (40) and one of 1026 units (548), each
// zero-terminated. The payload is the dragged object's bytes, valid during the call only.

#include "platform/base/String.h"

#include <cstdint>
#include <vector>

struct DragInfo {
    static constexpr int kRecordSize = 2600;
    static constexpr int kFirstTextUnits = 254;
    static constexpr int kSecondTextUnits = 1026;
    static constexpr std::int32_t kForceCopy = 0x2;

    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
    double firstValue = 0.0;
    double secondValue = 0.0;
    std::int32_t fourth = 0;
    std::int32_t flags = 0;
    CString firstText;
    CString secondText;
};

struct DragPayload {
    std::int32_t size = 0;
    const std::uint8_t* bytes = nullptr;
};

// The names of dropped files in the order of the drop, empty names left out.
using DroppedFileList = std::vector<CString>;
