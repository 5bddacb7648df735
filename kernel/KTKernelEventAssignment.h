/*
 * Defines the messages that report an assignment being added, deleted or changed. Each concrete
 * class hands CKTKernelEventT its own type, its base and its kind, so the inheritance runs from
 * the family through the general update to the single-field updates. Values are set once in the
 * constructor and read through getters. Pointers are kept bare, and none of these classes frees
 * what they point to.
 */
#pragma once
// Assignment events. The family class is abstract. The update events carry the new value
// first, then the old one.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventBase.h"

class CKTKernelEventAssignment : public CKTKernelEventBase {
public:
    explicit CKTKernelEventAssignment(IKTAssignment* assignment) : m_assignment(assignment) {}
    IKTAssignment* GetAssignment() const { return m_assignment; }

private:
    IKTAssignment* m_assignment;
};

class CKTKernelEventAssignmentAdd
    : public CKTKernelEventT<CKTKernelEventAssignmentAdd, CKTKernelEventAssignment,
                             keAssignmentAdd> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// Carries what the assignment joined, since the assignment itself no longer shows it.
class CKTKernelEventAssignmentDel
    : public CKTKernelEventT<CKTKernelEventAssignmentDel, CKTKernelEventAssignment,
                             keAssignmentDel> {
public:
    // Task, resource and units are taken as arguments, so the sender must read them before it
    // detaches the assignment.
    CKTKernelEventAssignmentDel(IKTAssignment* assignment, IKTTask* task, IKTResource* resource,
                                double units)
        : CKTKernelEventT(assignment), m_task(task), m_resource(resource), m_units(units) {}
    IKTTask* GetTask() const { return m_task; }
    IKTResource* GetResource() const { return m_resource; }
    double GetUnits() const { return m_units; }

private:
    IKTTask* m_task;
    IKTResource* m_resource;
    double m_units;
};

// The middle level: a listener that asks for keAssignmentUpdate also gets the task, resource and
// use updates below, because KTKernelEventIsKindOf lists it as their nearest parent.
class CKTKernelEventAssignmentUpdate
    : public CKTKernelEventT<CKTKernelEventAssignmentUpdate, CKTKernelEventAssignment,
                             keAssignmentUpdate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventAssignmentUpdateTask
    : public CKTKernelEventT<CKTKernelEventAssignmentUpdateTask, CKTKernelEventAssignmentUpdate,
                             keAssignmentUpdateTask> {
public:
    // Both tasks have the same type, so the compiler does not notice swapped arguments; the new
    // one goes first.
    CKTKernelEventAssignmentUpdateTask(IKTAssignment* assignment, IKTTask* newTask,
                                       IKTTask* oldTask)
        : CKTKernelEventT(assignment), m_newTask(newTask), m_oldTask(oldTask) {}
    IKTTask* GetNewTask() const { return m_newTask; }
    IKTTask* GetOldTask() const { return m_oldTask; }

private:
    IKTTask* m_newTask;
    IKTTask* m_oldTask;
};

class CKTKernelEventAssignmentUpdateResource
    : public CKTKernelEventT<CKTKernelEventAssignmentUpdateResource, CKTKernelEventAssignmentUpdate,
                             keAssignmentUpdateResource> {
public:
    // Carries both ends of the change, so a listener can bring the resource that was left up to
    // date as well as the one joined.
    CKTKernelEventAssignmentUpdateResource(IKTAssignment* assignment, IKTResource* newResource,
                                           IKTResource* oldResource)
        : CKTKernelEventT(assignment), m_newResource(newResource), m_oldResource(oldResource) {}
    IKTResource* GetNewResource() const { return m_newResource; }
    IKTResource* GetOldResource() const { return m_oldResource; }

private:
    IKTResource* m_newResource;
    IKTResource* m_oldResource;
};

class CKTKernelEventAssignmentUpdateUse
    : public CKTKernelEventT<CKTKernelEventAssignmentUpdateUse, CKTKernelEventAssignmentUpdate,
                             keAssignmentUpdateUse> {
public:
    // Going from 0.5 to 1.0 units is passed as (assignment, 1.0, 0.5). The numbers are copies and
    // stay as they were when the assignment changes again before delivery.
    CKTKernelEventAssignmentUpdateUse(IKTAssignment* assignment, double newUnits, double oldUnits)
        : CKTKernelEventT(assignment), m_newUnits(newUnits), m_oldUnits(oldUnits) {}
    double GetNewUnits() const { return m_newUnits; }
    double GetOldUnits() const { return m_oldUnits; }

private:
    double m_newUnits;
    double m_oldUnits;
};
