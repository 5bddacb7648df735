#pragma once
// The workspace's pool of resources: workers, paid by working time at a standard rate, and
// materials, paid by quantity. A resource keeps its data per undo version; the getters answer
// from the live record, the setters are carried out by the resource manager, which brackets
// each change and announces it. A resource that is not alive at the current version answers
// empty strings, zeros and the default kinds, and ignores every setter.
//
// CKTResAssignObject is the abstract base of whatever an assignment can put on a task; the
// resource is the only such class.

#include "kernel/KTDurationUnit.h"
#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CKTCalendarMS;
class CKTResourceManager;

// Files carry both kinds as their numbers, so other numbers can arrive; they are kept.
enum EKTResourceType : int {
    krtMaterial = 0,
    krtWorker = 1, // the default
};

// Stored and announced only: costs are always spread over the working time of a task.
enum EKTCostAccrual : int {
    kcaStart = 0,
    kcaProrated = 1, // the default
    kcaFinish = 2,
};

// Orders tasks by id, so that what a load step lists does not depend on addresses.
struct KTObjectIdLess {
    template <class T> bool operator()(const T* a, const T* b) const {
        return a->GetId() < b->GetId();
    }
};

// One step of a worker's load: from `from` to `to` the units of the assignments in force add
// up to `load` (100 is full capacity), spread over `tasks`, each with the units the resource
// is assigned to it with.
struct LoadStep {
    double from = 0;
    double to = 0;
    double load = 0;
    std::map<IKTTask*, double, KTObjectIdLess> tasks;
};

class IKTResource : public virtual IKTObject {
public:
    // Ignored unless the calendar is a kernel calendar (null included); CKTResource::
    // SetCalendarMS(nullptr) takes a calendar away.
    virtual void SetCalendar(IKTCalendarMS* calendar) = 0;
    virtual IKTCalendarMS* GetCalendar() const = 0;
    // Renaming a resource renames its calendar too.
    virtual void SetName(const std::wstring& name) = 0;
    virtual std::wstring GetName() const = 0;
    virtual void SetNote(const std::wstring& note) = 0;
    virtual std::wstring GetNote() const = 0;
    // What the mail client is handed after "mailto:".
    virtual void SetEMail(const std::wstring& eMail) = 0;
    virtual std::wstring GetEMail() const = 0;
    virtual void SetType(EKTResourceType type) = 0;
    virtual EKTResourceType GetType() const = 0;
    // Cost per rate unit of working time (worker) or per unit of quantity (material).
    virtual void SetStdRate(double rate) = 0;
    virtual double GetStdRate() const = 0;
    virtual void SetStdRateUnit(EKTDurationUnit unit) = 0;
    virtual EKTDurationUnit GetStdRateUnit() const = 0;
    virtual void SetCostAccrual(EKTCostAccrual accrual) = 0;
    virtual EKTCostAccrual GetCostAccrual() const = 0;
    // The position in the resource manager's list; -1 when not listed.
    virtual int GetIndex() const = 0;

    // What the resource costs and works between two dates, over all its assignments, its
    // assignment to one task, or its assignments to the tasks of one project (with
    // `includeInserted`, also those that appear in it through an inserted project). Each
    // assignment counts the working time its task's schedule has in the period: a worker's
    // cost is that time in the rate unit × rate × units / 100 and its work that time (days of
    // 24 hours) × units / 100; a material's cost and quantity are spread over the task's
    // working time. 0 for a task or project that is not a kernel one.
    virtual double GetCostInPeriodOfProject(double from, double to, IKTProject* project,
                                            bool includeInserted) const = 0;
    virtual double GetCostInPeriodOfTask(double from, double to, IKTTask* task) const = 0;
    virtual double GetCostInPeriod(double from, double to) const = 0;
    virtual double GetWorkInPeriodOfProject(double from, double to, IKTProject* project,
                                            bool includeInserted) const = 0;
    virtual double GetWorkInPeriodOfTask(double from, double to, IKTTask* task) const = 0;
    virtual double GetWorkInPeriod(double from, double to) const = 0;
    // A worker whose assignments in force add up to more than 100 units at some moment of the
    // period; never a material.
    virtual bool IsOverloaded(double from, double to) const = 0;
    // A worker's load over the span of all projects, as consecutive steps from the start of
    // its first assignment; the last step has load 0. Empty for a material. Answers whether
    // the worker is overloaded somewhere.
    virtual bool GetLoadProfile(std::vector<LoadStep>& steps) const = 0;
};

class CKTResAssignObject : public IKTResource, public CKTObject, public CSUUndoObjectBase {
public:
    explicit CKTResAssignObject(CKTKernel** cell);
};

struct CKTResourceProp : CSUPropT<CKTResourceProp> {
    std::wstring name;
    std::wstring note;
    std::wstring eMail;
    double stdRate = 0.0;
    EKTDurationUnit stdRateUnit = kduDay;
    EKTResourceType type = krtWorker;
    EKTCostAccrual costAccrual = kcaProrated;
    CKTObjectPtrT<CKTCalendarMS> calendar;

    // Every field exactly; the calendar by id.
    bool operator==(const CKTResourceProp& other) const {
        return name == other.name && note == other.note && eMail == other.eMail &&
               stdRate == other.stdRate && stdRateUnit == other.stdRateUnit && type == other.type &&
               costAccrual == other.costAccrual && calendar == other.calendar;
    }
};

class CKTResource : public CKTResAssignObject {
public:
    explicit CKTResource(CKTKernel** cell);

    kt_classid GetClassId() const override { return kt_cid_resource; }
    // Calendar id (-1 for none), standard rate, cost accrual, type, e-mail address, name, note,
    // rate unit. Reading takes the whole record or, when the stream ends early, nothing.
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // Joins the resource manager's list and takes the default resource name (no event).
    void InitNew() override;

    void SetCalendar(IKTCalendarMS* calendar) override;
    IKTCalendarMS* GetCalendar() const override;
    void SetName(const std::wstring& name) override;
    std::wstring GetName() const override;
    void SetNote(const std::wstring& note) override;
    std::wstring GetNote() const override;
    void SetEMail(const std::wstring& eMail) override;
    std::wstring GetEMail() const override;
    void SetType(EKTResourceType type) override;
    EKTResourceType GetType() const override;
    void SetStdRate(double rate) override;
    double GetStdRate() const override;
    void SetStdRateUnit(EKTDurationUnit unit) override;
    EKTDurationUnit GetStdRateUnit() const override;
    void SetCostAccrual(EKTCostAccrual accrual) override;
    EKTCostAccrual GetCostAccrual() const override;
    int GetIndex() const override;
    double GetCostInPeriodOfProject(double from, double to, IKTProject* project,
                                    bool includeInserted) const override;
    double GetCostInPeriodOfTask(double from, double to, IKTTask* task) const override;
    double GetCostInPeriod(double from, double to) const override;
    double GetWorkInPeriodOfProject(double from, double to, IKTProject* project,
                                    bool includeInserted) const override;
    double GetWorkInPeriodOfTask(double from, double to, IKTTask* task) const override;
    double GetWorkInPeriod(double from, double to) const override;
    bool IsOverloaded(double from, double to) const override;
    bool GetLoadProfile(std::vector<LoadStep>& steps) const override;

    // Sets or (with null) clears the resource's own calendar, which takes the resource's name.
    void SetCalendarMS(CKTCalendarMS* calendar);
    CKTCalendarMS* GetCalendarMS() const;

    // The live record; null when the resource is not alive at the current version.
    CKTResourceProp* GetProp() { return static_cast<CKTResourceProp*>(GetCurrentProp()); }
    // The live record, or a record of defaults when the resource is not alive.
    const CKTResourceProp& GetRecord() const;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    CKTResourceManager* GetResourceManager() const;
};
