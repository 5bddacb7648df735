/*
 * Answers two kinds of shell query in a fixed order: an icon request is settled first, and the
 * image-list request counts only without it. Both take their size from the same small-icon flag.
 */
#include "platform/shell/ShellFileInfo.h"

#include "platform/base/Paths.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ResourceImageLoading.h"

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD /*fileAttributes*/, SHFILEINFOW* info, UINT infoSize,
                         UINT flags) {
    const bool small = (flags & SHGFI_SMALLICON) != 0;
    const bool fits = info != nullptr && infoSize >= sizeof(SHFILEINFOW);
    if (flags & SHGFI_ICON) {
        if (!fits || path == nullptr || !PathFileExistsW(path)) {
            return 0;
        }
        *info = SHFILEINFOW{};
        const int size = small ? 16 : 32;
        info->hIcon =
            static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, size, size, 0));
        return info->hIcon != nullptr ? 1 : 0;
    }
    if ((flags & SHGFI_SYSICONINDEX) == 0) {
        return 0;
    }
    // Both lists are made on the first image-list request and kept, so later calls for one size
    // get the same handle.
    static HIMAGELIST smallList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
    static HIMAGELIST largeList = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 0, 1);
    if (fits) {
        *info = SHFILEINFOW{};
    }
    return reinterpret_cast<DWORD_PTR>(small ? smallList : largeList);
}
