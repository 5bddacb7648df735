#pragma once
// A region object: a Region under a handle.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Region.h"

namespace platform::gdi {

struct GdiRegion : GdiObject {
    explicit GdiRegion(Region value) : GdiObject(ObjectKind::Region), region(std::move(value)) {}
    Region region;
};

} // namespace platform::gdi
