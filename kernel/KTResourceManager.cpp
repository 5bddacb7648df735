/*
 * Keeps the list of resources, carries out their changes and computes their cost, work and load.
 * Property setters end in ChangeField, which compares, brackets, writes and announces in that
 * order. Cost and work share three walks over the assignments (by resource, by task, by project),
 * each given the measure to apply as a member pointer. Both measures, like the load, first clip
 * the period to the task's scheduled dates. ComputeLoad sweeps over the dates where assignments
 * start and end, and serves both the overload check and the full profile.
 */
#include "kernel/KTResourceManager.h"

#include "kernel/AssignmentAlgFull.h"
#include "kernel/CompareDoubles.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/ResAlgFull.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The tolerance of scheduled dates and durations.
constexpr double kEpsilon = 1e-6;
// Units are a share of full time in percent for a worker; 100 is full capacity.
constexpr double kPercent = 0.01;
// Compared with the sum of units across assignments, so two at 50 just fill a worker.
constexpr double kFullCapacity = 100;

// The part of the period that the task's schedule covers.
struct Window {
    // May be later than `to` when the period and the schedule do not meet; callers test for this
    // before using the window.
    double from;
    double to;
};

// A task from 10 to 15 and a period from 12 to 20 give 12 to 15. A period from 16 to 20 gives 16
// to 15, an inverted window that stands for no overlap.
Window Clip(CKTTask& task, double from, double to) {
    return {std::max(from, task.GetDesignStartDate()), std::min(to, task.GetDesignFinishDate())};
}

// The working time of the window on the task's calendar; false when the calendar cannot say.
bool WorkIn(CKTTask& task, const Window& window, double& work) {
    const IKTCalendarMS* calendar = task.GetCalendar();
    return calendar != nullptr && calendar->GetWorkBetween(window.from, window.to, work);
}

// Guards the divisions by the design duration: a task of zero length has no working time to spread
// a quantity over.
bool HasWorkingTime(CKTTask& task) {
    return CompareDoubles(task.GetDesignDuration(), 0, kEpsilon) > 0;
}

} // namespace

CKTResourceManager::CKTResourceManager(CKTKernel** cell)
    : CKTObject(cell), CSUUndoObjectBase(UndoManagerOf(cell)) {}

std::unique_ptr<ISUProp> CKTResourceManager::CreateProp() const {
    return std::make_unique<CKTResourceManagerProp>();
}

// Null when the manager has no live record, which callers must tell apart from an empty list. The
// pointer leads into the record itself, so it should not be held across a change of the list.
const CKTResourceManager::ResourceList* CKTResourceManager::GetResourceList() const {
    // Reading the live record may reload it from the snapshot in force, which changes no data.
    const auto* prop = static_cast<const CKTResourceManagerProp*>(
        const_cast<CKTResourceManager*>(this)->ReadCurrentProp());
    return prop != nullptr ? &prop->resources : nullptr;
}

// The list is not stored with the manager, so nothing is written.
void CKTResourceManager::Write(IKTKernelStreamWrite& /*stream*/) {}

void CKTResourceManager::Read(IKTKernelStreamRead& stream) {
    KTReadOldManagerList(stream);
}

// The flag passed to the algorithm selects the direction: false walks forwards here, true
// backwards in GetResourcesReverse.
IteratorT<IKTResource*> CKTResourceManager::GetResources() const {
    return IteratorT<IKTResource*>(CResAlgFull::Create<CResAlgFull>(*this, false));
}

IteratorT<IKTResource*> CKTResourceManager::GetResourcesReverse() const {
    return IteratorT<IKTResource*>(CResAlgFull::Create<CResAlgFull>(*this, true));
}

// Returns null, with nothing created, when the kernel or the object manager is missing. The guard
// spans creation, announcement and the optional calendar, so they form one bracketed change.
CKTResource* CKTResourceManager::CreateResource(bool ownCalendar) {
    CKTKernel* kernel = GetKernel();
    CKTObjectManager* objects = GetObjectManager();
    if (kernel == nullptr || objects == nullptr) {
        return nullptr;
    }
    CKTUpdateGuard update(*kernel);
    // The new resource joins the list and takes its default name in its InitNew.
    auto* resource = static_cast<CKTResource*>(objects->GetObject(kt_cid_resource));
    // Announced before the calendar is attached, because SetCalendarMS fires an update event and
    // listeners should know the resource by then.
    kernel->GetKernelEventManager()->FireResourceAdd(resource);
    if (ownCalendar) {
        if (CKTCalendarManagerMS* calendars = kernel->GetCalendarManager()) {
            // The calendar takes the resource's name here, which works because InitNew has already
            // set the default name.
            SetCalendarMS(*resource, calendars->CreateCalendar());
        }
    }
    return resource;
}

// Null, foreign and unlisted resources are turned away before the guard opens, so a second delete
// of the same resource causes no bracket and no event.
void CKTResourceManager::DeleteResource(IKTResource* resource) {
    auto* kernelResource = dynamic_cast<CKTResource*>(resource);
    CKTKernel* kernel = GetKernel();
    if (kernelResource == nullptr || kernel == nullptr || GetIndex(*kernelResource) < 0) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    // Entries are matched by id, as in GetIndex. The resource leaves the list and is marked
    // deleted before the event, so listeners already find the list without it.
    std::erase_if(GetProp()->resources,
                  [&](const auto& listed) { return listed.GetId() == kernelResource->GetId(); });
    kernelResource->MarkDeleted();
    kernel->GetKernelEventManager()->FireResourceDel(kernelResource);
}

// Called from the resource's InitNew. Registering twice is harmless because a listed resource is
// not appended again. There is no bracket or event here; CreateResource provides both.
void CKTResourceManager::RegisterResource(CKTResource& resource) {
    CKTResourceManagerProp* prop = GetProp();
    if (prop != nullptr && GetIndex(resource) < 0) {
        prop->resources.emplace_back(&resource);
    }
}

// A linear search by id, so the answer is the position in creation order and shifts down when an
// earlier resource is deleted.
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

// The single route for property changes. `field` selects the member to write, `fire` the event to
// send, and `afterWrite` does dependent work inside the same bracket, so that it belongs to the
// same change as the field.
template <class Value, class Event, class AfterWrite>
void CKTResourceManager::ChangeField(CKTResource& resource, Value CKTResourceProp::*field,
                                     const Value& value, Fire<Event> fire,
                                     const AfterWrite& afterWrite) {
    CKTKernel* kernel = GetKernel();
    // The comparison is exact: even a tiny difference in a rate counts as a change. IsDead is
    // asked first because GetRecord would answer defaults for a dead resource, which could differ
    // from the value and let the write through to a null record.
    if (kernel == nullptr || resource.IsDead() || resource.GetRecord().*field == value) {
        return;
    }
    CKTUpdateGuard update(*kernel);
    resource.GetProp()->*field = value;
    // Runs before the event, so listeners see the field and whatever depends on it already in
    // agreement.
    afterWrite();
    (kernel->GetKernelEventManager()->*fire)(&resource);
}

// The calendar is renamed only when the resource's own name really changes, since ChangeField
// returns before the callback for an equal name.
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

// The type has its own event because it changes how cost and work are computed, not just what is
// displayed.
void CKTResourceManager::SetType(CKTResource& resource, EKTResourceType type) {
    ChangeField(resource, &CKTResourceProp::type, type,
                &CKTKernelEventManager::FireResourceUpdateType);
}

// The check has to come before ChangeField: NaN is unequal even to itself, so the test for an
// unchanged value would never stop it.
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

// Null is allowed and clears the calendar, while a dead calendar is refused so that the record
// never takes up a reference to a deleted object. The calendar replaced is neither renamed nor
// deleted here.
void CKTResourceManager::SetCalendarMS(CKTResource& resource, CKTCalendarMS* calendar) {
    if (calendar != nullptr && calendar->IsDead()) {
        return;
    }
    ChangeField(resource, &CKTResourceProp::calendar, CKTObjectPtrT<CKTCalendarMS>(calendar),
                &CKTKernelEventManager::FireResourceUpdate, [&] {
                    // Naming is skipped when the calendar is being cleared.
                    if (calendar != nullptr) {
                        calendar->SetName(resource.GetName());
                    }
                });
}

CKTAssignmentManager* CKTResourceManager::GetAssignmentManager() const {
    CKTKernel* kernel = GetKernel();
    return kernel != nullptr ? kernel->GetAssignmentManager() : nullptr;
}

// For a worker, working time that converts to 16 rate units, at rate 20 and 50 units, costs 16 ×
// 20 × 50 × 0.01 = 160. For a material, 1 day of a task's 4 working days, at rate 5 and quantity
// 8, costs 1 / 4 × 5 × 8 = 10.
double CKTResourceManager::GetAssignmentCostInPeriod(const CKTAssignment* assignment, double from,
                                                     double to) const {
    CKTTask* task = assignment != nullptr ? assignment->GetTask() : nullptr;
    const CKTResource* resource = assignment != nullptr ? assignment->GetKernelResource() : nullptr;
    const CKTCalendarManagerMS* calendars =
        GetKernel() != nullptr ? GetKernel()->GetCalendarManager() : nullptr;
    // A null assignment is a normal case: MeasureOfTask passes one when the resource is not
    // assigned to the task.
    if (task == nullptr || resource == nullptr || calendars == nullptr) {
        return 0;
    }
    const Window window = Clip(*task, from, to);
    double work = 0;
    // The order matters: the calendar is asked only about a window that is not empty. Writing the
    // test as a negated "greater than" also rejects a window whose length is not a number.
    if (!(window.to - window.from > kEpsilon) || !WorkIn(*task, window, work) ||
        !HasWorkingTime(*task)) {
        return 0;
    }
    const double base = resource->GetStdRate() * assignment->GetUse();
    if (resource->GetType() == krtWorker) {
        return calendars->DurationToUnit(work, resource->GetStdRateUnit()) * base * kPercent;
    }
    // Materials, and types the kernel does not know, are spread over the task's working time.
    return work / task->GetDesignDuration() * base;
}

// Follows the cost without rate and rate unit. A worker at 50 units over 2 days of working time
// gives 50 × 0.01 × 2 = 1 day of work; a material of quantity 8 with 1 of 4 working days in the
// period gives 2.
double CKTResourceManager::GetAssignmentWorkInPeriod(const CKTAssignment* assignment, double from,
                                                     double to) const {
    CKTTask* task = assignment != nullptr ? assignment->GetTask() : nullptr;
    const CKTResource* resource = assignment != nullptr ? assignment->GetKernelResource() : nullptr;
    if (task == nullptr || resource == nullptr) {
        return 0;
    }
    const Window window = Clip(*task, from, to);
    double work = 0;
    if (!(window.from < window.to) || !WorkIn(*task, window, work)) {
        return 0;
    }
    const double units = assignment->GetUse();
    if (resource->GetType() == krtWorker) {
        return units * kPercent * work;
    }
    // Only this branch divides by the duration, so only it needs the check for working time.
    return HasWorkingTime(*task) ? work / task->GetDesignDuration() * units : 0;
}

// `measure` is either the cost or the work of one assignment, so both totals visit exactly the
// same assignments.
double CKTResourceManager::SumOverResource(const CKTResource& resource, double from, double to,
                                           AssignmentMeasure measure) const {
    const CKTAssignmentManager* assignments = GetAssignmentManager();
    if (assignments == nullptr) {
        return 0;
    }
    double sum = 0;
    IteratorT<CKTAssignment*> it(CAssignmentAlgIndexed::Create<CAssignmentAlgByResource>(
        *assignments, false, static_cast<const IKTResource*>(&resource)));
    for (; !it.IsDone(); ++it) {
        sum += (this->*measure)(it.GetCurrent(), from, to);
    }
    return sum;
}

double CKTResourceManager::MeasureOfTask(const CKTResource& resource, double from, double to,
                                         IKTTask* task, AssignmentMeasure measure) const {
    const CKTAssignmentManager* assignments = GetAssignmentManager();
    const auto* kernelTask = dynamic_cast<CKTTask*>(task);
    if (assignments == nullptr || kernelTask == nullptr) {
        return 0;
    }
    // FindAssignment may find nothing; the measures answer 0 for null, so no test is needed here.
    return (this->*measure)(assignments->FindAssignment(&resource, kernelTask), from, to);
}

// Walks the project's assignments and keeps those of this resource. `includeInserted` is left to
// the iterator, which decides whether tasks of inserted projects take part.
double CKTResourceManager::SumOverProject(const CKTResource& resource, double from, double to,
                                          IKTProject* project, bool includeInserted,
                                          AssignmentMeasure measure) const {
    const CKTAssignmentManager* assignments = GetAssignmentManager();
    // The cast only tests that this is a kernel project; null fails it too and gives 0.
    if (assignments == nullptr || dynamic_cast<CKTProject*>(project) == nullptr) {
        return 0;
    }
    double sum = 0;
    IteratorT<CKTAssignment*> it(CAssignmentAlgIndexed::Create<CAssignmentAlgByProject>(
        *assignments, false, project, includeInserted));
    for (; !it.IsDone(); ++it) {
        CKTAssignment* assignment = it.GetCurrent();
        if (assignment->GetResource() == &resource) {
            sum += (this->*measure)(assignment, from, to);
        }
    }
    return sum;
}

double CKTResourceManager::GetCostInPeriod(const CKTResource& resource, double from,
                                           double to) const {
    return SumOverResource(resource, from, to, &CKTResourceManager::GetAssignmentCostInPeriod);
}

double CKTResourceManager::GetCostInPeriodOfTask(const CKTResource& resource, double from,
                                                 double to, IKTTask* task) const {
    return MeasureOfTask(resource, from, to, task, &CKTResourceManager::GetAssignmentCostInPeriod);
}

double CKTResourceManager::GetCostInPeriodOfProject(const CKTResource& resource, double from,
                                                    double to, IKTProject* project,
                                                    bool includeInserted) const {
    return SumOverProject(resource, from, to, project, includeInserted,
                          &CKTResourceManager::GetAssignmentCostInPeriod);
}

double CKTResourceManager::GetWorkInPeriod(const CKTResource& resource, double from,
                                           double to) const {
    return SumOverResource(resource, from, to, &CKTResourceManager::GetAssignmentWorkInPeriod);
}

double CKTResourceManager::GetWorkInPeriodOfTask(const CKTResource& resource, double from,
                                                 double to, IKTTask* task) const {
    return MeasureOfTask(resource, from, to, task, &CKTResourceManager::GetAssignmentWorkInPeriod);
}

double CKTResourceManager::GetWorkInPeriodOfProject(const CKTResource& resource, double from,
                                                    double to, IKTProject* project,
                                                    bool includeInserted) const {
    return SumOverProject(resource, from, to, project, includeInserted,
                          &CKTResourceManager::GetAssignmentWorkInPeriod);
}

// Each assignment adds its units at its start and subtracts them at its end, and a running total
// is taken date by date. With 60 units from 1 to 5 and 70 from 3 to 8, the totals are 60 at 1, 130
// at 3 (overloaded), 70 at 5 and 0 at 8. The steps' `to` is not filled in here; GetLoadProfile
// does that.
bool CKTResourceManager::ComputeLoad(const CKTResource& resource, double from, double to,
                                     LoadMap& load, bool checkOnly) const {
    const CKTAssignmentManager* assignments = GetAssignmentManager();
    if (resource.GetType() != krtWorker || assignments == nullptr) {
        return false;
    }
    // Where an assignment starts or stops counting; a multimap keeps events of equal dates in
    // the order they were recorded. Whether an event starts or ends is kept as such: the sign
    // of its units cannot tell for zero or negative units.
    struct Change {
        double units;
        IKTTask* task;
        bool starts;
    };
    std::multimap<double, Change> changes;
    IteratorT<CKTAssignment*> it(CAssignmentAlgIndexed::Create<CAssignmentAlgByResource>(
        *assignments, false, static_cast<const IKTResource*>(&resource)));
    for (; !it.IsDone(); ++it) {
        const CKTAssignment* assignment = it.GetCurrent();
        CKTTask* task = assignment->GetTask();
        if (task == nullptr) {
            continue;
        }
        const Window window = Clip(*task, from, to);
        // Tasks that are empty or lie outside the period record no events, so each start has its
        // matching end and the total returns to zero.
        if (window.from < window.to) {
            changes.emplace(window.from, Change{assignment->GetUse(), task, true});
            changes.emplace(window.to, Change{-assignment->GetUse(), task, false});
        }
    }

    double total = 0;
    bool overloaded = false;
    std::map<IKTTask*, double, KTObjectIdLess> inForce;
    for (auto group = changes.begin(); group != changes.end();) {
        const double date = group->first;
        std::vector<const Change*> starting;
        std::vector<IKTTask*> ending;
        auto change = group;
        // Events within the tolerance of the group's first date count as simultaneous. If one task
        // at 100 ends at 5 and another at 100 starts at 5, the total stays 100 instead of peaking
        // at 200. Measuring from the first date, not the previous event, keeps a chain of close
        // dates from growing into one long group.
        for (; change != changes.end() && change->first - date <= kEpsilon; ++change) {
            total += change->second.units;
            if (change->second.starts) {
                starting.push_back(&change->second);
            } else {
                ending.push_back(change->second.task);
            }
        }
        group = change;
        // Tested only after the whole group is added up. Exactly 100 is not an overload, and the
        // tolerance absorbs rounding in the sum.
        if (!overloaded && total - kFullCapacity > kEpsilon) {
            overloaded = true;
        }
        // The check needs no steps, so it leaves `load` untouched and stops at the first overload.
        if (checkOnly) {
            if (overloaded) {
                break;
            }
            continue;
        }
        // Starts are applied before ends: a task so short that both fall into one group is added
        // and then removed. The other way round it would stay in force in all later steps.
        for (const Change* start : starting) {
            inForce[start->task] += start->units;
        }
        for (IKTTask* task : ending) {
            inForce.erase(task);
        }
        LoadStep& step = load[date];
        // Each step gets its own copy of the tasks in force, since the map keeps changing in later
        // groups.
        step.from = date;
        step.load = total;
        step.tasks = inForce;
    }
    return overloaded;
}

bool CKTResourceManager::IsOverloaded(const CKTResource& resource, double from, double to) const {
    // Needed only to satisfy the signature; with checkOnly set it stays empty.
    LoadMap scratch;
    return ComputeLoad(resource, from, to, scratch, true);
}

bool CKTResourceManager::GetLoadProfile(const CKTResource& resource,
                                        std::vector<LoadStep>& steps) const {
    steps.clear();
    CKTKernel* kernel = GetKernel();
    CKTProjectManager* projects = kernel != nullptr ? kernel->GetProjectManager() : nullptr;
    if (resource.GetType() != krtWorker || projects == nullptr) {
        return false;
    }
    // The span of every project's schedule, from the summary tasks.
    double spanStart = 0;
    double spanFinish = 0;
    for (IteratorT<IKTProject*> it = projects->GetProjects(); !it.IsDone(); ++it) {
        auto* listed = dynamic_cast<CKTProject*>(it.GetCurrent());
        CKTTask* root = listed != nullptr ? listed->GetRootTask() : nullptr;
        if (root == nullptr) {
            continue;
        }
        const double start = root->GetDesignStartDate();
        const double finish = root->GetDesignFinishDate();
        // Both being 0 means that no span has been taken yet. The first project then sets it
        // outright, because taking a minimum with the initial 0 would drag the start back to date
        // 0.
        if (spanStart == 0 && spanFinish == 0) {
            spanStart = start;
            spanFinish = finish;
        } else {
            // Projects from 10 to 20 and from 15 to 40 together give 10 to 40.
            spanStart = std::min(spanStart, start);
            spanFinish = std::max(spanFinish, finish);
        }
    }
    LoadMap load;
    // With no project the span stays 0 to 0, each window comes out empty, and the result is no
    // steps and false.
    const bool overloaded = ComputeLoad(resource, spanStart, spanFinish, load, false);
    for (auto entry = load.begin(); entry != load.end(); ++entry) {
        LoadStep step = entry->second;
        const auto next = std::next(entry);
        // A step lasts until the next one begins, and the last until the end of the span. In the
        // example at ComputeLoad this gives 1 to 3, 3 to 5, 5 to 8, and a closing step with load 0
        // from 8 to the end of the span.
        step.to = next != load.end() ? next->first : spanFinish;
        steps.push_back(std::move(step));
    }
    return overloaded;
}
