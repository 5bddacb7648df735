#include "AfxFixture.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinThread.h"
#include "platform/controls/Controls.h"
#include "platform/user/User.h"

namespace platform::afx::testing {

AfxTest::AfxTest() {
    InitCommonControls();
}

void AfxTest::RunPending() {
    // A storm of messages must not keep the test going for ever.
    for (int round = 0; round < 1000; ++round) {
        bool any = false;
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            if (msg.message == WM_QUIT) {
                m_quit = true;
                continue;
            }
            CWinThread* thread = AfxGetThread();
            if (!thread || !thread->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (CWinThread* thread = AfxGetThread())
            thread->OnIdle(0);
        // The harness runs the scripts whose windows opened and anything they queued.
        if (harness.Pump() == 0 && !any)
            return;
    }
    ADD_FAILURE() << "the application's messages never run out";
}

} // namespace platform::afx::testing
