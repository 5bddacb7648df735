#pragma once
// Starting and stopping the GDI+ subset: nothing to start, but calls are counted so that a
// missing startup shows in tests as it would on the real thing.

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);
bool GdiplusIsStarted();

} // namespace Gdiplus
