#include "kernel/KTObjectManager.h"

#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTDependencyManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTModelCheck.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTStreamException.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTWPCalendarMS.h"
#include "kernel/SUUndoObject.h"

namespace {

CKTObjectManager* g_loadingManager = nullptr;

constexpr LONG kKernelStreamVersion = 3;
// A class id and an object id precede every record.
constexpr std::uint64_t kObjectHeaderBytes = 8;

} // namespace

void CKTObjectManager::RegisterKernelFactories() {
    RegisterFactory(kt_cid_calendar_manager, KTCreateObject<CKTCalendarManagerMS>);
    RegisterFactory(kt_cid_calendar, KTCreateObject<CKTCalendarMS>);
    RegisterFactory(kt_cid_wp_calendar, KTCreateObject<CKTWPCalendarMS>);
    RegisterFactory(kt_cid_kernel_property, KTCreateObject<CKTKernelProperty>);
    RegisterFactory(kt_cid_task, KTCreateObject<CKTTask>);
    RegisterFactory(kt_cid_task_manager, KTCreateObject<CKTTaskManager>);
    RegisterFactory(kt_cid_project, KTCreateObject<CKTProject>);
    RegisterFactory(kt_cid_project_manager, KTCreateObject<CKTProjectManager>);
    RegisterFactory(kt_cid_dependency_manager, KTCreateObject<CKTDependencyManager>);
    RegisterFactory(kt_cid_tree_item, KTCreateObject<CKTTreeItem>);
    RegisterFactory(kt_cid_tree_item_manager, KTCreateObject<CKTTreeItemManager>);
    RegisterFactory(kt_cid_resource_manager, KTCreateObject<CKTResourceManager>);
    RegisterFactory(kt_cid_resource, KTCreateObject<CKTResource>);
    RegisterFactory(kt_cid_assignment_manager, KTCreateObject<CKTAssignmentManager>);
    RegisterFactory(kt_cid_assignment, KTCreateObject<CKTAssignment>);
    RegisterFactory(kt_cid_link, KTCreateObject<CKTLink>);
    RegisterFactory(kt_cid_link_manager, KTCreateObject<CKTLinkManager>);
    RegisterFactory(kt_cid_link_cycle_checker, KTCreateObject<CKTLinkCycleCheckerEx>);
}

CKTObjectManager::CKTObjectManager(CKTKernel** kernelCell) : m_kernelCell(kernelCell) {
    RegisterKernelFactories();
}

CKTObjectManager::~CKTObjectManager() {
    if (g_loadingManager == this) {
        g_loadingManager = nullptr;
    }
    while (!m_objects.empty()) {
        CKTObject* object = m_objects.begin()->second;
        RemoveObject(object);
        delete object;
    }
    m_referencesToResolve.clear();
    m_factories.clear();
    m_remap.clear();
}

bool CKTObjectManager::IsSingletonClass(kt_classid classId) {
    switch (classId) {
    case kt_cid_task_manager:
    case kt_cid_assignment_manager:
    case kt_cid_resource_manager:
    case kt_cid_link_manager:
    case kt_cid_project_manager:
    case kt_cid_dependency_manager:
    case kt_cid_calendar_manager:
    case kt_cid_wp_calendar:
    case kt_cid_kernel_property:
    case kt_cid_link_cycle_checker:
        return true;
    default:
        return false;
    }
}

void CKTObjectManager::RegisterFactory(kt_classid classId, KTObjectFactory factory) {
    m_factories[classId] = std::move(factory);
}

CKTObject* CKTObjectManager::GetObject(kt_classid classId) {
    if (IsSingletonClass(classId)) {
        for (const auto& [id, object] : m_objects) {
            if (object->GetClassId() == classId) {
                return object;
            }
        }
    }
    auto factory = m_factories.find(classId);
    if (factory == m_factories.end()) {
        return nullptr;
    }
    std::unique_ptr<CKTObject> made = factory->second(m_kernelCell);
    if (made == nullptr) {
        return nullptr;
    }
    CKTObject* object = made.release();
    object->Register(this);
    object->InitNew();
    return object;
}

CKTObject* CKTObjectManager::FindById(LONG id) const {
    auto remapped = m_remap.find(id);
    auto found = m_objects.find(remapped != m_remap.end() ? remapped->second : id);
    return found != m_objects.end() ? found->second : nullptr;
}

void CKTObjectManager::ClearRemap() {
    m_remap.clear();
}

void CKTObjectManager::AddRemap(LONG streamId, LONG ownId) {
    m_remap[streamId] = ownId;
}

CKTObject* CKTObjectManager::FindRemapped(LONG streamId) const {
    return m_remap.count(streamId) != 0 ? FindById(streamId) : nullptr;
}

void CKTObjectManager::AddObject(CKTObject* object) {
    // Through Register an object always arrives with a fresh id; an id that is missing or
    // taken never overwrites another object.
    if (object->m_id == -1 || m_objects.count(object->m_id) != 0) {
        object->m_id = TakeNextId();
    }
    m_objects[object->m_id] = object;
    object->m_tableClass = object->GetClassId();
    ++m_classCounts[object->m_tableClass];
}

void CKTObjectManager::RemoveObject(CKTObject* object) {
    auto found = m_objects.find(object->m_id);
    if (found == m_objects.end() || found->second != object) {
        return;
    }
    m_objects.erase(found);
    --m_classCounts[object->m_tableClass];
    object->m_objectManager = nullptr;
}

int CKTObjectManager::GetObjectCount(kt_classid classId) const {
    auto found = m_classCounts.find(classId);
    return found != m_classCounts.end() ? found->second : 0;
}

void CKTObjectManager::BeginLoad() {
    m_referencesToResolve.clear();
    g_loadingManager = this;
    m_loading = true;
}

bool CKTObjectManager::EndLoad() {
    m_loading = false;
    bool resolved = true;
    for (CKTObjectPtr* reference : m_referencesToResolve) {
        resolved = reference->Resolve(*this) && resolved;
    }
    m_referencesToResolve.clear();
    if (g_loadingManager == this) {
        g_loadingManager = nullptr;
    }
    return resolved;
}

CKTObjectManager* CKTObjectManager::GetLoadingManager() {
    return g_loadingManager;
}

void CKTObjectManager::AddReferenceToResolve(CKTObjectPtr* reference) {
    m_referencesToResolve.insert(reference);
}

void CKTObjectManager::RemoveReferenceToResolve(CKTObjectPtr* reference) {
    m_referencesToResolve.erase(reference);
}

std::vector<CKTObject*> CKTObjectManager::GetAliveObjects() const {
    std::vector<CKTObject*> alive;
    for (const auto& [id, object] : m_objects) {
        const auto* undoable = dynamic_cast<const ISUUndoObject*>(object);
        if (undoable == nullptr || !undoable->IsDead()) {
            alive.push_back(object);
        }
    }
    return alive;
}

void CKTObjectManager::SetStreamVersion(IKTKernelStreamRead& stream, LONG version) {
    m_streamVersion = version;
    stream.SetVersion(version);
}

void CKTObjectManager::WriteAll(IKTKernelStreamWrite& stream) {
    const std::vector<CKTObject*> alive = GetAliveObjects();
    // Records differ by version (links carry their lag unit from 3 on): they must be written
    // as the version the stream declares.
    stream.SetVersion(kKernelStreamVersion);
    stream.WriteLong(kKernelStreamVersion);
    stream.WriteLong(static_cast<LONG>(alive.size()));
    for (CKTObject* object : alive) {
        stream.WriteLong(object->GetClassId());
        object->WriteObject(stream);
    }
}

bool CKTObjectManager::ReadObjects(IKTKernelStreamRead& stream, std::vector<CKTObject*>& read) {
    LONG version = -1;
    if (!stream.ReadLong(version)) {
        return false;
    }
    SetStreamVersion(stream, version);
    LONG count = 0;
    if (!KTReadCount(stream, kObjectHeaderBytes, count)) {
        return false;
    }
    for (LONG i = 0; i < count; ++i) {
        LONG classId = kt_cid_none;
        if (!stream.ReadLong(classId)) {
            return false;
        }
        CKTObject* object = GetObject(static_cast<kt_classid>(classId));
        // Records carry no length: after a class the kernel cannot build nothing can be read.
        if (object == nullptr) {
            return false;
        }
        object->ReadObject(stream);
        if (stream.IsFailed()) {
            return false;
        }
        read.push_back(object);
    }
    return true;
}

void CKTObjectManager::ReadAll(IKTKernelStreamRead& stream) {
    CKTKernel& kernel = **m_kernelCell;
    kernel.BeginUpdate();
    BeginLoad();
    std::vector<CKTObject*> read;
    bool valid = false;
    try {
        valid = ReadObjects(stream, read);
        valid = EndLoad() && valid;
        for (CKTObject* object : read) {
            valid = valid && object->EndRead(stream);
        }
        valid = valid && KTCheckLoadedModel(GetAliveObjects());
    } catch (...) {
        EndLoad();
        ClearRemap();
        kernel.CancelUpdate();
        throw;
    }
    if (!valid) {
        ClearRemap();
        kernel.CancelUpdate();
        throw CKTStreamException();
    }
    kernel.EndUpdate();
}
