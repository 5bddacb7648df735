#pragma once
// A font object: its LOGFONTW and the face it resolves to.

#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiObject.h"

namespace platform::gdi {

struct GdiFont : GdiObject {
    explicit GdiFont(const LOGFONTW& font) : GdiObject(ObjectKind::Font), face(font) {}
    FontFace face;
};

} // namespace platform::gdi
