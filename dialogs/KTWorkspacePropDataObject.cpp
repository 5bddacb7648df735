/*
 * Holds the defaults of the workspace settings and the calendar setters that compare before they
 * write. SetChanged is called only for a real difference, so loading equal values does not mark
 * the data object as changed.
 */
#include "dialogs/KTWorkspacePropDataObject.h"

void CKTWorkspacePropDataObject::Reset() {
    m_currencySymbol = L"$";
    m_currencyPosition = 3;
    m_decimalDigits = 2;
    m_undoDepth = 30;
    m_backPlanning = false;
    CKTDefaultCalendar fresh;
    m_calendar.CopyFrom(fresh);
    m_weekStart = 0;
    m_hoursPerDay = 8.0;
    m_hoursPerWeek = 40.0;
    m_daysPerMonth = 20.0;
}

void CKTWorkspacePropDataObject::SetDefaultCalendar(CKTDefaultCalendar& calendar) {
    SetWorkingIntervals(calendar.GetProp()->intervals);
    SetWorkingDays(calendar.GetProp()->workingDays);
}

void CKTWorkspacePropDataObject::SetWorkingIntervals(
    const std::vector<std::pair<double, double>>& intervals) {
    // This also covers being given the calendar's own list: it compares equal and returns before
    // the clear below would empty it.
    if (intervals == m_calendar.GetProp()->intervals)
        return;
    SetChanged();
    m_calendar.GetProp()->intervals.clear();
    for (const auto& [from, to] : intervals)
        m_calendar.AddWorkingInterval(from, to);
}

void CKTWorkspacePropDataObject::SetWorkingDays(const std::array<bool, 7>& days) {
    for (int day = 0; day < 7; ++day) {
        // Only days that differ are written, so an identical week changes nothing.
        if (m_calendar.IsWorkingDay(day) != days[static_cast<std::size_t>(day)]) {
            m_calendar.SetWorkingDay(day, days[static_cast<std::size_t>(day)]);
            SetChanged();
        }
    }
}
