#include "kernel/KTResourceManager.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/ResAlgFull.h"

#include <algorithm>
#include <cmath>

CKTResourceManager::CKTResourceManager(CKTKernel** cell)
    : CKTObject(cell), CSUUndoObjectBase(UndoManagerOf(cell)) {}

std::unique_ptr<ISUProp> CKTResourceManager::CreateProp() const {
    return std::make_unique<CKTResourceManagerProp>();
}

const CKTResourceManager::ResourceList* CKTResourceManager::GetResourceList() const {
    // Reading the live record may reload it from the snapshot in force, which changes no data.
    const CKTResourceManagerProp* prop = const_cast<CKTResourceManager*>(this)->GetProp();
    return prop != nullptr ? &prop->resources : nullptr;
}

void CKTResourceManager::Write(IKTKernelStreamWrite& /*stream*/) {}

void CKTResourceManager::Read(IKTKernelStreamRead& stream) {
    KTReadOldManagerList(stream);
}

IteratorT<IKTResource*> CKTResourceManager::GetResources() const {
    return IteratorT<IKTResource*>(CResAlgFull::Create<CResAlgFull>(*this, false));
}

IteratorT<IKTResource*> CKTResourceManager::GetResourcesReverse() const {
    return IteratorT<IKTResource*>(CResAlgFull::Create<CResAlgFull>(*this, true));
}

CKTResource* CKTResourceManager::CreateResource(bool ownCalendar) {
    CKTKernel* kernel = GetKernel();
    CKTObjectManager* objects = GetObjectManager();
    if (kernel == nullptr || objects == nullptr) {
        return nullptr;
    }
    CKTUpdateGuard update(*kernel);
    // The new resource joins the list and takes its default name in its InitNew.
    auto* resource = static_cast<CKTResource*>(objects->GetObject(kt_cid_resource));
    kernel->GetKernelEventManager()->FireResourceAdd(resource);
    if (ownCalendar) {
        if (CKTCalendarManagerMS* calendars = kernel->GetCalendarManager()) {
            SetCalendarMS(*resource, calendars->CreateCalendar());
        }
    }
    return resource;
}

void CKTResourceManager::DeleteResource(IKTResource* resource) {
    auto* kernelResource = dynamic_cast<CKTResource*>(resource);
    CKTKernel* kernel = GetKernel();
    if (kernelResource == nullptr || kernel == nullptr || GetIndex(*kernelResource) < 0) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    std::erase_if(GetProp()->resources,
                  [&](const auto& listed) { return listed.GetId() == kernelResource->GetId(); });
    kernelResource->MarkDeleted();
    kernel->GetKernelEventManager()->FireResourceDel(kernelResource);
}

void CKTResourceManager::RegisterResource(CKTResource& resource) {
    CKTResourceManagerProp* prop = GetProp();
    if (prop != nullptr && GetIndex(resource) < 0) {
        prop->resources.emplace_back(&resource);
    }
}

int CKTResourceManager::GetIndex(const CKTResource& resource) const {
    const ResourceList* list = GetResourceList();
    if (list == nullptr) {
        return -1;
    }
    const auto found = std::find_if(list->begin(), list->end(), [&](const auto& listed) {
        return listed.GetId() == resource.GetId();
    });
    return found != list->end() ? static_cast<int>(found - list->begin()) : -1;
}

template <class Value, class Event, class AfterWrite>
void CKTResourceManager::ChangeField(CKTResource& resource, Value CKTResourceProp::*field,
                                     const Value& value, Fire<Event> fire,
                                     const AfterWrite& afterWrite) {
    CKTKernel* kernel = GetKernel();
    if (kernel == nullptr || resource.GetProp() == nullptr || resource.GetProp()->*field == value) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    resource.GetProp()->*field = value;
    afterWrite();
    (kernel->GetKernelEventManager()->*fire)(&resource);
}

void CKTResourceManager::SetName(CKTResource& resource, const std::wstring& name) {
    ChangeField(resource, &CKTResourceProp::name, name, &CKTKernelEventManager::FireResourceUpdate,
                [&] {
                    if (CKTCalendarMS* calendar = resource.GetCalendarMS()) {
                        calendar->SetName(name);
                    }
                });
}

void CKTResourceManager::SetNote(CKTResource& resource, const std::wstring& note) {
    ChangeField(resource, &CKTResourceProp::note, note, &CKTKernelEventManager::FireResourceUpdate);
}

void CKTResourceManager::SetEMail(CKTResource& resource, const std::wstring& eMail) {
    ChangeField(resource, &CKTResourceProp::eMail, eMail,
                &CKTKernelEventManager::FireResourceUpdate);
}

void CKTResourceManager::SetType(CKTResource& resource, EKTResourceType type) {
    ChangeField(resource, &CKTResourceProp::type, type,
                &CKTKernelEventManager::FireResourceUpdateType);
}

void CKTResourceManager::SetStdRate(CKTResource& resource, double rate) {
    // Every cost is a multiple of the rate: one that is not a number would spoil them all.
    if (!std::isfinite(rate)) {
        return;
    }
    ChangeField(resource, &CKTResourceProp::stdRate, rate,
                &CKTKernelEventManager::FireResourceUpdateStdCost);
}

void CKTResourceManager::SetStdRateUnit(CKTResource& resource, EKTDurationUnit unit) {
    ChangeField(resource, &CKTResourceProp::stdRateUnit, unit,
                &CKTKernelEventManager::FireResourceUpdateStdCost);
}

void CKTResourceManager::SetCostAccrual(CKTResource& resource, EKTCostAccrual accrual) {
    ChangeField(resource, &CKTResourceProp::costAccrual, accrual,
                &CKTKernelEventManager::FireResourceUpdateCostAccrual);
}

void CKTResourceManager::SetCalendarMS(CKTResource& resource, CKTCalendarMS* calendar) {
    if (calendar != nullptr && calendar->IsDead()) {
        return;
    }
    ChangeField(resource, &CKTResourceProp::calendar, CKTObjectPtrT<CKTCalendarMS>(calendar),
                &CKTKernelEventManager::FireResourceUpdate, [&] {
                    if (calendar != nullptr) {
                        calendar->SetName(resource.GetName());
                    }
                });
}
