// Tag look-ups: 500 tag-like keys in a table of 512 buckets against std::unordered_map in the
// same run (goal: within 2 times).

#include "framework/HashTable.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Times successful look-ups of the same 500 keys in two hash tables. TagKeys() gives both
// benchmarks the same list, each fills its table before the timed loop, and an iteration then
// looks up every key once, in insertion order.
std::vector<std::string> TagKeys() {
    static const char* const kStems[] = {"Task",     "Resource", "Assignment", "Calendar",
                                         "Baseline", "Duration", "Start",      "Finish",
                                         "Work",     "Cost"};
    std::vector<std::string> keys;
    // The number at the end keeps the keys distinct although the stems repeat: i = 12 gives
    // "AssignmentName12".
    for (int i = 0; keys.size() < 500; ++i)
        keys.push_back(std::string(kStems[i % 10]) + (i % 3 == 0 ? "Name" : "Field") +
                       std::to_string(i));
    return keys;
}

void FrameworkHashBench_Find(benchmark::State& state) {
    const std::vector<std::string> keys = TagKeys();
    CHashTable table(512);
    for (const std::string& key : keys)
        table.InsertKey(key.c_str());
    for (auto _ : state) {
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(table.Find(key.c_str()));
    }
    // One item is one look-up, 500 to an iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(FrameworkHashBench_Find);

void FrameworkHashBench_UnorderedMap(benchmark::State& state) {
    const std::vector<std::string> keys = TagKeys();
    std::unordered_map<std::string, int> map;
    // Room for 512 elements up front, so the 500 insertions cause no rehash.
    map.reserve(512);
    for (const std::string& key : keys)
        map.emplace(key, 0);
    // The keys are passed as std::string, so their lengths are already known here, while the other
    // benchmark passes plain C strings.
    for (auto _ : state) {
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(map.find(key));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(FrameworkHashBench_UnorderedMap);

} // namespace

BENCHMARK_MAIN();
