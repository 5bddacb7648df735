#pragma once
// A working-time calendar as a kernel object: its data is a CKTCalendarRecord kept per undo
// version. The getters and the working-time arithmetic answer from the live record; the setters
// are carried out by the calendar manager, which brackets each change and announces it with
// keCalendarMSUpdate. A calendar that is not alive at the current version answers as an empty
// calendar (no name, no working time) and ignores every setter.

#include "kernel/IteratorT.h"
#include "kernel/KTCalendarRecord.h"
#include "kernel/KTObject.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>
#include <string>

class CKTCalendarManagerMS;

class IKTCalendarMS : public virtual IKTObject {
public:
    // Weekdays are 0 = Sunday ... 6 = Saturday; dates are OLE dates. Out-of-range arguments are
    // ignored by the setters and answered with false, 0 or {0, 0} by the getters.
    virtual void SetName(const std::wstring& name) = 0;
    virtual std::wstring GetName() const = 0;
    virtual void SetWorkingDay(int weekday, bool working) = 0;
    virtual bool IsWorkingDay(int weekday) const = 0;
    virtual void ClearShifts(int weekday) = 0;
    // False when the shift is out of range or overlaps or touches one of the weekday's shifts.
    virtual bool AddShift(int weekday, double from, double to) = 0;
    virtual int GetShiftCount(int weekday) const = 0;
    virtual WorkShift GetShift(int weekday, int index) const = 0;
    virtual bool IsExceptedDay(double date) const = 0;
    // True makes the date's day an exception (not working, no shifts) unless it is one; false
    // removes its exception.
    virtual void SetExceptedDay(double date, bool excepted) = 0;
    virtual void ClearExceptedDays() = 0;
    virtual void SetExceptedDayWorking(double date, bool working) = 0;
    virtual bool IsExceptedDayWorking(double date) const = 0;
    // The day numbers of the exception days, ascending, as doubles.
    virtual IteratorT<double> GetExceptedDays() const = 0;
    virtual void ClearExceptedDayShifts(double date) = 0;
    // False when the day has no exception, or as AddShift refuses.
    virtual bool AddExceptedDayShift(double date, double from, double to) = 0;
    virtual int GetExceptedDayShiftCount(double date) const = 0;
    virtual WorkShift GetExceptedDayShift(double date, int index) const = 0;
    virtual bool IsWorkingDate(double date) const = 0;
    virtual int GetDateShiftCount(double date) const = 0;
    virtual WorkShift GetDateShift(double date, int index) const = 0;
    // The working-time arithmetic of CKTCalendarRecord, on the live record.
    virtual bool AddWork(double date, double work, double& result) const = 0;
    virtual bool GetWorkBetween(double from, double to, double& work) const = 0;
    virtual bool SubtractWork(double date, double work, double& result) const = 0;
    virtual double NextWorkingTime(double date) const = 0;
    virtual double PrevWorkingTime(double date) const = 0;
    virtual double GetDayStart(double date) const = 0;
    virtual double GetDayFinish(double date) const = 0;
    virtual double GetWorkInDay(double date, double from, double to, bool clipFrom,
                                bool clipTo) const = 0;
    // At least one weekday is working and has a shift: work that still cannot be added or
    // subtracted then runs past the supported dates.
    virtual bool HasWorkingWeekday() const = 0;
};

struct CKTCalendarMSProp : CSUPropT<CKTCalendarMSProp> {
    CKTCalendarRecord record;

    bool operator==(const CKTCalendarMSProp& other) const { return record == other.record; }
};

class CKTCalendarMS : public IKTCalendarMS, public CKTObject, public CSUUndoObjectBase {
public:
    explicit CKTCalendarMS(CKTKernel** cell);

    kt_classid GetClassId() const override { return kt_cid_calendar; }
    // Name, the seven weekday entries and the exception days in ascending order. Reading puts
    // every value through the record's setters; a value they refuse (a shift out of range or
    // overlapping another, a day number outside the supported dates) or a count larger than
    // the bytes left marks the stream failed.
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // Joins the calendar manager's list.
    void InitNew() override;

    void SetName(const std::wstring& name) override;
    std::wstring GetName() const override;
    void SetWorkingDay(int weekday, bool working) override;
    bool IsWorkingDay(int weekday) const override;
    void ClearShifts(int weekday) override;
    bool AddShift(int weekday, double from, double to) override;
    int GetShiftCount(int weekday) const override;
    WorkShift GetShift(int weekday, int index) const override;
    bool IsExceptedDay(double date) const override;
    void SetExceptedDay(double date, bool excepted) override;
    void ClearExceptedDays() override;
    void SetExceptedDayWorking(double date, bool working) override;
    bool IsExceptedDayWorking(double date) const override;
    IteratorT<double> GetExceptedDays() const override;
    void ClearExceptedDayShifts(double date) override;
    bool AddExceptedDayShift(double date, double from, double to) override;
    int GetExceptedDayShiftCount(double date) const override;
    WorkShift GetExceptedDayShift(double date, int index) const override;
    bool IsWorkingDate(double date) const override;
    int GetDateShiftCount(double date) const override;
    WorkShift GetDateShift(double date, int index) const override;
    bool AddWork(double date, double work, double& result) const override;
    bool GetWorkBetween(double from, double to, double& work) const override;
    bool SubtractWork(double date, double work, double& result) const override;
    double NextWorkingTime(double date) const override;
    double PrevWorkingTime(double date) const override;
    double GetDayStart(double date) const override;
    double GetDayFinish(double date) const override;
    double GetWorkInDay(double date, double from, double to, bool clipFrom,
                        bool clipTo) const override;

    bool HasWorkingWeekday() const override;

    // The live record; null when the calendar is not alive at the current version.
    CKTCalendarMSProp* GetProp() { return static_cast<CKTCalendarMSProp*>(GetCurrentProp()); }
    // The live record, or an empty one when the calendar is not alive.
    const CKTCalendarRecord& GetRecord() const;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    CKTCalendarManagerMS* GetCalendarManager() const;
};
