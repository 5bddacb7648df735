/*
 * Packs a printer choice into two global memory blocks and reads it back. Reading checks each
 * block's size, and the device offset, before using the contents. It then falls back in steps: the
 * name in the names block, the name in the settings block, the default printer. Storing builds
 * both new blocks before it frees the old pair, so a failure leaves the caller's handles as they
 * were.
 */
#include "platform/shell/PrinterHandles.h"

#include "platform/base/GlobalMemory.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace platform::shell {

namespace {

constexpr wchar_t kDriver[] = L"winspool";
constexpr std::size_t kHeaderChars = sizeof(DEVNAMES) / sizeof(wchar_t);

} // namespace

HGLOBAL MakeDevNames(const std::wstring& device, bool isDefault) {
    const std::wstring driver = kDriver;
    // Header, driver, device, then an empty output name.
    const std::size_t chars = kHeaderChars + driver.size() + 1 + device.size() + 1 + 1;
    // GHND zero-fills the block, so the empty output name at its end is already terminated and is
    // never written below.
    HGLOBAL block = GlobalAlloc(GHND, chars * sizeof(wchar_t));
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    if (!names) {
        GlobalFree(block);
        return nullptr;
    }
    names->wDriverOffset = static_cast<WORD>(kHeaderChars);
    // Offsets count characters, not bytes, and skip each NUL: for "PDF" the device starts 9 after
    // the driver and the output name 4 after the device.
    names->wDeviceOffset = static_cast<WORD>(names->wDriverOffset + driver.size() + 1);
    names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + device.size() + 1);
    names->wDefault = isDefault ? DN_DEFAULTPRN : 0;
    auto* text = reinterpret_cast<wchar_t*>(names);
    std::wmemcpy(text + names->wDriverOffset, driver.c_str(), driver.size() + 1);
    std::wmemcpy(text + names->wDeviceOffset, device.c_str(), device.size() + 1);
    GlobalUnlock(block);
    return block;
}

HGLOBAL MakeDevMode(const DEVMODEW& mode) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEW));
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, &mode, sizeof(DEVMODEW));
    GlobalUnlock(block);
    return block;
}

std::wstring DeviceNameOf(HGLOBAL devNames) {
    const SIZE_T bytes = devNames ? GlobalSize(devNames) : 0;
    if (bytes < sizeof(DEVNAMES))
        return {};
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    const std::size_t chars = bytes / sizeof(wchar_t);
    std::wstring device;
    // An offset pointing into the header or past the end yields an empty name instead of a stray
    // read.
    if (names && names->wDeviceOffset >= kHeaderChars && names->wDeviceOffset < chars) {
        const auto* text = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
        // The name ends at its NUL or, in a damaged block, at the block's end.
        device.assign(text, wcsnlen(text, chars - names->wDeviceOffset));
    }
    GlobalUnlock(devNames);
    return device;
}

std::optional<DEVMODEW> DevModeOf(HGLOBAL devMode) {
    if (!devMode || GlobalSize(devMode) < sizeof(DEVMODEW))
        return std::nullopt;
    const void* bytes = GlobalLock(devMode);
    if (!bytes)
        return std::nullopt;
    DEVMODEW mode;
    std::memcpy(&mode, bytes, sizeof(DEVMODEW));
    GlobalUnlock(devMode);
    // The copied array may be full with no NUL, and SelectionOf reads it as a C string.
    mode.dmDeviceName[CCHDEVICENAME - 1] = L'\0';
    return mode;
}

PrinterSelection SelectionOf(HGLOBAL devNames, HGLOBAL devMode) {
    PrinterSelection selection;
    selection.device = DeviceNameOf(devNames);
    if (selection.device.empty())
        if (const std::optional<DEVMODEW> mode = DevModeOf(devMode))
            selection.device = mode->dmDeviceName;
    if (selection.device.empty() || !IsPrinter(selection.device))
        selection.device = DefaultPrinterName();
    const std::optional<DEVMODEW> mode = DevModeOf(devMode);
    // A printer's name is cut to the field's length in its DEVMODEW.
    const std::wstring field = selection.device.substr(0, CCHDEVICENAME - 1);
    // After a fall back to another printer the names differ, so the old printer's settings are not
    // carried over to it.
    selection.mode = mode && field == mode->dmDeviceName ? *mode : DefaultDevMode(selection.device);
    return selection;
}

bool StoreSelection(const PrinterSelection& selection, HGLOBAL* devNames, HGLOBAL* devMode) {
    HGLOBAL names = MakeDevNames(selection.device, selection.device == DefaultPrinterName());
    HGLOBAL mode = MakeDevMode(selection.mode);
    // One of the two may have been made, so both are released before giving up.
    if (!names || !mode) {
        GlobalFree(names);
        GlobalFree(mode);
        return false;
    }
    if (*devNames)
        GlobalFree(*devNames);
    if (*devMode)
        GlobalFree(*devMode);
    *devNames = names;
    *devMode = mode;
    return true;
}

} // namespace platform::shell
