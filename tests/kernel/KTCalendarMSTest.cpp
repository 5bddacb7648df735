/*
 * Checks a kernel calendar from three sides: its setters and getters, its working-time arithmetic,
 * and its form in a stream. A fixture makes one calendar with known exceptions and a listener that
 * records what the kernel bus reports, so a test can tell a change, a refusal inside a bracket and
 * a call that returned at once apart by the log, the record and the undo version. The table tests
 * take copies of the record around a change and compare them after undo and redo. The stream tests
 * write entries by hand, so the layout is checked separately from the calendar's own writer, and
 * damaged input can be built as easily as good input.
 */
#include "KernelFixture.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTWPCalendarMS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

// Dates are day numbers whose fraction is the time of day: 0.375 is 09:00 and 17.0 / 24 is 17:00.
// The week of this Monday holds the fixture's two exceptions, and its Friday is the nearest later
// day that follows the ordinary week.
constexpr double kMonday = 45299.0; // 8 January 2024
constexpr double kWednesday = kMonday + 2;
constexpr double kThursday = kMonday + 3;
constexpr double kFriday = kMonday + 4;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Log = std::vector<std::string>;

// Collects from where the iterator stands, not from the first day, so a walk that is already under
// way gives just its remaining days.
std::vector<double> Days(IteratorT<double> it) {
    std::vector<double> days;
    for (; !it.IsDone(); ++it) {
        days.push_back(it.GetCurrent());
    }
    return days;
}

// A day entry in the stream's encoding.
// `count` stands in for the number of shifts when given.
void WriteEntry(IKTKernelStreamWrite& stream, bool working, const std::vector<WorkShift>& shifts,
                std::optional<LONG> count = std::nullopt) {
    stream.WriteByte(working ? 1 : 0);
    // The count goes out before the shifts and need not match them, which is how the refusal cases
    // announce -2 or 1000000 shifts and then write none.
    stream.WriteLong(count.value_or(static_cast<LONG>(shifts.size())));
    for (const WorkShift& shift : shifts) {
        stream.WriteDouble(shift.from);
        stream.WriteDouble(shift.to);
    }
}

// A calendar created by the manager (so a copy of the workspace calendar) that also has a
// working exception on Wednesday (09:00 to 12:00), a non-working one on Thursday, and no
// shifts on Sunday; listeners record both buses.
class CalendarTest : public KernelFixture {
protected:
    CalendarTest() {
        calendar = Manager().CreateCalendar();
        calendar->SetName(L"Plant");
        // The order matters: the exception has to exist first, because marking a day as working or
        // adding a shift to it does nothing where there is no exception. A new exception starts
        // non-working and without shifts, which is all Thursday needs.
        calendar->SetExceptedDay(kWednesday, true);
        calendar->SetExceptedDayWorking(kWednesday, true);
        calendar->AddExceptedDayShift(kWednesday, 0.375, 0.5);
        calendar->SetExceptedDay(kThursday, true);
        // Empties Sunday's shifts but leaves Saturday as the workspace calendar has it,
        // non-working yet with the built-in shifts. The stream test relies on this difference
        // between the two days.
        calendar->ClearShifts(0);
        // Added after the set-up calls, so their events do not reach the log of a test.
        KernelBus().AddListener(&kernelListener);
        kernelListener.onEvent = [this](const CEvent<CKTKernelEventEnum>& event) {
            // Other kernel events pass through here too; the cast picks out calendar updates, and
            // the pointer is kept so that a test can check which calendar was named.
            if (const auto* update = dynamic_cast<const CKTKernelEventCalendarMSUpdate*>(&event)) {
                updated.push_back(update->GetCalendar());
            }
        };
    }

    CKTCalendarManagerMS& Manager() { return *kernel->GetCalendarManager(); }
    CKTCalendarMS& Workspace() { return *Manager().GetDefaultCalendar(); }
    // Counts whole entries, not parts of them. The listener's name and a colon come before the
    // event, so the text to look for is, for example, K:FlushBegin.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    CKTCalendarMS* calendar = nullptr;
    Log log;
    // Must stay declared after log: members are built in order of declaration, and the listener is
    // handed log to write into.
    CRecordingListener kernelListener{"K", log};
    std::vector<IKTCalendarMS*> updated;
};

} // namespace

// Every setter brackets itself, fires keCalendarMSUpdate once with the calendar, and one undo
// step restores the whole record (week, exceptions and name), one redo step brings the change
// back.
TEST_F(CalendarTest, SettersFireOneUpdateAndUndoRedoRestoreTheRecord) {
    // The cases share one calendar, and each is undone at the end of its round, so every row can
    // be read against the fixture's record: Wednesday is a working exception, Thursday a
    // non-working one, Friday has none.
    struct Case {
        const char* what;
        std::function<void(IKTCalendarMS&)> change;
    } cases[] = {
        {"name", [](IKTCalendarMS& c) { c.SetName(L"Night"); }},
        {"Saturday working", [](IKTCalendarMS& c) { c.SetWorkingDay(6, true); }},
        {"Monday not working", [](IKTCalendarMS& c) { c.SetWorkingDay(1, false); }},
        {"clear Monday", [](IKTCalendarMS& c) { c.ClearShifts(1); }},
        {"second shift", [](IKTCalendarMS& c) { EXPECT_TRUE(c.AddShift(1, 0.51, 0.53)); }},
        {"first shift", [](IKTCalendarMS& c) { EXPECT_TRUE(c.AddShift(1, 0.2, 0.3)); }},
        {"Sunday shift", [](IKTCalendarMS& c) { EXPECT_TRUE(c.AddShift(0, 0.0, 1.0)); }},
        {"new exception", [](IKTCalendarMS& c) { c.SetExceptedDay(kFriday, true); }},
        {"exception before day 0", [](IKTCalendarMS& c) { c.SetExceptedDay(-1.5, true); }},
        {"remove exception", [](IKTCalendarMS& c) { c.SetExceptedDay(kWednesday, false); }},
        {"clear exceptions", [](IKTCalendarMS& c) { c.ClearExceptedDays(); }},
        {"exception working", [](IKTCalendarMS& c) { c.SetExceptedDayWorking(kThursday, true); }},
        {"exception not working",
         [](IKTCalendarMS& c) { c.SetExceptedDayWorking(kWednesday, false); }},
        {"clear exception shifts", [](IKTCalendarMS& c) { c.ClearExceptedDayShifts(kWednesday); }},
        {"exception shift",
         [](IKTCalendarMS& c) { EXPECT_TRUE(c.AddExceptedDayShift(kWednesday, 0.55, 0.7)); }},
        {"shift on a non-working exception",
         [](IKTCalendarMS& c) { EXPECT_TRUE(c.AddExceptedDayShift(kThursday, 0.1, 0.2)); }},
    };
    for (const Case& c : cases) {
        // A copy is needed here and for the state after the change, since the calendar's own
        // record moves on with the edit, the undo and the redo that follow.
        const CKTCalendarRecord before = calendar->GetRecord();
        log.clear();
        updated.clear();
        c.change(*calendar);
        const CKTCalendarRecord after = calendar->GetRecord();
        // Guards the row itself: if the change did nothing, the comparisons after undo and redo
        // would hold without proving anything.
        EXPECT_FALSE(after == before) << c.what;
        EXPECT_EQ(Count("K:53"), 1) << c.what;
        EXPECT_EQ(Count("K:FlushBegin"), 1) << c.what;
        // Compares the whole list, so a second update, or one that names another calendar, fails
        // as well.
        EXPECT_EQ(updated, std::vector<IKTCalendarMS*>{calendar}) << c.what;

        undo.Undo();
        EXPECT_TRUE(calendar->GetRecord() == before) << c.what;
        undo.Redo();
        EXPECT_TRUE(calendar->GetRecord() == after) << c.what;
        // Leaves the calendar as the fixture built it. Without this the next row would start from
        // this row's change; after Monday is cleared, for instance, a shift could no longer be
        // shown to fit between the built-in ones.
        undo.Undo();
    }
}

// Arguments out of range and values that change nothing return at once: no bracket (no flush
// at all), no event, no undo step, the record as it was. A shift in range that overlaps or
// touches another is refused inside its bracket: a flush, but no event and no undo step.
TEST_F(CalendarTest, RefusedAndUnchangedValuesChangeNothingAndFireNothing) {
    // Setters without an answer are wrapped with the comma operator, which runs the call and then
    // yields true; calls that answer a bool are negated, so a refusal counts as right. The bracket
    // flag says whether a flush is expected even though nothing changes.
    struct Case {
        const char* what;
        std::function<bool(IKTCalendarMS&)> change; // false when a bool answer was wrong
        bool bracket;
    } cases[] = {
        {"same name", [](IKTCalendarMS& c) { return c.SetName(L"Plant"), true; }, false},
        {"Monday already working", [](IKTCalendarMS& c) { return c.SetWorkingDay(1, true), true; },
         false},
        {"weekday 7", [](IKTCalendarMS& c) { return c.SetWorkingDay(7, true), true; }, false},
        {"weekday -1", [](IKTCalendarMS& c) { return c.SetWorkingDay(-1, true), true; }, false},
        {"clear weekday 7", [](IKTCalendarMS& c) { return c.ClearShifts(7), true; }, false},
        {"clear empty Sunday", [](IKTCalendarMS& c) { return c.ClearShifts(0), true; }, false},
        {"shift on weekday 7", [](IKTCalendarMS& c) { return !c.AddShift(7, 0.1, 0.2); }, false},
        {"empty shift", [](IKTCalendarMS& c) { return !c.AddShift(1, 0.6, 0.6); }, false},
        {"reversed shift", [](IKTCalendarMS& c) { return !c.AddShift(1, 0.2, 0.1); }, false},
        {"shift before 0", [](IKTCalendarMS& c) { return !c.AddShift(1, -0.1, 0.2); }, false},
        {"shift after 1", [](IKTCalendarMS& c) { return !c.AddShift(1, 0.8, 1.1); }, false},
        {"NaN shift", [](IKTCalendarMS& c) { return !c.AddShift(1, kNaN, 0.2); }, false},
        {"touching shift", [](IKTCalendarMS& c) { return !c.AddShift(1, 0.5, 0.52); }, true},
        {"overlapping shift", [](IKTCalendarMS& c) { return !c.AddShift(1, 0.4, 0.45); }, true},
        {"exception already there",
         [](IKTCalendarMS& c) { return c.SetExceptedDay(kWednesday, true), true; }, false},
        {"no exception to remove",
         [](IKTCalendarMS& c) { return c.SetExceptedDay(kFriday, false), true; }, false},
        {"exception on NaN", [](IKTCalendarMS& c) { return c.SetExceptedDay(kNaN, true), true; },
         false},
        {"exception past the supported dates",
         [](IKTCalendarMS& c) { return c.SetExceptedDay(1e7, true), true; }, false},
        {"exception already working",
         [](IKTCalendarMS& c) { return c.SetExceptedDayWorking(kWednesday, true), true; }, false},
        {"working without exception",
         [](IKTCalendarMS& c) { return c.SetExceptedDayWorking(kFriday, true), true; }, false},
        {"clear shifts without exception",
         [](IKTCalendarMS& c) { return c.ClearExceptedDayShifts(kFriday), true; }, false},
        {"clear exception without shifts",
         [](IKTCalendarMS& c) { return c.ClearExceptedDayShifts(kThursday), true; }, false},
        {"exception shift without exception",
         [](IKTCalendarMS& c) { return !c.AddExceptedDayShift(kFriday, 0.1, 0.2); }, false},
        {"exception shift out of range",
         [](IKTCalendarMS& c) { return !c.AddExceptedDayShift(kWednesday, 0.9, 1.2); }, false},
        {"overlapping exception shift",
         [](IKTCalendarMS& c) { return !c.AddExceptedDayShift(kWednesday, 0.4, 0.45); }, true},
    };
    for (const Case& c : cases) {
        const CKTCalendarRecord before = calendar->GetRecord();
        // The newest version is the measure for the undo history: if it is the same after the
        // call, no step was added, also for the rows that open a bracket and are refused inside
        // it.
        const int newest = undo.GetNewestVersion();
        log.clear();
        EXPECT_TRUE(c.change(*calendar)) << c.what;
        EXPECT_TRUE(calendar->GetRecord() == before) << c.what;
        EXPECT_EQ(Count("K:53"), 0) << c.what;
        // Separates the two kinds of refusal. A shift from 0.6 to 0.6 is turned down by its own
        // values, before a bracket; one from 0.5 to 0.52 is in range and fails against the morning
        // shift that ends at 0.5, inside the bracket.
        EXPECT_EQ(Count("K:FlushBegin"), c.bracket ? 1 : 0) << c.what;
        EXPECT_EQ(undo.GetNewestVersion(), newest) << c.what;
    }
    // Clearing the exceptions of a calendar that has none changes nothing either.
    log.clear();
    // The workspace calendar is used because the fixture's exceptions were set on the copy. An
    // empty log means not even a flush took place.
    Workspace().ClearExceptedDays();
    EXPECT_TRUE(log.empty());
}

TEST_F(CalendarTest, GettersAnswerFromTheLiveRecord) {
    const CKTCalendarRecord& record = calendar->GetRecord();
    EXPECT_EQ(calendar->GetName(), L"Plant");
    // Runs one past each end of the valid weekdays 0 to 6, so the calendar has to agree with its
    // record on out-of-range input too. Shift index 1 is likewise past the end for Sunday, which
    // has no shifts.
    for (int weekday = -1; weekday <= 7; ++weekday) {
        EXPECT_EQ(calendar->IsWorkingDay(weekday), record.IsWorkingDay(weekday)) << weekday;
        EXPECT_EQ(calendar->GetShiftCount(weekday), record.GetShiftCount(weekday)) << weekday;
        EXPECT_EQ(calendar->GetShift(weekday, 1), record.GetShift(weekday, 1)) << weekday;
    }
    EXPECT_EQ(calendar->GetShiftCount(0), 0);
    EXPECT_EQ(calendar->GetShift(1, 1), CKTCalendarRecord::kBuiltInAfternoon);
    // The time of day is ignored in the lookup: 0.9 into Wednesday still finds Wednesday's
    // exception.
    EXPECT_TRUE(calendar->IsExceptedDay(kWednesday + 0.9));
    EXPECT_TRUE(calendar->IsExceptedDayWorking(kWednesday));
    EXPECT_FALSE(calendar->IsExceptedDayWorking(kThursday));
    EXPECT_EQ(calendar->GetExceptedDayShiftCount(kWednesday), 1);
    EXPECT_EQ(calendar->GetExceptedDayShift(kWednesday, 0), (WorkShift{0.375, 0.5}));
    // A day without an exception answers with an empty shift, although Friday does have weekday
    // shifts; the getters by date below are the ones that fall back on the week.
    EXPECT_EQ(calendar->GetExceptedDayShift(kFriday, 0), WorkShift{});
    EXPECT_TRUE(calendar->IsWorkingDate(kWednesday));
    EXPECT_FALSE(calendar->IsWorkingDate(kThursday));
    // For a date the exception replaces the weekday instead of adding to it: Wednesday has its one
    // exception shift, not three, and its day starts at 0.375. Friday has no exception and gets
    // the built-in shifts.
    EXPECT_EQ(calendar->GetDateShiftCount(kWednesday), 1);
    EXPECT_EQ(calendar->GetDateShift(kFriday, 0), CKTCalendarRecord::kBuiltInMorning);
    EXPECT_EQ(calendar->GetDayStart(kWednesday), 0.375);
    EXPECT_EQ(calendar->GetDayFinish(kFriday), CKTCalendarRecord::kBuiltInAfternoon.to);
    EXPECT_TRUE(calendar->HasWorkingWeekday());
}

// The arithmetic reads the record of the current version: an undo that takes an exception
// away changes its answers at once.
TEST_F(CalendarTest, ArithmeticFollowsTheRecordOfTheCurrentVersion) {
    // Tuesday 17:00 plus 4 hours: Wednesday holds 09:00 to 12:00, Thursday nothing.
    const double tuesdayEvening = kMonday + 1 + 17.0 / 24;
    double finish = 0;
    ASSERT_TRUE(calendar->AddWork(tuesdayEvening, 4.0 / 24, finish));
    // Nothing is left of Tuesday at 17:00, Wednesday takes 3 of the 4 hours and Thursday none, so
    // the last hour runs on Friday from 08:00 to 09:00.
    EXPECT_NEAR(finish, kFriday + 9.0 / 24, 1e-9);
    double work = 0;
    ASSERT_TRUE(calendar->GetWorkBetween(kWednesday, kFriday, work));
    EXPECT_NEAR(work, 3.0 / 24, 1e-9);
    EXPECT_NEAR(calendar->NextWorkingTime(kThursday + 0.5), kFriday + 8.0 / 24, 1e-9);
    // Thursday noon lies in a day without work, so the search goes back to the end of Wednesday's
    // exception shift, 0.5, and not to the end of the built-in afternoon.
    EXPECT_NEAR(calendar->PrevWorkingTime(kThursday + 0.5), kWednesday + 0.5, 1e-9);
    // Of the shift from 0.375 to 0.5, the part after 0.4 is 0.1. The part before it would be
    // 0.025, so the expected value also tells which side of the given time is counted.
    EXPECT_NEAR(calendar->GetWorkInDay(kWednesday, kWednesday + 0.4, 0, true, false), 0.1, 1e-9);

    calendar->ClearExceptedDays();
    ASSERT_TRUE(calendar->AddWork(tuesdayEvening, 4.0 / 24, finish));
    // With the exceptions gone Wednesday is an ordinary day again, and its morning from 08:00 to
    // 12:00 takes all 4 hours.
    EXPECT_NEAR(finish, kWednesday + 12.0 / 24, 1e-9);
    undo.Undo();
    // The way back over the same days once undo has restored the exceptions: 1 hour on Friday down
    // to 08:00, none on Thursday, and 3 on Wednesday from 12:00 down to 09:00.
    ASSERT_TRUE(calendar->SubtractWork(kFriday + 9.0 / 24, 4.0 / 24, finish));
    EXPECT_NEAR(finish, kWednesday + 9.0 / 24, 1e-9);
}

TEST_F(CalendarTest, ExceptedDaysWalkAscendingInBothDirections) {
    calendar->SetExceptedDay(-1.5, true); // day -1
    // Set after the later days are already there, so the order of the walk cannot come from the
    // order of insertion.
    calendar->SetExceptedDay(kMonday - 7, true);
    const std::vector<double> expected = {-1, kMonday - 7, kWednesday, kThursday};
    EXPECT_EQ(Days(calendar->GetExceptedDays()), expected);

    IteratorT<double> it = calendar->GetExceptedDays();
    // Post-increment hands back the old position, and the two iterators then move independently:
    // copy stays on day -1 while it has gone on to the next day.
    IteratorT<double> copy = it++;
    EXPECT_EQ(copy.GetCurrent(), -1);
    EXPECT_EQ(it.GetCurrent(), kMonday - 7);
    EXPECT_FALSE(copy.GetAlgorithm()->IsEqual(*it.GetAlgorithm()));
    copy.Next();
    EXPECT_TRUE(copy.GetAlgorithm()->IsEqual(*it.GetAlgorithm()));
    // Walks over different calendars do not compare equal.
    EXPECT_FALSE(Workspace().GetExceptedDays().GetAlgorithm()->IsEqual(*it.GetAlgorithm()));

    // Back from the end, and done again before the first day.
    auto walk = calendar->GetExceptedDays();
    std::unique_ptr<IteratorAlgorithmT<double>> back;
    // Stepping back is done on the algorithm behind the iterator, so the test works on a clone of
    // it that it owns.
    walk.GetAlgorithm()->Clone(back);
    // A step back from the first day ends the walk instead of staying on that day, and the walk is
    // still usable afterwards: it can be stepped forward to the end and back again.
    back->Prev();
    EXPECT_TRUE(back->IsDone());
    back->Next();
    std::vector<double> reverse;
    while (!back->IsDone()) {
        back->Next();
    }
    // Starts with a step back, because the walk stands past the last day after the loop above.
    for (back->Prev(); !back->IsDone(); back->Prev()) {
        double day = 0;
        reverse.push_back(back->GetCurrent(day));
    }
    EXPECT_EQ(reverse, (std::vector<double>{kThursday, kWednesday, kMonday - 7, -1}));

    EXPECT_TRUE(Workspace().GetExceptedDays().IsDone());
}

// A walk that outlives a change of the exception days goes on from the day it stood on.
TEST_F(CalendarTest, ExceptedDayWalkSurvivesChangesOfTheMap) {
    // The walk holds on to the day it stands on, not to a place in the map. Wednesday is therefore
    // still given after its exception is removed, and the day added at the far end is found on the
    // way.
    IteratorT<double> it = calendar->GetExceptedDays();
    ASSERT_EQ(it.GetCurrent(), kWednesday);
    calendar->SetExceptedDay(kMonday + 10, true);
    calendar->SetExceptedDay(kWednesday, false);
    EXPECT_EQ(Days(it), (std::vector<double>{kWednesday, kThursday, kMonday + 10}));
    calendar->ClearExceptedDays();
    // With no exceptions left there is no later day to go to, so the next step ends the walk.
    ++it;
    EXPECT_TRUE(it.IsDone());
}

// A calendar of an undone creation is not alive: it answers as an empty calendar and ignores
// its setters until redo brings it back.
TEST_F(CalendarTest, CalendarThatIsNotAliveAnswersEmptyAndIgnoresSetters) {
    CKTCalendarMS* created = Manager().CreateCalendar();
    undo.Undo();
    ASSERT_TRUE(created->IsDead());
    // Cleared after the undo, so whatever that reported is not mistaken for an effect of the
    // setters.
    log.clear();
    created->SetName(L"Ghost");
    EXPECT_FALSE(created->AddShift(6, 0.1, 0.2));
    created->SetExceptedDay(kMonday, true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(created->GetName(), L"");
    EXPECT_FALSE(created->IsWorkingDay(1));
    EXPECT_TRUE(created->GetExceptedDays().IsDone());
    double finish = 0;
    EXPECT_FALSE(created->AddWork(kMonday, 0.1, finish));

    undo.Redo();
    // The calendar comes back as the copy of the workspace calendar it was when created. A name,
    // shift or exception that had slipped in while it was dead would show up here.
    EXPECT_TRUE(created->GetRecord() == Workspace().GetRecord());
}

// The record on the wire: name, 7, seven weekday entries from Sunday, the exception count, and
// each exception as its day number and an entry, in ascending day order.
TEST_F(CalendarTest, WritesTheRecordFieldByField) {
    calendar->SetExceptedDay(-1.5, true);
    CKTKernelMemoryStream written;
    calendar->Write(written);

    CKTKernelMemoryStream expected;
    const std::vector<WorkShift> builtIn = {CKTCalendarRecord::kBuiltInMorning,
                                            CKTCalendarRecord::kBuiltInAfternoon};
    expected.WriteString(L"Plant");
    expected.WriteLong(7);
    // Sunday was cleared by the fixture, so its entry is a zero byte and a count of 0.
    WriteEntry(expected, false, {});
    for (int weekday = 1; weekday <= 5; ++weekday) {
        WriteEntry(expected, true, builtIn);
    }
    // Saturday is non-working but still has its shifts, and they must be written: the working flag
    // and the shifts are independent, and dropping them would lose data on a round trip.
    WriteEntry(expected, false, builtIn);
    expected.WriteLong(3);
    // Day -1.5 is stored as day -1, cut toward zero, and comes first because exceptions go out in
    // ascending order although this one was set last.
    expected.WriteInt(-1);
    WriteEntry(expected, false, {});
    expected.WriteInt(static_cast<LONG>(kWednesday));
    WriteEntry(expected, true, {{0.375, 0.5}});
    expected.WriteInt(static_cast<LONG>(kThursday));
    WriteEntry(expected, false, {});
    EXPECT_EQ(written.GetBytes(), expected.GetBytes());
}

TEST_F(CalendarTest, ReadingWhatWasWrittenGivesTheSameRecord) {
    calendar->SetExceptedDay(-1.5, true);
    calendar->AddExceptedDayShift(-1.5, 0.0, 1.0);
    calendar->AddShift(6, 0.8, 0.9);
    // The workspace calendar is a source too: its record is read into an ordinary calendar, so the
    // layout does not depend on the class that wrote it.
    for (CKTCalendarMS* source : {calendar, &Workspace()}) {
        CKTKernelMemoryStream stream;
        source->Write(stream);
        CKTUpdateGuard update(*kernel);
        auto* target = static_cast<CKTCalendarMS*>(Objects().GetObject(kt_cid_calendar));
        target->Read(stream);
        EXPECT_FALSE(stream.IsFailed());
        // Reading has to use up exactly what was written. Bytes left over would put whatever
        // follows the calendar in a stream out of step.
        EXPECT_TRUE(stream.IsAtEnd());
        EXPECT_TRUE(target->GetRecord() == source->GetRecord()) << source->GetClassId();
    }
}

// Reading always takes seven weekday entries and replaces each entry it reads into; an
// exception day the calendar has, or the stream gave before, is overwritten, others are kept.
TEST_F(CalendarTest, ReadingReplacesEntriesAndOverwritesExceptionDays) {
    CKTKernelMemoryStream stream;
    stream.WriteString(L"Read");
    // Deliberately not 7: seven entries follow all the same, and a reader that went by this number
    // would take the sixth weekday for the exception count.
    stream.WriteLong(5);
    for (int weekday = 0; weekday < 7; ++weekday) {
        WriteEntry(stream, weekday == 6, {{0.25, 0.5}});
    }
    stream.WriteLong(3);
    stream.WriteInt(static_cast<LONG>(kWednesday));
    WriteEntry(stream, false, {{0.1, 0.2}});
    stream.WriteInt(static_cast<LONG>(kFriday));
    WriteEntry(stream, true, {{0.1, 0.2}});
    // Friday a second time. The later entry replaces the earlier one whole, so 0.1 to 0.2 must not
    // survive beside 0.6 to 0.7.
    stream.WriteInt(static_cast<LONG>(kFriday));
    WriteEntry(stream, true, {{0.6, 0.7}});
    {
        CKTUpdateGuard update(*kernel);
        calendar->Read(stream);
    }
    EXPECT_FALSE(stream.IsFailed());
    EXPECT_TRUE(stream.IsAtEnd());

    // Built by the record's own setters as an independent answer. It has to start without shifts,
    // since 0.25 to 0.5 would be refused beside a built-in morning.
    CKTCalendarRecord expected;
    expected.SetName(L"Read");
    for (int weekday = 0; weekday < 7; ++weekday) {
        expected.SetWorkingDay(weekday, weekday == 6);
        expected.AddShift(weekday, 0.25, 0.5);
    }
    expected.SetExceptedDay(kWednesday, true);
    expected.AddExceptedDayShift(kWednesday, 0.1, 0.2);
    // Thursday is not in the stream; it is kept from what the calendar held before the read.
    expected.SetExceptedDay(kThursday, true);
    expected.SetExceptedDay(kFriday, true);
    expected.SetExceptedDayWorking(kFriday, true);
    expected.AddExceptedDayShift(kFriday, 0.6, 0.7);
    EXPECT_TRUE(calendar->GetRecord() == expected);
}

// Values the record refuses, counts the bytes cannot hold, and streams that end early fail the
// stream.
TEST_F(CalendarTest, ReadingRefusedValuesFailsTheStream) {
    using Writer = std::function<void(CKTKernelMemoryStream&)>;
    // A whole record whose Sunday `sunday` writes and whose exception part `rest` writes.
    const auto record = [](const Writer& sunday, const Writer& rest) {
        // Captures both writers by value. They are references to temporaries of the calling
        // expression, which are gone by the time the returned function runs in the loop over the
        // cases.
        return [sunday, rest](CKTKernelMemoryStream& s) {
            s.WriteString(L"Bad");
            s.WriteLong(7);
            sunday(s);
            for (int weekday = 1; weekday < 7; ++weekday) {
                WriteEntry(s, false, {});
            }
            rest(s);
        };
    };
    // Puts the fault in Sunday and keeps the rest valid, with no exceptions, so a failure can be
    // traced to that entry.
    const auto week = [&](const Writer& sunday) {
        return record(sunday, [](auto& s) { s.WriteLong(0); });
    };
    // The reverse: a valid empty week, with the fault in the exception part.
    const auto exceptions = [&](const Writer& rest) {
        return record([](auto& s) { WriteEntry(s, false, {}); }, rest);
    };
    struct Case {
        const char* what;
        Writer write;
    } cases[] = {
        {"overlapping shifts", week([](auto& s) {
             WriteEntry(s, true, {{0.1, 0.3}, {0.2, 0.4}});
         })},
        {"touching shifts", week([](auto& s) {
             WriteEntry(s, true, {{0.1, 0.2}, {0.2, 0.4}});
         })},
        {"reversed shift", week([](auto& s) {
             WriteEntry(s, true, {{0.3, 0.1}});
         })},
        {"shift past 1", week([](auto& s) {
             WriteEntry(s, true, {{0.5, 1.5}});
         })},
        {"NaN shift", week([](auto& s) {
             WriteEntry(s, true, {{kNaN, 0.5}});
         })},
        {"negative shift count", week([](auto& s) { WriteEntry(s, true, {}, -2); })},
        {"shift count past the end", week([](auto& s) { WriteEntry(s, true, {}, 1000000); })},
        {"negative exception count", exceptions([](auto& s) { s.WriteLong(-5); })},
        {"exception count past the end", exceptions([](auto& s) { s.WriteLong(0x7FFFFFFF); })},
        {"exception day past the supported dates", exceptions([](auto& s) {
             s.WriteLong(1);
             s.WriteInt(5000000);
             WriteEntry(s, false, {});
         })},
        {"overlapping exception shifts", exceptions([](auto& s) {
             s.WriteLong(1);
             s.WriteInt(static_cast<LONG>(kFriday));
             WriteEntry(s, true, {{0.1, 0.3}, {0.25, 0.4}});
         })},
        {"missing exception count", exceptions([](auto&) {})},
        {"ends inside a weekday",
         [](auto& s) {
             s.WriteString(L"Short");
             s.WriteLong(7);
             WriteEntry(s, true, {{0.1, 0.2}});
         }},
    };
    for (const Case& c : cases) {
        CKTKernelMemoryStream stream;
        c.write(stream);
        CKTUpdateGuard update(*kernel);
        // Each case reads into a calendar requested for it, so what an earlier failed read left
        // behind cannot affect the outcome.
        auto* target = static_cast<CKTCalendarMS*>(Objects().GetObject(kt_cid_calendar));
        target->Read(stream);
        EXPECT_TRUE(stream.IsFailed()) << c.what;
    }
}

TEST_F(CalendarTest, WorkspaceCalendarCountsOnlyAsItsOwnClass) {
    CKTCalendarMS& workspace = Workspace();
    EXPECT_EQ(workspace.GetClassId(), kt_cid_wp_calendar);
    EXPECT_TRUE(workspace.IsKindOf(kt_cid_wp_calendar));
    EXPECT_TRUE(workspace.IsKindOf(kt_cid_none));
    // The workspace calendar can be handled through the same type as others, but a test for the
    // ordinary calendar class does not match it. Code that picks calendars by class id has to ask
    // for both.
    EXPECT_FALSE(workspace.IsKindOf(kt_cid_calendar));
    EXPECT_EQ(calendar->GetClassId(), kt_cid_calendar);
    EXPECT_TRUE(calendar->IsKindOf(kt_cid_calendar));
    EXPECT_FALSE(calendar->IsKindOf(kt_cid_wp_calendar));
    // The object manager keeps one workspace calendar.
    CKTUpdateGuard update(*kernel);
    // Asking for an ordinary calendar gives an object to fill, as the read tests use it; asking
    // for this class gives back the one that exists.
    EXPECT_EQ(Objects().GetObject(kt_cid_wp_calendar), &workspace);
}
