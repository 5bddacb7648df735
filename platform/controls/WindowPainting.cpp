/*
 * Hands out a fresh memory context for each successful BeginPaint, which EndPaint deletes, so the
 * two must be paired. The update rectangle is the whole client area; invalidating and updating
 * only check the handle.
 */
#include "platform/controls/WindowPainting.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    if (!IsWindow(hwnd) || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    paint->hdc = CreateCompatibleDC(nullptr);
    GetClientRect(hwnd, &paint->rcPaint);
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc)
        DeleteDC(paint->hdc);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    return IsWindow(hwnd);
}

BOOL UpdateWindow(HWND hwnd) {
    return IsWindow(hwnd);
}
