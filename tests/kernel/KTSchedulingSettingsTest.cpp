/*
 * These tests pin down the working time settings: how durations convert between units and stored
 * days of 24 working hours, which numbers the setters and the loader accept, and when two settings
 * count as equal. Each conversion is checked in both directions from one table. Setters compare
 * exactly and tell whether anything changed, whereas record equality allows a small tolerance, so
 * the two can disagree about the same difference.
 */
#include "kernel/KTSchedulingSettings.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Every number differs from the defaults of 8, 40 and 20, so a conversion that ignored a setting
// would give a wrong result.
CKTSchedulingSettings Custom() {
    CKTSchedulingSettings settings;
    settings.SetHoursPerDay(7.5);
    settings.SetHoursPerWeek(37.5);
    settings.SetDaysPerMonth(21);
    return settings;
}

} // namespace

TEST(KTSchedulingSettings, ConvertsBetweenStoredDaysAndUnits) {
    // With the defaults a day is 8 / 24 = 1/3, a week 40 / 24 = 5/3 and a month 8 * 20 / 24 =
    // 20/3. Minutes and hours use no setting: 90 minutes are 90 / 1440 = 0.0625, and 36 hours are
    // 36 / 24 = 1.5 even with 7.5 hours per day.
    struct Case {
        CKTSchedulingSettings settings;
        EKTDurationUnit unit;
        double value;  // in the unit
        double stored; // days of 24 working hours
    } cases[] = {
        {{}, kduMinute, 90, 0.0625},
        {{}, kduHour, 2, 1.0 / 12},
        {{}, kduDay, 1, 1.0 / 3},
        {{}, kduDay, 3, 1.0},
        {{}, kduWeek, 1, 5.0 / 3},
        {{}, kduMonth, 1, 20.0 / 3},
        {Custom(), kduDay, 1, 7.5 / 24},
        {Custom(), kduWeek, 2, 75.0 / 24},
        {Custom(), kduMonth, 1, 7.5 * 21 / 24},
        {Custom(), kduHour, 36, 1.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.settings.DurationFromUnit(c.value, c.unit), c.stored, 1e-12)
            << "unit " << c.unit;
        EXPECT_NEAR(c.settings.DurationToUnit(c.stored, c.unit), c.value, 1e-12)
            << "unit " << c.unit;
    }
    // Hours are days times 24, whatever the hours per day.
    EXPECT_EQ(Custom().DurationToUnit(1.0, kduHour), 24.0);
    // The products are formed with the doubles nearest 1/24 and 1/1440, in the order
    // written, so stored values agree to the bit.
    EXPECT_EQ(CKTSchedulingSettings{}.DurationFromUnit(1, kduDay), 8.0 * 1 * 0.041666666666666664);
    // Compared exactly, not within 1e-12 as above, so dividing by 1440 instead could fail here
    // through rounding alone.
    EXPECT_EQ(CKTSchedulingSettings{}.DurationFromUnit(3, kduMinute), 3 * 0.0006944444444444445);
}

TEST(KTSchedulingSettings, UnknownUnitsPassValuesThrough) {
    const CKTSchedulingSettings settings;
    // Values just past both ends of the units and one far away; they come back unscaled in either
    // direction.
    for (int unit : {5, -1, 100}) {
        EXPECT_EQ(settings.DurationToUnit(1.25, static_cast<EKTDurationUnit>(unit)), 1.25);
        EXPECT_EQ(settings.DurationFromUnit(1.25, static_cast<EKTDurationUnit>(unit)), 1.25);
    }
}

TEST(KTSchedulingSettings, RefusesNumbersThatCannotDivide) {
    // Negative zero compares equal to zero and -1e-300 is barely below it, so both probe the edge
    // of the range. NaN fails every ordered comparison and infinity is above zero, so a plain test
    // for greater than zero would let infinity in.
    for (double value : {0.0, -0.0, -1.0, -1e-300, kNaN, kInf, -kInf}) {
        CKTSchedulingSettings settings;
        EXPECT_FALSE(settings.SetHoursPerDay(value)) << value;
        EXPECT_FALSE(settings.SetHoursPerWeek(value)) << value;
        EXPECT_FALSE(settings.SetDaysPerMonth(value)) << value;
        EXPECT_EQ(settings.GetHoursPerDay(), 8.0);
        EXPECT_EQ(settings.GetHoursPerWeek(), 40.0);
        EXPECT_EQ(settings.GetDaysPerMonth(), 20.0);
    }
}

TEST(KTSchedulingSettings, SettersReportOnlyRealChanges) {
    CKTSchedulingSettings settings;
    // 8.0 is already the default, so a valid number still reports no change.
    EXPECT_FALSE(settings.SetHoursPerDay(8.0));
    EXPECT_TRUE(settings.SetHoursPerDay(7.5));
    EXPECT_EQ(settings.GetHoursPerDay(), 7.5);
    // Exact comparison: a change below the record tolerance is still a change.
    EXPECT_TRUE(settings.SetHoursPerWeek(40.0 + 1e-9));
    EXPECT_FALSE(settings.SetBackPlanning(false));
    EXPECT_TRUE(settings.SetBackPlanning(true));
    EXPECT_TRUE(settings.GetBackPlanning());
}

TEST(KTSchedulingSettings, StoredNumbersThatAreRefusedLoadAsDefaults) {
    // Each number is judged by itself and replaced by its own default; the flag is kept even when
    // all three are refused.
    const auto loaded = CKTSchedulingSettings::FromStored(0.0, -5.0, kNaN, true);
    EXPECT_EQ(loaded.GetHoursPerDay(), 8.0);
    EXPECT_EQ(loaded.GetHoursPerWeek(), 40.0);
    EXPECT_EQ(loaded.GetDaysPerMonth(), 20.0);
    EXPECT_TRUE(loaded.GetBackPlanning());

    const auto kept = CKTSchedulingSettings::FromStored(7.5, 37.5, 21.0, false);
    EXPECT_EQ(kept.GetHoursPerDay(), 7.5);
    EXPECT_EQ(kept.GetHoursPerWeek(), 37.5);
    EXPECT_EQ(kept.GetDaysPerMonth(), 21.0);
    EXPECT_FALSE(kept.GetBackPlanning());
}

TEST(KTSchedulingSettings, RecordsAreEqualWithinTheTolerance) {
    // Differences of 5e-7 and 9e-7 still count as equal and 2e-6 doesn't, so the limit lies
    // between them.
    CKTSchedulingSettings near;
    near.SetHoursPerDay(8.0 + 5e-7);
    near.SetDaysPerMonth(20.0 - 9e-7);
    EXPECT_TRUE(near.IsEqual(CKTSchedulingSettings{}));

    CKTSchedulingSettings far;
    far.SetHoursPerWeek(40.0 + 2e-6);
    EXPECT_FALSE(far.IsEqual(CKTSchedulingSettings{}));

    CKTSchedulingSettings flagged;
    flagged.SetBackPlanning(true);
    EXPECT_FALSE(flagged.IsEqual(CKTSchedulingSettings{}));
}
