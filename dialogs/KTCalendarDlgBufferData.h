#pragma once
// The calendar dialog's copy of one kernel calendar: its week, its exception days by day
// number, and the workspace's default week that "Default" stands for.

#include "dialogs/KTCalendarDayData.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IKTCalendarMS;

class CKTCalendarDlgBufferData {
public:
    virtual ~CKTCalendarDlgBufferData() = default;

    static long DayNumber(double date) { return static_cast<long>(std::floor(date)); }
    // Sunday 0 .. Saturday 6.
    static int WeekdayOf(double date);

    CKTCalendarDayData& DefaultDay(double date) { return defaultWeek[Index(date)]; }
    CKTCalendarDayData& WeekDay(double date) { return calendarWeek[Index(date)]; }
    // The exception of the date's day, else its weekday.
    CKTCalendarDayData& Day(double date);
    // Null when absent and not to be made.
    CKTCalendarDayData* Exception(double date, bool create);
    void RemoveException(double date) { exceptions.erase(DayNumber(date)); }
    void ClearExceptions() { exceptions.clear(); }

    IKTCalendarMS* calendar = nullptr;
    std::vector<std::pair<IKTCalendarMS*, std::wstring>> calendars;
    std::array<CKTCalendarDayData, 7> defaultWeek{};
    std::array<CKTCalendarDayData, 7> calendarWeek{};
    std::map<long, std::unique_ptr<CKTCalendarDayData>> exceptions;

private:
    static std::size_t Index(double date) { return static_cast<std::size_t>(WeekdayOf(date)); }
};
