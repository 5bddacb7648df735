#include "dialogs/KTDialogDates.h"

#include "kernel/DateTimeParts.h"

#include "platform/controls/CommonControlTypes.h"

#include <cmath>

double TodayAtMidnight() {
    DateTimeParts parts;
    parts.SetToday();
    return parts.ToOleDate();
}

int WeekdayOfDate(double date) {
    // Day 1 of the OLE dates was a Sunday.
    const long long day = static_cast<long long>(std::floor(date));
    return static_cast<int>(((day % 7) + 7 + 6) % 7);
}

void AnswerTypedPickerDate(NMHDR* header, LRESULT* result) {
    auto* typed = reinterpret_cast<NMDATETIMESTRINGW*>(header);
    double date = 0.0;
    if (typed->pszUserString != nullptr && ReadOleDate(typed->pszUserString, date)) {
        DateTimeParts parts;
        parts.FromOleDate(date);
        typed->st = SYSTEMTIME{static_cast<WORD>(parts.year),
                               static_cast<WORD>(parts.month),
                               static_cast<WORD>(parts.weekday),
                               static_cast<WORD>(parts.day),
                               0,
                               0,
                               0,
                               0};
    }
    typed->dwFlags = GDT_VALID;
    *result = 0;
}
