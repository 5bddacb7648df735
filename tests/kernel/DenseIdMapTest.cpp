#include "kernel/DenseIdMap.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <vector>

namespace {

struct Object {};

// Every id a case recorded, and some it did not, answer what a plain map answers.
void ExpectSameAsMap(const std::vector<int>& uids, const std::vector<int>& probes) {
    std::vector<Object> objects(uids.size());
    CDenseIdMap<Object*> table;
    std::map<int, Object*> expected;
    for (std::size_t i = 0; i < uids.size(); ++i) {
        table.Set(uids[i], &objects[i]);
        expected[uids[i]] = &objects[i];
    }
    std::vector<int> asked = uids;
    asked.insert(asked.end(), probes.begin(), probes.end());
    for (int uid : asked) {
        const auto found = expected.find(uid);
        EXPECT_EQ(table.Find(uid), found != expected.end() ? found->second : nullptr)
            << "id " << uid;
    }
}

} // namespace

TEST(DenseIdMap, AnswersTheObjectRecordedLastForEachUid) {
    const std::vector<std::vector<int>> cases{
        {1, 2, 3},
        // Recorded again: the later object.
        {5, 6, 5},
        // Below 0 and far beyond the others.
        {-7, 1, INT_MAX, INT_MIN, 2, -7},
        // Recorded far away first; later UIDs grow the dense part over it, before and after
        // it is recorded again.
        {9000, 9000, 1},
        {9000, 1, 2, 3},
    };
    for (const auto& uids : cases) {
        ExpectSameAsMap(uids, {0, 4, -1, 8999, 9001, INT_MAX - 1});
    }
}

TEST(DenseIdMap, GrowingOverFarUidsKeepsEveryAnswer) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> dense(0, 6000);
    std::uniform_int_distribution<int> far(6000, 60000);
    std::vector<int> uids;
    for (int i = 0; i < 20000; ++i) {
        uids.push_back(i % 10 == 0 ? far(random) : dense(random));
    }
    ExpectSameAsMap(uids, {-1, 60001});
}

TEST(DenseIdMap, ClearForgetsEverything) {
    Object object;
    CDenseIdMap<Object*> table;
    table.Set(1, &object);
    table.Set(1 << 30, &object);
    table.Clear();
    EXPECT_EQ(table.Find(1), nullptr);
    EXPECT_EQ(table.Find(1 << 30), nullptr);
}
