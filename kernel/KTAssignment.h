#pragma once
// An assignment puts a resource on a task with a number of units: for a worker the share of
// full time in percent (100 is one person full time), for a material the quantity used. Its
// data is kept per undo version; the setters are carried out by the assignment manager, which
// brackets each change and announces it. An assignment that is not alive at the current
// version answers null and 0 and ignores every setter.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTResource.h"
#include "kernel/KTTask.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>

class CKTAssignmentManager;

class IKTAssignment : public virtual IKTObject {
public:
    // Units that are not a finite number are refused.
    virtual void SetUse(double units) = 0;
    virtual double GetUse() const = 0;
    // Ignored unless the resource is a kernel resource that is alive.
    virtual void SetResource(IKTResource* resource) = 0;
    virtual IKTResource* GetResource() const = 0;
    // Ignored unless the task is a kernel task that is alive.
    virtual void SetTask(IKTTask* task) = 0;
    virtual IKTTask* GetTask() const = 0;
};

struct CKTAssignmentProp : CSUPropT<CKTAssignmentProp> {
    CKTObjectPtrT<CKTTask> task;
    CKTObjectPtrT<CKTResAssignObject> resource;
    double units = 0.0;

    // The units exactly; task and resource by id.
    bool operator==(const CKTAssignmentProp& other) const {
        return units == other.units && task == other.task && resource == other.resource;
    }
};

class CKTAssignment : public IKTAssignment, public CKTObject, public CSUUndoObjectBase {
public:
    explicit CKTAssignment(CKTKernel** cell);

    kt_classid GetClassId() const override { return kt_cid_assignment; }
    // Task id, resource id, units. Reading takes the whole record or, when the stream ends
    // early or the units are not a finite number, nothing.
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // An assignment needs its task and its resource.
    bool EndRead(const IKTKernelStreamBase& stream) override;
    // Joins the assignment manager's list.
    void InitNew() override;

    void SetUse(double units) override;
    double GetUse() const override;
    void SetResource(IKTResource* resource) override;
    CKTResAssignObject* GetResource() const override;
    void SetTask(IKTTask* task) override;
    CKTTask* GetTask() const override;

    // The resource as a kernel resource; null for none.
    CKTResource* GetKernelResource() const;
    // What the assignment costs the task: for a worker units × rate × 0.01, the cost per rate
    // unit of the task's duration; for a material rate × units, the whole cost; 0 for any
    // other type and without a resource.
    double GetCostRate() const;

    // The live record; null when the assignment is not alive at the current version.
    CKTAssignmentProp* GetProp() { return static_cast<CKTAssignmentProp*>(GetCurrentProp()); }
    // The live record, or a record of defaults when the assignment is not alive.
    const CKTAssignmentProp& GetRecord() const;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    CKTAssignmentManager* GetAssignmentManager() const;
};
