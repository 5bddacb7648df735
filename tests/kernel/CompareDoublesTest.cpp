/*
 * Checks the sign a tolerant comparison returns: 5e-7 apart counts as equal at tolerance 1e-6,
 * while 1e-6 + 1e-9 already counts as greater.
 */
#include "kernel/CompareDoubles.h"

#include <gtest/gtest.h>

TEST(CompareDoubles, ValuesWithinToleranceAreEqual) {
    struct Case {
        double a, b;
        int expected;
    } cases[] = {{1.0, 1.0, 0},          {1.0 + 5e-7, 1.0, 0}, {1.0, 1.0 + 5e-7, 0},
                 {1.0 + 2e-6, 1.0, 1},   {1.0, 1.0 + 2e-6, -1}, {0.0, -1.0, 1},
                 {1e-6 + 1e-9, 0.0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CompareDoubles(c.a, c.b, 1e-6), c.expected) << c.a << " vs " << c.b;
    }
}
