/*
 * Keeps the one GDI+ token that startup fills in and shutdown hands back, so startup must come
 * first.
 */
#include "framework/GdiPlusSession.h"

#include "platform/gdi/GdiplusStartup.h"

namespace {

ULONG_PTR g_gdiPlusToken = 0;

} // namespace

void StartupGdiPlus() {
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&g_gdiPlusToken, &input, nullptr);
}

void ShutdownGdiPlus() {
    Gdiplus::GdiplusShutdown(g_gdiPlusToken);
}
