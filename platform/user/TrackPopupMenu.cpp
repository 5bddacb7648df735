// Popup menus on the screen: TrackPopupMenu and its extended form, ending a menu, and where
// the items of a tracked menu are.

#include "platform/base/LastError.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTable.h"
#include "platform/user/MenuTracker.h"
#include "platform/user/User.h"

using namespace platform::user;

namespace {

constexpr LONG ERROR_POPUP_ALREADY_ACTIVE = 1446;

} // namespace

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
    if (!IsMenu(menu))
        return FALSE;
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (params && params->cbSize != sizeof(TPMPARAMS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (MenuTracker::Current() && !(flags & TPM_RECURSE)) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return FALSE;
    }
    UINT command = 0;
    {
        MenuTracker tracker(menu, flags, owner);
        command = tracker.Run(POINT{x, y}, params ? &params->rcExclude : nullptr);
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(command);
    // The owner hears of the choice after the menu has gone, from its queue.
    if (command && !(flags & TPM_NONOTIFY) && IsWindow(owner)) {
        if (MenuTable::Get().SystemMenuOwner(menu))
            PostMessageW(owner, WM_SYSCOMMAND, command, MAKELPARAM(x, y));
        else
            PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    }
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
    if (MenuTracker* tracker = MenuTracker::Current())
        tracker->Cancel();
    return TRUE;
}

BOOL GetMenuItemRect(HWND, HMENU menu, UINT item, RECT* rect) {
    const MenuTracker* tracker = MenuTracker::Current();
    if (!rect || !tracker)
        return FALSE;
    return tracker->ItemRect(menu, static_cast<int>(item), rect);
}
