#include "KernelFixture.h"

#include "kernel/KTKernelEventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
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

// A listener that hears only some kinds: the others pass it by, the batch hooks still see all.
class CPickyListener : public CRecordingListener {
public:
    CPickyListener(std::string name, std::vector<std::string>& log,
                   std::initializer_list<CKTKernelEventEnum> heard)
        : CRecordingListener(std::move(name), log), m_heard(heard) {}
    const Kinds* GetHeardKinds() const override { return &m_heard; }

private:
    Kinds m_heard;
};

TEST(EventManager, ListenerHearingSomeKindsGetsThemInOrderAndMayLeaveMidPass) {
    CKTKernelEventManagerBase bus;
    Log log;
    CPickyListener a("A", log, {keTaskDel});
    CRecordingListener b("B", log);
    auto c =
        std::make_unique<CPickyListener>("C", log, std::initializer_list{keTaskAdd, keTaskDel});
    bus.AddListener(&a);
    bus.AddListener(&b);
    bus.AddListener(c.get());
    std::size_t seenByA = 0;
    PostTask(bus, keTaskAdd);
    PostTask(bus, keTaskDel);
    PostTask(bus, keTaskAdd);
    PostTask(bus, keTaskDel);

    bus.Flush();
    EXPECT_EQ(log,
              (Log{"A:FlushBegin", "B:FlushBegin", "C:FlushBegin", "A:BatchBegin", "A:29", "A:29",
                   "A:BatchEnd",   "B:BatchBegin", "B:28",         "B:29",         "B:28", "B:29",
                   "B:BatchEnd",   "C:BatchBegin", "C:28",         "C:29",         "C:28", "C:29",
                   "C:BatchEnd",   "A:FlushEnd",   "B:FlushEnd",   "C:FlushEnd"}));

    // At its first event A leaves and destroys C, which hears only some kinds too: neither is
    // called again, B hears everything.
    a.onEvent = [&](const CEvent<CKTKernelEventEnum>&) {
        ++seenByA;
        bus.RemoveListener(&a);
        c.reset();
    };
    log.clear();
    PostTask(bus, keTaskAdd);
    PostTask(bus, keTaskDel);
    PostTask(bus, keTaskDel);

    bus.Flush();
    EXPECT_EQ(seenByA, 1u);
    EXPECT_EQ(log, (Log{"A:FlushBegin", "B:FlushBegin", "C:FlushBegin", "A:BatchBegin", "A:29",
                        "B:BatchBegin", "B:28", "B:29", "B:29", "B:BatchEnd", "B:FlushEnd"}));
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

// Buses and listeners keep where each stands in the other's list; whatever leaves in whatever
// order, both sides must still name exactly each other, and buses keep their listeners' order.
TEST(EventManager, ManyBusesAndListenersStayPairedThroughMixedDepartures) {
    using Listener = CEventListener<CKTKernelEventEnum>;
    using Bus = CKTKernelEventManagerBase;
    Log log;
    std::vector<std::unique_ptr<CRecordingListener>> listeners;
    for (int i = 0; i < 12; ++i) {
        listeners.push_back(std::make_unique<CRecordingListener>(std::to_string(i), log));
    }
    std::vector<std::unique_ptr<Bus>> buses;
    for (int b = 0; b < 4; ++b) {
        buses.push_back(std::make_unique<Bus>());
        for (const auto& listener : listeners) {
            buses[b]->AddListener(listener.get());
        }
    }
    // Out of turn: from the middle, the front and the back, a bus, then listeners outright.
    buses[1]->RemoveListener(listeners[5].get());
    buses[1]->RemoveListener(listeners[0].get());
    buses[2]->RemoveListener(listeners[11].get());
    buses[0]->RemoveListener(listeners[7].get());
    buses[0]->AddListener(listeners[7].get());
    buses[3].reset();
    listeners[3].reset();
    listeners[9].reset();

    const std::vector<int> expected[] = {
        {0, 1, 2, 4, 5, 6, 8, 10, 11, 7}, {1, 2, 4, 6, 7, 8, 10, 11}, {0, 1, 2, 4, 5, 6, 7, 8, 10}};
    const auto named = [&](const std::vector<int>& indexes) {
        std::vector<Listener*> out;
        for (int i : indexes) {
            out.push_back(listeners[i].get());
        }
        return out;
    };
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(buses[b]->GetListeners(), named(expected[b])) << "bus " << b;
    }
    for (int i = 0; i < 12; ++i) {
        if (listeners[i] == nullptr) {
            continue;
        }
        std::set<CEventManager<CKTKernelEventEnum>*> joined;
        for (int b = 0; b < 3; ++b) {
            const auto& on = buses[b]->GetListeners();
            if (std::find(on.begin(), on.end(), listeners[i].get()) != on.end()) {
                joined.insert(buses[b].get());
            }
        }
        const auto managers = listeners[i]->GetEventManagers();
        EXPECT_EQ(std::set<CEventManager<CKTKernelEventEnum>*>(managers.begin(), managers.end()),
                  joined)
            << "listener " << i;
        EXPECT_EQ(managers.size(), joined.size()) << "listener " << i;
    }

    // More listeners than a pass copies without allocating; one leaves while another hears.
    listeners[1]->onEvent = [&](const CEvent<CKTKernelEventEnum>&) {
        buses[0]->RemoveListener(listeners[10].get());
    };
    PostTask(*buses[0]);
    log.clear();
    buses[0]->Flush();
    Log heard;
    for (const std::string& line : log) {
        if (line.find(":28") != std::string::npos) {
            heard.push_back(line);
        }
    }
    EXPECT_EQ(heard,
              (Log{"0:28", "1:28", "2:28", "4:28", "5:28", "6:28", "8:28", "11:28", "7:28"}));

    // Every listener going leaves every bus empty, and every bus going frees the listeners.
    buses[1].reset();
    listeners.clear();
    EXPECT_TRUE(buses[0]->GetListeners().empty());
    EXPECT_TRUE(buses[2]->GetListeners().empty());
}

// A bus many listen to loses most of them, from the front, the middle and the back, some while
// it dispatches: the list is closed up behind them more than once, and the rest keep their
// order, their pairing with the bus and their turn in the pass under way.
TEST(EventManager, ABusLosingMostOfItsListenersKeepsTheRestInOrder) {
    using Listener = CEventListener<CKTKernelEventEnum>;
    CKTKernelEventManagerBase bus;
    CKTKernelEventManagerBase other;
    Log log;
    std::vector<std::unique_ptr<CRecordingListener>> listeners;
    for (int i = 0; i < 40; ++i) {
        listeners.push_back(std::make_unique<CRecordingListener>(std::to_string(i), log));
        bus.AddListener(listeners.back().get());
        other.AddListener(listeners.back().get());
    }
    std::vector<int> left;
    const auto remaining = [&] {
        std::vector<Listener*> out;
        for (int i = 0; i < 40; ++i) {
            if (std::find(left.begin(), left.end(), i) == left.end()) {
                out.push_back(listeners[i].get());
            }
        }
        return out;
    };
    // Every third from the front, then most of the back half.
    for (int i = 0; i < 40; i += 3) {
        bus.RemoveListener(listeners[i].get());
        left.push_back(i);
    }
    for (int i = 20; i < 38; ++i) {
        if (i % 3 != 0) {
            bus.RemoveListener(listeners[i].get());
            left.push_back(i);
        }
    }
    EXPECT_EQ(bus.GetListeners(), remaining());
    // In a pass, listener 1 sends away those after it but one, which hears; one sent away and
    // added again hears from the next pass, last.
    listeners[1]->onEvent = [&](const CEvent<CKTKernelEventEnum>&) {
        for (int i : {2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17}) {
            bus.RemoveListener(listeners[i].get());
            left.push_back(i);
        }
        bus.AddListener(listeners[2].get());
        left.erase(std::find(left.begin(), left.end(), 2));
    };
    PostTask(bus);
    log.clear();
    bus.Flush();
    Log heard;
    for (const std::string& line : log) {
        if (line.find(":28") != std::string::npos) {
            heard.push_back(line);
        }
    }
    EXPECT_EQ(heard, (Log{"1:28", "19:28", "38:28"}));
    listeners[1]->onEvent = nullptr;
    PostTask(bus);
    log.clear();
    bus.Flush();
    heard.clear();
    for (const std::string& line : log) {
        if (line.find(":28") != std::string::npos) {
            heard.push_back(line);
        }
    }
    EXPECT_EQ(heard, (Log{"1:28", "19:28", "38:28", "2:28"}));
    std::vector<Listener*> expected = remaining();
    expected.erase(std::find(expected.begin(), expected.end(), listeners[2].get()));
    expected.push_back(listeners[2].get());
    EXPECT_EQ(bus.GetListeners(), expected);
    // The other bus never lost one; the listeners that left this bus still hear it.
    EXPECT_EQ(other.GetListeners().size(), 40u);
    for (int i : left) {
        EXPECT_EQ(listeners[i]->GetEventManagers(),
                  (std::vector<CEventManager<CKTKernelEventEnum>*>{&other}))
            << "listener " << i;
    }
    // Those still here leave with the listeners going, whichever goes first.
    listeners.clear();
    EXPECT_TRUE(bus.GetListeners().empty());
    EXPECT_TRUE(other.GetListeners().empty());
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

// A bus gone hands its lists on to the next bus made: events it still queued go with it, and
// the next bus delivers only its own, also when the two lists handed on were both grown.
TEST(EventManager, ABusMadeAfterOneIsGoneStartsEmpty) {
    Log log;
    CRecordingListener a("A", log);
    for (int round = 0; round < 3; ++round) {
        auto kernelSide = std::make_unique<CKTKernelEventManagerBase>();
        auto clientSide = std::make_unique<CKTKernelEventManagerBase>();
        for (CKTKernelEventManagerBase* bus : {kernelSide.get(), clientSide.get()}) {
            EXPECT_TRUE(bus->GetOpenBatch().empty()) << round;
            for (int i = 0; i < 5000; ++i) {
                PostTask(*bus, keTaskDel);
            }
        }
        kernelSide->Flush();
        for (int i = 0; i < 100; ++i) {
            PostTask(*kernelSide, keTaskDel);
        }
        clientSide.reset();
        kernelSide.reset();
    }
    CKTKernelEventManagerBase bus;
    bus.AddListener(&a);
    PostTask(bus, keTaskAdd);
    bus.Flush();
    EXPECT_EQ(log, (Log{"A:FlushBegin", "A:BatchBegin", "A:28", "A:BatchEnd", "A:FlushEnd"}));
}
