#include "app/KTDocDefValues.h"

#include "kernel/DateTimeParts.h"
#include "platform/base/ProcessClock.h"

#include <gtest/gtest.h>

namespace {

double Today() {
    DateTimeParts today;
    today.SetToday();
    return today.ToOleDate();
}

} // namespace

// The start date is kept within a second of the real clock; virtual time moves without the
// real clock, and the date follows it all the same, back to the real one.
TEST(KTDocDefValues, StartDateFollowsTheProcessClock) {
    CKTDocDefValues values;
    auto& clock = platform::ProcessClock::Instance();
    values.GetDefaultStartDate();
    clock.UseVirtual(SYSTEMTIME{2024, 2, 4, 29, 23, 59, 30, 0});
    const double leapDay = values.GetDefaultStartDate();
    clock.Advance(60 * 1000);
    const double nextDay = values.GetDefaultStartDate();
    clock.UseReal();
    const double before = Today();
    const double real = values.GetDefaultStartDate();
    const double after = Today();
    EXPECT_EQ(leapDay, 45351.0);
    EXPECT_EQ(nextDay, 45352.0);
    EXPECT_TRUE(real == before || real == after) << real;
}
