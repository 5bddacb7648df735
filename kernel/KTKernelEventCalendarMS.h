/*
 * Wraps the calendar that a change concerns in one family class and two leaf kinds, which take
 * over its constructor and getter and receive their kind and copy from the shared template.
 */
#pragma once
// Calendar events. There is no deletion event: calendars are never announced as deleted.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventBase.h"

class CKTKernelEventCalendarMS : public CKTKernelEventBase {
public:
    explicit CKTKernelEventCalendarMS(IKTCalendarMS* calendar) : m_calendar(calendar) {}
    IKTCalendarMS* GetCalendar() const { return m_calendar; }

    CKTKernelEventEnum GetType() const override { return keCalendarMS; }
    std::unique_ptr<CEvent<CKTKernelEventEnum>> Clone() const override {
        // The family class can be created itself, so it needs its own copy; a leaf that bypassed
        // the template would be cloned as this plain type.
        return std::make_unique<CKTKernelEventCalendarMS>(*this);
    }

private:
    IKTCalendarMS* m_calendar;
};

class CKTKernelEventCalendarMSAdd
    : public CKTKernelEventT<CKTKernelEventCalendarMSAdd, CKTKernelEventCalendarMS,
                             keCalendarMSAdd> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventCalendarMSUpdate
    : public CKTKernelEventT<CKTKernelEventCalendarMSUpdate, CKTKernelEventCalendarMS,
                             keCalendarMSUpdate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};
