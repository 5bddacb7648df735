/*
 * Ties a task to a resource with an amount of units, all three held in one record that the getters
 * read through GetRecord. The setters change nothing themselves: they pass the object to the
 * assignment manager, and do nothing when there is no kernel or manager. A new assignment is
 * registered by InitNew, while a loaded one is filled by Read and then indexed by EndRead.
 */
#include "kernel/KTAssignment.h"

#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"

#include <cmath>

namespace {

// Units are a share of full time in percent for a worker.
constexpr double kPercent = 0.01;

} // namespace

CKTAssignment::CKTAssignment(CKTKernel** cell)
    : CKTObject(cell), CSUUndoObjectBase(UndoManagerOf(cell)) {}

std::unique_ptr<ISUProp> CKTAssignment::CreateProp() const {
    return std::make_unique<CKTAssignmentProp>();
}

const CKTAssignmentProp& CKTAssignment::GetRecord() const {
    // Returned when there is no current record, so callers get a valid reference and need no null
    // check.
    static const CKTAssignmentProp kNotAlive;
    // Reading the live record may reload it from the snapshot in force, which changes no data.
    const auto* prop =
        static_cast<const CKTAssignmentProp*>(const_cast<CKTAssignment*>(this)->ReadCurrentProp());
    return prop != nullptr ? *prop : kNotAlive;
}

CKTAssignmentManager* CKTAssignment::GetAssignmentManager() const {
    CKTKernel* kernel = GetKernel();
    return kernel != nullptr ? kernel->GetAssignmentManager() : nullptr;
}

void CKTAssignment::InitNew() {
    if (CKTAssignmentManager* manager = GetAssignmentManager()) {
        manager->RegisterAssignment(*this);
    }
}

void CKTAssignment::Write(IKTKernelStreamWrite& stream) {
    // Read takes the fields back in this same order, so the two must change together.
    const CKTAssignmentProp& record = GetRecord();
    record.task.Write(stream);
    record.resource.Write(stream);
    stream.WriteDouble(record.units);
}

void CKTAssignment::Read(IKTKernelStreamRead& stream) {
    CKTAssignmentProp* prop = GetProp();
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    // Filled apart from the live record and copied over last, so a failed or non-finite units
    // value leaves that record as it was.
    CKTAssignmentProp read;
    read.task.Read(stream);
    read.resource.Read(stream);
    if (!stream.ReadDouble(read.units)) {
        return;
    }
    if (!std::isfinite(read.units)) {
        stream.SetFailed();
        return;
    }
    *prop = read;
}

bool CKTAssignment::EndRead(const IKTKernelStreamBase& /*stream*/) {
    const CKTAssignmentProp& record = GetRecord();
    // An assignment lacking either end answers false and is not indexed.
    if (record.task.IsNull() || record.resource.IsNull()) {
        return false;
    }
    if (CKTAssignmentManager* manager = GetAssignmentManager()) {
        manager->IndexAssignment(*this);
    }
    return true;
}

void CKTAssignment::SetUse(double units) {
    if (CKTAssignmentManager* manager = GetAssignmentManager()) {
        manager->SetUse(*this, units);
    }
}

double CKTAssignment::GetUse() const {
    return GetRecord().units;
}

void CKTAssignment::SetResource(IKTResource* resource) {
    if (CKTAssignmentManager* manager = GetAssignmentManager()) {
        // The cast gives null both for a null argument and for an object of another class.
        manager->SetResource(*this, dynamic_cast<CKTResource*>(resource));
    }
}

CKTResAssignObject* CKTAssignment::GetResource() const {
    return GetRecord().resource.Get();
}

void CKTAssignment::SetTask(IKTTask* task) {
    if (CKTAssignmentManager* manager = GetAssignmentManager()) {
        manager->SetTask(*this, dynamic_cast<CKTTask*>(task));
    }
}

CKTTask* CKTAssignment::GetTask() const {
    return GetRecord().task.Get();
}

CKTResource* CKTAssignment::GetKernelResource() const {
    return dynamic_cast<CKTResource*>(GetResource());
}

double CKTAssignment::GetCostRate() const {
    const CKTResource* resource = GetKernelResource();
    if (resource == nullptr) {
        return 0;
    }
    const double units = GetUse();
    // A worker's units are percent: 50 units at rate 20 give 50 * 20 * 0.01 = 10. Material units
    // count whole: 3 at rate 20 give 60.
    switch (resource->GetType()) {
    case krtWorker:
        return units * resource->GetStdRate() * kPercent;
    case krtMaterial:
        return resource->GetStdRate() * units;
    default:
        return 0;
    }
}
