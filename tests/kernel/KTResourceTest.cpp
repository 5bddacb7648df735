/*
 * These tests check one resource's setters, getters and stream record against its whole property
 * record, the undo history and the kernel bus log. The usual pattern is to copy the record, make
 * one change, then compare the record, the logged entries and the version, and go back by undo.
 * The fixture's resource owns a calendar, so a rename also reaches that calendar and shows in the
 * log. Reading takes place inside an open update, and a calendar reference can be compared only
 * after the load has ended.
 */
#include "KernelFixture.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"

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

// A resource with its own calendar, created and then given a note and an e-mail address;
// the kernel bus is recorded from then on.
class ResourceTest : public KernelFixture {
protected:
    ResourceTest() {
        resource = Manager().CreateResource(true);
        resource->SetNote(L"night shift");
        resource->SetEMail(L"ann@example.org");
        // Added last, so that the creation and the two setters leave no entries. The rename test
        // depends on this: it compares the entire log without clearing it first.
        KernelBus().AddListener(&kernelListener);
    }

    CKTResourceManager& Manager() { return *kernel->GetResourceManager(); }
    CKTCalendarManagerMS& Calendars() { return *kernel->GetCalendarManager(); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    static std::string Kind(CKTKernelEventEnum kind) { return "K:" + std::to_string(kind); }

    CKTResource* resource = nullptr;
    std::vector<std::string> log;
    CRecordingListener kernelListener{"K", log};
};

} // namespace

TEST_F(ResourceTest, NewResourceIsAWorkerAtRateZeroPerDayWithItsOwnNamedCalendar) {
    EXPECT_EQ(resource->GetName(), L"Resource 1");
    EXPECT_EQ(resource->GetType(), krtWorker);
    EXPECT_EQ(resource->GetStdRate(), 0.0);
    EXPECT_EQ(resource->GetStdRateUnit(), kduDay);
    EXPECT_EQ(resource->GetCostAccrual(), kcaProrated);
    ASSERT_NE(resource->GetCalendarMS(), nullptr);
    // The interface getter and the kernel getter must lead to the same object.
    EXPECT_EQ(resource->GetCalendar(), resource->GetCalendarMS());
    EXPECT_EQ(resource->GetCalendarMS()->GetName(), L"Resource 1");
    EXPECT_NE(resource->GetCalendarMS(), Calendars().GetDefaultCalendar());
    EXPECT_EQ(resource->GetClassId(), kt_cid_resource);
    EXPECT_TRUE(resource->IsKindOf(kt_cid_none));
    EXPECT_FALSE(resource->IsKindOf(kt_cid_res_assign_object));

    // The default name counts on from the first resource, and passing false leaves the calendar
    // null instead of falling back to the default one.
    CKTResource* plain = Manager().CreateResource(false);
    EXPECT_EQ(plain->GetName(), L"Resource 2");
    EXPECT_EQ(plain->GetCalendar(), nullptr);
}

// Each setter brackets itself, fires its own kind once with the resource, and is one undo step
// that restores the whole record.
TEST_F(ResourceTest, SettersFireTheirEventAndUndoRedoRestoreTheRecord) {
    // Created before the loop, so its step lies beneath those the cases undo and the calendar
    // stays alive throughout.
    CKTCalendarMS* other = Calendars().CreateCalendar();
    struct Case {
        const char* what;
        std::function<void(CKTResource&)> change;
        CKTKernelEventEnum kind;
    } cases[] = {
        {"name", [](CKTResource& r) { r.SetName(L"Ann"); }, keResourceUpdate},
        {"note", [](CKTResource& r) { r.SetNote(L"day shift"); }, keResourceUpdate},
        {"e-mail", [](CKTResource& r) { r.SetEMail(L"bo@example.org"); }, keResourceUpdate},
        {"calendar", [&](CKTResource& r) { r.SetCalendar(other); }, keResourceUpdate},
        {"no calendar", [](CKTResource& r) { r.SetCalendarMS(nullptr); }, keResourceUpdate},
        {"rate", [](CKTResource& r) { r.SetStdRate(120.5); }, keResourceUpdateStdCost},
        {"rate unit", [](CKTResource& r) { r.SetStdRateUnit(kduWeek); }, keResourceUpdateStdCost},
        {"type", [](CKTResource& r) { r.SetType(krtMaterial); }, keResourceUpdateType},
        {"unknown type", [](CKTResource& r) { r.SetType(static_cast<EKTResourceType>(7)); },
         keResourceUpdateType},
        {"accrual", [](CKTResource& r) { r.SetCostAccrual(kcaFinish); },
         keResourceUpdateCostAccrual},
    };
    for (const Case& c : cases) {
        // A copy, not a reference, because the live record changes under it during the case.
        const CKTResourceProp before = resource->GetRecord();
        std::vector<IKTResource*> announced;
        kernelListener.onEvent = [&](const CEvent<CKTKernelEventEnum>& event) {
            // Renaming or changing the calendar can also announce the calendar itself. The cast
            // lets only resource events through, so the list below must hold the resource exactly
            // once.
            if (const auto* update = dynamic_cast<const CKTKernelEventResource*>(&event)) {
                announced.push_back(update->GetResource());
            }
        };
        log.clear();
        c.change(*resource);
        const CKTResourceProp after = resource->GetRecord();
        // Guards the table itself: a value equal to the live one would make no step, and the undo
        // below would then take back something older.
        EXPECT_FALSE(after == before) << c.what;
        EXPECT_EQ(Count(Kind(c.kind)), 1) << c.what;
        EXPECT_EQ(Count("K:BatchBegin"), 1) << c.what;
        EXPECT_EQ(announced, std::vector<IKTResource*>{resource}) << c.what;

        undo.Undo();
        EXPECT_TRUE(resource->GetRecord() == before) << c.what;
        undo.Redo();
        EXPECT_TRUE(resource->GetRecord() == after) << c.what;
        // Leaves the original record for the next case. The name, for example, goes from Resource
        // 1 to Ann, back, to Ann again by redo, and back once more.
        undo.Undo();
    }
}

// Values equal to the live ones, a rate that is not a finite number, and calendars that are
// not kernel calendars or not alive return at once: no bracket, no event, no undo step.
TEST_F(ResourceTest, UnchangedAndRefusedValuesChangeNothingAndFireNothing) {
    // Moves rate and unit off their initial 0 and day, so that the equal-value cases below compare
    // with values that were really entered.
    resource->SetStdRate(10);
    resource->SetStdRateUnit(kduHour);
    // Only valid until the next group opens, which drops the undone creation for good.
    CKTCalendarMS* undone = Calendars().CreateCalendar();
    undo.Undo();
    struct Case {
        const char* what;
        std::function<void(CKTResource&)> change;
    } cases[] = {
        {"calendar not alive", [&](CKTResource& r) { r.SetCalendarMS(undone); }},
        {"same name", [](CKTResource& r) { r.SetName(L"Resource 1"); }},
        {"same note", [](CKTResource& r) { r.SetNote(L"night shift"); }},
        {"same e-mail", [](CKTResource& r) { r.SetEMail(L"ann@example.org"); }},
        {"same type", [](CKTResource& r) { r.SetType(krtWorker); }},
        {"same rate", [](CKTResource& r) { r.SetStdRate(10); }},
        {"NaN rate", [](CKTResource& r) { r.SetStdRate(kNaN); }},
        {"infinite rate", [](CKTResource& r) { r.SetStdRate(kInf); }},
        {"same rate unit", [](CKTResource& r) { r.SetStdRateUnit(kduHour); }},
        {"same accrual", [](CKTResource& r) { r.SetCostAccrual(kcaProrated); }},
        {"same calendar", [](CKTResource& r) { r.SetCalendarMS(r.GetCalendarMS()); }},
        {"null through the interface", [](CKTResource& r) { r.SetCalendar(nullptr); }},
    };
    for (const Case& c : cases) {
        const CKTResourceProp before = resource->GetRecord();
        // Read anew for each case, so a failing case doesn't make the later ones fail with it.
        const int newest = undo.GetNewestVersion();
        log.clear();
        // Null is refused only through the interface setter; SetCalendarMS(nullptr) is a real
        // change that takes the calendar away, as the setters test shows.
        c.change(*resource);
        EXPECT_TRUE(resource->GetRecord() == before) << c.what;
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_EQ(undo.GetNewestVersion(), newest) << c.what;
    }
}

// The calendar carries the resource's name: renaming the resource renames it in the same
// step, and a calendar given to the resource takes the resource's name.
TEST_F(ResourceTest, CalendarFollowsTheResourceName) {
    CKTCalendarMS* own = resource->GetCalendarMS();
    resource->SetName(L"Ann");
    EXPECT_EQ(own->GetName(), L"Ann");
    // The calendar is announced before the resource, within one batch, so a listener that hears of
    // the resource finds the calendar already renamed.
    EXPECT_EQ(log,
              (std::vector<std::string>{"K:FlushBegin", "K:BatchBegin", Kind(keCalendarMSUpdate),
                                        Kind(keResourceUpdate), "K:BatchEnd", "K:FlushEnd"}));
    // A single undo is enough for both names because they changed in the same step.
    undo.Undo();
    EXPECT_EQ(resource->GetName(), L"Resource 1");
    EXPECT_EQ(own->GetName(), L"Resource 1");
    undo.Redo();

    CKTCalendarMS* other = Calendars().CreateCalendar();
    // The old calendar stops following here: it keeps the name Ann while the new one goes on to
    // Bo.
    resource->SetCalendarMS(other);
    EXPECT_EQ(other->GetName(), L"Ann");
    resource->SetName(L"Bo");
    EXPECT_EQ(other->GetName(), L"Bo");
    EXPECT_EQ(own->GetName(), L"Ann");

    // Without a calendar there is nothing to rename.
    resource->SetCalendarMS(nullptr);
    log.clear();
    resource->SetName(L"Cy");
    EXPECT_EQ(Count(Kind(keCalendarMSUpdate)), 0);
    EXPECT_EQ(other->GetName(), L"Bo");
}

TEST_F(ResourceTest, ResourceThatIsNotAliveAnswersDefaultsAndIgnoresSetters) {
    // A rate other than the default, so that 0.0 after the deletion shows that the getter no
    // longer answers from the stored record.
    resource->SetStdRate(50);
    Manager().DeleteResource(resource);
    log.clear();
    resource->SetName(L"Ghost");
    resource->SetStdRate(70);
    resource->SetType(krtMaterial);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(resource->GetName(), L"");
    EXPECT_EQ(resource->GetStdRate(), 0.0);
    EXPECT_EQ(resource->GetType(), krtWorker);
    EXPECT_EQ(resource->GetCalendar(), nullptr);
    EXPECT_EQ(resource->GetIndex(), -1);

    // This one undo has to reach the deletion. Had an ignored setter made a step, the undo would
    // take back that step and the resource would stay dead.
    undo.Undo();
    EXPECT_EQ(resource->GetName(), L"Resource 1");
    EXPECT_EQ(resource->GetStdRate(), 50.0);
}

// The record on the wire: calendar id, rate, accrual, type, e-mail, name, note, rate unit.
TEST_F(ResourceTest, WritesTheRecordFieldByField) {
    resource->SetStdRate(12.5);
    resource->SetCostAccrual(kcaStart);
    resource->SetType(krtMaterial);
    resource->SetStdRateUnit(kduHour);
    CKTKernelMemoryStream written;
    resource->Write(written);

    CKTKernelMemoryStream expected;
    // The calendar is written as its id, not its contents, so the reader needs the calendar to be
    // known by the end of the load.
    expected.WriteLong(resource->GetCalendarMS()->GetId());
    expected.WriteDouble(12.5);
    expected.WriteLong(0);
    expected.WriteLong(0);
    expected.WriteString(L"ann@example.org");
    expected.WriteString(L"Resource 1");
    expected.WriteString(L"night shift");
    // kduHour goes out as 1. Comparing all the bytes afterwards also shows that nothing follows
    // this field.
    expected.WriteLong(1);
    EXPECT_EQ(written.GetBytes(), expected.GetBytes());

    // Without a calendar the reference is -1.
    resource->SetCalendarMS(nullptr);
    CKTKernelMemoryStream withoutCalendar;
    resource->Write(withoutCalendar);
    // The four bytes of -1 as a long. The reference is the first field, so looking at the start of
    // the stream is enough.
    const std::vector<std::uint8_t> none = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(none.begin(), none.end(), withoutCalendar.GetBytes().begin()));
}

// A record read into a new resource during a load gives the same field values; its calendar
// reference resolves at the end of the load. Numbers outside the enumerations are kept.
TEST_F(ResourceTest, ReadingWhatWasWrittenGivesTheSameRecord) {
    // 99.25 has an exact binary form, and 5 and 9 are not named types or units, so both must pass
    // through as plain numbers.
    resource->SetStdRate(99.25);
    resource->SetType(static_cast<EKTResourceType>(5));
    resource->SetStdRateUnit(static_cast<EKTDurationUnit>(9));
    CKTKernelMemoryStream stream;
    resource->Write(stream);

    CKTUpdateGuard update(*kernel);
    Objects().BeginLoad();
    auto* read = static_cast<CKTResource*>(Objects().GetObject(kt_cid_resource));
    read->Read(stream);
    // Has to come before the records are compared, since until then the calendar reference may
    // still be unresolved.
    EXPECT_TRUE(Objects().EndLoad());
    EXPECT_FALSE(stream.IsFailed());
    // The reader uses exactly the bytes the writer made, which matters when records follow one
    // another in a stream.
    EXPECT_TRUE(stream.IsAtEnd());
    EXPECT_TRUE(read->GetRecord() == resource->GetRecord());
    EXPECT_EQ(read->GetCalendarMS(), resource->GetCalendarMS());
    EXPECT_EQ(read->GetType(), 5);
    EXPECT_EQ(read->GetStdRateUnit(), 9);
    // The fixture's resource holds index 0, so the loaded one comes after it at 1.
    EXPECT_EQ(read->GetIndex(), 1);
}

// A record cut short anywhere, or holding a rate that is not a finite number, leaves the
// stream failed and the resource as it was.
TEST_F(ResourceTest, ReadingACutOrRefusedRecordFailsAndChangesNothing) {
    CKTKernelMemoryStream whole;
    resource->Write(whole);
    const std::vector<std::uint8_t>& bytes = whole.GetBytes();
    CKTUpdateGuard update(*kernel);
    // One target serves all the failing reads. That works only because a failed read leaves it
    // untouched; a partial change would show in the next comparison too.
    auto* target = static_cast<CKTResource*>(Objects().GetObject(kt_cid_resource));
    const CKTResourceProp before = target->GetRecord();
    // Tries each prefix from the empty stream to one byte short of the whole, so cuts fall between
    // fields as well as inside numbers and strings.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CKTKernelMemoryStream cut({bytes.begin(), bytes.begin() + static_cast<long>(length)},
                                  IKTKernelStreamBase::kModeFile);
        target->Read(cut);
        EXPECT_TRUE(cut.IsFailed()) << length;
        EXPECT_TRUE(target->GetRecord() == before) << length;
    }
    // The rest of this record is complete and refers to no calendar, so the rate alone can make
    // the read fail. It sits in the second field, and the name Bad after it must not reach the
    // target.
    for (double rate : {kNaN, kInf, -kInf}) {
        CKTKernelMemoryStream stream;
        stream.WriteLong(-1);
        stream.WriteDouble(rate);
        stream.WriteLong(1);
        stream.WriteLong(1);
        stream.WriteString(L"");
        stream.WriteString(L"Bad");
        stream.WriteString(L"");
        stream.WriteLong(2);
        target->Read(stream);
        EXPECT_TRUE(stream.IsFailed()) << rate;
        EXPECT_TRUE(target->GetRecord() == before) << rate;
    }
}
