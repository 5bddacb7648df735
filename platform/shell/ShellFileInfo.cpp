#include "platform/shell/ShellFileInfo.h"

#include "platform/gdi/GdiTypes.h"

DWORD_PTR SHGetFileInfoW(LPCWSTR /*path*/, DWORD /*fileAttributes*/, SHFILEINFOW* info,
                         UINT infoSize, UINT flags) {
    if ((flags & SHGFI_SYSICONINDEX) == 0) {
        return 0;
    }
    const bool small = (flags & SHGFI_SMALLICON) != 0;
    static HIMAGELIST smallList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
    static HIMAGELIST largeList = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 0, 1);
    if (info != nullptr && infoSize >= sizeof(SHFILEINFOW)) {
        *info = SHFILEINFOW{};
    }
    return reinterpret_cast<DWORD_PTR>(small ? smallList : largeList);
}
