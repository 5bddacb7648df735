#pragma once
// A device other than the display behind a surface context (a printer): it answers
// GetDeviceCaps for itself and lives as long as the context.

#include <optional>

namespace platform::gdi {

class DcDevice {
public:
    virtual ~DcDevice() = default;
    // The capability's value; nullopt where the display's answer holds.
    virtual std::optional<int> Caps(int index) const = 0;
};

} // namespace platform::gdi
