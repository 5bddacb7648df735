/*
 * Exercises the calendar manager through a whole kernel, from the default calendar of a new kernel
 * to creation with undo and redo, duration conversion and loading. The fixture puts a listener on
 * the kernel bus, and that listener writes its events into a log whose entries the tests count.
 * Calendar lists are compared by pointer and order, so the tests check identity as well as
 * content. Tests that register calendars or read streams directly hold an update guard on the
 * kernel while they do so.
 */
#include "KernelFixture.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTWPCalendarMS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

constexpr double kMonday = 45299.0; // 8 January 2024

// Drains the iterator into a vector, so that one comparison covers membership, order and
// duplicates. The pointers are borrowed.
std::vector<IKTCalendarMS*> List(IteratorT<IKTCalendarMS*> it) {
    std::vector<IKTCalendarMS*> calendars;
    for (; !it.IsDone(); ++it) {
        calendars.push_back(it.GetCurrent());
    }
    return calendars;
}

class CalendarManagerTest : public KernelFixture {
protected:
    CalendarManagerTest() { KernelBus().AddListener(&kernelListener); }

    CKTCalendarManagerMS& Manager() { return *kernel->GetCalendarManager(); }
    CKTCalendarMS& Workspace() { return *Manager().GetDefaultCalendar(); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    // Declared before kernelListener, because members are initialised in declaration order and the
    // listener is constructed from it.
    std::vector<std::string> log;
    CRecordingListener kernelListener{"K", log};
};

} // namespace

TEST_F(CalendarManagerTest, NewKernelHasTheWorkspaceCalendarWithTheBuiltInWeekAsDefault) {
    CKTCalendarMS* workspace = Manager().GetDefaultCalendar();
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(workspace->GetClassId(), kt_cid_wp_calendar);
    EXPECT_EQ(List(Manager().GetCalendars()), std::vector<IKTCalendarMS*>{workspace});
    EXPECT_EQ(workspace->GetName(), L"");
    for (int weekday = 0; weekday < 7; ++weekday) {
        EXPECT_EQ(workspace->IsWorkingDay(weekday), weekday >= 1 && weekday <= 5) << weekday;
        // All seven weekdays carry the same two shifts, so the working flag alone keeps Saturday
        // and Sunday free.
        ASSERT_EQ(workspace->GetShiftCount(weekday), 2) << weekday;
        EXPECT_EQ(workspace->GetShift(weekday, 0), (WorkShift{0.3333333333333333, 0.5}));
        EXPECT_EQ(workspace->GetShift(weekday, 1),
                  (WorkShift{0.5416666666666666, 0.7083333333333333}));
    }
    EXPECT_TRUE(workspace->GetExceptedDays().IsDone());
    double finish = 0;
    // A third of a day is eight hours: four from 08:00 to 12:00 and four from 13:00, so the work
    // ends at 17:00.
    ASSERT_TRUE(workspace->AddWork(kMonday + 8.0 / 24, 1.0 / 3, finish));
    EXPECT_NEAR(finish, kMonday + 17.0 / 24, 1e-9);
    // Building the kernel left nothing to undo.
    EXPECT_FALSE(undo.CanUndo());
}

// A new calendar is a copy of the default one (name, week and exception days), announced once,
// listed after the calendars before it; one undo step takes it out of the list again.
TEST_F(CalendarManagerTest, CreateCalendarCopiesTheDefaultAndUndoRemovesIt) {
    CKTCalendarMS& workspace = Workspace();
    // Name, exception day and a third Saturday shift make the default differ from the built-in
    // week. A new calendar that merely set up that week afresh would fail the record comparison
    // below.
    workspace.SetName(L"Workspace Calendar");
    workspace.SetExceptedDay(kMonday, true);
    workspace.AddShift(6, 0.1, 0.2);
    // Drops what the setters above logged, so that the counts below belong to CreateCalendar.
    log.clear();
    IKTCalendarMS* announced = nullptr;
    kernelListener.onEvent = [&](const CEvent<CKTKernelEventEnum>& event) {
        if (const auto* add = dynamic_cast<const CKTKernelEventCalendarMSAdd*>(&event)) {
            announced = add->GetCalendar();
        }
    };

    CKTCalendarMS* created = Manager().CreateCalendar();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetClassId(), kt_cid_calendar);
    EXPECT_TRUE(created->GetRecord() == workspace.GetRecord());
    EXPECT_EQ(Count("K:51"), 1);
    EXPECT_EQ(Count("K:FlushBegin"), 1);
    EXPECT_EQ(announced, created);
    EXPECT_EQ(Manager().GetDefaultCalendar(), &workspace);
    // Created after the event counts are checked, since a second calendar would raise them.
    CKTCalendarMS* second = Manager().CreateCalendar();
    EXPECT_EQ(List(Manager().GetCalendars()),
              (std::vector<IKTCalendarMS*>{&workspace, created, second}));
    EXPECT_EQ(List(Manager().GetCalendarsReverse()),
              (std::vector<IKTCalendarMS*>{second, created, &workspace}));

    // The copy is a record of its own.
    created->SetExceptedDay(kMonday, false);
    EXPECT_TRUE(workspace.IsExceptedDay(kMonday));

    // Steps come off newest first: the exception change on the copy, then the second calendar. The
    // third undo below removes the first copy.
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(List(Manager().GetCalendars()), (std::vector<IKTCalendarMS*>{&workspace, created}));
    undo.Undo();
    EXPECT_EQ(List(Manager().GetCalendars()), std::vector<IKTCalendarMS*>{&workspace});
    // The object outlives the undo, marked dead, and the redo lists the same pointer again.
    EXPECT_TRUE(created->IsDead());
    undo.Redo();
    EXPECT_EQ(List(Manager().GetCalendars()), (std::vector<IKTCalendarMS*>{&workspace, created}));
    EXPECT_TRUE(created->GetRecord() == workspace.GetRecord());
}

TEST_F(CalendarManagerTest, RegisteringAndSettingUpAgainKeepEveryCalendarListedOnce) {
    CKTCalendarMS* created = Manager().CreateCalendar();
    CKTUpdateGuard update(*kernel);
    Manager().RegisterCalendar(*created);
    Manager().RegisterCalendar(Workspace());
    Manager().SetUpBuiltInCalendar();
    EXPECT_EQ(List(Manager().GetCalendars()), (std::vector<IKTCalendarMS*>{&Workspace(), created}));
    EXPECT_EQ(&Workspace(), Objects().GetObject(kt_cid_wp_calendar));
}

// Conversions read the scheduling settings each time.
TEST_F(CalendarManagerTest, DurationConversionsFollowTheSettings) {
    // A stored duration is a fraction of a 24-hour day. With eight hours a day, five days a week
    // and twenty a month, a week is 5 * 8 / 24 = 5/3. A unit outside the enumeration leaves the
    // value as it is.
    struct Case {
        double value;
        EKTDurationUnit unit;
        double stored;
    } cases[] = {
        {1, kduDay, 1.0 / 3},
        {1, kduWeek, 5.0 / 3},
        {1, kduMonth, 20.0 / 3},
        {90, kduMinute, 0.0625},
        {3, kduHour, 0.125},
        {7, static_cast<EKTDurationUnit>(5), 7},
        {7, static_cast<EKTDurationUnit>(-1), 7},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Manager().DurationFromUnit(c.value, c.unit), c.stored) << c.unit;
        EXPECT_DOUBLE_EQ(Manager().DurationToUnit(c.stored, c.unit), c.value) << c.unit;
    }
    EXPECT_EQ(Manager().DurationToUnit(1.0, kduDay), 3);

    // Six hours are 0.25 of a day, and ten such days make a month of 2.5. Each setter is one undo
    // step, hence the two undos below.
    kernel->GetKernelProperty()->SetHoursPerDay(6);
    kernel->GetKernelProperty()->SetDaysPerMonth(10);
    EXPECT_DOUBLE_EQ(Manager().DurationFromUnit(1, kduDay), 0.25);
    EXPECT_DOUBLE_EQ(Manager().DurationFromUnit(1, kduMonth), 2.5);
    EXPECT_DOUBLE_EQ(Manager().DurationToUnit(0.5, kduDay), 2);
    undo.Undo();
    undo.Undo();
    EXPECT_DOUBLE_EQ(Manager().DurationFromUnit(1, kduDay), 1.0 / 3);
}

// The manager's record is empty; a stream of version 1 or lower carries a list of calendar
// ids for it, which is read and dropped.
TEST_F(CalendarManagerTest, StreamRecordIsEmptyAndOldListsAreDropped) {
    CKTKernelMemoryStream written;
    Manager().Write(written);
    EXPECT_TRUE(written.GetBytes().empty());

    // Each long takes four bytes, so three unread longs leave 12. An old list is a count followed
    // by that many ids: a count of 3 with two ids runs out of data, and a negative count fails
    // too.
    struct Case {
        LONG version;
        std::vector<LONG> longs;
        bool failed;
        std::uint64_t left;
    } cases[] = {
        {3, {2, 40, 41}, false, 12}, {2, {}, false, 0},         {1, {2, 40, 41}, false, 0},
        {0, {0}, false, 0},          {1, {3, 40, 41}, true, 0}, {1, {-1}, true, 0},
    };
    for (const Case& c : cases) {
        CKTKernelMemoryStream stream;
        for (LONG value : c.longs) {
            stream.WriteLong(value);
        }
        stream.SetVersion(c.version);
        CKTUpdateGuard update(*kernel);
        Manager().Read(stream);
        EXPECT_EQ(stream.IsFailed(), c.failed) << c.version;
        EXPECT_EQ(stream.GetBytesLeft(), c.left) << c.version;
        // No id from an old list may turn into a calendar, even when the read fails halfway.
        EXPECT_EQ(List(Manager().GetCalendars()), std::vector<IKTCalendarMS*>{&Workspace()});
    }
}

// Loading leaves the list to the calendars: each one the stream creates is appended after
// those listed, and the workspace calendar, which is not created anew, keeps its place.
TEST_F(CalendarManagerTest, LoadingAppendsCalendarsAndKeepsTheWorkspaceCalendarFirst) {
    CKTCalendarMS* existing = Manager().CreateCalendar();
    existing->SetName(L"Existing");
    CKTKernelMemoryStream stream;
    stream.SetVersion(3);
    existing->Write(stream);
    Workspace().Write(stream);

    CKTUpdateGuard update(*kernel);
    Objects().BeginLoad();
    // During a load this class id yields a new calendar, while the workspace id below yields the
    // one the kernel already has. The records must be read in the order they were written.
    auto* read = static_cast<CKTCalendarMS*>(Objects().GetObject(kt_cid_calendar));
    read->Read(stream);
    auto* workspace = static_cast<CKTCalendarMS*>(Objects().GetObject(kt_cid_wp_calendar));
    workspace->Read(stream);
    EXPECT_TRUE(Objects().EndLoad());
    EXPECT_FALSE(stream.IsFailed());
    EXPECT_EQ(read->GetName(), L"Existing");
    EXPECT_EQ(List(Manager().GetCalendars()),
              (std::vector<IKTCalendarMS*>{workspace, existing, read}));
}
