/*
 * Finds a date's working time in its exception or else its weekday, so a write through Day may
 * change that weekday throughout.
 */
#include "dialogs/KTCalendarDlgBufferData.h"

#include "dialogs/KTDialogDates.h"

int CKTCalendarDlgBufferData::WeekdayOf(double date) {
    return WeekdayOfDate(date);
}

CKTCalendarDayData& CKTCalendarDlgBufferData::Day(double date) {
    if (CKTCalendarDayData* exception = Exception(date, false))
        return *exception;
    return WeekDay(date);
}

CKTCalendarDayData* CKTCalendarDlgBufferData::Exception(double date, bool create) {
    // Times within a day share one entry: 5.25 and 5.75 both give 5. A new entry starts as
    // non-working.
    const long day = DayNumber(date);
    auto found = exceptions.find(day);
    if (found == exceptions.end()) {
        if (!create)
            return nullptr;
        found = exceptions.emplace(day, std::make_unique<CKTCalendarDayData>()).first;
    }
    return found->second.get();
}
