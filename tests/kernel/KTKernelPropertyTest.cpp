/*
 * Tests the settings of a workspace, three numbers and the back planning flag, as a caller sees
 * them: defaults, setters with their events and undo steps, refused values, and the binary record.
 * A table of accessors lets one loop put the same checks to each number. The fixture registers a
 * listener on the kernel's bus before a test body runs, and the tests count that listener's
 * entries in a shared log, so a test that counts clears the log right before the call it measures.
 */
#include "KernelFixture.h"

#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTKernelProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One of the three numbers: how it is set and read, and the event kind its change fires.
struct Number {
    const char* what;
    std::function<void(IKTKernelProperty&, double)> set;
    std::function<double(const IKTKernelProperty&)> get;
    double defaultValue;
    CKTKernelEventEnum kind;
};

// The order per day, per week, per month matters: StoredRefusedNumberLoadsItsDefault pairs this
// table with its own arrays by index. The stream record uses a different order.
const Number kNumbers[] = {
    {"hours per day", [](IKTKernelProperty& p, double v) { p.SetHoursPerDay(v); },
     [](const IKTKernelProperty& p) { return p.GetHoursPerDay(); }, 8.0, keUpdateHourPerDay},
    {"hours per week", [](IKTKernelProperty& p, double v) { p.SetHoursPerWeek(v); },
     [](const IKTKernelProperty& p) { return p.GetHoursPerWeek(); }, 40.0, keUpdateHourPerWeek},
    {"days per month", [](IKTKernelProperty& p, double v) { p.SetDaysPerMonth(v); },
     [](const IKTKernelProperty& p) { return p.GetDaysPerMonth(); }, 20.0, keUpdateDaysPerMonth},
};

class KernelPropertyTest : public KernelFixture {
protected:
    KernelPropertyTest() { KernelBus().AddListener(&kernelListener); }

    CKTKernelProperty& Property() { return *kernel->GetKernelProperty(); }
    // Counts whole entries, so "K:1" is not counted for an entry "K:12".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    // Must stay declared ahead of the listener, which is handed this vector while it is being
    // constructed.
    std::vector<std::string> log;
    CRecordingListener kernelListener{"K", log};
};

} // namespace

TEST_F(KernelPropertyTest, NewWorkspaceHasTheDefaultSettings) {
    for (const Number& n : kNumbers) {
        EXPECT_EQ(n.get(Property()), n.defaultValue) << n.what;
    }
    EXPECT_FALSE(Property().GetBackPlanning());
    EXPECT_EQ(Property().GetClassId(), kt_cid_kernel_property);
    EXPECT_TRUE(Property().IsKindOf(kt_cid_none));
    EXPECT_FALSE(Property().IsKindOf(kt_cid_calendar_manager));
}

// Each change is bracketed, fires its event once, and is one undo step.
TEST_F(KernelPropertyTest, SettersFireTheirEventAndUndoRedoRestoreTheValue) {
    for (const Number& n : kNumbers) {
        log.clear();
        // 7.5 differs from the defaults 8, 40 and 20, so the call is a real change for each
        // number.
        n.set(Property(), 7.5);
        EXPECT_EQ(n.get(Property()), 7.5) << n.what;
        EXPECT_EQ(Count("K:" + std::to_string(n.kind)), 1) << n.what;
        EXPECT_EQ(Count("K:FlushBegin"), 1) << n.what;
        undo.Undo();
        EXPECT_EQ(n.get(Property()), n.defaultValue) << n.what;
        undo.Redo();
        EXPECT_EQ(n.get(Property()), 7.5) << n.what;
        undo.Undo();
    }
    log.clear();
    Property().SetBackPlanning(true);
    EXPECT_TRUE(Property().GetBackPlanning());
    EXPECT_EQ(Count("K:" + std::to_string(keUpdateBackPlanning)), 1);
    undo.Undo();
    EXPECT_FALSE(Property().GetBackPlanning());
}

// Zero, negative and non-finite numbers would divide durations by nothing: they are refused
// like the current value, without a bracket, an event or an undo step.
TEST_F(KernelPropertyTest, RefusedAndUnchangedValuesChangeNothingAndFireNothing) {
    // Read ahead of the 24 number calls and the flag call below; an undo step made by one of them
    // would show as a newer version at the end.
    const int newest = undo.GetNewestVersion();
    for (const Number& n : kNumbers) {
        // NaN compares false with everything, so a plain test for value <= 0 would let it through.
        // The last value is the one already set.
        for (double value : {0.0, -0.0, -1.0, -1e-9, kNaN, kInf, -kInf, n.defaultValue}) {
            log.clear();
            n.set(Property(), value);
            EXPECT_EQ(n.get(Property()), n.defaultValue) << n.what << " " << value;
            EXPECT_TRUE(log.empty()) << n.what << " " << value;
        }
    }
    log.clear();
    Property().SetBackPlanning(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(undo.GetNewestVersion(), newest);
}

// Back planning as a byte, then hours per week, days per month and hours per day.
TEST_F(KernelPropertyTest, WritesTheRecordAndReadsItBack) {
    Property().SetHoursPerDay(7.5);
    Property().SetHoursPerWeek(37.5);
    Property().SetDaysPerMonth(21);
    Property().SetBackPlanning(true);
    CKTKernelMemoryStream stream;
    Property().Write(stream);

    // The record takes 1 + 3 * 8 = 25 bytes. The three numbers differ, so two fields written in
    // swapped order would show.
    CKTKernelMemoryStream expected;
    expected.WriteByte(1);
    expected.WriteDouble(37.5);
    expected.WriteDouble(21);
    expected.WriteDouble(7.5);
    EXPECT_EQ(stream.GetBytes(), expected.GetBytes());

    // One undo for each of the four setter calls above. Without the defaults back in place, a read
    // that did nothing would still pass the checks below.
    for (int i = 0; i < 4; ++i) {
        undo.Undo();
    }
    ASSERT_EQ(Property().GetHoursPerDay(), 8.0);
    {
        CKTUpdateGuard update(*kernel);
        Property().Read(stream);
    }
    EXPECT_FALSE(stream.IsFailed());
    EXPECT_TRUE(stream.IsAtEnd());
    EXPECT_EQ(Property().GetHoursPerDay(), 7.5);
    EXPECT_EQ(Property().GetHoursPerWeek(), 37.5);
    EXPECT_EQ(Property().GetDaysPerMonth(), 21);
    EXPECT_TRUE(Property().GetBackPlanning());
}

// A file holding a number the setters refuse still loads, with the default for that number.
TEST_F(KernelPropertyTest, StoredRefusedNumberLoadsItsDefault) {
    for (int refused = 0; refused < 3; ++refused) {
        for (double value : {0.0, -4.0, kNaN, kInf}) {
            // None of these is a default, so a field that was not read shows up. The record's
            // order is week, month, day, hence the indexes 1, 2, 0 below. With refused = 1 and
            // value = -4 the record holds 0, -4, 15, 6 and the settings must become 6, 40, 15.
            double stored[3] = {6.0, 30.0, 15.0}; // per day, per week, per month
            stored[refused] = value;
            CKTKernelMemoryStream stream;
            stream.WriteByte(0);
            stream.WriteDouble(stored[1]);
            stream.WriteDouble(stored[2]);
            stream.WriteDouble(stored[0]);
            {
                CKTUpdateGuard update(*kernel);
                Property().Read(stream);
            }
            EXPECT_FALSE(stream.IsFailed());
            const double expected[3] = {refused == 0 ? 8.0 : 6.0, refused == 1 ? 40.0 : 30.0,
                                        refused == 2 ? 20.0 : 15.0};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(kNumbers[i].get(Property()), expected[i]) << refused << " " << value;
            }
            // A single undo for the whole read, however many settings it changed.
            undo.Undo();
        }
    }
}

TEST_F(KernelPropertyTest, TruncatedRecordFailsAndChangesNothing) {
    // 9 of the 25 bytes. The flag and the hours per week are complete and acceptable, yet neither
    // may be applied, because the fields after them do not arrive.
    CKTKernelMemoryStream stream;
    stream.WriteByte(1);
    stream.WriteDouble(30);
    {
        CKTUpdateGuard update(*kernel);
        Property().Read(stream);
    }
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_EQ(Property().GetHoursPerWeek(), 40.0);
    EXPECT_FALSE(Property().GetBackPlanning());
}
