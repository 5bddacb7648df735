/*
 * Stores a calendar's week and exception days in a stream and divides its interface in two:
 * questions are answered from the versioned record, while changes are handed to the calendar
 * manager together with the calendar. Read is the exception, filling the live record through the
 * record's own setters without the manager. Without a kernel there is no manager, so changes do
 * nothing and the methods that add a shift return false. A calendar that is not alive answers from
 * a shared record of defaults. Write and Read must keep the same field order.
 */
#include "kernel/KTCalendarMS.h"

#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTExceptedDayIteratorAlgorithm.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTStreamCount.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr LONG kWeekdayCount = 7;
// The fewest bytes a shift, a day entry and an exception day take in a stream: a count read
// from a stream is checked against them before anything is allocated for it.
constexpr std::uint64_t kShiftBytes = 8 + 8;
constexpr std::uint64_t kDayEntryBytes = 1 + 4;
// An exception day without shifts takes 4 + 5 = 9 bytes, so with 90 bytes left in the stream a
// count above 10 cannot be true.
constexpr std::uint64_t kExceptionBytes = 4 + kDayEntryBytes;

void WriteDayEntry(IKTKernelStreamWrite& stream, const DayEntry& entry) {
    stream.WriteByte(entry.working ? 1 : 0);
    // The shifts are written whatever the working flag says, so a day off keeps the ones it holds.
    // The count goes first because ReadDayEntry needs it to size its list.
    stream.WriteLong(static_cast<LONG>(entry.shifts.size()));
    for (const WorkShift& shift : entry.shifts) {
        stream.WriteDouble(shift.from);
        stream.WriteDouble(shift.to);
    }
}

bool ReadDayEntry(IKTKernelStreamRead& stream, DayEntry& entry) {
    BYTE working = 0;
    LONG count = 0;
    // After a false return the entry may be half filled, so callers must drop it.
    if (!stream.ReadByte(working) || !KTReadCount(stream, kShiftBytes, count)) {
        return false;
    }
    entry.working = working != 0;
    // Read uses one entry for all days, so the list is replaced as a whole: after a day with three
    // shifts, a day with one ends up with exactly one.
    entry.shifts.assign(static_cast<std::size_t>(count), WorkShift{});
    for (WorkShift& shift : entry.shifts) {
        if (!stream.ReadDouble(shift.from) || !stream.ReadDouble(shift.to)) {
            return false;
        }
    }
    return true;
}

// Replaces an entry of the record through its setters, so that the record refuses what it
// would refuse from a user; false when it refused a shift.
template <class SetWorking, class ClearShifts, class AddShift>
bool PutDayEntry(const DayEntry& entry, SetWorking setWorking, ClearShifts clearShifts,
                 AddShift addShift) {
    setWorking(entry.working);
    // Clearing comes before adding, so that shifts from the replaced entry do not remain beside
    // the new ones.
    clearShifts();
    // The first refusal ends the loop: if the second of three shifts is refused, the first stays
    // in the record and the third is not tried.
    return std::all_of(entry.shifts.begin(), entry.shifts.end(),
                       [&](const WorkShift& shift) { return addShift(shift.from, shift.to); });
}

} // namespace

CKTCalendarMS::CKTCalendarMS(CKTKernel** cell)
    : CKTObject(cell), CSUUndoObjectBase(UndoManagerOf(cell)) {}

std::unique_ptr<ISUProp> CKTCalendarMS::CreateProp() const {
    return std::make_unique<CKTCalendarMSProp>();
}

const CKTCalendarRecord& CKTCalendarMS::GetRecord() const {
    // One default record serves all calendars that are not alive, so the getters can call straight
    // through the reference without a null test.
    static const CKTCalendarRecord kNotAlive;
    // Reading the live record may reload it from the snapshot in force, which changes no data.
    // Read only: every recalculation asks, and a calendar merely read is no change to commit.
    const auto* prop = static_cast<const CKTCalendarMSProp*>(
        const_cast<CKTCalendarMS*>(this)->ReadCurrentProp());
    return prop != nullptr ? prop->record : kNotAlive;
}

CKTCalendarManagerMS* CKTCalendarMS::GetCalendarManager() const {
    CKTKernel* kernel = GetKernel();
    // This can be null, so the methods that use the manager test for it first.
    return kernel != nullptr ? kernel->GetCalendarManager() : nullptr;
}

void CKTCalendarMS::InitNew() {
    if (CKTCalendarManagerMS* manager = GetCalendarManager()) {
        // A new calendar enters the manager's list here; Read only fills the record and does not
        // register.
        manager->RegisterCalendar(*this);
    }
}

void CKTCalendarMS::Write(IKTKernelStreamWrite& stream) {
    const CKTCalendarRecord& record = GetRecord();
    stream.WriteString(record.GetName());
    // The count is part of the layout and Read consumes it, so leaving it out would shift the
    // fields after it.
    stream.WriteLong(kWeekdayCount);
    for (const DayEntry& entry : record.GetWeek()) {
        WriteDayEntry(stream, entry);
    }
    stream.WriteLong(static_cast<LONG>(record.GetExceptedDayMap().size()));
    // The day number goes ahead of its entry, because Read must know the day before it can put the
    // entry into the record.
    for (const auto& [day, entry] : record.GetExceptedDayMap()) {
        stream.WriteInt(day);
        WriteDayEntry(stream, entry);
    }
}

void CKTCalendarMS::Read(IKTKernelStreamRead& stream) {
    CKTCalendarMSProp* prop = GetProp();
    if (prop == nullptr) {
        // With no record to fill, nothing is consumed from the stream, so it is marked failed
        // rather than left standing in the middle of this record.
        stream.SetFailed();
        return;
    }
    CKTCalendarRecord& record = prop->record;
    std::wstring name;
    LONG weekdays = 0;
    if (!stream.ReadString(name) || !stream.ReadLong(weekdays)) {
        return;
    }
    // Values enter the record as they are read, so a failure further on leaves the earlier ones in
    // place.
    record.SetName(name);
    // The week always has seven entries, whatever count the stream gives.
    DayEntry entry;
    for (int weekday = 0; weekday < kWeekdayCount; ++weekday) {
        if (!ReadDayEntry(stream, entry)) {
            return;
        }
        const bool accepted = PutDayEntry(
            entry, [&](bool working) { record.SetWorkingDay(weekday, working); },
            [&] { record.ClearShifts(weekday); },
            [&](double from, double to) { return record.AddShift(weekday, from, to); });
        if (!accepted) {
            // The bytes were readable and only the record refused them, which the stream cannot
            // notice by itself, so the failure has to be set by hand.
            stream.SetFailed();
            return;
        }
    }
    LONG exceptions = 0;
    if (!KTReadCount(stream, kExceptionBytes, exceptions)) {
        return;
    }
    for (LONG i = 0; i < exceptions; ++i) {
        LONG day = 0;
        if (!stream.ReadInt(day) || !ReadDayEntry(stream, entry)) {
            return;
        }
        // The start of the day is a date of that day, before day 0 as after it. A day the
        // stream already gave is overwritten.
        const auto date = static_cast<double>(day);
        // A day already excepted skips SetExceptedDay and goes straight to having its entry
        // replaced: if day 40 comes twice, the second flag and shifts stand. If the day cannot be
        // made an exception, its entry is not tried and the stream fails below.
        const bool accepted =
            (record.IsExceptedDay(date) || record.SetExceptedDay(date, true)) &&
            PutDayEntry(
                entry, [&](bool working) { record.SetExceptedDayWorking(date, working); },
                [&] { record.ClearExceptedDayShifts(date); },
                [&](double from, double to) { return record.AddExceptedDayShift(date, from, to); });
        if (!accepted) {
            stream.SetFailed();
            return;
        }
    }
}

void CKTCalendarMS::SetName(const std::wstring& name) {
    // The setters pass the calendar itself to the manager and leave the record alone here; without
    // a manager the call is dropped silently.
    if (CKTCalendarManagerMS* manager = GetCalendarManager()) {
        manager->SetName(*this, name);
    }
}

std::wstring CKTCalendarMS::GetName() const {
    return GetRecord().GetName();
}

void CKTCalendarMS::SetWorkingDay(int weekday, bool working) {
    if (CKTCalendarManagerMS* manager = GetCalendarManager()) {
        manager->SetWorkingDay(*this, weekday, working);
    }
}

bool CKTCalendarMS::IsWorkingDay(int weekday) const {
    return GetRecord().IsWorkingDay(weekday);
}

void CKTCalendarMS::ClearShifts(int weekday) {
    if (CKTCalendarManagerMS* manager = GetCalendarManager()) {
        manager->ClearShifts(*this, weekday);
    }
}

bool CKTCalendarMS::AddShift(int weekday, double from, double to) {
    CKTCalendarManagerMS* manager = GetCalendarManager();
    // False also covers a missing manager, so it does not by itself mean that the shift was
    // refused.
    return manager != nullptr && manager->AddShift(*this, weekday, from, to);
}

int CKTCalendarMS::GetShiftCount(int weekday) const {
    return GetRecord().GetShiftCount(weekday);
}

WorkShift CKTCalendarMS::GetShift(int weekday, int index) const {
    return GetRecord().GetShift(weekday, index);
}

bool CKTCalendarMS::IsExceptedDay(double date) const {
    return GetRecord().IsExceptedDay(date);
}

void CKTCalendarMS::SetExceptedDay(double date, bool excepted) {
    if (CKTCalendarManagerMS* manager = GetCalendarManager()) {
        manager->SetExceptedDay(*this, date, excepted);
    }
}

void CKTCalendarMS::ClearExceptedDays() {
    if (CKTCalendarManagerMS* manager = GetCalendarManager()) {
        manager->ClearExceptedDays(*this);
    }
}

void CKTCalendarMS::SetExceptedDayWorking(double date, bool working) {
    if (CKTCalendarManagerMS* manager = GetCalendarManager()) {
        manager->SetExceptedDayWorking(*this, date, working);
    }
}

bool CKTCalendarMS::IsExceptedDayWorking(double date) const {
    return GetRecord().IsExceptedDayWorking(date);
}

IteratorT<double> CKTCalendarMS::GetExceptedDays() const {
    // Each call makes an independent iterator that works from the calendar, not from a list of
    // days copied here.
    return IteratorT<double>(std::make_unique<CKTExceptedDayIteratorAlgorithm>(*this));
}

void CKTCalendarMS::ClearExceptedDayShifts(double date) {
    if (CKTCalendarManagerMS* manager = GetCalendarManager()) {
        manager->ClearExceptedDayShifts(*this, date);
    }
}

bool CKTCalendarMS::AddExceptedDayShift(double date, double from, double to) {
    CKTCalendarManagerMS* manager = GetCalendarManager();
    // As in AddShift, false can mean a missing manager as well as the manager's own answer.
    return manager != nullptr && manager->AddExceptedDayShift(*this, date, from, to);
}

int CKTCalendarMS::GetExceptedDayShiftCount(double date) const {
    return GetRecord().GetExceptedDayShiftCount(date);
}

WorkShift CKTCalendarMS::GetExceptedDayShift(double date, int index) const {
    return GetRecord().GetExceptedDayShift(date, index);
}

bool CKTCalendarMS::IsWorkingDate(double date) const {
    return GetRecord().IsWorkingDate(date);
}

int CKTCalendarMS::GetDateShiftCount(double date) const {
    return GetRecord().GetDateShiftCount(date);
}

WorkShift CKTCalendarMS::GetDateShift(double date, int index) const {
    return GetRecord().GetDateShift(date, index);
}

bool CKTCalendarMS::AddWork(double date, double work, double& result) const {
    // A calendar that is not alive is not turned away: the calculation runs on the default record,
    // and that record's return value is passed on. The same holds for the calculations below.
    return GetRecord().AddWork(date, work, result);
}

bool CKTCalendarMS::GetWorkBetween(double from, double to, double& work) const {
    // The dates go through unchanged and unchecked here, so the rules for their order and range
    // are those of the record.
    return GetRecord().GetWorkBetween(from, to, work);
}

bool CKTCalendarMS::SubtractWork(double date, double work, double& result) const {
    return GetRecord().SubtractWork(date, work, result);
}

double CKTCalendarMS::NextWorkingTime(double date) const {
    return GetRecord().NextWorkingTime(date);
}

double CKTCalendarMS::PrevWorkingTime(double date) const {
    return GetRecord().PrevWorkingTime(date);
}

double CKTCalendarMS::GetDayStart(double date) const {
    return GetRecord().GetDayStart(date);
}

double CKTCalendarMS::GetDayFinish(double date) const {
    return GetRecord().GetDayFinish(date);
}

double CKTCalendarMS::GetWorkInDay(double date, double from, double to, bool clipFrom,
                                   bool clipTo) const {
    // Both clip flags must be passed in this order; being of the same type, they could be swapped
    // without a compile error.
    return GetRecord().GetWorkInDay(date, from, to, clipFrom, clipTo);
}

bool CKTCalendarMS::HasWorkingWeekday() const {
    return GetRecord().HasWorkingWeekday();
}
