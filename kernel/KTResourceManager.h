#pragma once
// The kernel singleton that owns the pool of resources: it creates and deletes resources, keeps
// their order, and carries out every change to a resource on the resource's behalf. The list is
// versioned, so undo and redo restore it; deleting a resource only marks it, and the assignment
// manager, hearing keResourceDel, deletes the resource's assignments in the same undo group.

#include "kernel/IteratorT.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTResource.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CKTAssignment;
class CKTAssignmentManager;
class CKTKernelEventManager;

class IKTResourceManager : public virtual IKTObject {
public:
    // A new worker at rate 0 per day, prorated, named with the next default resource name and
    // announced with keResourceAdd. With `ownCalendar` it also gets a new calendar (a copy of
    // the default one) that takes its name.
    virtual IKTResource* CreateResource(bool ownCalendar) = 0;
    // Ignored unless the resource is a listed kernel resource. Its calendar stays listed.
    virtual void DeleteResource(IKTResource* resource) = 0;
    // The resources first to last, and last to first.
    virtual IteratorT<IKTResource*> GetResources() const = 0;
    virtual IteratorT<IKTResource*> GetResourcesReverse() const = 0;
};

struct CKTResourceManagerProp : CSUPropT<CKTResourceManagerProp> {
    std::vector<CKTObjectPtrT<CKTResource>> resources;

    bool operator==(const CKTResourceManagerProp& other) const {
        return resources == other.resources;
    }
};

class CKTResourceManager : public IKTResourceManager, public CKTObject, public CSUUndoObjectBase {
public:
    using ResourceList = std::vector<CKTObjectPtrT<CKTResource>>;

    explicit CKTResourceManager(CKTKernel** cell);

    kt_classid GetClassId() const override { return kt_cid_resource_manager; }
    // The record is empty: the resources rebuild the list as they are read. Streams of version 1
    // or lower carry a list of resource ids here, which is read and dropped.
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;

    CKTResource* CreateResource(bool ownCalendar) override;
    void DeleteResource(IKTResource* resource) override;
    IteratorT<IKTResource*> GetResources() const override;
    IteratorT<IKTResource*> GetResourcesReverse() const override;

    // The resource setters, carried out here on the resource's behalf. Each returns at once,
    // without a bracket or an event, when the value equals the live one (texts and the rate
    // exactly) or the resource is not alive; otherwise it brackets writing the value and fires
    // keResourceUpdate (name, note, e-mail address, calendar), keResourceUpdateStdCost (rate
    // and rate unit), keResourceUpdateType or keResourceUpdateCostAccrual with the resource.
    // A new name is passed on to the resource's calendar; a new calendar takes the resource's
    // name. A calendar that is not alive is refused.
    void SetName(CKTResource& resource, const std::wstring& name);
    void SetNote(CKTResource& resource, const std::wstring& note);
    void SetEMail(CKTResource& resource, const std::wstring& eMail);
    void SetType(CKTResource& resource, EKTResourceType type);
    void SetStdRate(CKTResource& resource, double rate);
    void SetStdRateUnit(CKTResource& resource, EKTDurationUnit unit);
    void SetCostAccrual(CKTResource& resource, EKTCostAccrual accrual);
    void SetCalendarMS(CKTResource& resource, CKTCalendarMS* calendar);

    // Appends the resource to the list unless it is listed; no bracket, no event (a resource's
    // InitNew calls it inside the bracket that creates it).
    void RegisterResource(CKTResource& resource);
    // The resource's position in the list; -1 when not listed.
    int GetIndex(const CKTResource& resource) const;

    // The list at the current version; null when the manager is not alive.
    const ResourceList* GetResourceList() const;

    // The cost, work and load queries of IKTResource, carried out here. All are read-only:
    // nothing is bracketed, fired or cached.
    double GetCostInPeriod(const CKTResource& resource, double from, double to) const;
    double GetCostInPeriodOfTask(const CKTResource& resource, double from, double to,
                                 IKTTask* task) const;
    double GetCostInPeriodOfProject(const CKTResource& resource, double from, double to,
                                    IKTProject* project, bool includeInserted) const;
    double GetWorkInPeriod(const CKTResource& resource, double from, double to) const;
    double GetWorkInPeriodOfTask(const CKTResource& resource, double from, double to,
                                 IKTTask* task) const;
    double GetWorkInPeriodOfProject(const CKTResource& resource, double from, double to,
                                    IKTProject* project, bool includeInserted) const;
    bool IsOverloaded(const CKTResource& resource, double from, double to) const;
    bool GetLoadProfile(const CKTResource& resource, std::vector<LoadStep>& steps) const;

    // What one assignment costs and works in the part of the period that its task's schedule
    // covers; 0 for null, and for a task scheduled without working time.
    double GetAssignmentCostInPeriod(const CKTAssignment* assignment, double from, double to) const;
    double GetAssignmentWorkInPeriod(const CKTAssignment* assignment, double from, double to) const;
    // The load of a worker from date to step, each step starting where the units in force
    // change (changes within 1e-6 of the first in a group count as one); the steps' ends are
    // left to the caller. With `checkOnly` nothing is recorded and the sweep stops at the
    // first overload. False for any other type than a worker, leaving the map as it was;
    // otherwise whether the load exceeds 100 by more than 1e-6 anywhere.
    using LoadMap = std::map<double, LoadStep>;
    bool ComputeLoad(const CKTResource& resource, double from, double to, LoadMap& load,
                     bool checkOnly) const;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    using AssignmentMeasure = double (CKTResourceManager::*)(const CKTAssignment*, double,
                                                             double) const;

    CKTAssignmentManager* GetAssignmentManager() const;
    // The measure summed over the resource's assignments, over its assignment to the task, or
    // over its assignments to the project's tasks.
    double SumOverResource(const CKTResource& resource, double from, double to,
                           AssignmentMeasure measure) const;
    double MeasureOfTask(const CKTResource& resource, double from, double to, IKTTask* task,
                         AssignmentMeasure measure) const;
    double SumOverProject(const CKTResource& resource, double from, double to, IKTProject* project,
                          bool includeInserted, AssignmentMeasure measure) const;

    template <class Event> using Fire = Event* (CKTKernelEventManager::*)(IKTResource*);

    CKTResourceManagerProp* GetProp() {
        return static_cast<CKTResourceManagerProp*>(GetCurrentProp());
    }
    // Writes `value` into `field` of the resource's live record inside a bracket and fires
    // `fire` with the resource, unless the value is already there; `afterWrite` runs between
    // the two.
    template <class Value, class Event, class AfterWrite>
    void ChangeField(CKTResource& resource, Value CKTResourceProp::*field, const Value& value,
                     Fire<Event> fire, const AfterWrite& afterWrite);
    template <class Value, class Event>
    void ChangeField(CKTResource& resource, Value CKTResourceProp::*field, const Value& value,
                     Fire<Event> fire) {
        ChangeField(resource, field, value, fire, [] {});
    }
};
