#pragma once
// A printer selection as the print dialogs and the application keep it: a DEVNAMES block and a
// DEVMODEW block, each in its own global memory handle. The DEVNAMES block holds its header
// followed by the driver ("winspool"), device and output names, each NUL-terminated, at the
// character offsets the header gives.

#include "platform/base/WinTypes.h"
#include "platform/shell/Printers.h"

#include <optional>
#include <string>

namespace platform::shell {

struct PrinterSelection {
    std::wstring device;
    DEVMODEW mode;
};

// New blocks (the caller frees them); null when memory is short.
HGLOBAL MakeDevNames(const std::wstring& device, bool isDefault);
HGLOBAL MakeDevMode(const DEVMODEW& mode);
// The device name of a DEVNAMES block; empty for a null or malformed block.
std::wstring DeviceNameOf(HGLOBAL devNames);
// A copy of a DEVMODEW block; empty for a null block or one too small to be one.
std::optional<DEVMODEW> DevModeOf(HGLOBAL devMode);
// What the two blocks select: the printer they name when it exists (else the default printer),
// with their settings when the DEVMODEW block belongs to that printer (else its defaults).
PrinterSelection SelectionOf(HGLOBAL devNames, HGLOBAL devMode);
// Replaces the blocks behind the two handles by blocks for `selection` (the old ones are freed).
bool StoreSelection(const PrinterSelection& selection, HGLOBAL* devNames, HGLOBAL* devMode);

} // namespace platform::shell
