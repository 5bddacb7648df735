#include "dialogs/KTDialogDates.h"

#include "kernel/DateTimeParts.h"

#include "platform/controls/CommonControlTypes.h"

#include <cmath>
#include <cwchar>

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

bool ParsePickerDate(const wchar_t* text, double& date) {
    if (text == nullptr)
        return false;
    int month = 0;
    int day = 0;
    int year = 0;
    int used = 0;
    if (std::swscanf(text, L" %d/%d/%d %n", &month, &day, &year, &used) != 3 || text[used] != L'\0')
        return false;
    if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = 1;
    const double first = parts.ToOleDate();
    parts.FromOleDate(first + day - 1);
    if (parts.month != month)
        return false;
    date = first + day - 1;
    return true;
}

void AnswerTypedPickerDate(NMHDR* header, LRESULT* result) {
    auto* typed = reinterpret_cast<NMDATETIMESTRINGW*>(header);
    double date = 0.0;
    if (ParsePickerDate(typed->pszUserString, date)) {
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
