/*
 * Keeps a task's record of dates, durations, costs and texts and answers questions about it, while
 * its setters hand each change to the task manager. Most getters read through GetProp, which first
 * lets the manager work off waiting recalculations; the entered kinds and the milestone flag use
 * PeekProp and take the record as it stands. The task's tree item supplies its children, decides
 * whether it is a phase and leads a root task to its project. ExchangeChange and RevertChanges
 * change the record without a setter, so both report to the outline that rolled-up values may
 * differ.
 */
#include "kernel/KTTask.h"

#include "kernel/CompareDoubles.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTProject.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// For durations, which are counted in days, this is just under a tenth of a second.
constexpr double kTolerance = 1e-6;

bool Near(double a, double b) {
    return CompareDoubles(a, b, kTolerance) == 0;
}

} // namespace

// Costs are compared exactly, unlike dates, durations and completion: a cost that differs in its
// last bit makes two records unequal, while a start moved by 1e-7 does not.
bool CKTTaskProp::operator==(const CKTTaskProp& other) const {
    // The dates first: what a recalculation changes most decides without reading the texts.
    return Near(designStart, other.designStart) && Near(designFinish, other.designFinish) &&
           Near(designDuration, other.designDuration) && Near(startDate, other.startDate) &&
           Near(finishDate, other.finishDate) && Near(duration, other.duration) &&
           durationUnit == other.durationUnit && lastEntered == other.lastEntered &&
           previousEntered == other.previousEntered && Near(complete, other.complete) &&
           baseCost == other.baseCost && cost == other.cost && isMilestone == other.isMilestone &&
           hasDeadline == other.hasDeadline && Near(deadline, other.deadline) &&
           name == other.name && note == other.note;
}

// The table is static, built on the first call and shared by all records afterwards, so its
// entries must hold for any record and not just the one that built them. Together with
// HasSameOtherFields it covers the fields operator== compares; a new field needs a place in one of
// the two as well as in the operator.
std::span<const SUPlainField> CKTTaskProp::GetPlainFields() const {
    static const std::array<SUPlainField, 15> fields = {
        PlainField(*this, &CKTTaskProp::startDate),
        PlainField(*this, &CKTTaskProp::finishDate),
        PlainField(*this, &CKTTaskProp::duration),
        PlainField(*this, &CKTTaskProp::durationUnit),
        PlainField(*this, &CKTTaskProp::lastEntered),
        PlainField(*this, &CKTTaskProp::previousEntered),
        PlainField(*this, &CKTTaskProp::designStart),
        PlainField(*this, &CKTTaskProp::designFinish),
        PlainField(*this, &CKTTaskProp::designDuration),
        PlainField(*this, &CKTTaskProp::complete),
        PlainField(*this, &CKTTaskProp::baseCost),
        PlainField(*this, &CKTTaskProp::cost),
        PlainField(*this, &CKTTaskProp::isMilestone),
        PlainField(*this, &CKTTaskProp::hasDeadline),
        PlainField(*this, &CKTTaskProp::deadline),
    };
    return fields;
}

// The cast is unchecked, so the caller must pass another task record. Only the two texts are
// compared here, because the remaining fields are in GetPlainFields.
bool CKTTaskProp::HasSameOtherFields(const ISUProp& other) const {
    const auto& task = static_cast<const CKTTaskProp&>(other);
    return name == task.name && note == task.note;
}

CKTTask::CKTTask(CKTKernel** kernelCell) : CKTTreeItemObject(kernelCell) {}

std::unique_ptr<ISUProp> CKTTask::CreateProp() const {
    return std::make_unique<CKTTaskProp>();
}

// While this task waits for a recalculation, the manager runs the waiting ones before anything is
// returned, so callers do not get outdated dates. The record is fetched after that call because
// the recalculation may write to it. The result can be null, and the getters answer a default
// then.
const CKTTaskProp* CKTTask::GetProp() {
    if (m_recalcWaiting) {
        GetTaskManager()->RecalcWaitingTasks();
    }
    return PeekProp();
}

// Reads the record without setting off a recalculation, so calculated values may be behind while
// m_recalcWaiting is set.
const CKTTaskProp* CKTTask::PeekProp() {
    return static_cast<const CKTTaskProp*>(ReadCurrentProp());
}

// The way to a record that may be written, as Read and InitNew do; both check it for null first.
CKTTaskProp* CKTTask::EditProp() {
    return static_cast<CKTTaskProp*>(GetCurrentProp());
}

CKTTaskManager* CKTTask::GetTaskManager() {
    return GetKernel()->GetTaskManager();
}

void CKTTask::Write(IKTKernelStreamWrite& stream) {
    // The record as it stands, not a copy of it: a save writes every task.
    static const CKTTaskProp kNone;
    // GetProp rather than PeekProp, so that waiting recalculations are done before the values are
    // saved. Without a record, the empty one is written in full, which keeps the reader in step
    // with the stream.
    const CKTTaskProp* prop = GetProp();
    const CKTTaskProp& record = prop != nullptr ? *prop : kNone;
    // Clipboard data carries no outline: the paste makes new items for its tasks.
    if (!stream.IsClipboard()) {
        m_treeItem.Write(stream);
    }
    // The order and width of these values are the stream format. Read takes them in the same
    // sequence, finish before start and cost before deadline, so a value moved or added here has
    // to move or be added there too.
    stream.WriteByte(record.hasDeadline ? 1 : 0);
    stream.WriteByte(record.isMilestone ? 1 : 0);
    stream.WriteDouble(record.baseCost);
    stream.WriteDouble(record.duration);
    stream.WriteDouble(record.finishDate);
    stream.WriteDouble(record.startDate);
    stream.WriteDouble(record.complete);
    stream.WriteDouble(record.cost);
    stream.WriteDouble(record.deadline);
    stream.WriteDouble(record.designDuration);
    stream.WriteDouble(record.designFinish);
    stream.WriteDouble(record.designStart);
    stream.WriteString(record.name.Get());
    stream.WriteString(record.note.Get());
    stream.WriteLong(record.lastEntered);
    stream.WriteLong(record.previousEntered);
    stream.WriteLong(record.durationUnit);
}

void CKTTask::Read(IKTKernelStreamRead& stream) {
    // With no record to fill, the stream is failed instead of skipping the bytes, since whatever
    // is read next would start at the wrong place.
    CKTTaskProp* prop = EditProp();
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    // Must test the same condition as Write: reading an outline reference that clipboard data does
    // not hold would shift every value after it.
    if (!stream.IsClipboard()) {
        m_treeItem.Read(stream);
    }
    // Values are collected in a local record and moved into the live one at the very end, so a
    // short or refused stream leaves the task's record as it was.
    CKTTaskProp read;
    BYTE hasDeadline = 0;
    BYTE isMilestone = 0;
    LONG lastEntered = 0;
    LONG previousEntered = 0;
    LONG unit = 0;
    std::wstring name;
    std::wstring note;
    const bool complete =
        stream.ReadByte(hasDeadline) && stream.ReadByte(isMilestone) &&
        stream.ReadDouble(read.baseCost) && stream.ReadDouble(read.duration) &&
        stream.ReadDouble(read.finishDate) && stream.ReadDouble(read.startDate) &&
        stream.ReadDouble(read.complete) && stream.ReadDouble(read.cost) &&
        stream.ReadDouble(read.deadline) && stream.ReadDouble(read.designDuration) &&
        stream.ReadDouble(read.designFinish) && stream.ReadDouble(read.designStart) &&
        stream.ReadString(name) && stream.ReadString(note) && stream.ReadLong(lastEntered) &&
        stream.ReadLong(previousEntered) && stream.ReadLong(unit);
    if (!complete) {
        return;
    }
    // The recalculation starts from two different entered kinds and works in finite numbers.
    const auto isKind = [](LONG kind) { return kind >= tvStart && kind <= tvDuration; };
    const bool finite = std::isfinite(read.baseCost) && std::isfinite(read.duration) &&
                        std::isfinite(read.finishDate) && std::isfinite(read.startDate) &&
                        std::isfinite(read.complete) && std::isfinite(read.cost) &&
                        std::isfinite(read.deadline) && std::isfinite(read.designDuration) &&
                        std::isfinite(read.designFinish) && std::isfinite(read.designStart);
    // Equal kinds are refused as well as unknown ones: two entries of tvStart would give a start
    // twice and leave neither finish nor duration to calculate the rest from. The casts below rely
    // on this range check.
    if (!finite || !isKind(lastEntered) || !isKind(previousEntered) ||
        lastEntered == previousEntered) {
        stream.SetFailed();
        return;
    }
    read.hasDeadline = hasDeadline != 0;
    read.isMilestone = isMilestone != 0;
    read.lastEntered = static_cast<EKTTaskValueKind>(lastEntered);
    read.previousEntered = static_cast<EKTTaskValueKind>(previousEntered);
    read.durationUnit = static_cast<EKTDurationUnit>(unit);
    read.name = CSUSharedText(std::move(name));
    read.note = CSUSharedText(std::move(note));
    *prop = std::move(read);
}

// A task from a workspace stream must have found its outline item by now, otherwise the answer is
// false. Clipboard tasks are let through without one, because Read took no reference for them.
bool CKTTask::EndRead(const IKTKernelStreamBase& stream) {
    return stream.IsClipboard() || !m_treeItem.IsNull();
}

// Fills the new record directly and calls no setter. Entered and design dates all get the default
// start date, so the task begins and ends at the same moment; durations, costs and entered kinds
// keep the values the record was built with.
void CKTTask::InitNew() {
    CKTTaskProp* prop = EditProp();
    if (prop == nullptr) {
        return;
    }
    const CKTDefValues& defaults = *GetKernel()->GetDefValues();
    prop->name = CSUSharedText(defaults.GetDefaultTaskName());
    const double start = defaults.GetDefaultStartDate();
    prop->startDate = start;
    prop->finishDate = start;
    prop->designStart = start;
    prop->designFinish = start;
}

const std::wstring& CKTTask::GetName() {
    // Static, because the method returns a reference, which must still point to a string when
    // there is no record. Otherwise the reference leads into the record, so copy the text to keep
    // it across a change.
    static const std::wstring kNone;
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->name.Get() : kNone;
}

void CKTTask::SetName(const std::wstring& name) {
    GetTaskManager()->SetName(this, name);
}

const std::wstring& CKTTask::GetNote() {
    static const std::wstring kNone;
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->note.Get() : kNone;
}

void CKTTask::SetNote(const std::wstring& note) {
    GetTaskManager()->SetNote(this, note);
}

void CKTTask::SetStartDate(double date) {
    GetTaskManager()->SetStartDate(this, date);
}

void CKTTask::SetFinishDate(double date) {
    GetTaskManager()->SetFinishDate(this, date);
}

void CKTTask::SetDuration(double days, EKTDurationUnit unit) {
    GetTaskManager()->SetDuration(this, days, unit);
}

void CKTTask::SetDurationInUnit(double value, EKTDurationUnit unit) {
    GetTaskManager()->SetDurationInUnit(this, value, unit);
}

double CKTTask::GetStartDate() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->startDate : 0.0;
}

double CKTTask::GetFinishDate() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->finishDate : 0.0;
}

double CKTTask::GetDuration() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->duration : 0.0;
}

double CKTTask::GetDurationInUnit() {
    const CKTTaskProp* prop = GetProp();
    if (prop == nullptr) {
        return 0.0;
    }
    // The record holds days whatever the unit; only this answer is converted. Without a calendar
    // manager the days are returned unconverted.
    CKTCalendarManagerMS* calendars = GetKernel()->GetCalendarManager();
    return calendars != nullptr ? calendars->DurationToUnit(prop->duration, prop->durationUnit)
                                : prop->duration;
}

EKTDurationUnit CKTTask::GetDurationUnit() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->durationUnit : kduDay;
}

double CKTTask::GetDesignStartDate() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->designStart : 0.0;
}

double CKTTask::GetDesignFinishDate() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->designFinish : 0.0;
}

double CKTTask::GetDesignDuration() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->designDuration : 0.0;
}

double CKTTask::GetDesignDurationInUnit(EKTDurationUnit unit) {
    const CKTTaskProp* prop = GetProp();
    if (prop == nullptr) {
        return 0.0;
    }
    double days = prop->designDuration;
    // Two children of 8 working hours each, running side by side, give a design duration of 1/3 +
    // 1/3 = 2/3, but the phase spans only 1/3. GetDesignDuration answers the sum, this method the
    // span.
    if (IsPhase()) {
        // A phase's design duration sums its children; its span is the working time between
        // its design dates.
        const double start = prop->designStart;
        const double finish = prop->designFinish;
        IKTCalendarMS* calendar = GetCalendar();
        if (calendar == nullptr || !calendar->GetWorkBetween(start, finish, days)) {
            // Needed because days still holds the children's sum when there is no calendar, and
            // its content cannot be relied on after a failed call.
            days = 0.0;
        }
    }
    CKTCalendarManagerMS* calendars = GetKernel()->GetCalendarManager();
    return calendars != nullptr ? calendars->DurationToUnit(days, unit) : days;
}

int CKTTask::GetChildCount() {
    CKTTreeItem* item = GetTreeItem();
    return item != nullptr ? item->GetChildCount() : 0;
}

CKTTask* CKTTask::GetChild(int index) {
    CKTTreeItem* item = GetTreeItem();
    CKTTreeItem* child = item != nullptr ? item->GetChild(index) : nullptr;
    return child != nullptr ? child->GetTask() : nullptr;
}

IKTTask* CKTTask::InsertChild(int position) {
    return GetTaskManager()->InsertChild(this, position);
}

int CKTTask::DeleteChild(int index) {
    GetTaskManager()->DeleteChild(this, index);
    return 0;
}

IKTTask* CKTTask::InsertProject(int position, IKTProject* project) {
    // The cast gives null for a project that is not a CKTProject, and the manager then receives
    // that null.
    return GetTaskManager()->InsertProject(this, position, dynamic_cast<CKTProject*>(project));
}

// Finds the item that stands for this task in the given project. The task's own item is tried
// first, then its mirrors, which are its places in other projects; null means the task is not
// placed there.
CKTTreeItem* CKTTask::FindTreeItem(IKTProject* project) {
    auto* wanted = dynamic_cast<CKTProject*>(project);
    CKTTreeItem* own = GetTreeItem();
    if (wanted == nullptr || own == nullptr) {
        return nullptr;
    }
    auto belongs = [wanted](CKTTreeItem* item) {
        return item->GetManager() != nullptr && item->GetManager()->GetOwnerProject() == wanted;
    };
    if (belongs(own)) {
        return own;
    }
    for (int i = 0; i < own->GetMirrorCount(); ++i) {
        if (belongs(own->GetMirror(i))) {
            return own->GetMirror(i);
        }
    }
    return nullptr;
}

bool CKTTask::SetMilestone(bool milestone) {
    return GetTaskManager()->SetMilestone(this, milestone);
}

// Starts from the master, so that all places are reached whichever item the task itself holds. A
// task with a master and two mirrors sends three notices, one for each place.
void CKTTask::NoteRolledUpValuesChanged() {
    CKTTreeItem* item = GetTreeItem();
    if (item == nullptr) {
        return;
    }
    // A task placed into other projects is a child of each place's parent too. The items of a
    // load being cancelled may answer none.
    CKTTreeItem* master = item->GetMasterOrSelf();
    if (master == nullptr) {
        return;
    }
    master->NoteChildRolledUpValuesChanged();
    for (int i = 0; i < master->GetMirrorCount(); ++i) {
        if (CKTTreeItem* mirror = master->GetMirror(i)) {
            mirror->NoteChildRolledUpValuesChanged();
        }
    }
}

void CKTTask::ExchangeChange(CSUChangeLog::Entry& entry) {
    // The base class goes first: the notice has to follow the exchange, or a parent could sum up
    // the values that are about to be replaced. RevertChanges keeps the same order.
    CKTTreeItemObject::ExchangeChange(entry);
    NoteRolledUpValuesChanged();
}

void CKTTask::RevertChanges() {
    CKTTreeItemObject::RevertChanges();
    NoteRolledUpValuesChanged();
}

CKTTreeItem* CKTTask::GetTreeItem() {
    return m_treeItem.Get();
}

double CKTTask::GetBaseCost() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->baseCost : 0.0;
}

void CKTTask::SetBaseCost(double cost) {
    GetTaskManager()->SetBaseCost(this, cost);
}

double CKTTask::GetCost() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->cost : 0.0;
}

// Spreads the cost evenly over the working time of the design schedule and returns the part inside
// the period. For a design duration of 1, a cost of 240 and 8 working hours within the period,
// work is 1/3 and the share is 1/3 / 1 * 240 = 80.
double CKTTask::CostShareInPeriod(double from, double to, double cost) {
    const CKTTaskProp* prop = GetProp();
    if (prop == nullptr) {
        return 0.0;
    }
    // Cutting the period to the design dates keeps working time outside the task from counting
    // towards its share.
    from = std::max(from, prop->designStart);
    to = std::min(to, prop->designFinish);
    double work = 0.0;
    IKTCalendarMS* calendar = GetCalendar();
    // Written as a negation so that a NaN bound also ends here, along with an empty or reversed
    // period. A design duration of 1e-6 or less is turned away before it can become the divisor,
    // so such a task has no cost in any period.
    if (!(from < to) || CompareDoubles(prop->designDuration, 0.0, kTolerance) <= 0 ||
        calendar == nullptr || !calendar->GetWorkBetween(from, to, work)) {
        return 0.0;
    }
    return work / prop->designDuration * cost;
}

double CKTTask::CostInPeriod(double from, double to, bool baseCost) {
    if (!IsPhase()) {
        return CostShareInPeriod(from, to, baseCost ? GetBaseCost() : GetCost());
    }
    // The tasks below the phase, those of inserted projects included, carry all of its cost.
    double sum = 0.0;
    // IsPhase is true only where an item exists and has children, so the item is used without a
    // null check.
    CKTTreeItem* item = GetTreeItem();
    for (IteratorT<CKTTreeItem*> it = item->GetManager()->GetItemsOf(item, true, true);
         !it.IsDone(); ++it) {
        if (CKTTask* task = it.GetCurrent()->GetTask()) {
            sum +=
                task->CostShareInPeriod(from, to, baseCost ? task->GetBaseCost() : task->GetCost());
        }
    }
    return sum;
}

double CKTTask::GetCostInPeriod(double from, double to) {
    return CostInPeriod(from, to, false);
}

double CKTTask::GetBaseCostInPeriod(double from, double to) {
    return CostInPeriod(from, to, true);
}

void CKTTask::SetComplete(double complete) {
    GetTaskManager()->SetComplete(this, complete);
}

double CKTTask::GetComplete() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->complete : 0.0;
}

bool CKTTask::HasDeadline() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr && prop->hasDeadline;
}

void CKTTask::SetHasDeadline(bool hasDeadline) {
    GetTaskManager()->SetHasDeadline(this, hasDeadline);
}

void CKTTask::SetDeadline(double date) {
    GetTaskManager()->SetDeadline(this, date);
}

// Answers the stored date even when no deadline is set, so ask HasDeadline before using it.
double CKTTask::GetDeadline() {
    const CKTTaskProp* prop = GetProp();
    return prop != nullptr ? prop->deadline : 0.0;
}

// Tasks have no calendar of their own: each one answers the default calendar, which therefore
// decides the working time behind its cost shares and phase spans.
IKTCalendarMS* CKTTask::GetCalendar() {
    CKTCalendarManagerMS* calendars = GetKernel()->GetCalendarManager();
    return calendars != nullptr ? calendars->GetDefaultCalendar() : nullptr;
}

bool CKTTask::IsPhase() {
    // The kind's first rule alone: a task with children is a phase, whatever its record says.
    // A recalculation asks it of every task it moves and of each of their successors, and the
    // answer lies in the item's record, two looks into memory past the task: it is kept until
    // an outline changes or undo, redo or a cancelled group puts back another state.
    const CKTKernel* kernel = GetKernel();
    // Without a kernel the stamp is 0, which is not accepted as a match, so the item is asked
    // again on each call.
    const unsigned long stamp = kernel != nullptr ? kernel->GetOutlineStamp().Mark() : 0;
    if (stamp == 0 || stamp != m_phaseAt) {
        CKTTreeItem* item = GetTreeItem();
        m_phase = item != nullptr && item->GetChildCount() > 0;
        m_phaseAt = stamp;
    }
    return m_phase;
}

// Children outweigh the milestone flag: a flagged task that gains a child answers tkPhase, and
// tkMilestone again once the child is gone. Neither question goes through GetProp.
EKTTaskKind CKTTask::GetKind() {
    if (CKTTask::IsPhase()) {
        return tkPhase;
    }
    return GetMilestoneFlag() ? tkMilestone : tkTask;
}

EKTTaskValueKind CKTTask::GetLastEntered() {
    const CKTTaskProp* prop = PeekProp();
    // The two fallbacks, tvStart here and tvDuration in GetPreviousEntered, differ from each
    // other, in keeping with the rule Read enforces on stored kinds.
    return prop != nullptr ? prop->lastEntered : tvStart;
}

EKTTaskValueKind CKTTask::GetPreviousEntered() {
    const CKTTaskProp* prop = PeekProp();
    return prop != nullptr ? prop->previousEntered : tvDuration;
}

bool CKTTask::GetMilestoneFlag() {
    const CKTTaskProp* prop = PeekProp();
    return prop != nullptr && prop->isMilestone;
}

void CKTTask::SetDesignStartDate(double date) {
    GetTaskManager()->SetDesignStartDate(this, date);
}

void CKTTask::SetDesignFinishDate(double date) {
    GetTaskManager()->SetDesignFinishDate(this, date);
}

void CKTTask::SetDesignDuration(double days) {
    GetTaskManager()->SetDesignDuration(this, days);
}

void CKTTask::SetDesignDates(double start, double finish, double days) {
    GetTaskManager()->SetDesignDates(this, start, finish, days);
}

void CKTTask::SetCost(double cost) {
    GetTaskManager()->SetCost(this, cost);
}

void CKTTask::Delete() {
    GetTaskManager()->DeleteTask(this);
}

// For callers that may still hold a deleted task: a dead one is passed over and does not reach the
// manager.
void CKTTask::RecalcIfAlive() {
    if (!IsDead()) {
        GetTaskManager()->RecalcTask(this);
    }
}

// A task whose item is missing or dead does not count as a root.
bool CKTTask::IsProjectRootTask() {
    CKTTreeItem* item = GetTreeItem();
    return item != nullptr && !item->IsDead() && item->IsRoot();
}

bool CKTTask::IsProjectItem() {
    return GetProject() != nullptr;
}

// Answers a project only for the root task of its outline. An ordinary task gets null although it
// lies in a project, so this cannot be used to find the project a task belongs to.
IKTProject* CKTTask::GetProject() {
    if (!IsProjectRootTask()) {
        return nullptr;
    }
    // The root check above has already established that the item is there and alive.
    CKTTreeItemManager* outline = GetTreeItem()->GetManager();
    return outline != nullptr ? outline->GetOwnerProject() : nullptr;
}
