// The SDI and in-place frames: the frame override while in-place frames activate and go, the
// container's frame taken over by a toolkit container frame, and the SDI frame's bars,
// placement and layout while it is sized.

#include "toolkit/bars/RXKMFrameWnd.h"
#include "toolkit/bars/RXKMOleCntrFrameWnd.h"
#include "toolkit/bars/RXKMOleDocIPFrameWnd.h"
#include "toolkit/bars/RXKMOleIPFrameWnd.h"

#include "tests/toolkit/demo/program/resources/resource.h"

#include "platform/afx/AfxRes.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

#include "RegistryFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives a test a visible plain window to stand for the container and an empty frame override. The
// override is shared state reached through free functions, so it is cleared on both sides of a
// test; a frame left in it would become the answer in the next one.
class InPlaceFrameTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        InitCommonControls();
        RXKMSetFrameOverride(nullptr);
        m_container =
            ::CreateWindowExW(0, L"STATIC", L"Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              600, 400, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // Cleared while the container still stands, because destroying the container also destroys
        // in-place frames that are still its children.
        RXKMSetFrameOverride(nullptr);
        ::DestroyWindow(m_container);
        RegistryFixture::TearDown();
    }
    // In place: a child of the container's window.
    template <class Frame> Frame* Make(LPCWSTR title) {
        // Not deleted by the tests: a frame window deletes its own object once its window is
        // destroyed, so the tests end it with DestroyWindow.
        auto* frame = new Frame;
        // EXPECT rather than ASSERT, since a fatal assertion returns void and this function
        // returns a pointer.
        EXPECT_TRUE(frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                  CWnd::FromHandle(m_container)));
        return frame;
    }

    platform::testing::Harness m_harness;
    // The container is another program's window: no object of this library behind it.
    HWND m_container = nullptr;
};

// The steps run in order on the same two frames, so an expected value rests on the steps before
// it. With A and then B active, deactivating B falls back to A, and deactivating A as well leaves
// null. The same fallback is then checked for destroyed frames.
TEST_F(InPlaceFrameTest, TheOverrideFollowsActivationAndGoesBackWhenAFrameLeaves) {
    CFrameWnd* a = Make<CRXKMOleIPFrameWnd>(L"A");
    CFrameWnd* b = Make<CRXKMOleDocIPFrameWnd>(L"B");
    // B's handle leads back to the object b itself. Asking for the top-level frame of this window
    // must still give A while A is the override.
    CWnd* elsewhere = CWnd::FromHandle(b->GetSafeHwnd());
    struct Step {
        const char* what;
        CFrameWnd* frame;
        int state; // a WM_ACTIVATE state, or kDestroy
        CFrameWnd* expected;
    };
    // Lies outside the WM_ACTIVATE states, which are 0, 1 and 2.
    constexpr int kDestroy = -1;
    const Step steps[] = {
        {"activate A", a, WA_ACTIVE, a},       {"activate B", b, WA_CLICKACTIVE, b},
        {"deactivate B", b, WA_INACTIVE, a},   {"deactivate A", a, WA_INACTIVE, nullptr},
        {"activate B again", b, WA_ACTIVE, b}, {"activate A over B", a, WA_ACTIVE, a},
        {"destroy A", a, kDestroy, b},         {"destroy B", b, kDestroy, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.state == kDestroy) {
            step.frame->DestroyWindow();
        } else {
            step.frame->SendMessage(WM_ACTIVATE, static_cast<WPARAM>(step.state), 0);
        }
        EXPECT_EQ(RXKMGetFrameOverride(), step.expected);
        // Without an override there is no frame to compare. This also keeps the lookup away from
        // B's object after the last step has destroyed it.
        if (step.expected != nullptr) {
            EXPECT_EQ(RXKMGetTopLevelFrame(elsewhere), step.expected);
        }
    }
}

// Activation puts a toolkit object around a foreign window and deactivation takes it off again.
// The test checks both ends: the wrapper is fully wired while active, and the window survives
// without it.
TEST_F(InPlaceFrameTest, TheContainersFrameIsTakenOverOnceAndGivenBack) {
    // The container is another program's window: no object of this library behind it.
    const HWND window =
        ::CreateWindowExW(0, L"STATIC", L"Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600,
                          400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The in-place frame is a child of m_container, while the window activated is a separate one,
    // so the wrapper found below must come from the handle passed in.
    auto* frame = Make<CRXKMOleIPFrameWnd>(L"Server");
    ASSERT_TRUE(frame->ActivateInPlace(window));
    auto* wrapper = dynamic_cast<CRXKMOleCntrFrameWnd*>(frame->m_pMainFrame);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSafeHwnd(), window);
    EXPECT_EQ(wrapper->m_pInPlaceFrame, frame);
    EXPECT_EQ(CRXKMGlobalUtils::Instance().GetDockManager(wrapper), wrapper->GetDockManager());
    EXPECT_EQ(wrapper->GetDockManager()->GetFrameWnd(), wrapper);

    // Creating the bars again for the same wrapper must not wrap the window twice, and activating
    // again on a window already taken over answers FALSE.
    EXPECT_TRUE(frame->OnCreateControlBars(wrapper, nullptr));
    EXPECT_EQ(frame->m_pMainFrame, wrapper) << "kept the second time";
    EXPECT_FALSE(frame->ActivateInPlace(window));

    frame->DeactivateInPlace();
    EXPECT_EQ(frame->m_pMainFrame, nullptr);
    // Giving back means detaching: the window still exists, but the permanent handle map no longer
    // holds an object for it.
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    frame->DestroyWindow();
}

// An SDI frame that counts its docking layouts.
class CountingFrame : public CRXKMFrameWnd {
public:
    int layouts = 0;
    // Counts the call and then lets the base class do the real layout, so the positions checked in
    // the test stay genuine.
    void AdjustDockingLayout(HDWP hdwp) override {
        ++layouts;
        CRXKMFrameWnd::AdjustDockingLayout(hdwp);
    }
};

class SdiFrameTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        // The toolbar's state belongs to the class, not to one bar, so it is reset before and
        // after a test to keep tests independent of their order.
        CRXKMToolBar::ResetClassState();
        m_workspace.SetRegistryBase(L"Settings");
    }
    void TearDown() override {
        CRXKMToolBar::ResetClassState();
        RegistryFixture::TearDown();
    }

    platform::testing::Harness m_harness;
    CRXKMWorkspace m_workspace;
};

TEST_F(SdiFrameTest, BarsDockAboveTheViewAndThePlacementReturns) {
    const CRect stored(60, 40, 700, 520);
    // Must be stored before LoadFrame, which is where the frame picks up its placement.
    ASSERT_TRUE(m_workspace.StoreWindowPlacement(stored, 0, SW_SHOWNORMAL));
    auto* frame = new CountingFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_DEMO_PLAN, WS_OVERLAPPEDWINDOW));
    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_EQ(window, stored);
    ASSERT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));

    CRXKMToolBar bar;
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, 0xE810));
    ASSERT_TRUE(bar.LoadToolBar(128));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    CWnd view;
    // Created at 10 by 10 on purpose: the frame's layout gives the pane with this ID the space the
    // bars leave, so its final size shows that the layout ran.
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                            AFX_IDW_PANE_FIRST));
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->RecalcLayout();
    m_harness.Pump();

    EXPECT_TRUE(bar.IsDocked());
    CRect barRect;
    bar.GetWindowRect(&barRect);
    frame->ScreenToClient(&barRect);
    CRect viewRect;
    view.GetWindowRect(&viewRect);
    frame->ScreenToClient(&viewRect);
    EXPECT_EQ(barRect.top, 0);
    EXPECT_GE(viewRect.top, barRect.bottom);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(viewRect.bottom, client.bottom);

    // Every sizing step lays the bars out again, a repeated size too.
    const int before = frame->layouts;
    for (const CRect& proposed :
         {CRect(60, 40, 720, 520), CRect(60, 40, 720, 520), CRect(60, 40, 680, 500)}) {
        // A fresh copy, because WM_SIZING passes a pointer to a rectangle that the receiver may
        // change.
        CRect step = proposed;
        frame->SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&step));
    }
    EXPECT_EQ(frame->layouts - before, 3);
    view.DestroyWindow();
    bar.DestroyWindow();
    frame->DestroyWindow();
}

} // namespace
