/*
 * Keeps the scheduling settings in an undoable record and controls how they are read, changed and
 * streamed. Each setter passes Change two small functions, one that tries the new value on a copy
 * and one that posts the matching event. Getters go through GetSettings, which falls back to
 * defaults when there is no record. Reading from a stream bypasses Change, so it posts no event
 * here.
 */
#include "kernel/KTKernelProperty.h"

#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTUpdateGuard.h"

CKTKernelProperty::CKTKernelProperty(CKTKernel** cell)
    : CKTObject(cell), CSUUndoObjectBase(UndoManagerOf(cell)) {}

std::unique_ptr<ISUProp> CKTKernelProperty::CreateProp() const {
    return std::make_unique<CKTKernelPropertyProp>();
}

const CKTSchedulingSettings& CKTKernelProperty::GetSettings() const {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no record.
    static const CKTSchedulingSettings kDefaults;
    // Reading the live record may reload it from the snapshot in force, which changes no data.
    const CKTKernelPropertyProp* prop = const_cast<CKTKernelProperty*>(this)->GetProp();
    return prop != nullptr ? prop->settings : kDefaults;
}

template <class Set, class Fire> void CKTKernelProperty::Change(const Set& set, const Fire& fire) {
    CKTKernel* kernel = GetKernel();
    const CKTKernelPropertyProp* prop = GetProp();
    if (kernel == nullptr || prop == nullptr) {
        return;
    }
    // The setter works on a copy, so a refused or unchanged value leaves the record untouched and
    // returns before the guard exists.
    CKTSchedulingSettings changed = prop->settings;
    if (!set(changed)) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    // The record is fetched again once the bracket is open, so the write goes to the record
    // current at that moment rather than to the earlier pointer.
    GetProp()->settings = changed;
    // Fired after the write, so listeners read the new value, and while the guard is still in
    // scope, so the bracket is still open.
    fire(*kernel->GetKernelEventManager());
}

void CKTKernelProperty::SetHoursPerDay(double hours) {
    Change([hours](CKTSchedulingSettings& settings) { return settings.SetHoursPerDay(hours); },
           [](CKTKernelEventManager& bus) { bus.FireUpdateHourPerDay(); });
}

double CKTKernelProperty::GetHoursPerDay() const {
    return GetSettings().GetHoursPerDay();
}

void CKTKernelProperty::SetHoursPerWeek(double hours) {
    Change([hours](CKTSchedulingSettings& settings) { return settings.SetHoursPerWeek(hours); },
           [](CKTKernelEventManager& bus) { bus.FireUpdateHourPerWeek(); });
}

double CKTKernelProperty::GetHoursPerWeek() const {
    return GetSettings().GetHoursPerWeek();
}

void CKTKernelProperty::SetDaysPerMonth(double days) {
    Change([days](CKTSchedulingSettings& settings) { return settings.SetDaysPerMonth(days); },
           [](CKTKernelEventManager& bus) { bus.FireUpdateDaysPerMonth(); });
}

double CKTKernelProperty::GetDaysPerMonth() const {
    return GetSettings().GetDaysPerMonth();
}

void CKTKernelProperty::SetBackPlanning(bool backPlanning) {
    Change([backPlanning](
               CKTSchedulingSettings& settings) { return settings.SetBackPlanning(backPlanning); },
           [](CKTKernelEventManager& bus) { bus.FireUpdateBackPlanning(); });
}

bool CKTKernelProperty::GetBackPlanning() const {
    return GetSettings().GetBackPlanning();
}

void CKTKernelProperty::Write(IKTKernelStreamWrite& stream) {
    const CKTSchedulingSettings& settings = GetSettings();
    // The order here must match Read exactly, as the stream holds no field names. The record takes
    // 25 bytes: one for the flag and three doubles of 8.
    stream.WriteByte(settings.GetBackPlanning() ? 1 : 0);
    stream.WriteDouble(settings.GetHoursPerWeek());
    stream.WriteDouble(settings.GetDaysPerMonth());
    stream.WriteDouble(settings.GetHoursPerDay());
}

void CKTKernelProperty::Read(IKTKernelStreamRead& stream) {
    BYTE backPlanning = 0;
    double hoursPerWeek = 0;
    double daysPerMonth = 0;
    double hoursPerDay = 0;
    // The chain stops at the first failure. With 20 bytes left, the flag and two doubles use 17,
    // and the third double fails on the remaining 3.
    const bool complete = stream.ReadByte(backPlanning) && stream.ReadDouble(hoursPerWeek) &&
                          stream.ReadDouble(daysPerMonth) && stream.ReadDouble(hoursPerDay);
    CKTKernelPropertyProp* prop = GetProp();
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    // The stream is already failed here; leaving now keeps the previous settings whole instead of
    // mixing them with partly read ones.
    if (!complete) {
        return;
    }
    // A number the setters would refuse takes its default: such a file still loads.
    prop->settings = CKTSchedulingSettings::FromStored(hoursPerDay, hoursPerWeek, daysPerMonth,
                                                       backPlanning != 0);
}
