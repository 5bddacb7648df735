#pragma once
// The kernel singleton that owns the assignments: it puts resources on tasks and takes them
// off, enumerates assignments by task, resource or project, carries out every change to an
// assignment on its behalf, and, listening on the kernel bus, deletes the assignments of
// deleted tasks and resources in the same undo group. The list is versioned, so undo and redo
// restore it; deleting an assignment only marks it.

#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>
#include <unordered_map>
#include <vector>

class IKTAssignmentManager : public virtual IKTObject {
public:
    // The assignment of the resource to the task with the units, announced with
    // keAssignmentAdd. When the two are paired already, that assignment as it is. Null unless
    // both are a kernel resource and a kernel task that are alive and the units are a finite
    // number.
    virtual IKTAssignment* Assign(IKTResource* resource, IKTTask* task, double units) = 0;
    // Deletes the pair's assignment; nothing, and no bracket, when there is none.
    virtual void Unassign(IKTResource* resource, IKTTask* task) = 0;
    // The assignments in creation order, and reversed; all of them, or those of one task, one
    // resource or the tasks of one project. A task belongs to a project through its own outline
    // item or, with `includeInserted`, through a mirror that inserting its project into the
    // given one placed there.
    virtual IteratorT<IKTAssignment*> GetAssignments() const = 0;
    virtual IteratorT<IKTAssignment*> GetAssignmentsReverse() const = 0;
    virtual IteratorT<IKTAssignment*> GetAssignmentsByTask(IKTTask* task) const = 0;
    virtual IteratorT<IKTAssignment*> GetAssignmentsByTaskReverse(IKTTask* task) const = 0;
    virtual IteratorT<IKTAssignment*> GetAssignmentsByResource(IKTResource* resource) const = 0;
    virtual IteratorT<IKTAssignment*>
    GetAssignmentsByResourceReverse(IKTResource* resource) const = 0;
    virtual IteratorT<IKTAssignment*> GetAssignmentsByProject(IKTProject* project,
                                                              bool includeInserted) const = 0;
    virtual IteratorT<IKTAssignment*>
    GetAssignmentsByProjectReverse(IKTProject* project, bool includeInserted) const = 0;
};

struct CKTAssignmentManagerProp : CSUPropT<CKTAssignmentManagerProp> {
    std::vector<CKTObjectPtrT<CKTAssignment>> assignments;

    bool operator==(const CKTAssignmentManagerProp& other) const {
        return assignments == other.assignments;
    }
};

class CKTAssignmentManager : public IKTAssignmentManager,
                             public CKTObject,
                             public CSUUndoObjectBase,
                             public IKTKernelEventListener {
public:
    using AssignmentList = std::vector<CKTObjectPtrT<CKTAssignment>>;

    explicit CKTAssignmentManager(CKTKernel** cell);

    kt_classid GetClassId() const override { return kt_cid_assignment_manager; }
    // The record is empty: the assignments rebuild the list as they are read. Streams of
    // version 1 or lower carry a list of assignment ids here, which is read and dropped.
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // Joins the kernel bus.
    void InitNew() override;

    CKTAssignment* Assign(IKTResource* resource, IKTTask* task, double units) override;
    void Unassign(IKTResource* resource, IKTTask* task) override;
    IteratorT<IKTAssignment*> GetAssignments() const override;
    IteratorT<IKTAssignment*> GetAssignmentsReverse() const override;
    IteratorT<IKTAssignment*> GetAssignmentsByTask(IKTTask* task) const override;
    IteratorT<IKTAssignment*> GetAssignmentsByTaskReverse(IKTTask* task) const override;
    IteratorT<IKTAssignment*> GetAssignmentsByResource(IKTResource* resource) const override;
    IteratorT<IKTAssignment*> GetAssignmentsByResourceReverse(IKTResource* resource) const override;
    IteratorT<IKTAssignment*> GetAssignmentsByProject(IKTProject* project,
                                                      bool includeInserted) const override;
    IteratorT<IKTAssignment*> GetAssignmentsByProjectReverse(IKTProject* project,
                                                             bool includeInserted) const override;

    // The first assignment, in list order, of the resource to the task; null for none.
    CKTAssignment* FindAssignment(const CKTResource* resource, const CKTTask* task) const;
    // Announces keAssignmentDel with what the assignment joined, takes it out of the list and
    // marks it deleted; nothing for null or an assignment that is not listed.
    void DeleteAssignment(CKTAssignment* assignment);
    // Appends the assignment to the list unless it is listed; no bracket, no event (an
    // assignment's InitNew calls it inside the bracket that creates it).
    void RegisterAssignment(CKTAssignment& assignment);

    // The assignment setters, carried out here on the assignment's behalf. Each returns at
    // once, without a bracket or an event, when the value is the current one, refused (a null
    // or dead task or resource, units that are not a finite number) or the assignment is not
    // alive; otherwise it brackets the change and fires keAssignmentUpdateUse,
    // keAssignmentUpdateResource or keAssignmentUpdateTask with the new and the old value.
    // They do not check whether the new pair is assigned already.
    void SetUse(CKTAssignment& assignment, double units);
    void SetResource(CKTAssignment& assignment, CKTResource* resource);
    void SetTask(CKTAssignment& assignment, CKTTask* task);

    // The list at the current version; null when the manager is not alive.
    const AssignmentList* GetAssignmentList() const;

    // The indexes of assignments by task and by resource: for each task or resource, every
    // assignment id that ever named it, ascending. They are only added to, so undo and redo
    // need no upkeep; a walk keeps the assignments alive now that still name its task or
    // resource. Whoever writes an assignment's task or resource calls IndexAssignment.
    void IndexAssignment(CKTAssignment& assignment);
    // Null when the index holds nothing for the task, resource or project.
    const std::vector<LONG>* GetIndexedIds(const IKTTask* task) const;
    const std::vector<LONG>* GetIndexedIds(const IKTResource* resource) const;
    // For a project: the listed assignments whose task has an item (its own or a mirror) in
    // it, derived anew once the outline, the assignments or the version in force changed.
    const std::vector<LONG>* GetIndexedIds(const IKTProject* project) const;
    // The assignment of that id when it is alive now; null otherwise.
    CKTAssignment* FindLiveAssignment(LONG id) const;

    // Deletes the assignments of a deleted resource or task, by exact kind.
    const Kinds* GetHeardKinds() const override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    using Handler = void (CKTAssignmentManager::*)(const CEvent<CKTKernelEventEnum>&);

    CKTAssignmentManagerProp* GetProp() {
        return static_cast<CKTAssignmentManagerProp*>(GetCurrentProp());
    }
    bool IsListed(const CKTAssignment& assignment) const;
    void OnResourceDel(const CEvent<CKTKernelEventEnum>& event);
    void OnTaskDel(const CEvent<CKTKernelEventEnum>& event);
    // Deletes the first assignment a fresh walk of `Walk` over `args` yields until it yields
    // none.
    template <class Walk, class... Args> void DeleteAll(const Args&... args);

    // What the index by project was derived from.
    struct ProjectIndexStamp {
        CKTKernel::OutlineStamp outline;
        unsigned long indexed = 0;
        bool operator==(const ProjectIndexStamp&) const = default;
    };
    ProjectIndexStamp CurrentProjectIndexStamp() const;
    void RebuildProjectIndex() const;

    std::unordered_map<int, Handler> m_handlers;
    // Keyed by the task's, resource's or project's interface address.
    std::unordered_map<const void*, std::vector<LONG>> m_byTask;
    std::unordered_map<const void*, std::vector<LONG>> m_byResource;
    // Counts IndexAssignment calls: a new assignment or a new task for one.
    unsigned long m_indexed = 0;
    mutable std::unordered_map<const void*, std::vector<LONG>> m_byProject;
    mutable ProjectIndexStamp m_byProjectStamp;
    mutable bool m_byProjectBuilt = false;
};
