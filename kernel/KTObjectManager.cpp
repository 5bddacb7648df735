/*
 * Implements the table that owns the kernel's objects and the kernel stream that saves and loads
 * them. Class ids lead to factories, and each object built is registered in a slot numbered by its
 * id, beside a cached pointer to its undoable side. Writing walks the live slots in id order.
 * Loading runs in stages inside one kernel update: build and read the objects, resolve the
 * references between them, let each object finish, then check the whole model. A failure at any of
 * these stages clears the remap table and cancels the update.
 */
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
#include "kernel/SUUndoObjectBase.h"

namespace {

// Set by BeginLoad and cleared by EndLoad or the destructor. A CKTObjectPtr holds no manager of
// its own, so this is how it finds the one to wait with.
CKTObjectManager* g_loadingManager = nullptr;

constexpr LONG kKernelStreamVersion = 3;
// A class id and an object id precede every record.
constexpr std::uint64_t kObjectHeaderBytes = 8;

} // namespace

// A class missing here makes GetObject answer null, and a stream that names it is then refused by
// ReadObjects.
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
    for (CKTObject*& slot : m_objects) {
        if (CKTObject* object = slot) {
            // Taken out before the delete, so the slot and the object's m_objectManager are
            // already null when its destructor runs.
            RemoveObject(object);
            delete object;
        }
    }
    m_objects.clear();
    ForgetReferencesToResolve();
    m_kernelClasses = {};
    m_otherClasses.clear();
    ClearRemap();
}

// GetObject builds a further object at every request for a class not listed here; the tree item
// manager is one of those.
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

// Registering a class again replaces its factory and leaves its object count as it was.
void CKTObjectManager::RegisterFactory(kt_classid classId, KTObjectFactory factory) {
    EntryOf(classId).factory = std::move(factory);
}

// With 32 slots, class ids 0 to 31 use the array; 32 and above, and negative ids, go to the map.
bool CKTObjectManager::HasSlot(kt_classid classId) {
    return classId >= 0 && static_cast<std::size_t>(classId) < kKernelClassSlots;
}

CKTObjectManager::ClassEntry& CKTObjectManager::EntryOf(kt_classid classId) {
    if (HasSlot(classId)) {
        return m_kernelClasses[static_cast<std::size_t>(classId)];
    }
    return m_otherClasses[classId];
}

const CKTObjectManager::ClassEntry* CKTObjectManager::FindEntry(kt_classid classId) const {
    if (HasSlot(classId)) {
        return &m_kernelClasses[static_cast<std::size_t>(classId)];
    }
    const auto found = m_otherClasses.find(classId);
    return found != m_otherClasses.end() ? &found->second : nullptr;
}

CKTObject* CKTObjectManager::GetObject(kt_classid classId) {
    if (IsSingletonClass(classId)) {
        for (CKTObject* object : m_objects) {
            if (object != nullptr && object->GetClassId() == classId) {
                return object;
            }
        }
    }
    const ClassEntry* entry = FindEntry(classId);
    // A class id within the array has an entry even when nothing was registered for it, so an
    // empty factory must be tested as well as a missing entry.
    if (entry == nullptr || !entry->factory) {
        return nullptr;
    }
    std::unique_ptr<CKTObject> made = entry->factory(m_kernelCell);
    if (made == nullptr) {
        return nullptr;
    }
    // Ownership passes from the unique_ptr to the table here. Register comes before InitNew so
    // that the object already has its id and manager while it initialises itself.
    CKTObject* object = made.release();
    object->Register(this);
    object->InitNew();
    return object;
}

// If the stream's object 5 was read as object 105, FindById(5) answers object 105 while the remap
// table is kept. Without an entry for 5 it answers whatever is registered under 5 here.
CKTObject* CKTObjectManager::FindById(LONG id) const {
    const LONG remapped = RemappedId(id);
    return FindRegistered(remapped >= 0 ? remapped : id);
}

LONG CKTObjectManager::RemappedId(LONG streamId) const {
    return m_remap.Find(streamId);
}

void CKTObjectManager::ClearRemap() {
    m_remap.Clear();
}

void CKTObjectManager::AddRemap(LONG streamId, LONG ownId) {
    m_remap.Set(streamId, ownId);
}

CKTObject* CKTObjectManager::FindRemapped(LONG streamId) const {
    const LONG remapped = RemappedId(streamId);
    return remapped >= 0 ? FindRegistered(remapped) : nullptr;
}

void CKTObjectManager::AddObject(CKTObject* object) {
    // Through Register an object always arrives with a fresh id; an id that is missing or
    // taken never overwrites another object.
    if (object->m_id < 0 || object->m_id >= m_nextId || FindRegistered(object->m_id) != nullptr) {
        // An id at or above m_nextId is replaced too, since the counter would later hand the same
        // number to another object.
        object->m_id = TakeNextId();
    }
    const auto slot = static_cast<std::size_t>(object->m_id);
    // Both vectors grow together because the walks use one slot number for both. Id 7 arriving at
    // a table of five slots makes it eight long, with slots 5 and 6 null.
    if (slot >= m_objects.size()) {
        m_objects.resize(slot + 1, nullptr);
        m_undoables.resize(slot + 1, nullptr);
    }
    m_objects[slot] = object;
    m_undoables[slot] = UndoableOf(object);
    // Remembered so that RemoveObject lowers the same count that is raised here. Removal can come
    // from the object's destructor, where a virtual call no longer reaches the derived class.
    object->m_tableClass = object->GetClassId();
    ++EntryOf(object->m_tableClass).count;
}

// The first object of a class pays for a dynamic_cast and the distance found is stored; later ones
// only add it to their address. With an offset of 16, an object at 0x1000 has its undoable side at
// 0x1010. The object must be fully constructed, as typeid has to name its final class.
const CSUUndoObjectBase* CKTObjectManager::UndoableOf(CKTObject* object) {
    const std::type_info* type = &typeid(*object);
    for (const UndoableOffset& known : m_undoableOffsets) {
        if (known.type == type) {
            return known.undoable ? reinterpret_cast<const CSUUndoObjectBase*>(
                                        reinterpret_cast<const char*>(object) + known.offset)
                                  : nullptr;
        }
    }
    const auto* undoable = dynamic_cast<const CSUUndoObjectBase*>(object);
    // A class without an undoable side is recorded as well, so the failing cast is not repeated
    // for its next object.
    m_undoableOffsets.push_back({type, undoable != nullptr,
                                 undoable != nullptr ? reinterpret_cast<const char*>(undoable) -
                                                           reinterpret_cast<const char*>(object)
                                                     : 0});
    return undoable;
}

// Does nothing unless the table holds this very object under its id, so a second removal is
// harmless. The object is not deleted, and its slot stays null because ids are not reused.
void CKTObjectManager::RemoveObject(CKTObject* object) {
    if (FindRegistered(object->m_id) != object) {
        return;
    }
    m_objects[static_cast<std::size_t>(object->m_id)] = nullptr;
    m_undoables[static_cast<std::size_t>(object->m_id)] = nullptr;
    --EntryOf(object->m_tableClass).count;
    object->m_objectManager = nullptr;
}

int CKTObjectManager::GetObjectCount(kt_classid classId) const {
    const ClassEntry* entry = FindEntry(classId);
    return entry != nullptr ? entry->count : 0;
}

void CKTObjectManager::BeginLoad() {
    ForgetReferencesToResolve();
    g_loadingManager = this;
    m_loading = true;
}

bool CKTObjectManager::EndLoad() {
    m_loading = false;
    bool resolved = true;
    for (CKTObjectPtr* reference : m_referencesToResolve) {
        if (reference != nullptr) {
            // Resolve stands on the left of the && so that every waiting reference is tried, even
            // after one has failed.
            resolved = reference->Resolve(*this) && resolved;
        }
    }
    ForgetReferencesToResolve();
    if (g_loadingManager == this) {
        g_loadingManager = nullptr;
    }
    return resolved;
}

CKTObjectManager* CKTObjectManager::GetLoadingManager() {
    return g_loadingManager;
}

void CKTObjectManager::AddReferenceToResolve(CKTObjectPtr* reference) {
    // m_waitingAt doubles as the mark of being entered: a reference read or assigned again while
    // it waits keeps its one place.
    if (reference->m_waitingAt < 0) {
        reference->m_waitingAt = static_cast<int>(m_referencesToResolve.size());
        m_referencesToResolve.push_back(reference);
    }
}

void CKTObjectManager::RemoveReferenceToResolve(CKTObjectPtr* reference) {
    const int at = reference->m_waitingAt;
    if (at >= 0 && static_cast<std::size_t>(at) < m_referencesToResolve.size() &&
        m_referencesToResolve[static_cast<std::size_t>(at)] == reference) {
        // The place is nulled, not erased, since the others know theirs by index: when the second
        // of three leaves, the third must still be found at 2.
        m_referencesToResolve[static_cast<std::size_t>(at)] = nullptr;
        reference->m_waitingAt = -1;
    }
}

void CKTObjectManager::ForgetReferencesToResolve() {
    for (CKTObjectPtr* reference : m_referencesToResolve) {
        if (reference != nullptr) {
            reference->m_waitingAt = -1;
        }
    }
    m_referencesToResolve.clear();
}

std::vector<std::size_t> CKTObjectManager::GetAliveSlots() const {
    std::vector<std::size_t> alive;
    alive.reserve(m_objects.size());
    for (std::size_t slot = 0; slot < m_objects.size(); ++slot) {
        // Asks for the undoable side 16 slots ahead, because IsDead will read it; the bound keeps
        // the last 16 slots from looking past the end.
        if (slot + kSlotsAhead < m_objects.size() && m_undoables[slot + kSlotsAhead] != nullptr) {
            __builtin_prefetch(m_undoables[slot + kSlotsAhead]);
        }
        if (m_objects[slot] == nullptr) {
            continue;
        }
        const CSUUndoObjectBase* undoable = m_undoables[slot];
        // An object with no undoable side cannot be dead, so it is listed.
        if (undoable == nullptr || !undoable->IsDead()) {
            alive.push_back(slot);
        }
    }
    return alive;
}

std::vector<CKTObject*> CKTObjectManager::GetAliveObjects() const {
    std::vector<CKTObject*> alive;
    for (std::size_t slot : GetAliveSlots()) {
        alive.push_back(m_objects[slot]);
    }
    return alive;
}

void CKTObjectManager::SetStreamVersion(IKTKernelStreamRead& stream, LONG version) {
    m_streamVersion = version;
    stream.SetVersion(version);
}

void CKTObjectManager::WriteAll(IKTKernelStreamWrite& stream) {
    // Collected before anything is written, because the count precedes the records and must match
    // them.
    const std::vector<std::size_t> alive = GetAliveSlots();
    // The records follow the version the stream says it holds.
    stream.SetVersion(kKernelStreamVersion);
    stream.WriteLong(kKernelStreamVersion);
    stream.WriteLong(static_cast<LONG>(alive.size()));
    // Objects and records lie all over the heap and the walk is bound by fetching them, so
    // each object is asked for well ahead and its record once the object has arrived.
    for (std::size_t i = 0; i < alive.size(); ++i) {
        if (i + kSlotsAhead < alive.size()) {
            const std::size_t slot = alive[i + kSlotsAhead];
            __builtin_prefetch(m_objects[slot]);
            __builtin_prefetch(m_undoables[slot]);
        }
        // Half the distance gives the earlier request time to arrive: at i = 0 object 16 is asked
        // for, and the record of object 8. By the time object 16 is 8 steps away, its undoable
        // side should be in the cache for PrefetchRecord to read.
        if (i + kSlotsAhead / 2 < alive.size()) {
            if (const CSUUndoObjectBase* undoable = m_undoables[alive[i + kSlotsAhead / 2]]) {
                undoable->PrefetchRecord();
            }
        }
        CKTObject* object = m_objects[alive[i]];
        stream.WriteLong(object->GetClassId());
        object->WriteObject(stream);
    }
}

// A false answer leaves the objects built so far in the table; ReadAll undoes them by cancelling
// the update. Only objects whose record was read completely are added to the list.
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
    // Every record read maps its stream id; the count is bounded by the bytes left.
    m_remap.Reserve(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i) {
        LONG classId = kt_cid_none;
        if (!stream.ReadLong(classId)) {
            return false;
        }
        // For a singleton class this can be the object the workspace already has, and the record
        // is then read into it.
        CKTObject* object = GetObject(static_cast<kt_classid>(classId));
        // Records carry no length: after a class the kernel cannot build nothing can be read.
        // An object is written under the class id it answers, so a record under any other
        // (the link cycle checker's factory id) was never written by a workspace.
        if (object == nullptr || object->GetClassId() != classId) {
            return false;
        }
        object->ReadObject(stream);
        // ReadObject reports nothing itself, so the stream's state is asked after each record,
        // before a half-read object joins the list.
        if (stream.IsFailed()) {
            return false;
        }
        read.push_back(object);
    }
    return true;
}

// On success the remap table is kept, so FindById goes on translating stream ids until ClearRemap
// is called.
void CKTObjectManager::ReadAll(IKTKernelStreamRead& stream) {
    CKTKernel& kernel = **m_kernelCell;
    kernel.BeginUpdate();
    BeginLoad();
    std::vector<CKTObject*> read;
    bool valid = false;
    try {
        valid = ReadObjects(stream, read);
        // EndLoad is the left operand so that it runs even when reading failed; otherwise
        // references would stay entered and this manager would remain the loading one.
        valid = EndLoad() && valid;
        for (CKTObject* object : read) {
            // EndRead comes only after all references are resolved, so an object may follow them
            // there. The first refusal stops the remaining calls and the model check.
            valid = valid && object->EndRead(stream);
        }
        valid = valid && KTCheckLoadedModel(GetAliveObjects());
    } catch (...) {
        // Ends the load if the exception came before EndLoad had run. After a completed EndLoad
        // the list is empty and the second call changes nothing; its answer does not matter here.
        EndLoad();
        ClearRemap();
        kernel.CancelUpdate();
        throw;
    }
    if (!valid) {
        // The table maps to objects of the load being cancelled, so its entries must not outlive
        // it.
        ClearRemap();
        kernel.CancelUpdate();
        // Thrown outside the try block, so the handler above does not cancel the update a second
        // time.
        throw CKTStreamException();
    }
    kernel.EndUpdate();
}
