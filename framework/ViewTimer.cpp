/*
 * Runs each periodic callback on its own thread, which waits on a condition variable for the next
 * deadline or a stop. A shared map finds timers by id; stopping takes the entry out, sets its
 * flag, wakes the thread and waits for it.
 */
#include "framework/ViewTimer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct RunningTimer {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

std::mutex g_timersMutex;
std::map<UINT, std::shared_ptr<RunningTimer>> g_timers;
UINT g_nextId = 1;

} // namespace

UINT StartViewTimer(UINT periodMs, LPTIMECALLBACK callback, DWORD_PTR user) {
    if (periodMs == 0 || !callback)
        return 0;
    auto timer = std::make_shared<RunningTimer>();
    // Held until the entry is in the map, so a callback that stops its own id at once still finds
    // it.
    std::lock_guard lock(g_timersMutex);
    const UINT id = g_nextId++;
    timer->thread = std::thread([timer, id, periodMs, callback, user] {
        const auto period = std::chrono::milliseconds(periodMs);
        auto next = std::chrono::steady_clock::now() + period;
        std::unique_lock wait(timer->mutex);
        while (!timer->wake.wait_until(wait, next, [&] { return timer->stopping; })) {
            // Unlocked during the callback, so a stop can set the flag meanwhile.
            wait.unlock();
            callback(id, 0, user, 0, 0);
            wait.lock();
            // Counted from the last deadline: with 100 ms, a 30 ms callback doesn't delay the next
            // call.
            next += period;
        }
    });
    g_timers.emplace(id, std::move(timer));
    return id;
}

UINT StopViewTimer(UINT timerId) {
    std::shared_ptr<RunningTimer> timer;
    {
        std::lock_guard lock(g_timersMutex);
        auto found = g_timers.find(timerId);
        if (found == g_timers.end())
            return 1;
        timer = found->second;
        g_timers.erase(found);
    }
    {
        std::lock_guard lock(timer->mutex);
        timer->stopping = true;
    }
    timer->wake.notify_all();
    // A callback stopping its own timer cannot join itself; the thread's shared pointer keeps the
    // timer alive until the loop ends.
    if (timer->thread.get_id() == std::this_thread::get_id())
        timer->thread.detach();
    else
        timer->thread.join();
    return 0;
}
