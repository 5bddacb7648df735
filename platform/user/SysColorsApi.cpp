// SetSysColors: the new colours take effect and every top-level window is told with
// WM_SYSCOLORCHANGE, which the class library passes on to the window's children.

#include "platform/user/SysColorsApi.h"

#include "platform/gdi/SystemColorScheme.h"
#include "platform/user/User.h"

#include <vector>

namespace {

BOOL CollectTopLevel(HWND hwnd, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

} // namespace

BOOL SetSysColors(int count, const int* elements, const COLORREF* colors) {
    if (!platform::SetSystemColors(count, elements, colors))
        return FALSE;
    std::vector<HWND> windows;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows) {
        if (IsWindow(hwnd))
            SendMessageW(hwnd, WM_SYSCOLORCHANGE, 0, 0);
    }
    return TRUE;
}
