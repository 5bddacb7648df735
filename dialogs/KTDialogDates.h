#pragma once
// Dates as the dialogs take them from the user.

#include "platform/base/WinTypes.h"

struct NMHDR;

// The local date of now at midnight, as an OLE date.
double TodayAtMidnight();
// Sunday 0 .. Saturday 6 of the date's day.
int WeekdayOfDate(double date);
// A short date typed into a picker ("m/d/yyyy"); false for text that is no such date or lies
// outside the picker's years.
bool ParsePickerDate(const wchar_t* text, double& date);
// Answers a picker's DTN_USERSTRING: the typed short date when it is one of the picker's
// years, else the picker keeps its date.
void AnswerTypedPickerDate(NMHDR* header, LRESULT* result);
