/*
 * Implements a link as a thin object over an undoable record. Getters read the record directly and
 * answer a neutral value when there is none, while setters change nothing themselves and hand the
 * request to the link manager. Loading takes two steps: Read fills the record, and EndRead later
 * enters the link in the manager's index. A newly made link takes InitNew instead, which adds it
 * to the manager's list.
 */
#include "kernel/KTLink.h"

#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTTask.h"

#include <cmath>

namespace {

// The first stream version that carries the lag unit.
constexpr LONG kLagUnitVersion = 3;

} // namespace

CKTLink::CKTLink(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

std::unique_ptr<ISUProp> CKTLink::CreateProp() const {
    return std::make_unique<CKTLinkProp>();
}

CKTLinkProp* CKTLink::EditProp() {
    return static_cast<CKTLinkProp*>(GetCurrentProp());
}

// Null when the kernel is gone, so each caller checks the result before using it.
CKTLinkManager* CKTLink::GetLinkManager() const {
    CKTKernel* kernel = GetKernel();
    return kernel != nullptr ? kernel->GetLinkManager() : nullptr;
}

void CKTLink::Write(IKTKernelStreamWrite& stream) {
    const CKTLinkProp* prop = GetProp();
    // Stands in when the link has no record, so the stream still receives every field and whatever
    // follows stays aligned.
    const CKTLinkProp none;
    if (prop == nullptr) {
        prop = &none;
    }
    prop->from.Write(stream);
    prop->to.Write(stream);
    stream.WriteDouble(prop->lag);
    // A stream that names no version yet is written in the current one.
    if (stream.GetVersion() < 0 || stream.GetVersion() >= kLagUnitVersion) {
        stream.WriteLong(prop->lagUnit);
    }
    stream.WriteLong(prop->type);
}

void CKTLink::Read(IKTKernelStreamRead& stream) {
    CKTLinkProp* prop = EditProp();
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    // Fields are gathered in a local record and assigned at the very end, so a failed read leaves
    // the link as it was.
    CKTLinkProp read;
    read.from.Read(stream);
    read.to.Read(stream);
    // Starts as the default, kduDay, which is what a link keeps when it comes from a stream older
    // than the lag unit.
    LONG unit = read.lagUnit;
    LONG type = 0;
    // For version 2 the first half of the middle test is true, so no unit is consumed and the type
    // follows the lag directly; for version 3 the unit is read between them. The version must
    // therefore be set on the stream before this call. A failure while reading the ends also shows
    // up here, since a failed stream fails all later reads.
    const bool complete = stream.ReadDouble(read.lag) &&
                          (stream.GetVersion() < kLagUnitVersion || stream.ReadLong(unit)) &&
                          stream.ReadLong(type);
    if (!complete) {
        return;
    }
    // The recalculation adds the lag to dates: it must be a number.
    if (!std::isfinite(read.lag)) {
        // The bytes were well formed, so the stream has not failed by itself; marking it tells the
        // caller that the record was refused.
        stream.SetFailed();
        return;
    }
    read.lagUnit = static_cast<EKTDurationUnit>(unit);
    read.type = static_cast<EKTLinkType>(type);
    *prop = read;
}

// Answers true even without a link manager, in which case the link is simply not indexed.
bool CKTLink::EndRead(const IKTKernelStreamBase& /*stream*/) {
    if (CKTLinkManager* links = GetLinkManager()) {
        links->IndexLink(this);
    }
    return true;
}

void CKTLink::InitNew() {
    if (CKTLinkManager* links = GetLinkManager()) {
        links->AddToList(this);
    }
}

EKTLinkError CKTLink::SetFrom(IKTTask* task) {
    if (task == nullptr) {
        return InvalidParam;
    }
    auto* from = dynamic_cast<CKTTask*>(task);
    CKTLinkManager* links = GetLinkManager();
    // NoError does not prove that the end was set: it is also the answer when the task is of
    // another class or there is no link manager.
    return from != nullptr && links != nullptr ? links->SetLinkFrom(this, from) : NoError;
}

CKTTask* CKTLink::GetFrom() {
    const CKTLinkProp* prop = GetProp();
    return prop != nullptr ? prop->from.Get() : nullptr;
}

EKTLinkError CKTLink::SetTo(IKTTask* task) {
    if (task == nullptr) {
        return InvalidParam;
    }
    auto* to = dynamic_cast<CKTTask*>(task);
    CKTLinkManager* links = GetLinkManager();
    return to != nullptr && links != nullptr ? links->SetLinkTo(this, to) : NoError;
}

CKTTask* CKTLink::GetTo() {
    const CKTLinkProp* prop = GetProp();
    return prop != nullptr ? prop->to.Get() : nullptr;
}

EKTLinkError CKTLink::SetType(EKTLinkType type) {
    CKTLinkManager* links = GetLinkManager();
    return links != nullptr ? links->SetLinkType(this, type) : NoError;
}

EKTLinkType CKTLink::GetType() {
    const CKTLinkProp* prop = GetProp();
    // The value -1 matches none of the link types, so callers can recognise a link without a
    // record or one whose type was never set.
    return prop != nullptr ? prop->type : static_cast<EKTLinkType>(-1);
}

void CKTLink::SetLag(double days, EKTDurationUnit unit) {
    if (CKTLinkManager* links = GetLinkManager()) {
        links->SetLinkLag(this, days, unit);
    }
}

void CKTLink::SetLagInUnit(double value, EKTDurationUnit unit) {
    if (CKTLinkManager* links = GetLinkManager()) {
        links->SetLinkLagInUnit(this, value, unit);
    }
}

double CKTLink::GetLag() {
    const CKTLinkProp* prop = GetProp();
    return prop != nullptr ? prop->lag : 0.0;
}

double CKTLink::GetLagInUnit() {
    const CKTLinkProp* prop = GetProp();
    CKTKernel* kernel = GetKernel();
    CKTCalendarManagerMS* calendars = kernel != nullptr ? kernel->GetCalendarManager() : nullptr;
    // Without a calendar manager no conversion is possible, so the lag is returned in days;
    // without a record GetLag gives zero.
    if (prop == nullptr || calendars == nullptr) {
        return GetLag();
    }
    return calendars->DurationToUnit(prop->lag, prop->lagUnit);
}

EKTDurationUnit CKTLink::GetLagUnit() {
    const CKTLinkProp* prop = GetProp();
    return prop != nullptr ? prop->lagUnit : kduDay;
}
