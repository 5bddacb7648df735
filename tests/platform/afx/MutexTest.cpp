// Named mutexes serialise threads of the process; the holder may lock again.
#include "platform/afx/Mutex.h"
#include "platform/afx/SingleLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Takes named mutexes through CSingleLock on two threads, showing that a name shared by separate
// CMutex objects excludes the other thread but not the holder, and that different or missing names
// do not block.
TEST(MutexTest, ALockOfTheSameNameWaitsForTheHolder) {
    CMutex held(FALSE, L"Pellmark_Test_Mutex");
    CSingleLock hold(&held, TRUE);
    ASSERT_TRUE(hold.IsLocked());
    // Nested locking on the holding thread does not deadlock.
    {
        CMutex again(FALSE, L"Pellmark_Test_Mutex");
        CSingleLock nested(&again, TRUE);
        EXPECT_TRUE(nested.IsLocked());
    }
    std::atomic<bool> entered{false};
    std::thread other([&] {
        CMutex mine(FALSE, L"Pellmark_Test_Mutex");
        CSingleLock lock(&mine, TRUE);
        entered = true;
    });
    // Gives the other thread time to reach its lock; entered must still be false then.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered) << "the other thread waits";
    // Has to come before join, or both threads would wait for each other.
    hold.Unlock();
    other.join();
    EXPECT_TRUE(entered);
}

TEST(MutexTest, OtherNamesAndUnnamedMutexesDoNotWait) {
    CMutex first(FALSE, L"Pellmark_Test_A");
    CSingleLock hold(&first, TRUE);
    std::atomic<int> entered{0};
    std::thread other([&] {
        CMutex second(FALSE, L"Pellmark_Test_B");
        CSingleLock a(&second, TRUE);
        CMutex unnamed;
        CSingleLock b(&unnamed, TRUE);
        // Starting from 0, the value tells a failed lock (-1) from success (1).
        entered = a.IsLocked() && b.IsLocked() ? 1 : -1;
    });
    other.join();
    EXPECT_EQ(entered, 1);
}

} // namespace
