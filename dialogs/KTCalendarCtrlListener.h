#pragma once
// What the month calendar asks of its owner: each day's colours, and leave for every change
// of the selection, the month or the year.

#include <vector>

class CKTCalendarCtrl;

// 0 selected look, 1 a default working day, 2 a non-working day, 3 other working times.
enum CalendarDayState : int {
    cdsSelected = 0,
    cdsDefault = 1,
    cdsNonWorking = 2,
    cdsNonDefault = 3
};

class IKTCalendarCtrlListener {
public:
    virtual ~IKTCalendarCtrlListener() = default;
    virtual int GetDayState(CKTCalendarCtrl& control, double date) = 0;
    // The selection as it was; false keeps it.
    virtual bool OnSelectionChanging(CKTCalendarCtrl&, const std::vector<int>& /*weekdays*/,
                                     const std::vector<double>& /*dates*/) {
        return true;
    }
    virtual void OnSelectionChanged(CKTCalendarCtrl&) {}
    virtual bool OnMonthChanging(CKTCalendarCtrl&, int /*oldMonth*/, int /*newMonth*/) {
        return true;
    }
    virtual void OnMonthChanged(CKTCalendarCtrl&) {}
    virtual bool OnYearChanging(CKTCalendarCtrl&, int /*oldYear*/, int /*newYear*/) { return true; }
    virtual void OnYearChanged(CKTCalendarCtrl&) {}
};
