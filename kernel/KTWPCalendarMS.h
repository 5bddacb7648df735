#pragma once
// The workspace calendar: the one calendar the kernel builds with itself, first in the
// calendar manager's list and so the calendar every task is scheduled on. It differs from
// other calendars only in its class: it counts as 21 (and 0), not as 20, and the object
// manager keeps at most one.

#include "kernel/KTCalendarMS.h"

class CKTWPCalendarMS : public CKTCalendarMS {
public:
    using CKTCalendarMS::CKTCalendarMS;

    kt_classid GetClassId() const override { return kt_cid_wp_calendar; }
};
