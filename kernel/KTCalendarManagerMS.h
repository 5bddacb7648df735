#pragma once
// The kernel singleton that owns the list of working-time calendars, carries out every change
// to a calendar, creates new calendars as copies of the default one, and converts durations
// between stored days and display units with the workspace's scheduling settings.
//
// The first calendar of the list is the default calendar, on which every task is scheduled: the
// workspace calendar, which the kernel's constructor puts there. Calendars are not removed from
// the list, but for a pasted calendar that goes with its merged resource; the list is
// versioned, so undo and redo restore it.

#include "kernel/IteratorT.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTDurationUnit.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>
#include <string>
#include <vector>

class CKTSchedulingSettings;

class IKTCalendarManagerMS : public virtual IKTObject {
public:
    // The calendars first to last, and last to first.
    virtual IteratorT<IKTCalendarMS*> GetCalendars() const = 0;
    virtual IteratorT<IKTCalendarMS*> GetCalendarsReverse() const = 0;
    // A new calendar equal to the default one, announced with keCalendarMSAdd.
    virtual IKTCalendarMS* CreateCalendar() = 0;
    // The first calendar; null when the list is empty.
    virtual IKTCalendarMS* GetDefaultCalendar() const = 0;
    // A stored duration (days of 24 working hours) in a unit and back, with the current
    // scheduling settings. An unknown unit passes the value through unchanged.
    virtual double DurationToUnit(double duration, EKTDurationUnit unit) const = 0;
    virtual double DurationFromUnit(double value, EKTDurationUnit unit) const = 0;
};

struct CKTCalendarManagerMSProp : CSUPropT<CKTCalendarManagerMSProp> {
    std::vector<CKTObjectPtrT<CKTCalendarMS>> calendars;

    bool operator==(const CKTCalendarManagerMSProp& other) const {
        return calendars == other.calendars;
    }
};

class CKTCalendarManagerMS : public IKTCalendarManagerMS,
                             public CKTObject,
                             public CSUUndoObjectBase {
public:
    using CalendarList = std::vector<CKTObjectPtrT<CKTCalendarMS>>;

    explicit CKTCalendarManagerMS(CKTKernel** cell);

    kt_classid GetClassId() const override { return kt_cid_calendar_manager; }
    // The record is empty: the calendars rebuild the list as they are read. Streams of version 1
    // or lower carry a list of calendar ids here, which is read and dropped.
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;

    IteratorT<IKTCalendarMS*> GetCalendars() const override;
    IteratorT<IKTCalendarMS*> GetCalendarsReverse() const override;
    CKTCalendarMS* CreateCalendar() override;
    CKTCalendarMS* GetDefaultCalendar() const override;
    double DurationToUnit(double duration, EKTDurationUnit unit) const override;
    double DurationFromUnit(double value, EKTDurationUnit unit) const override;

    // The calendar setters, carried out here on the calendar's behalf. Each returns at once,
    // without a bracket or an event, when its arguments are out of range or it would change
    // nothing; otherwise it brackets the change and fires keCalendarMSUpdate with the
    // calendar. A shift whose bounds are in range but which overlaps or touches another is
    // refused inside the bracket and fires nothing.
    void SetName(CKTCalendarMS& calendar, const std::wstring& name);
    void SetWorkingDay(CKTCalendarMS& calendar, int weekday, bool working);
    void ClearShifts(CKTCalendarMS& calendar, int weekday);
    bool AddShift(CKTCalendarMS& calendar, int weekday, double from, double to);
    void SetExceptedDay(CKTCalendarMS& calendar, double date, bool excepted);
    void ClearExceptedDays(CKTCalendarMS& calendar);
    void SetExceptedDayWorking(CKTCalendarMS& calendar, double date, bool working);
    void ClearExceptedDayShifts(CKTCalendarMS& calendar, double date);
    bool AddExceptedDayShift(CKTCalendarMS& calendar, double date, double from, double to);
    // Gives the calendar the model's weekdays, shifts and exception days in one change; its
    // name stays.
    void CopyWorkingTime(CKTCalendarMS& calendar, const CKTCalendarMS& model);

    // Appends the calendar to the list unless it is listed; no bracket, no event (a calendar's
    // InitNew calls it inside the bracket that creates it).
    void RegisterCalendar(CKTCalendarMS& calendar);
    // Takes the calendar off the list and marks it deleted, without an event (there is none for
    // a calendar leaving): for a calendar no resource uses that has not been announced yet,
    // such as the pasted calendar of a pasted resource merged into an existing one. The default
    // calendar stays.
    void DiscardCalendar(CKTCalendarMS& calendar);
    // Called once by the kernel's constructor: creates the workspace calendar, puts it first in
    // the list, once, and gives it the built-in week (Monday to Friday, 08:00 to 12:00 and
    // 13:00 to 17:00). It stays unnamed; the document names it.
    void SetUpBuiltInCalendar();

    // The list at the current version; null when the manager is not alive.
    const CalendarList* GetCalendarList() const;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    CKTCalendarManagerMSProp* GetProp() {
        return static_cast<CKTCalendarManagerMSProp*>(GetCurrentProp());
    }
    // The kernel property's settings, or the defaults while it is absent.
    const CKTSchedulingSettings& GetSettings() const;
    // When `mayChange`, brackets `change` of the calendar's live record and fires
    // keCalendarMSUpdate when it answers that the record changed. Answers that.
    template <class Change>
    bool ChangeCalendar(CKTCalendarMS& calendar, bool mayChange, const Change& change);
};
