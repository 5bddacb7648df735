#pragma once
// A device other than the display behind a surface context (a printer): it answers
// GetDeviceCaps for itself and lives as long as the context.

#include <cairo.h>
#include <optional>

namespace platform::gdi {

class DcDevice {
public:
    virtual ~DcDevice() = default;
    // The capability's value; nullopt where the display's answer holds.
    virtual std::optional<int> Caps(int index) const = 0;
    // A device whose page records vector drawing turns the page drawn so far into pixels when a
    // call needs them: the image the context draws on from then on, or null (no such page, or
    // no memory for its image).
    virtual cairo_surface_t* RasterizePage() { return nullptr; }
};

} // namespace platform::gdi
