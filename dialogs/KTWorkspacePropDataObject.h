#pragma once
// The settings of a whole workspace: the cost display, the kernel's scheduling constants, the
// default working week and the first day of the week. The scheduling constants are kept as
// the kernel holds them (7.5 hours a day stays 7.5 until the user changes it).

#include "dialogs/KTBaseDlgDataObject.h"

#include "app/KTDefaultCalendar.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class CKTWorkspacePropDataObject : public CKTBaseDlgDataObject {
public:
    CKTWorkspacePropDataObject() { Reset(); }

    void Reset() override;

    const std::wstring& GetCurrencySymbol() const { return m_currencySymbol; }
    int GetCurrencyPosition() const { return m_currencyPosition; }
    int GetDecimalDigits() const { return m_decimalDigits; }
    int GetUndoDepth() const { return m_undoDepth; }
    bool GetBackPlanning() const { return m_backPlanning; }
    CKTDefaultCalendar& GetDefaultCalendar() { return m_calendar; }
    int GetWeekStart() const { return m_weekStart; }
    double GetHoursPerDay() const { return m_hoursPerDay; }
    double GetHoursPerWeek() const { return m_hoursPerWeek; }
    double GetDaysPerMonth() const { return m_daysPerMonth; }

    void SetCurrencySymbol(const std::wstring& symbol) { Store(m_currencySymbol, symbol); }
    void SetCurrencyPosition(int position) { Store(m_currencyPosition, position); }
    void SetDecimalDigits(int digits) { Store(m_decimalDigits, digits); }
    void SetUndoDepth(int depth) { Store(m_undoDepth, depth); }
    void SetBackPlanning(bool backPlanning) { Store(m_backPlanning, backPlanning); }
    void SetWeekStart(int day) { Store(m_weekStart, day); }
    void SetHoursPerDay(double hours) { Store(m_hoursPerDay, hours); }
    void SetHoursPerWeek(double hours) { Store(m_hoursPerWeek, hours); }
    void SetDaysPerMonth(double days) { Store(m_daysPerMonth, days); }
    // The calendar's copy of another; changed when flags or intervals differ.
    void SetDefaultCalendar(CKTDefaultCalendar& calendar);
    // Nothing changes when the list equals the calendar's exactly; else the calendar takes
    // the list, dropping an empty or overlapping interval.
    void SetWorkingIntervals(const std::vector<std::pair<double, double>>& intervals);
    void SetWorkingDays(const std::array<bool, 7>& days);

private:
    std::wstring m_currencySymbol;
    int m_currencyPosition = 3;
    int m_decimalDigits = 2;
    int m_undoDepth = 30;
    bool m_backPlanning = false;
    CKTDefaultCalendar m_calendar;
    int m_weekStart = 0;
    double m_hoursPerDay = 8.0;
    double m_hoursPerWeek = 40.0;
    double m_daysPerMonth = 20.0;
};
