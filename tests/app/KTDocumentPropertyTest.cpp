/*
 * Checks the settings a document carries: the default working calendar, the first day of the week
 * and the print settings. Most tests build a property object on a null argument, change it through
 * its setters and read the state back, while recording listeners show which changes are announced.
 * The serialization test writes one object to bytes, loads them into a second one, and then loads
 * a damaged copy into a third.
 */
#include "DocumentFixture.h"

#include <gmock/gmock.h>

namespace apptest {
namespace {

using ::testing::ElementsAre;
using Interval = std::pair<double, double>;

// Calendar times are fractions of a day: Hours(12) gives 12 / 24 = 0.5.
constexpr double Hours(double hours) {
    return hours / 24.0;
}

std::vector<Interval> Intervals(CKTDefaultCalendar& calendar) {
    std::vector<Interval> intervals;
    for (int i = 0; i < calendar.GetWorkingIntervalCount(); ++i) {
        intervals.push_back(calendar.GetWorkingInterval(i));
    }
    return intervals;
}

// Keeps each announced day in order, so one comparison covers both the values and the number of
// calls.
class CWeekListener : public CKTDocumentPropertyListener {
public:
    void OnWeekStartChanged(LONG day) override { days.push_back(day); }
    std::vector<LONG> days;
};

TEST(KTDocumentPropertyTest, NewWorkspaceWorksWeekdaysEightToFiveWithLunch) {
    CKTDocumentProperty properties(nullptr);
    CKTDefaultCalendar& calendar = *properties.GetDefaultCalendar();
    EXPECT_EQ(properties.GetProp()->weekStartDay, 0);
    std::vector<bool> days;
    // Runs one step past each end of the week: -1 and 7 are no days and read as not working, 0 and
    // 6 are free, 1 to 5 are worked.
    for (int day = -1; day <= 7; ++day) {
        days.push_back(calendar.IsWorkingDay(day));
    }
    EXPECT_THAT(days, ElementsAre(false, false, true, true, true, true, true, false, false));
    EXPECT_THAT(Intervals(calendar),
                ElementsAre(Interval(Hours(8), Hours(12)), Interval(Hours(13), Hours(17))));
    // Two intervals exist, so index 2 lies just past the end and gives the empty pair.
    EXPECT_EQ(calendar.GetWorkingInterval(2), Interval(0, 0));
    calendar.SetWorkingDay(7, true);
    EXPECT_FALSE(calendar.IsWorkingDay(7));
}

TEST(KTDocumentPropertyTest, WorkingIntervalsNeverOverlapAndStayInOrder) {
    struct Case {
        double from;
        double to;
        // The expected return value of AddWorkingInterval, where true means refused, not added.
        bool refused;
    };
    // All cases go into one calendar that already holds 8 to 12 and 13 to 17. The interval from 16
    // to 18 is refused because it cuts into 13 to 17, although its end merely touches 18 to 19.
    const Case cases[] = {
        {Hours(12), Hours(13), false}, // touches both neighbours
        {Hours(11), Hours(14), true},        {Hours(10), Hours(10), true},
        {Hours(10), Hours(10) + 1e-7, true}, {Hours(18), Hours(19), false},
        {Hours(6), Hours(7), false},         {Hours(16), Hours(18), true},
    };
    CKTDefaultCalendar calendar;
    for (const Case& c : cases) {
        EXPECT_EQ(calendar.AddWorkingInterval(c.from, c.to), c.refused) << c.from;
    }
    // The interval from 6 to 7 was accepted last but reads first, and touching intervals stay
    // separate instead of merging into 8 to 17.
    EXPECT_THAT(Intervals(calendar),
                ElementsAre(Interval(Hours(6), Hours(7)), Interval(Hours(8), Hours(12)),
                            Interval(Hours(12), Hours(13)), Interval(Hours(13), Hours(17)),
                            Interval(Hours(18), Hours(19))));
}

TEST(KTDocumentPropertyTest, WeekStartChangesAreAnnouncedOnce) {
    CKTDocumentProperty properties(nullptr);
    CWeekListener first;
    CWeekListener second;
    properties.AddListener(&first);
    properties.AddListener(&second);
    // The week already starts on day 0, so this call announces nothing; of the three calls, just
    // the step from 0 to 1 does.
    properties.SetWeekStartDay(0);
    properties.SetWeekStartDay(1);
    properties.SetWeekStartDay(1);
    EXPECT_THAT(first.days, ElementsAre(1));
    EXPECT_THAT(second.days, ElementsAre(1));
}

TEST(KTDocumentPropertyTest, ItemReadsWhatItWroteAndRefusesAnImpossibleCount) {
    CKTDocumentProperty written(nullptr);
    written.SetWeekStartDay(6);
    written.GetDefaultCalendar()->SetWorkingDay(0, true);
    // In hours this is 19:12 to 21:36, clear of both default intervals, so the item holds three.
    written.GetDefaultCalendar()->AddWorkingInterval(0.8, 0.9);
    Bytes bytes = ItemBytes(written);
    CKTDocumentProperty read(nullptr);
    CWeekListener listener;
    read.AddListener(&listener);
    {
        Archive archive(bytes.data(), bytes.size(), Archive::kLoading);
        CKTSerializationStream_Arch stream(&archive);
        read.Serialize(stream);
        EXPECT_FALSE(stream.IsFailed());
        // Leftover bytes would mean that reading and writing disagree about the layout.
        EXPECT_EQ(archive.GetBytesLeft(), 0u);
    }
    // Writing the loaded object again compares every stored field at once. The listener must stay
    // silent although loading moved the week start from 0 to 6.
    EXPECT_EQ(ItemBytes(read), bytes);
    EXPECT_TRUE(listener.days.empty());

    bytes[4] = 0xFF; // an interval count far beyond the data
    CKTDocumentProperty damaged(nullptr);
    Archive archive(bytes.data(), bytes.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&archive);
    damaged.Serialize(stream);
    EXPECT_TRUE(stream.IsFailed());
    // The failed read leaves the two default intervals in place.
    EXPECT_EQ(damaged.GetDefaultCalendar()->GetWorkingIntervalCount(), 2);
}

TEST(KTPrintSettingsTest, AccessorsFollowTheirModes) {
    CKTPrintSettings settings(nullptr);
    // Setting a page count switches the fit mode to 1 by itself. Back in mode 0 the getter answers
    // 1, not the 3 set before.
    settings.SetPagesWide(3);
    EXPECT_EQ(settings.GetFitMode(), 1);
    EXPECT_EQ(settings.GetPagesWide(), 3);
    settings.SetFitMode(0);
    EXPECT_EQ(settings.GetPagesWide(), 1);
    settings.SetRangeEnd(45000.5);
    EXPECT_EQ(settings.GetRangeMode(), 1);
    EXPECT_EQ(settings.GetRangeEnd(), 45000.5);
    settings.SetRangeMode(2);
    EXPECT_EQ(settings.GetRangeEnd(), 0.0);
    // A negative margin becomes 0, while 250 is kept as given.
    settings.SetLeftMargin(-5);
    settings.SetTopMargin(250);
    EXPECT_EQ(settings.GetLeftMargin(), 0.0);
    EXPECT_EQ(settings.GetTopMargin(), 250.0);
    EXPECT_EQ(std::wstring(settings.GetTitleText()), L"Pellmark");
    EXPECT_EQ(settings.GetTitleTextLength(), 8);
}

} // namespace
} // namespace apptest
