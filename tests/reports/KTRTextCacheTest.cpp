// Formatted texts kept for a run: each value formatted once, 0 and -0 apart, cleared on demand.

#include "reports/KTRTextCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(ReportTextCacheTest, FormatsEachValueOnceAndTellsZeroesApart) {
    CKTRTextCache cache;
    int calls = 0;
    auto format = [&calls](double value) {
        ++calls;
        return std::to_wstring(value) + (std::signbit(value) ? L" neg" : L"");
    };
    EXPECT_EQ(cache.Get(1.5, format), L"1.500000");
    EXPECT_EQ(cache.Get(1.5, format), L"1.500000");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cache.Get(0.0, format), L"0.000000");
    EXPECT_EQ(cache.Get(-0.0, format), L"-0.000000 neg");
    EXPECT_EQ(calls, 3);
    cache.Clear();
    cache.Get(1.5, format);
    EXPECT_EQ(calls, 4);
}

} // namespace
