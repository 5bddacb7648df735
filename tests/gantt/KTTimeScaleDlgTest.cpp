#include "gantt/KTTimeScaleDlg.h"

#include "kernel/DateTimeParts.h"

#include <gtest/gtest.h>

namespace gantttest {
namespace {

TEST(KTTimeScaleDlgTest, BottomTickNeverOutlastsTheTopUnit) {
    struct Case {
        int top;
        int bottom;
        int count;
        bool accepted;
    } cases[] = {
        {dsuWeek, dsuDay, 7, true},     {dsuWeek, dsuDay, 8, false},
        {dsuDay, dsuDay, 1, true},      {dsuDay, dsuDay, 2, false},
        {dsuMonth, dsuDay, 31, true},   {dsuMonth, dsuDay, 32, false},
        {dsuDay, dsuWeek, 1, false},    {dsuHour, dsuMinute, 60, true},
        {dsuYear, dsuQuarter, 4, true}, {dsuYear, dsuQuarter, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKTTimeScaleDlg::CheckTiers(c.top, c.bottom, c.count), c.accepted)
            << c.top << " " << c.bottom << " " << c.count;
    }
}

} // namespace
} // namespace gantttest
