/*
 * Carries out changes to assignments in a fixed sequence: test the arguments, open an update
 * bracket, fire the event, write the versioned record and, where the task or resource changed,
 * enter the id in the lookup maps. The list of assignments lives in the undo record, while the
 * maps by task and by resource stand outside it and only grow. Walks take candidate ids from the
 * maps, and FindLiveAssignment turns an id back into an object. The map by project is a cache
 * derived from the list and the outline, rebuilt on request when its stamp is out of date. Deleted
 * tasks and resources arrive through OnEvent and end in DeleteAssignment.
 */
#include "kernel/KTAssignmentManager.h"

#include "kernel/AssignmentAlgFull.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"

#include <algorithm>
#include <cmath>

namespace {

// Null counts as not alive, so an argument that failed its dynamic_cast in Assign is refused by
// the same test as a dead object.
template <class T> bool IsAlive(const T* object) {
    return object != nullptr && !object->IsDead();
}

} // namespace

CKTAssignmentManager::CKTAssignmentManager(CKTKernel** cell)
    : CKTObject(cell), CSUUndoObjectBase(UndoManagerOf(cell)) {
    // The kinds entered here must match those in GetHeardKinds: one gives the method to call, the
    // other declares what the manager listens to, so a new handler needs its kind in both places.
    m_handlers[keResourceDel] = &CKTAssignmentManager::OnResourceDel;
    m_handlers[keTaskDel] = &CKTAssignmentManager::OnTaskDel;
}

std::unique_ptr<ISUProp> CKTAssignmentManager::CreateProp() const {
    return std::make_unique<CKTAssignmentManagerProp>();
}

const CKTAssignmentManager::AssignmentList* CKTAssignmentManager::GetAssignmentList() const {
    // Reading the live record may reload it from the snapshot in force, which changes no data.
    const auto* prop = static_cast<const CKTAssignmentManagerProp*>(
        const_cast<CKTAssignmentManager*>(this)->ReadCurrentProp());
    // Null means that the manager is not alive, which differs from an empty list. The pointer
    // leads into the record, not to a copy, so adding or erasing an assignment can invalidate
    // iterators taken from it.
    return prop != nullptr ? &prop->assignments : nullptr;
}

void CKTAssignmentManager::Write(IKTKernelStreamWrite& /*stream*/) {}

void CKTAssignmentManager::Read(IKTKernelStreamRead& stream) {
    KTReadOldManagerList(stream);
}

void CKTAssignmentManager::InitNew() {
    if (CKTKernel* kernel = GetKernel()) {
        kernel->GetKernelEventManager()->AddListener(this);
    }
}

IteratorT<IKTAssignment*> CKTAssignmentManager::GetAssignments() const {
    // The flag given to Create sets the direction, here and in the getters below: false walks in
    // creation order, true in reverse.
    return IteratorT<IKTAssignment*>(CAssignmentAlgFull::Create<CAssignmentAlgFull>(*this, false));
}

IteratorT<IKTAssignment*> CKTAssignmentManager::GetAssignmentsReverse() const {
    return IteratorT<IKTAssignment*>(CAssignmentAlgFull::Create<CAssignmentAlgFull>(*this, true));
}

IteratorT<IKTAssignment*> CKTAssignmentManager::GetAssignmentsByTask(IKTTask* task) const {
    return IteratorT<IKTAssignment*>(
        CAssignmentAlgIndexed::Create<CAssignmentAlgByTask>(*this, false, task));
}

IteratorT<IKTAssignment*> CKTAssignmentManager::GetAssignmentsByTaskReverse(IKTTask* task) const {
    return IteratorT<IKTAssignment*>(
        CAssignmentAlgIndexed::Create<CAssignmentAlgByTask>(*this, true, task));
}

IteratorT<IKTAssignment*>
CKTAssignmentManager::GetAssignmentsByResource(IKTResource* resource) const {
    return IteratorT<IKTAssignment*>(
        CAssignmentAlgIndexed::Create<CAssignmentAlgByResource>(*this, false, resource));
}

IteratorT<IKTAssignment*>
CKTAssignmentManager::GetAssignmentsByResourceReverse(IKTResource* resource) const {
    return IteratorT<IKTAssignment*>(
        CAssignmentAlgIndexed::Create<CAssignmentAlgByResource>(*this, true, resource));
}

IteratorT<IKTAssignment*>
CKTAssignmentManager::GetAssignmentsByProject(IKTProject* project, bool includeInserted) const {
    return IteratorT<IKTAssignment*>(CAssignmentAlgIndexed::Create<CAssignmentAlgByProject>(
        *this, false, project, includeInserted));
}

IteratorT<IKTAssignment*>
CKTAssignmentManager::GetAssignmentsByProjectReverse(IKTProject* project,
                                                     bool includeInserted) const {
    return IteratorT<IKTAssignment*>(CAssignmentAlgIndexed::Create<CAssignmentAlgByProject>(
        *this, true, project, includeInserted));
}

CKTAssignment* CKTAssignmentManager::Assign(IKTResource* resource, IKTTask* task, double units) {
    auto* kernelResource = dynamic_cast<CKTResource*>(resource);
    auto* kernelTask = dynamic_cast<CKTTask*>(task);
    CKTKernel* kernel = GetKernel();
    CKTObjectManager* objects = GetObjectManager();
    if (!IsAlive(kernelResource) || !IsAlive(kernelTask) || !std::isfinite(units) ||
        kernel == nullptr || objects == nullptr) {
        return nullptr;
    }
    // This comes before the bracket, so a repeated call changes and announces nothing. A pair
    // assigned at 50 units and assigned again at 100 stays at 50; changing the units takes SetUse.
    if (CKTAssignment* existing = FindAssignment(kernelResource, kernelTask)) {
        return existing;
    }
    CKTUpdateGuard update(*kernel);
    // The new assignment joins the list in its InitNew; listeners hear of it when the bracket
    // closes, complete.
    auto* assignment = static_cast<CKTAssignment*>(objects->GetObject(kt_cid_assignment));
    kernel->GetKernelEventManager()->FireAssignmentAdd(assignment);
    // The record is filled directly rather than through the setters, which would add update events
    // to the add event. All three fields must be written before the bracket closes at the end of
    // the method.
    CKTAssignmentProp* prop = assignment->GetProp();
    prop->resource = CKTObjectPtrT<CKTResAssignObject>(kernelResource);
    prop->task = CKTObjectPtrT<CKTTask>(kernelTask);
    prop->units = units;
    // This must follow the writes above, because IndexAssignment reads the task and resource back
    // from the record. Without it the walk in FindAssignment would miss the pair, and the next
    // Assign would create a second assignment for it.
    IndexAssignment(*assignment);
    return assignment;
}

void CKTAssignmentManager::Unassign(IKTResource* resource, IKTTask* task) {
    auto* kernelResource = dynamic_cast<CKTResource*>(resource);
    auto* kernelTask = dynamic_cast<CKTTask*>(task);
    // Unlike Assign, this does not ask whether the two are alive. A pair without an assignment
    // needs no test either, since DeleteAssignment ignores null.
    if (kernelResource != nullptr && kernelTask != nullptr) {
        DeleteAssignment(FindAssignment(kernelResource, kernelTask));
    }
}

CKTAssignment* CKTAssignmentManager::FindAssignment(const CKTResource* resource,
                                                    const CKTTask* task) const {
    if (resource == nullptr || task == nullptr) {
        return nullptr;
    }
    // Walking by task limits the search to the assignments of one task; the resource is then
    // compared by address.
    IteratorT<CKTAssignment*> it(
        CAssignmentAlgIndexed::Create<CAssignmentAlgByTask>(*this, false, task));
    for (; !it.IsDone(); ++it) {
        CKTAssignment* assignment = it.GetCurrent();
        if (assignment->GetResource() == resource) {
            return assignment;
        }
    }
    return nullptr;
}

bool CKTAssignmentManager::IsListed(const CKTAssignment& assignment) const {
    const AssignmentList* list = GetAssignmentList();
    // The lookup goes by id and relies on the list being in creation order, which
    // RegisterAssignment keeps by appending and DeleteAssignment by erasing in place.
    return list != nullptr && KTListedInCreationOrder(*list, assignment.GetId());
}

void CKTAssignmentManager::DeleteAssignment(CKTAssignment* assignment) {
    CKTKernel* kernel = GetKernel();
    // The test for being listed makes a second deletion of the same assignment do nothing, without
    // a bracket or a second event.
    if (assignment == nullptr || kernel == nullptr || !IsListed(*assignment)) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    // The task, resource and units are handed to the event now, because once the assignment is
    // marked deleted its getters answer null and 0.
    kernel->GetKernelEventManager()->FireAssignmentDel(
        assignment, assignment->GetTask(), assignment->GetResource(), assignment->GetUse());
    std::erase_if(GetProp()->assignments,
                  [&](const auto& listed) { return listed.GetId() == assignment->GetId(); });
    // The id stays in the maps by task and by resource. FindLiveAssignment answers null for it
    // while the assignment is deleted, and when undo brings the assignment back the old entry
    // serves again.
    assignment->MarkDeleted();
}

void CKTAssignmentManager::RegisterAssignment(CKTAssignment& assignment) {
    CKTAssignmentManagerProp* prop = GetProp();
    if (prop != nullptr && !IsListed(assignment)) {
        // The id is not indexed here: in Assign this runs before the task and resource are filled
        // in, so there is nothing yet to enter it under.
        prop->assignments.emplace_back(&assignment);
    }
}

void CKTAssignmentManager::SetUse(CKTAssignment& assignment, double units) {
    CKTKernel* kernel = GetKernel();
    const double old = assignment.GetUse();
    if (kernel == nullptr || assignment.IsDead() || !std::isfinite(units) || old == units) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    // The new value comes before the old one: going from 100 to 50 units passes 50, then 100. No
    // indexing follows, since the units play no part in the maps.
    kernel->GetKernelEventManager()->FireAssignmentUpdateUse(&assignment, units, old);
    assignment.GetProp()->units = units;
}

void CKTAssignmentManager::SetResource(CKTAssignment& assignment, CKTResource* resource) {
    CKTKernel* kernel = GetKernel();
    CKTResAssignObject* old = assignment.GetResource();
    if (kernel == nullptr || assignment.IsDead() || !IsAlive(resource) || old == resource) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    kernel->GetKernelEventManager()->FireAssignmentUpdateResource(&assignment, resource, old);
    assignment.GetProp()->resource = CKTObjectPtrT<CKTResAssignObject>(resource);
    // The id is entered under the new resource and also stays under the old one. Walks of the old
    // resource drop it because the assignment no longer names that resource, and moving it back
    // finds the entry already there.
    IndexAssignment(assignment);
}

void CKTAssignmentManager::SetTask(CKTAssignment& assignment, CKTTask* task) {
    CKTKernel* kernel = GetKernel();
    CKTTask* old = assignment.GetTask();
    if (kernel == nullptr || assignment.IsDead() || !IsAlive(task) || old == task) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    kernel->GetKernelEventManager()->FireAssignmentUpdateTask(&assignment, task, old);
    assignment.GetProp()->task = CKTObjectPtrT<CKTTask>(task);
    // Besides entering the id under the new task, this raises m_indexed, which makes the project
    // index stale. The next request by project then places the assignment by its new task.
    IndexAssignment(assignment);
}

namespace {

// Enters the id in order; new assignments carry the highest id so far and land at the back.
void EnterId(std::vector<LONG>& ids, LONG id) {
    // An assignment moved to another task or resource may carry an older id, so the place is
    // searched for: 7 entered into 3, 9 gives 3, 7, 9, and entering 9 again changes nothing.
    auto place = std::lower_bound(ids.begin(), ids.end(), id);
    if (place == ids.end() || *place != id) {
        ids.insert(place, id);
    }
}

// Looked up by address alone: a walk may be asked about an object that is gone.
const std::vector<LONG>* Indexed(const std::unordered_map<const void*, std::vector<LONG>>& index,
                                 const void* key) {
    auto found = index.find(key);
    return found != index.end() ? &found->second : nullptr;
}

} // namespace

void CKTAssignmentManager::IndexAssignment(CKTAssignment& assignment) {
    ++m_indexed;
    // The variable's type matters. The key is the address of the IKTTask part, as in
    // GetIndexedIds; a CKTTask pointer turned into a plain address could differ, because an object
    // with several bases has parts at different addresses.
    if (const IKTTask* task = assignment.GetTask()) {
        EnterId(m_byTask[task], assignment.GetId());
    }
    if (const IKTResource* resource = assignment.GetResource()) {
        EnterId(m_byResource[resource], assignment.GetId());
    }
}

const std::vector<LONG>* CKTAssignmentManager::GetIndexedIds(const IKTTask* task) const {
    // The vector keeps its place when the map grows, but a new id can move its elements, so an
    // iterator into it must not be held across IndexAssignment.
    return Indexed(m_byTask, task);
}

const std::vector<LONG>* CKTAssignmentManager::GetIndexedIds(const IKTResource* resource) const {
    return Indexed(m_byResource, resource);
}

const std::vector<LONG>* CKTAssignmentManager::GetIndexedIds(const IKTProject* project) const {
    // The flag is needed for the first request: with nothing indexed and no kernel, the current
    // stamp equals the default one and the empty map would pass for built. A rebuild clears the
    // map, so pointers returned earlier do not outlast it.
    if (!m_byProjectBuilt || !(m_byProjectStamp == CurrentProjectIndexStamp())) {
        RebuildProjectIndex();
    }
    return Indexed(m_byProject, project);
}

CKTAssignmentManager::ProjectIndexStamp CKTAssignmentManager::CurrentProjectIndexStamp() const {
    const CKTKernel* kernel = GetKernel();
    return {kernel != nullptr ? kernel->GetOutlineStamp() : CKTKernel::OutlineStamp{}, m_indexed};
}

void CKTAssignmentManager::RebuildProjectIndex() const {
    m_byProject.clear();
    // The stamp and the flag are set before the list is looked at, so a manager that is not alive
    // gets an empty index that counts as built, instead of a rebuild on each request.
    m_byProjectStamp = CurrentProjectIndexStamp();
    m_byProjectBuilt = true;
    const AssignmentList* list = GetAssignmentList();
    if (list == nullptr) {
        return;
    }
    auto enter = [this](CKTTreeItem* item, LONG id) {
        CKTTreeItemManager* outline = item != nullptr ? item->GetManager() : nullptr;
        // The project is found through the outline that holds the item. An item without an
        // outline, or in one without an owner project, adds nothing.
        const IKTProject* project = outline != nullptr ? outline->GetOwnerProject() : nullptr;
        if (project == nullptr) {
            return;
        }
        std::vector<LONG>& ids = m_byProject[project];
        // The list is in id order; a task with two items in one project enters its id once.
        if (ids.empty() || ids.back() != id) {
            ids.push_back(id);
        }
    };
    for (const auto& listed : *list) {
        const CKTAssignment* assignment = listed.Get();
        CKTTask* task = assignment != nullptr ? assignment->GetTask() : nullptr;
        CKTTreeItem* own = task != nullptr ? task->GetTreeItem() : nullptr;
        // A task without an outline item belongs to no project, so its assignments are absent from
        // this index.
        if (own == nullptr) {
            continue;
        }
        enter(own, assignment->GetId());
        // The mirrors must follow the task's own item before the next assignment is taken, or
        // comparing with the last id would not catch repeats: for assignment 4 with an item and a
        // mirror in one project, the second call finds 4 at the back. The index does not record
        // which item supplied the id.
        for (int i = 0; i < own->GetMirrorCount(); ++i) {
            enter(own->GetMirror(i), assignment->GetId());
        }
    }
}

CKTAssignment* CKTAssignmentManager::FindLiveAssignment(LONG id) const {
    CKTObjectManager* objects = GetObjectManager();
    // The class is tested before the cast because the registry is asked by bare id and hands back
    // a general kernel object.
    CKTObject* object = objects != nullptr ? objects->FindRegistered(id) : nullptr;
    // Ids are never reused: an id entered for an assignment names that assignment or nothing.
    auto* assignment = object != nullptr && object->GetClassId() == kt_cid_assignment
                           ? static_cast<CKTAssignment*>(object)
                           : nullptr;
    return assignment != nullptr && !assignment->IsDead() ? assignment : nullptr;
}

const CKTAssignmentManager::Kinds* CKTAssignmentManager::GetHeardKinds() const {
    static const Kinds heard{keResourceDel, keTaskDel};
    return &heard;
}

void CKTAssignmentManager::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    const auto handler = m_handlers.find(event.GetType());
    if (handler != m_handlers.end()) {
        (this->*handler->second)(event);
    }
}

template <class Walk, class... Args> void CKTAssignmentManager::DeleteAll(const Args&... args) {
    CKTAssignment* previous = nullptr;
    for (;;) {
        // The walk is made anew each round because DeleteAssignment alters the data it runs over.
        // Three assignments take four walks, the last of which yields null and ends the loop.
        IteratorT<CKTAssignment*> it(Walk::template Create<Walk>(*this, false, args...));
        CKTAssignment* assignment = it.GetCurrent();
        // Each deletion takes the assignment out of the list; one that stays would come back.
        if (assignment == nullptr || assignment == previous) {
            return;
        }
        DeleteAssignment(assignment);
        previous = assignment;
    }
}

void CKTAssignmentManager::OnResourceDel(const CEvent<CKTKernelEventEnum>& event) {
    // The cast relies on the handler map, which leads here only for keResourceDel. The cast to the
    // interface below gives the walk the pointer type whose address is the index key.
    const auto& del = static_cast<const CKTKernelEventResourceDel&>(event);
    DeleteAll<CAssignmentAlgByResource>(static_cast<const IKTResource*>(del.GetResource()));
}

void CKTAssignmentManager::OnTaskDel(const CEvent<CKTKernelEventEnum>& event) {
    const auto& del = static_cast<const CKTKernelEventTaskDel&>(event);
    // As for resources, the task is passed as its interface, so that the walk looks under the same
    // address that IndexAssignment used.
    DeleteAll<CAssignmentAlgByTask>(static_cast<const IKTTask*>(del.GetTask()));
}
