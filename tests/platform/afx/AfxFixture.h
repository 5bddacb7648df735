#pragma once
// A headless desktop with the control classes registered, scripts for modal dialogs and
// message boxes, and the application's own loop for what is pending: every message passes
// the running thread's PreTranslateMessage (accelerators, dialog keys) before it is
// dispatched, and idle time follows, as in CWinThread::Run.

#include "platform/testing/Harness.h"
#include "platform/testing/ModalScripts.h"

#include <gtest/gtest.h>

namespace platform::afx::testing {

using platform::testing::DialogDriver;
using platform::testing::Harness;
using platform::testing::kCtrl;
using platform::testing::kNone;
using platform::testing::kShift;
using platform::testing::ModalScripts;

class AfxTest : public ::testing::Test {
protected:
    AfxTest();

    // Delivers what is pending the way the application's loop does, then gives idle time,
    // until nothing is left.
    void RunPending();
    bool QuitSeen() const { return m_quit; }

    Harness harness;
    ModalScripts scripts{harness};

private:
    bool m_quit = false;
};

} // namespace platform::afx::testing
