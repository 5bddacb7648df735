#pragma once
// Delivers what is queued as the application's loop does, pre-translation first, then lets
// the harness finish what that started: input sent to dialogs and pages reaches them as a
// user's keys would.

#include "platform/afx/Wnd.h"
#include "platform/testing/Harness.h"

inline void DeliverQueued(platform::testing::Harness& harness) {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    harness.Pump();
}
