#pragma once
// The framework's own drag as a drop target reads it: both private formats offered and a
// whole DragInfo record. A shorter record under our format's name is some other program's
// data, not ours. The object's block stays locked while this lives.

#include "framework/DragInfo.h"
#include "framework/LockedBlock.h"

#include <memory>

class COleDataObject;

struct PrivateDrag {
    explicit PrivateDrag(COleDataObject* data);

    bool valid = false;
    DragInfo info;
    DragPayload payload;
    std::unique_ptr<LockedBlock> object;
};
