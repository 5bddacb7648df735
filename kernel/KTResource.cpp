/*
 * Keeps one resource's data in an undo-versioned record and leaves decisions about it to the
 * resource manager. Getters read through GetRecord, while setters and the questions about cost,
 * work and load pass the resource itself to the manager. Within this class, InitNew and Read write
 * the record directly, so neither of them fires an event. Without a kernel or a manager, setters
 * do nothing and questions answer with 0, -1 or false.
 */
#include "kernel/KTResource.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTResourceManager.h"

#include <cmath>

CKTResAssignObject::CKTResAssignObject(CKTKernel** cell)
    : CKTObject(cell), CSUUndoObjectBase(UndoManagerOf(cell)) {}

CKTResource::CKTResource(CKTKernel** cell) : CKTResAssignObject(cell) {}

// Supplies the empty record whose type GetProp and GetRecord rely on when they cast, so all three
// must agree on CKTResourceProp.
std::unique_ptr<ISUProp> CKTResource::CreateProp() const {
    return std::make_unique<CKTResourceProp>();
}

const CKTResourceProp& CKTResource::GetRecord() const {
    // One constant record of defaults serves all resources, so GetRecord can hand out a reference
    // even when there is no live record to refer to.
    static const CKTResourceProp kNotAlive;
    // Reading the live record may reload it from the snapshot in force, which changes no data.
    const auto* prop =
        static_cast<const CKTResourceProp*>(const_cast<CKTResource*>(this)->ReadCurrentProp());
    return prop != nullptr ? *prop : kNotAlive;
}

CKTResourceManager* CKTResource::GetResourceManager() const {
    CKTKernel* kernel = GetKernel();
    return kernel != nullptr ? kernel->GetResourceManager() : nullptr;
}

// The name goes straight into the record instead of through SetName, so a new resource causes no
// update event. CKTResourceManager::CreateResource relies on both steps being done before it
// announces the resource.
void CKTResource::InitNew() {
    CKTResourceProp* prop = GetProp();
    CKTKernel* kernel = GetKernel();
    if (prop == nullptr || kernel == nullptr) {
        return;
    }
    // Without a manager the resource is not listed but still gets its default name.
    if (CKTResourceManager* manager = kernel->GetResourceManager()) {
        manager->RegisterResource(*this);
    }
    prop->name = kernel->GetDefValues()->GetDefaultResourceName();
}

// The order of the fields is the file format and must stay the same as in Read. A resource that is
// not alive writes the default record, which keeps the stream aligned.
void CKTResource::Write(IKTKernelStreamWrite& stream) {
    const CKTResourceProp& record = GetRecord();
    record.calendar.Write(stream);
    stream.WriteDouble(record.stdRate);
    stream.WriteLong(record.costAccrual);
    stream.WriteLong(record.type);
    stream.WriteString(record.eMail);
    stream.WriteString(record.name);
    stream.WriteString(record.note);
    stream.WriteLong(record.stdRateUnit);
}

void CKTResource::Read(IKTKernelStreamRead& stream) {
    CKTResourceProp* prop = GetProp();
    // With no live record there is nowhere to put the data, and nothing has been consumed, so the
    // stream is marked failed rather than left at the wrong position.
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    // Everything is read into a local record first, so an early return leaves the live one as it
    // was.
    CKTResourceProp read;
    LONG accrual = 0;
    LONG type = 0;
    LONG unit = 0;
    read.calendar.Read(stream);
    // The chain stops at the first field that cannot be read. The enumerations arrive as LONG and
    // are converted only once all fields are there.
    const bool complete = stream.ReadDouble(read.stdRate) && stream.ReadLong(accrual) &&
                          stream.ReadLong(type) && stream.ReadString(read.eMail) &&
                          stream.ReadString(read.name) && stream.ReadString(read.note) &&
                          stream.ReadLong(unit);
    if (!complete) {
        return;
    }
    // Every cost is a multiple of the rate: one that is not a number would spoil them all.
    if (!std::isfinite(read.stdRate)) {
        stream.SetFailed();
        return;
    }
    // The numbers are cast without a range check. A type of 7, for instance, is kept, and the
    // manager then costs it like a material because it differs from krtWorker.
    read.costAccrual = static_cast<EKTCostAccrual>(accrual);
    read.type = static_cast<EKTResourceType>(type);
    read.stdRateUnit = static_cast<EKTDurationUnit>(unit);
    *prop = read;
}

void CKTResource::SetCalendar(IKTCalendarMS* calendar) {
    // A null pointer fails the cast just as a foreign calendar does, so this path cannot clear the
    // calendar.
    if (auto* kernelCalendar = dynamic_cast<CKTCalendarMS*>(calendar)) {
        SetCalendarMS(kernelCalendar);
    }
}

IKTCalendarMS* CKTResource::GetCalendar() const {
    return GetCalendarMS();
}

// Null is passed on as well: the manager takes it as the request to clear the calendar.
void CKTResource::SetCalendarMS(CKTCalendarMS* calendar) {
    if (CKTResourceManager* manager = GetResourceManager()) {
        manager->SetCalendarMS(*this, calendar);
    }
}

CKTCalendarMS* CKTResource::GetCalendarMS() const {
    return GetRecord().calendar.Get();
}

// As in the other setters, the record is not touched here: the manager compares, brackets, writes
// and announces. Writing the field directly would skip the undo bracket and leave the calendar
// with its old name.
void CKTResource::SetName(const std::wstring& name) {
    if (CKTResourceManager* manager = GetResourceManager()) {
        manager->SetName(*this, name);
    }
}

std::wstring CKTResource::GetName() const {
    return GetRecord().name;
}

void CKTResource::SetNote(const std::wstring& note) {
    if (CKTResourceManager* manager = GetResourceManager()) {
        manager->SetNote(*this, note);
    }
}

std::wstring CKTResource::GetNote() const {
    return GetRecord().note;
}

void CKTResource::SetEMail(const std::wstring& eMail) {
    if (CKTResourceManager* manager = GetResourceManager()) {
        manager->SetEMail(*this, eMail);
    }
}

std::wstring CKTResource::GetEMail() const {
    return GetRecord().eMail;
}

void CKTResource::SetType(EKTResourceType type) {
    if (CKTResourceManager* manager = GetResourceManager()) {
        manager->SetType(*this, type);
    }
}

EKTResourceType CKTResource::GetType() const {
    return GetRecord().type;
}

// The manager drops a rate that is not finite, so the value read back afterwards can differ from
// the one passed.
void CKTResource::SetStdRate(double rate) {
    if (CKTResourceManager* manager = GetResourceManager()) {
        manager->SetStdRate(*this, rate);
    }
}

double CKTResource::GetStdRate() const {
    return GetRecord().stdRate;
}

void CKTResource::SetStdRateUnit(EKTDurationUnit unit) {
    if (CKTResourceManager* manager = GetResourceManager()) {
        manager->SetStdRateUnit(*this, unit);
    }
}

EKTDurationUnit CKTResource::GetStdRateUnit() const {
    return GetRecord().stdRateUnit;
}

void CKTResource::SetCostAccrual(EKTCostAccrual accrual) {
    if (CKTResourceManager* manager = GetResourceManager()) {
        manager->SetCostAccrual(*this, accrual);
    }
}

EKTCostAccrual CKTResource::GetCostAccrual() const {
    return GetRecord().costAccrual;
}

int CKTResource::GetIndex() const {
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr ? manager->GetIndex(*this) : -1;
}

// The project is handed on unchecked; the manager tests whether it is a kernel project and answers
// 0 if not.
double CKTResource::GetCostInPeriodOfProject(double from, double to, IKTProject* project,
                                             bool includeInserted) const {
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr
               ? manager->GetCostInPeriodOfProject(*this, from, to, project, includeInserted)
               : 0;
}

double CKTResource::GetCostInPeriodOfTask(double from, double to, IKTTask* task) const {
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr ? manager->GetCostInPeriodOfTask(*this, from, to, task) : 0;
}

double CKTResource::GetCostInPeriod(double from, double to) const {
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr ? manager->GetCostInPeriod(*this, from, to) : 0;
}

double CKTResource::GetWorkInPeriodOfProject(double from, double to, IKTProject* project,
                                             bool includeInserted) const {
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr
               ? manager->GetWorkInPeriodOfProject(*this, from, to, project, includeInserted)
               : 0;
}

double CKTResource::GetWorkInPeriodOfTask(double from, double to, IKTTask* task) const {
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr ? manager->GetWorkInPeriodOfTask(*this, from, to, task) : 0;
}

double CKTResource::GetWorkInPeriod(double from, double to) const {
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr ? manager->GetWorkInPeriod(*this, from, to) : 0;
}

bool CKTResource::IsOverloaded(double from, double to) const {
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr && manager->IsOverloaded(*this, from, to);
}

bool CKTResource::GetLoadProfile(std::vector<LoadStep>& steps) const {
    // Cleared before the manager is looked up, so the caller's old steps do not survive when there
    // is no manager to fill in new ones.
    steps.clear();
    const CKTResourceManager* manager = GetResourceManager();
    return manager != nullptr && manager->GetLoadProfile(*this, steps);
}
