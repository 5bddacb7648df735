#pragma once
// A logical palette: only its entries, since every surface holds true colour.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

namespace platform::gdi {

struct GdiPalette : GdiObject {
    explicit GdiPalette(std::vector<PALETTEENTRY> paletteEntries)
        : GdiObject(ObjectKind::Palette), entries(std::move(paletteEntries)) {}
    std::vector<PALETTEENTRY> entries;
};

} // namespace platform::gdi
