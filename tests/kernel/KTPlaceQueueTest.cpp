#include "kernel/KTPlaceQueue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace {

// The queue only keeps the pointers: a place's stand-in task is its number.
CKTTask* TaskAt(int place) {
    return reinterpret_cast<CKTTask*>(static_cast<std::uintptr_t>(place + 2) * 16);
}

} // namespace

// Pushes and takes mixed as a walk mixes them: places far apart and in neighbouring words,
// places entered below the last one taken, tasks without a place, and a queue cleared with
// tasks still waiting. Each take answers what an ordered set of the waiting places answers.
TEST(KTPlaceQueue, TakesTheLowestWaitingPlaceFirst) {
    std::mt19937 random(7);
    CKTPlaceQueue queue;
    std::multiset<int> waiting;
    std::vector<bool> entered(5000, false);
    for (int step = 0; step < 20000; ++step) {
        const int action = static_cast<int>(random() % 10);
        if (action < 5) {
            const int place = random() % 20 == 0 ? -1 : static_cast<int>(random() % 5000);
            if (place >= 0 && entered[static_cast<std::size_t>(place)])
                continue;
            if (place >= 0)
                entered[static_cast<std::size_t>(place)] = true;
            queue.Push(place, TaskAt(place));
            waiting.insert(place);
        } else if (action < 9 && !waiting.empty()) {
            const int lowest = *waiting.begin();
            ASSERT_EQ(queue.Front(), TaskAt(lowest)) << "step " << step;
            ASSERT_EQ(queue.Pop(), TaskAt(lowest)) << "step " << step;
            waiting.erase(waiting.begin());
            if (lowest >= 0)
                entered[static_cast<std::size_t>(lowest)] = false;
        } else if (random() % 50 == 0) {
            queue.Clear();
            waiting.clear();
            entered.assign(entered.size(), false);
        }
        ASSERT_EQ(queue.IsEmpty(), waiting.empty()) << "step " << step;
        // A walk asks for the tasks after the first to have them fetched ahead: the places that
        // follow among those waiting, none while a task without a place waits.
        for (const std::size_t ahead : {1U, 2U, 5U}) {
            CKTTask* expected = nullptr;
            if (waiting.size() > ahead && *waiting.begin() >= 0) {
                expected = TaskAt(*std::next(waiting.begin(), static_cast<std::ptrdiff_t>(ahead)));
            }
            ASSERT_EQ(queue.Ahead(ahead), expected) << "step " << step << " ahead " << ahead;
        }
    }
}
