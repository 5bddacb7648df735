// Timers, hooks and monitors.

#include "platform/base/LastError.h"
#include "platform/user/Desktop.h"
#include "platform/user/HookTable.h"
#include "platform/user/Screen.h"
#include "platform/user/TimerTable.h"
#include "platform/user/User.h"
#include "platform/user/WindowTree.h"

#include <cwchar>

using namespace platform::user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    // A null window is allowed and goes on to the timer table as it is; only a handle that names
    // no window is refused.
    if (hwnd && !LookupWindow(hwnd))
        return 0;
    return Desktop::Get().Timers().Set(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    // The same rule as in SetTimer, so a timer set without a window can also be stopped without
    // one.
    if (hwnd && !LookupWindow(hwnd))
        return FALSE;
    if (!Desktop::Get().Timers().Kill(hwnd, id)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

HHOOK SetWindowsHookExW(int type, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    Desktop& desktop = Desktop::Get();
    // The checks run in a fixed order, each with its own error code, so with several bad arguments
    // the first one found is reported. The module handle is ignored.
    if (!HookTable::IsSupported(type)) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (!proc) {
        SetLastError(ERROR_INVALID_FILTER_PROC);
        return nullptr;
    }
    // Zero and the desktop's own thread both pass and lead to the same registration; hooks for
    // another thread are refused.
    if (threadId != 0 && threadId != desktop.ThreadId()) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return nullptr;
    }
    return desktop.Hooks().Add(type, proc);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    if (!Desktop::Get().Hooks().Remove(hook)) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    return Desktop::Get().Hooks().CallNext(hook, code, wParam, lParam);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    return Desktop::Get().ScreenState().FromPoint(point, flags);
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Desktop::Get().ScreenState().FromRect(*rect, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    // Without a window there is no place to measure from, so both the nearest and the primary flag
    // give the primary monitor, and only MONITOR_DEFAULTTONULL gives null.
    if (!w)
        return flags == MONITOR_DEFAULTTONULL
                   ? nullptr
                   : Desktop::Get().ScreenState().FromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    // A minimised window counts where it will be restored.
    const RECT rect =
        w->IsIconic() && w->IsTopLevel() ? RECT(w->normalRect) : RECT(w->ScreenRect());
    return Desktop::Get().ScreenState().FromRect(rect, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    const auto* area = Desktop::Get().ScreenState().Find(monitor);
    // The caller's cbSize tells which of the two structures it passed. Another size is refused
    // before anything is written, since the space behind the pointer would be unknown.
    if (!area || !info ||
        (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->rcMonitor = area->bounds;
    info->rcWork = area->work;
    // Find answers a pointer into the same list, so comparing addresses is enough to recognise the
    // first monitor, the primary one.
    info->dwFlags =
        area == &Desktop::Get().ScreenState().Monitors().front() ? MONITORINFOF_PRIMARY : 0;
    // Only the larger structure has room for the name. The handle's value is the index plus one,
    // so the first monitor is named DISPLAY1; the limit of 32 includes the terminating null.
    if (info->cbSize == sizeof(MONITORINFOEXW)) {
        const auto index = reinterpret_cast<ULONG_PTR>(monitor);
        std::swprintf(static_cast<MONITORINFOEXW*>(info)->szDevice, 32, L"\\\\.\\DISPLAY%lu",
                      static_cast<unsigned long>(index));
    }
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC, const RECT* clip, MONITORENUMPROC proc, LPARAM data) {
    if (!proc)
        return FALSE;
    const auto& monitors = Desktop::Get().ScreenState().Monitors();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        // A copy, because clipping changes it. For a monitor 0..1280 wide and a clip from 1000 to
        // 1500, the callback gets 1000..1280; monitors outside the clip are skipped.
        RECT area = monitors[i].bounds;
        if (clip && !IntersectRect(&area, &area, clip))
            continue;
        // The handle must follow the index-plus-one rule of Screen, or the callback could not pass
        // it to GetMonitorInfoW. A callback answering FALSE stops the enumeration and makes the
        // whole call return FALSE.
        if (!proc(reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(i + 1)), nullptr, &area, data))
            return FALSE;
    }
    return TRUE;
}
