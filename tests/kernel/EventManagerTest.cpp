#include "KernelFixture.h"

#include "kernel/KTKernelEventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

using Log = std::vector<std::string>;

IKTTask* FakeTask(int n) {
    return reinterpret_cast<IKTTask*>(static_cast<std::uintptr_t>(n * 16));
}

void PostTask(CKTKernelEventManagerBase& bus, CKTKernelEventEnum kind = keTaskAdd) {
    if (kind == keTaskAdd) {
        bus.Post(std::make_unique<CKTKernelEventTaskAdd>(FakeTask(1)), false);
    } else {
        bus.Post(std::make_unique<CKTKernelEventTaskDel>(FakeTask(1)), false);
    }
}

} // namespace

TEST(EventManager, EachListenerHearsTheWholeBatchBeforeTheNext) {
    CKTKernelEventManagerBase bus;
    Log log;
    CRecordingListener a("A", log);
    CRecordingListener b("B", log);
    bus.AddListener(&a);
    bus.AddListener(&b);
    PostTask(bus, keTaskAdd);
    PostTask(bus, keTaskDel);

    bus.Flush();

    EXPECT_EQ(log,
              (Log{"A:FlushBegin", "B:FlushBegin", "A:BatchBegin", "A:28", "A:29", "A:BatchEnd",
                   "B:BatchBegin", "B:28", "B:29", "B:BatchEnd", "A:FlushEnd", "B:FlushEnd"}));
    EXPECT_TRUE(bus.GetOpenBatch().empty());
    EXPECT_FALSE(bus.IsDispatching());
}

TEST(EventManager, EmptyFlushFramesOneEmptyBatchAndDuplicateAddHearsOnce) {
    CKTKernelEventManagerBase bus;
    Log log;
    CRecordingListener a("A", log);
    bus.AddListener(&a);
    bus.AddListener(&a);

    bus.Flush();

    EXPECT_EQ(log, (Log{"A:FlushBegin", "A:BatchBegin", "A:BatchEnd", "A:FlushEnd"}));
    EXPECT_EQ(bus.GetListeners().size(), 1u);
}

// What a bus does with an event a listener posts while the bus delivers.
TEST(EventManager, EventsPostedWhileDispatchingFollowDropAndRepeatFlags) {
    struct Case {
        bool drop;
        bool repeat;
        Log expected;
    } cases[] = {
        // The client bus: dropped.
        {true, false, {"A:FlushBegin", "A:BatchBegin", "A:28", "A:BatchEnd", "A:FlushEnd"}},
        // The kernel bus: delivered in the next pass.
        {false,
         true,
         {"A:FlushBegin", "A:BatchBegin", "A:28", "A:BatchEnd", "A:BatchBegin", "A:29",
          "A:BatchEnd", "A:FlushEnd"}},
        // Kept but not repeated: destroyed at the end of the flush, not delivered later.
        {false, false, {"A:FlushBegin", "A:BatchBegin", "A:28", "A:BatchEnd", "A:FlushEnd"}},
    };
    for (const Case& c : cases) {
        CKTKernelEventManagerBase bus;
        bus.SetDropWhileDispatching(c.drop);
        bus.SetRepeat(c.repeat);
        Log log;
        CRecordingListener a("A", log);
        a.onEvent = [&bus](const CEvent<CKTKernelEventEnum>& event) {
            if (event.GetType() == keTaskAdd) {
                PostTask(bus, keTaskDel);
            }
        };
        bus.AddListener(&a);
        PostTask(bus);

        bus.Flush();
        EXPECT_EQ(log, c.expected) << "drop " << c.drop << " repeat " << c.repeat;
        EXPECT_TRUE(bus.GetOpenBatch().empty());

        log.clear();
        bus.Flush();
        EXPECT_EQ(log, (Log{"A:FlushBegin", "A:BatchBegin", "A:BatchEnd", "A:FlushEnd"}));
    }
}

TEST(EventManager, ListenerThatLeavesMidPassIsNotCalledAgain) {
    CKTKernelEventManagerBase bus;
    Log log;
    CRecordingListener a("A", log);
    CRecordingListener b("B", log);
    auto c = std::make_unique<CRecordingListener>("C", log);
    bus.AddListener(&a);
    bus.AddListener(&b);
    bus.AddListener(c.get());
    // A removes itself after its first event and destroys C, whose turn has not come yet;
    // B goes on hearing everything.
    a.onEvent = [&](const CEvent<CKTKernelEventEnum>&) {
        bus.RemoveListener(&a);
        c.reset();
    };
    PostTask(bus, keTaskAdd);
    PostTask(bus, keTaskDel);

    bus.Flush();

    EXPECT_EQ(log, (Log{"A:FlushBegin", "B:FlushBegin", "C:FlushBegin", "A:BatchBegin", "A:28",
                        "B:BatchBegin", "B:28", "B:29", "B:BatchEnd", "B:FlushEnd"}));
    EXPECT_EQ(bus.GetListeners(), (std::vector<CEventListener<CKTKernelEventEnum>*>{&b}));
}

TEST(EventManager, ListenerAddedDuringAPassHearsFromTheNextPass) {
    CKTKernelEventManagerBase bus;
    bus.SetDropWhileDispatching(false);
    bus.SetRepeat(true);
    Log log;
    CRecordingListener a("A", log);
    CRecordingListener late("L", log);
    a.onEvent = [&](const CEvent<CKTKernelEventEnum>& event) {
        if (event.GetType() == keTaskAdd) {
            bus.AddListener(&late);
            PostTask(bus, keTaskDel);
        }
    };
    bus.AddListener(&a);
    PostTask(bus);

    bus.Flush();

    EXPECT_EQ(
        log, (Log{"A:FlushBegin", "A:BatchBegin", "A:28", "A:BatchEnd", "A:BatchBegin", "A:29",
                  "A:BatchEnd", "L:BatchBegin", "L:29", "L:BatchEnd", "A:FlushEnd", "L:FlushEnd"}));
}

TEST(EventManager, ListenerAndBusForgetEachOtherWhicheverGoesFirst) {
    Log log;
    auto listener = std::make_unique<CRecordingListener>("A", log);
    auto first = std::make_unique<CKTKernelEventManagerBase>();
    CKTKernelEventManagerBase second;
    first->AddListener(listener.get());
    second.AddListener(listener.get());
    EXPECT_EQ(listener->GetEventManagers().size(), 2u);

    first.reset();
    EXPECT_EQ(listener->GetEventManagers().size(), 1u);

    listener.reset();
    EXPECT_TRUE(second.GetListeners().empty());
    second.Flush();
    EXPECT_TRUE(log.empty());
}

TEST(EventManager, PassLimitStopsABusWhoseListenersNeverSettle) {
    CKTKernelEventManagerBase bus;
    bus.SetDropWhileDispatching(false);
    bus.SetRepeat(true);
    bus.SetPassLimit([] { return 3; });
    Log log;
    CRecordingListener a("A", log);
    a.onEvent = [&bus](const CEvent<CKTKernelEventEnum>&) { PostTask(bus); };
    bus.AddListener(&a);
    PostTask(bus);

    bus.Flush();

    EXPECT_EQ(std::count(log.begin(), log.end(), "A:BatchBegin"), 3);
    EXPECT_EQ(log.back(), "A:FlushEnd");
    EXPECT_TRUE(bus.GetOpenBatch().empty());
}

TEST(EventManager, ThrowingListenerLeavesTheBusIdleAndItsBatchGone) {
    CKTKernelEventManagerBase bus;
    Log log;
    CRecordingListener a("A", log);
    bool fail = true;
    a.onEvent = [&fail](const CEvent<CKTKernelEventEnum>&) {
        if (fail) {
            throw std::runtime_error("listener failed");
        }
    };
    bus.AddListener(&a);
    PostTask(bus);

    EXPECT_THROW(bus.Flush(), std::runtime_error);
    EXPECT_FALSE(bus.IsDispatching());

    fail = false;
    log.clear();
    bus.Flush();
    EXPECT_EQ(log, (Log{"A:FlushBegin", "A:BatchBegin", "A:BatchEnd", "A:FlushEnd"}));
}

TEST(EventManager, PostWithFlushNowDeliversAtOnce) {
    CKTKernelEventManagerBase bus;
    Log log;
    CRecordingListener a("A", log);
    bus.AddListener(&a);

    bus.Post(std::make_unique<CKTKernelEventTaskAdd>(FakeTask(1)), true);

    EXPECT_EQ(log, (Log{"A:FlushBegin", "A:BatchBegin", "A:28", "A:BatchEnd", "A:FlushEnd"}));
}
