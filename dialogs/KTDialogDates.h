#pragma once
// Dates as the dialogs take them from the user.

#include "platform/base/WinTypes.h"

struct NMHDR;

// The local date of now at midnight, as an OLE date.
double TodayAtMidnight();
// Sunday 0 .. Saturday 6 of the date's day.
int WeekdayOfDate(double date);
// Answers a picker's DTN_USERSTRING: the typed date as every typed date is read
// (platform::ReadShortDate); text that is no date leaves the picker on its date.
void AnswerTypedPickerDate(NMHDR* header, LRESULT* result);
