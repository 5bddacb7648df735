#pragma once
// One grid column's stored layout: its id, its place in the grid, its width (whole grid units)
// and whether it is shown.

#include "platform/base/WinTypes.h"

class IKTSerializationStream;

class CKTDskStore_GridColumn {
public:
    virtual ~CKTDskStore_GridColumn() = default;
    // Column id, position (32-bit), width (double), shown (byte), both ways.
    virtual void Serialize(IKTSerializationStream& stream);

    LONG columnId = -1;
    LONG position = 0;
    double width = 0.0;
    bool shown = false;

    // Bytes one stored column takes, with the id in front of it.
    static constexpr int kStoredBytes = 4 + 4 + 4 + 8 + 1;
};
