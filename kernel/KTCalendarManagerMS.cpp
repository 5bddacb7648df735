/*
 * Holds the kernel's ordered list of calendars and sends the calendar setters through one routine,
 * ChangeCalendar. A setter first tests its arguments against the calendar's live record;
 * ChangeCalendar then opens the update bracket, lets the record make the change and fires the
 * update event if the record reports one. Creating, discarding and setting up calendars work on
 * the list under update guards of their own instead. Position in the list matters, because the
 * first live entry serves as the default calendar and as the model for new ones.
 */
#include "kernel/KTCalendarManagerMS.h"

#include "kernel/CalendarAlgFull.h"
#include "kernel/DateTimeParts.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTSchedulingSettings.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/KTWPCalendarMS.h"

#include <algorithm>

CKTCalendarManagerMS::CKTCalendarManagerMS(CKTKernel** cell)
    : CKTObject(cell), CSUUndoObjectBase(UndoManagerOf(cell)) {}

std::unique_ptr<ISUProp> CKTCalendarManagerMS::CreateProp() const {
    return std::make_unique<CKTCalendarManagerMSProp>();
}

const CKTCalendarManagerMS::CalendarList* CKTCalendarManagerMS::GetCalendarList() const {
    // Reading the live record may reload it from the snapshot in force, which changes no data.
    const CKTCalendarManagerMSProp* prop = const_cast<CKTCalendarManagerMS*>(this)->GetProp();
    // This is the address of a member of the live record, so callers should ask again after a
    // change instead of keeping it.
    return prop != nullptr ? &prop->calendars : nullptr;
}

void CKTCalendarManagerMS::Write(IKTKernelStreamWrite& /*stream*/) {}

void CKTCalendarManagerMS::Read(IKTKernelStreamRead& stream) {
    KTReadOldManagerList(stream);
}

IteratorT<IKTCalendarMS*> CKTCalendarManagerMS::GetCalendars() const {
    return IteratorT<IKTCalendarMS*>(CCalendarAlgFull::Create<CCalendarAlgFull>(*this, false));
}

IteratorT<IKTCalendarMS*> CKTCalendarManagerMS::GetCalendarsReverse() const {
    return IteratorT<IKTCalendarMS*>(CCalendarAlgFull::Create<CCalendarAlgFull>(*this, true));
}

CKTCalendarMS* CKTCalendarManagerMS::GetDefaultCalendar() const {
    // The first calendar alive at the current version, as the walk over the list finds it;
    // read without making a walk, since every recalculation asks.
    if (const CalendarList* calendars = GetCalendarList()) {
        for (const CKTObjectPtrT<CKTCalendarMS>& listed : *calendars) {
            CKTCalendarMS* calendar = listed.Get();
            // Entries that are gone or dead at the current version are passed over, so the answer
            // may stand later in the list than the first place.
            if (calendar != nullptr && !calendar->IsDead()) {
                return calendar;
            }
        }
    }
    return nullptr;
}

CKTCalendarMS* CKTCalendarManagerMS::CreateCalendar() {
    CKTKernel* kernel = GetKernel();
    CKTObjectManager* objects = GetObjectManager();
    if (kernel == nullptr || objects == nullptr) {
        return nullptr;
    }
    CKTUpdateGuard update(*kernel);
    // The new calendar joins the list in its InitNew.
    auto* calendar = static_cast<CKTCalendarMS*>(objects->GetObject(kt_cid_calendar));
    // Looked up after the new calendar has joined the list. If the list was empty, the new
    // calendar is now its own default, and the test below then leaves its record as created.
    const CKTCalendarMS* model = GetDefaultCalendar();
    if (model != nullptr && model != calendar) {
        // The whole record is copied, so the new calendar starts with the model's name as well as
        // its working time.
        calendar->GetProp()->record = model->GetRecord();
    }
    // Fired after the copy, so that listeners find the working time already in place.
    kernel->GetKernelEventManager()->FireCalendarMSAdd(calendar);
    return calendar;
}

void CKTCalendarManagerMS::RegisterCalendar(CKTCalendarMS& calendar) {
    CKTCalendarManagerMSProp* prop = GetProp();
    if (prop == nullptr) {
        return;
    }
    // Entries are matched by object id, so a calendar that registers again keeps its one place and
    // the order of the list does not shift.
    const bool listed =
        std::any_of(prop->calendars.begin(), prop->calendars.end(),
                    [&](const auto& listedOne) { return listedOne.GetId() == calendar.GetId(); });
    if (!listed) {
        prop->calendars.emplace_back(&calendar);
    }
}

// Taking the default calendar out would silently make the next live entry the default, so it is
// refused here. A dead calendar is refused too, which makes a second call harmless. Leaving the
// list and being marked deleted share one bracket.
void CKTCalendarManagerMS::DiscardCalendar(CKTCalendarMS& calendar) {
    if (&calendar == GetDefaultCalendar() || calendar.IsDead()) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    CKTCalendarManagerMSProp* prop = GetProp();
    if (prop == nullptr) {
        return;
    }
    std::erase_if(prop->calendars,
                  [&](const auto& listed) { return listed.GetId() == calendar.GetId(); });
    calendar.MarkDeleted();
}

void CKTCalendarManagerMS::SetUpBuiltInCalendar() {
    CKTKernel* kernel = GetKernel();
    CKTObjectManager* objects = GetObjectManager();
    if (kernel == nullptr || objects == nullptr) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    auto* calendar = static_cast<CKTWPCalendarMS*>(objects->GetObject(kt_cid_wp_calendar));
    CKTCalendarManagerMSProp* prop = GetProp();
    CKTCalendarMSProp* calendarProp = calendar != nullptr ? calendar->GetProp() : nullptr;
    if (prop == nullptr || calendarProp == nullptr) {
        return;
    }
    // Drops the entry the calendar may already have, since inserting it at the front would
    // otherwise list it twice.
    std::erase_if(prop->calendars,
                  [&](const auto& listed) { return listed.GetId() == calendar->GetId(); });
    prop->calendars.emplace(prop->calendars.begin(), calendar);

    // Kept for comparison, so that the event is fired only if setting up the week really altered
    // the record.
    const CKTCalendarRecord before = calendarProp->record;
    calendarProp->record.SetUpBuiltInWeek();
    if (!(calendarProp->record == before)) {
        kernel->GetKernelEventManager()->FireCalendarMSUpdate(calendar);
    }
}

const CKTSchedulingSettings& CKTCalendarManagerMS::GetSettings() const {
    // Static, because the function returns a reference that must outlive the call.
    static const CKTSchedulingSettings kDefaults;
    CKTKernel* kernel = GetKernel();
    const CKTKernelProperty* property = kernel != nullptr ? kernel->GetKernelProperty() : nullptr;
    return property != nullptr ? property->GetSettings() : kDefaults;
}

double CKTCalendarManagerMS::DurationToUnit(double duration, EKTDurationUnit unit) const {
    return GetSettings().DurationToUnit(duration, unit);
}

double CKTCalendarManagerMS::DurationFromUnit(double value, EKTDurationUnit unit) const {
    return GetSettings().DurationFromUnit(value, unit);
}

// The setters below pass a cheap test as `mayChange`, worked out before the bracket opens, so that
// a call without effect leaves no empty bracket. Being a template defined in this source file, it
// can only be used from here.
template <class Change>
bool CKTCalendarManagerMS::ChangeCalendar(CKTCalendarMS& calendar, bool mayChange,
                                          const Change& change) {
    CKTKernel* kernel = GetKernel();
    if (!mayChange || kernel == nullptr || calendar.GetProp() == nullptr) {
        return false;
    }
    CKTUpdateGuard update(*kernel);
    // The record is fetched again so the change lands on the one that is live inside the bracket.
    // Example: a shift from 0.5 to 0.6 beside one ending at 0.5 passes the range test, is refused
    // here as touching, and returns without an event.
    if (!change(calendar.GetProp()->record)) {
        return false;
    }
    kernel->GetKernelEventManager()->FireCalendarMSUpdate(&calendar);
    return true;
}

// A calendar that is not alive answers with an empty record, so the comparison may pass for it;
// ChangeCalendar then stops at its missing live record. The same holds for the other setters.
void CKTCalendarManagerMS::SetName(CKTCalendarMS& calendar, const std::wstring& name) {
    ChangeCalendar(calendar, calendar.GetRecord().GetName() != name,
                   [&](CKTCalendarRecord& record) { return record.SetName(name); });
}

void CKTCalendarManagerMS::SetWorkingDay(CKTCalendarMS& calendar, int weekday, bool working) {
    // The weekday is tested first because IsWorkingDay answers false for a bad one: weekday 9 set
    // to working would otherwise look like a change.
    const bool mayChange = CKTCalendarRecord::IsWeekday(weekday) &&
                           calendar.GetRecord().IsWorkingDay(weekday) != working;
    ChangeCalendar(calendar, mayChange, [&](CKTCalendarRecord& record) {
        return record.SetWorkingDay(weekday, working);
    });
}

void CKTCalendarManagerMS::ClearShifts(CKTCalendarMS& calendar, int weekday) {
    // No weekday test is needed, as the shift count of an invalid weekday is 0.
    ChangeCalendar(calendar, calendar.GetRecord().GetShiftCount(weekday) > 0,
                   [&](CKTCalendarRecord& record) { return record.ClearShifts(weekday); });
}

bool CKTCalendarManagerMS::AddShift(CKTCalendarMS& calendar, int weekday, double from, double to) {
    // Only the bounds are tested here; whether the shift clashes with a stored one is left to the
    // record.
    const bool mayChange =
        CKTCalendarRecord::IsWeekday(weekday) && CKTCalendarRecord::IsShiftInRange(from, to);
    return ChangeCalendar(calendar, mayChange, [&](CKTCalendarRecord& record) {
        return record.AddShift(weekday, from, to);
    });
}

void CKTCalendarManagerMS::SetExceptedDay(CKTCalendarMS& calendar, double date, bool excepted) {
    const bool mayChange =
        IsSupportedOleDate(date) && calendar.GetRecord().IsExceptedDay(date) != excepted;
    ChangeCalendar(calendar, mayChange, [&](CKTCalendarRecord& record) {
        return record.SetExceptedDay(date, excepted);
    });
}

void CKTCalendarManagerMS::ClearExceptedDays(CKTCalendarMS& calendar) {
    ChangeCalendar(calendar, !calendar.GetRecord().GetExceptedDayMap().empty(),
                   [](CKTCalendarRecord& record) { return record.ClearExceptedDays(); });
}

void CKTCalendarManagerMS::SetExceptedDayWorking(CKTCalendarMS& calendar, double date,
                                                 bool working) {
    // Used for this test only. The record looks the day up again when it makes the change.
    const ExceptedDay* exception = calendar.GetRecord().FindException(date);
    ChangeCalendar(
        calendar, exception != nullptr && exception->working != working,
        [&](CKTCalendarRecord& record) { return record.SetExceptedDayWorking(date, working); });
}

// Takes the model's whole record and puts the calendar's own name back, so a difference in name
// alone does not count as a change in the comparison below.
void CKTCalendarManagerMS::CopyWorkingTime(CKTCalendarMS& calendar, const CKTCalendarMS& model) {
    CKTCalendarRecord copy = model.GetRecord();
    copy.SetName(calendar.GetRecord().GetName());
    // The test for a dead model is essential: such a model answers with an empty record, and
    // copying that would wipe the calendar's working time.
    ChangeCalendar(calendar, !model.IsDead() && !(copy == calendar.GetRecord()),
                   [&](CKTCalendarRecord& record) {
                       record = copy;
                       return true;
                   });
}

void CKTCalendarManagerMS::ClearExceptedDayShifts(CKTCalendarMS& calendar, double date) {
    const ExceptedDay* exception = calendar.GetRecord().FindException(date);
    ChangeCalendar(calendar, exception != nullptr && !exception->shifts.empty(),
                   [&](CKTCalendarRecord& record) { return record.ClearExceptedDayShifts(date); });
}

bool CKTCalendarManagerMS::AddExceptedDayShift(CKTCalendarMS& calendar, double date, double from,
                                               double to) {
    // A shift can only be added to an existing exception; this call does not create one.
    const bool mayChange =
        calendar.GetRecord().IsExceptedDay(date) && CKTCalendarRecord::IsShiftInRange(from, to);
    return ChangeCalendar(calendar, mayChange, [&](CKTCalendarRecord& record) {
        return record.AddExceptedDayShift(date, from, to);
    });
}
