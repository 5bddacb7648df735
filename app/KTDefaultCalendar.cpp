/*
 * Keeps the default working week in a property object that GetProp makes on first use; the other
 * methods reach it through GetProp, so an untouched calendar already answers with the standard
 * week. Store and Load must agree on one order: the interval count, the intervals, then the day
 * flags.
 */
#include "app/KTDefaultCalendar.h"

#include "app/KTSerializationStream.h"

#include <cmath>

CKTDefaultCalendarProp* CKTDefaultCalendar::GetProp() {
    if (m_prop == nullptr) {
        m_prop = std::make_unique<CKTDefaultCalendarProp>();
    }
    return m_prop.get();
}

void CKTDefaultCalendar::SetWorkingDay(int day, bool working) {
    if (day >= 0 && day < 7) {
        GetProp()->workingDays[static_cast<std::size_t>(day)] = working;
    }
}

bool CKTDefaultCalendar::IsWorkingDay(int day) {
    return day >= 0 && day < 7 && GetProp()->workingDays[static_cast<std::size_t>(day)];
}

// Given 8:00 to 12:00 and 13:00 to 17:00, adding 12:00 to 13:00 overlaps neither. One interval
// ends by 12:00, so it is inserted at index 1, between the two.
bool CKTDefaultCalendar::AddWorkingInterval(double from, double to) {
    if (std::fabs(from - to) <= 1e-6) {
        return true;
    }
    auto& intervals = GetProp()->intervals;
    std::size_t before = 0;
    for (const auto& [start, end] : intervals) {
        if (start < to && from < end) {
            return true;
        }
        // An interval that ends where the new one begins comes before it, too: counting only
        // those ending earlier would put a touching interval first and break the order.
        if (end <= from) {
            ++before;
        }
    }
    intervals.insert(intervals.begin() + static_cast<std::ptrdiff_t>(before), {from, to});
    return false;
}

int CKTDefaultCalendar::GetWorkingIntervalCount() {
    return static_cast<int>(GetProp()->intervals.size());
}

std::pair<double, double> CKTDefaultCalendar::GetWorkingInterval(int index) {
    const auto& intervals = GetProp()->intervals;
    if (index < 0 || index >= static_cast<int>(intervals.size())) {
        return {0.0, 0.0};
    }
    return intervals[static_cast<std::size_t>(index)];
}

void CKTDefaultCalendar::CopyFrom(CKTDefaultCalendar& other) {
    *GetProp() = *other.GetProp();
}

void CKTDefaultCalendar::Store(IKTSerializationStream& stream) {
    if (!stream.IsStoring()) {
        return;
    }
    CKTDefaultCalendarProp& prop = *GetProp();
    stream.WriteInt32(static_cast<LONG>(prop.intervals.size()));
    for (const auto& [from, to] : prop.intervals) {
        stream.WriteDouble(from).WriteDouble(to);
    }
    for (bool working : prop.workingDays) {
        stream.WriteByte(working ? 1 : 0);
    }
}

void CKTDefaultCalendar::Load(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        return;
    }
    CKTDefaultCalendarProp& prop = *GetProp();
    LONG count = 0;
    stream.ReadInt32(&count);
    // Each interval takes 16 bytes, two doubles of 8. The check comes before the list is cleared,
    // so a bad count neither starts a huge loop nor loses the present intervals.
    if (stream.IsFailed() || !stream.CanHold(count, 16)) {
        stream.SetFailed();
        return;
    }
    prop.intervals.clear();
    for (LONG i = 0; i < count; ++i) {
        double from = 0.0;
        double to = 0.0;
        stream.ReadDouble(&from).ReadDouble(&to);
        // The order in the data becomes the order in the list; Store writes it from the list as it
        // stands.
        prop.intervals.emplace_back(from, to);
    }
    for (bool& working : prop.workingDays) {
        // Any nonzero byte means a working day, and so does a flag the stream leaves unset.
        BYTE flag = 0xFF;
        stream.ReadByte(&flag);
        working = flag != 0;
    }
}
