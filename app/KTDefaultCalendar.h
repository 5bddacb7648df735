#pragma once
// The workspace's default working week: which weekdays (0 Sunday to 6 Saturday) are working
// days and which hours of a working day are working time, as an ascending list of intervals
// (fractions of a day). A new one works Monday to Friday, 8:00 to 12:00 and 13:00 to 17:00.

#include "platform/base/WinTypes.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class IKTSerializationStream;

class CKTDefaultCalendarProp {
public:
    virtual ~CKTDefaultCalendarProp() = default;

    std::array<bool, 7> workingDays = {false, true, true, true, true, true, false};
    std::vector<std::pair<double, double>> intervals = {{1.0 / 3.0, 0.5},
                                                        {13.0 / 24.0, 17.0 / 24.0}};
};

class CKTDefaultCalendar {
public:
    virtual ~CKTDefaultCalendar() = default;

    CKTDefaultCalendarProp* GetProp();
    // Days outside 0 to 6 are ignored (and are not working days).
    void SetWorkingDay(int day, bool working);
    bool IsWorkingDay(int day);
    // Answers true when the interval is refused: its ends lie within 1e-6 of each other, or it
    // overlaps one already there (touching is fine). Otherwise it goes after every interval
    // that ends before it begins or where it begins.
    bool AddWorkingInterval(double from, double to);
    int GetWorkingIntervalCount();
    // (0, 0) for an index out of range.
    std::pair<double, double> GetWorkingInterval(int index);
    void CopyFrom(CKTDefaultCalendar& other);

    // The calendar's part of item 120: the interval count, the intervals (two doubles each),
    // the seven day flags (bytes, Sunday first). Each does nothing against the stream's
    // direction. Load fails the stream on a count the data cannot hold.
    void Store(IKTSerializationStream& stream);
    void Load(IKTSerializationStream& stream);

private:
    std::unique_ptr<CKTDefaultCalendarProp> m_prop;
};
