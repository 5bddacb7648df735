/*
 * Date helpers shared by dialogs, working on OLE dates and picker notifications.
 */
#include "dialogs/KTDialogDates.h"

#include "kernel/DateTimeParts.h"

#include "platform/base/DateFormat.h"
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
    // The 6 shifts day 1 to Sunday: (1 + 7 + 6) % 7 = 0. The 7 keeps days before 0 positive: day
    // -1 gives 12 % 7 = 5, a Friday.
    return static_cast<int>(((day % 7) + 7 + 6) % 7);
}

void AnswerTypedPickerDate(NMHDR* header, LRESULT* result) {
    auto* typed = reinterpret_cast<NMDATETIMESTRINGW*>(header);
    SYSTEMTIME read{};
    if (typed->pszUserString != nullptr && platform::ReadShortDate(typed->pszUserString, read))
        typed->st = read;
    typed->dwFlags = GDT_VALID;
    *result = 0;
}
