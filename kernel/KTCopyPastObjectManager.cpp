/*
 * Turns chosen outline items, resources or projects into a stream, and builds fresh objects from
 * such a stream. When copying, tasks are written in outline order with a step that places each
 * one, while Groups gathers what hangs on them, to be written after the last fragment. Pasting
 * runs in a fixed order: read the records with a load open, end the load to resolve references,
 * check the result, merge equal resources, announce. Pasted carries the object lists from stage to
 * stage, and m_pasting narrows FindById while references can still be looked up. If reading,
 * resolving or checking fails, the update is cancelled before anything is merged or announced.
 */
#include "kernel/KTCopyPastObjectManager.h"

#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_set>

namespace {

// Written into each header and also the highest version ReadHeader accepts, so writer and reader
// move together when it changes.
constexpr LONG kCopyStreamVersion = 3;
// The markers tell the three payload kinds apart. ReadHeader compares them exactly, so a resource
// stream pasted as tasks stops there, before a record is read.
constexpr const wchar_t* kTaskMarker = L"CopyTask";
constexpr const wchar_t* kResourceMarker = L"CopyRes";
constexpr const wchar_t* kProjectMarker = L"CopyPrj";
// The step of an entry whose parent is not part of the fragment.
constexpr LONG kTopLevelStep = 1000;

// The groups that follow a fragment, in the one order a payload may hold them.
constexpr std::array<kt_classid, 4> kGroupClasses = {kt_cid_calendar, kt_cid_resource,
                                                     kt_cid_assignment, kt_cid_link};
// Positions in kGroupClasses and in Groups::objects alike; reordering the class table means
// changing these too. Group 2, for example, is written with class id 4.
constexpr std::size_t kCalendarGroup = 0;
constexpr std::size_t kResourceGroup = 1;
constexpr std::size_t kAssignmentGroup = 2;
constexpr std::size_t kLinkGroup = 3;

// The fewest bytes each counted item of a payload takes, for checking counts against what is
// left: an object is at least its id; a fragment entry its step and an id; a group its class
// and count; a resource entry its calendar flag and an id; a project its id, its summary
// task's id and its fragment's count.
constexpr std::uint64_t kObjectBytes = 4;
// These are lower bounds, not record sizes. Setting one above the true minimum would refuse valid
// payloads.
constexpr std::uint64_t kFragmentEntryBytes = 8;
constexpr std::uint64_t kGroupBytes = 8;
constexpr std::uint64_t kResourceEntryBytes = 5;
constexpr std::uint64_t kProjectEntryBytes = 12;

// Has to run before any record is written, because mode and version on the stream decide what the
// records contain.
void WriteHeader(IKTKernelStreamWrite& stream, const wchar_t* marker) {
    // Links write their lag unit by the stream's version; clipboard records leave out the
    // outline the paste rebuilds.
    stream.SetMode(IKTKernelStreamBase::kModeClipboard);
    // Set on the stream for the records and also written out, so that the reader can set the same
    // version on its side.
    stream.SetVersion(kCopyStreamVersion);
    stream.WriteLong(kCopyStreamVersion);
    stream.WriteString(marker);
}

// A resource a pasted one is merged into: everything but the calendar equal, the rate exactly.
bool IsSameResource(const CKTResource& existing, const CKTResource& pasted) {
    const CKTResourceProp& a = existing.GetRecord();
    const CKTResourceProp& b = pasted.GetRecord();
    return a.name == b.name && a.note == b.note && a.eMail == b.eMail && a.stdRate == b.stdRate &&
           a.type == b.type && a.costAccrual == b.costAccrual && a.stdRateUnit == b.stdRateUnit;
}

// MergeResources asks this after deleting the merged resource, so a hit means that some other
// resource holds the calendar. A missing list counts as not in use.
bool IsCalendarInUse(const CKTResourceManager& resources, const CKTCalendarMS* calendar) {
    const CKTResourceManager::ResourceList* list = resources.GetResourceList();
    return list != nullptr && std::any_of(list->begin(), list->end(), [&](const auto& listed) {
               return listed.Get() != nullptr && listed.Get()->GetCalendarMS() == calendar;
           });
}

// A pasted link, already listed, as the link manager would have made it: a known type, a lag
// that is a number, two tasks sharing a project and no other link with its ends and type. Its
// cycles are checked for all pasted links at once.
bool IsSoundLink(CKTLinkManager& links, CKTLink& link) {
    CKTTask* from = link.GetFrom();
    CKTTask* to = link.GetTo();
    const EKTLinkType type = link.GetType();
    // The type comes from the payload as a plain number, so its range is tested; this relies on
    // StartToStart being the lowest link type and FinishToFinish the highest.
    if (from == nullptr || to == nullptr || type < StartToStart || type > FinishToFinish ||
        !std::isfinite(link.GetLag())) {
        return false;
    }
    // The link is in the list already, so the search has to come back with this very object. Of
    // two pasted links with the same ends and type at least one gets the other back, and the whole
    // paste fails.
    return links.FindLinkOf(from, to, type) == &link && links.EndsShareProject(&link);
}

} // namespace

// The objects that hang on copied tasks, each once, in the order first reached.
struct CKTCopyPastObjectManager::Groups {
    std::array<std::vector<CKTObject*>, kGroupClasses.size()> objects;
    // One set serves all four groups; it holds pointers for comparison only and owns nothing.
    std::unordered_set<CKTObject*> taken;

    // Null is ignored, so a caller can hand over a resource's calendar without testing it. Two
    // tasks assigned to one resource give two assignments but a single resource entry.
    void Add(std::size_t group, CKTObject* object) {
        if (object != nullptr && taken.insert(object).second) {
            objects[group].push_back(object);
        }
    }
};

// Tasks and projects enter only the first list, since they are read over objects their managers
// have made. Pasting two tasks joined by a link leaves three objects in read and one in added.
struct CKTCopyPastObjectManager::Pasted {
    // Every object a record was read into.
    std::vector<CKTObject*> read;
    // The objects of the groups, or of a stream of resources, in the order read: announced once
    // the paste holds together.
    std::vector<CKTObject*> added;
    // Whether pasted resources are merged into equal existing ones.
    bool merge = false;
};

// The narrowing covers both ReadPayload and EndLoad. Paste lifts it before CheckPasted, which
// therefore looks objects up in the ordinary way.
CKTObject* CKTCopyPastObjectManager::FindById(LONG id) const {
    if (m_pasting && !IsRemapped(id)) {
        return nullptr;
    }
    return CKTObjectManager::FindById(id);
}

void CKTCopyPastObjectManager::WriteFragment(IKTKernelStreamWrite& stream,
                                             const std::vector<IKTTreeItem*>& items,
                                             bool withAssignments, bool withLinks, Groups& groups) {
    // Every given item with its subtree, once, even when an ancestor was given too.
    std::unordered_set<CKTTreeItem*> taken;
    std::vector<CKTTreeItemManager*> outlines;
    for (IKTTreeItem* given : items) {
        auto* item = dynamic_cast<CKTTreeItem*>(given);
        CKTTreeItemManager* outline = item != nullptr ? item->GetManager() : nullptr;
        // The insert stands last so that a skipped dead item is not marked as taken. An item
        // reached earlier through an ancestor fails the insert and is passed over, its subtree
        // being taken already.
        if (outline == nullptr || item->IsDead() || !taken.insert(item).second) {
            continue;
        }
        // Each outline is listed once; listed twice, its items would be written twice. The
        // outlines follow the order in which the given items first name them.
        if (std::find(outlines.begin(), outlines.end(), outline) == outlines.end()) {
            outlines.push_back(outline);
        }
        for (IteratorT<CKTTreeItem*> it = outline->GetItemsOf(item, true, false); !it.IsDone();
             ++it) {
            taken.insert(it.GetCurrent());
        }
    }
    // In outline order, which is what the steps describe.
    std::vector<CKTTreeItem*> ordered;
    auto keep = [&](CKTTreeItem* item) {
        if (taken.count(item) != 0 && item->GetTask() != nullptr) {
            ordered.push_back(item);
        }
    };
    for (CKTTreeItemManager* outline : outlines) {
        // The root has its own call ahead of the walk, so a copied root heads its outline.
        keep(outline->GetRootItem());
        for (IteratorT<CKTTreeItem*> it = outline->GetItemsOf(nullptr, true, false); !it.IsDone();
             ++it) {
            keep(it.GetCurrent());
        }
    }

    // Used below to test whether both ends of a link were copied.
    std::unordered_set<CKTTask*> tasks;
    for (CKTTreeItem* item : ordered) {
        tasks.insert(item->GetTask());
    }
    // Counts the entries really written, which can be more than the given items because of
    // subtrees, or fewer because of skipped ones.
    stream.WriteLong(static_cast<LONG>(ordered.size()));
    CKTTreeItem* previous = nullptr;
    for (CKTTreeItem* item : ordered) {
        CKTTreeItem* parent = item->GetParent();
        const bool inside = previous != nullptr && parent != nullptr && taken.count(parent) != 0;
        // For A with children B and D, and C under B, the entries A, B, C, D get 1000, 1, 1, -1: D
        // is at level 2 and C before it at level 3. The first entry has nothing to be relative to
        // and so gets 1000 as well.
        stream.WriteLong(inside ? item->GetLevel() - previous->GetLevel() : kTopLevelStep);
        item->GetTask()->WriteObject(stream);
        previous = item;
    }

    CKTKernel* kernel = GetKernel();
    CKTAssignmentManager* assignments = kernel->GetAssignmentManager();
    CKTLinkManager* links = kernel->GetLinkManager();
    // A second walk, because the tasks have to be written in one run while the related objects
    // wait in the groups.
    for (CKTTreeItem* item : ordered) {
        CKTTask* task = item->GetTask();
        if (withAssignments && assignments != nullptr) {
            for (IteratorT<IKTAssignment*> it = assignments->GetAssignmentsByTask(task);
                 !it.IsDone(); ++it) {
                auto* assignment = dynamic_cast<CKTAssignment*>(it.GetCurrent());
                CKTResource* resource =
                    assignment != nullptr ? assignment->GetKernelResource() : nullptr;
                // An assignment without a resource is left out, so every assignment written has
                // its resource in the payload too.
                if (resource != nullptr) {
                    groups.Add(kAssignmentGroup, assignment);
                    groups.Add(kResourceGroup, resource);
                    groups.Add(kCalendarGroup, resource->GetCalendarMS());
                }
            }
        }
        if (withLinks && links != nullptr) {
            for (IteratorT<CKTLink*> it =
                     links->GetLinksOfTask(task, CKTLinkManager::kEndEither, false);
                 !it.IsDone(); ++it) {
                CKTLink* link = it.GetCurrent();
                // The set covers this call only. When several projects are copied, a link between
                // two of them is left out, since each project has a call of its own. A link found
                // from both of its tasks is kept once by Groups::Add.
                if (tasks.count(link->GetFrom()) != 0 && tasks.count(link->GetTo()) != 0) {
                    groups.Add(kLinkGroup, link);
                }
            }
        }
    }
}

// Empty groups are written as well, because the reader expects each class at its position. With
// nothing collected the output is 4, then 20 0, 2 0, 4 0, 8 0.
void CKTCopyPastObjectManager::WriteGroups(IKTKernelStreamWrite& stream, const Groups& groups) {
    stream.WriteLong(static_cast<LONG>(kGroupClasses.size()));
    for (std::size_t group = 0; group < kGroupClasses.size(); ++group) {
        stream.WriteLong(kGroupClasses[group]);
        stream.WriteLong(static_cast<LONG>(groups.objects[group].size()));
        for (CKTObject* object : groups.objects[group]) {
            object->WriteObject(stream);
        }
    }
}

void CKTCopyPastObjectManager::CopyTreeItems(IKTKernelStreamWrite& stream,
                                             const std::vector<IKTTreeItem*>& items,
                                             bool withAssignments, bool withLinks) {
    WriteHeader(stream, kTaskMarker);
    Groups groups;
    WriteFragment(stream, items, withAssignments, withLinks, groups);
    WriteGroups(stream, groups);
}

void CKTCopyPastObjectManager::CopyResources(IKTKernelStreamWrite& stream,
                                             const std::vector<IKTResource*>& resources) {
    // Filtered before writing, since the count goes out ahead of the entries and has to match
    // them.
    std::vector<CKTResource*> copied;
    for (IKTResource* given : resources) {
        auto* resource = dynamic_cast<CKTResource*>(given);
        if (resource != nullptr && !resource->IsDead()) {
            copied.push_back(resource);
        }
    }
    WriteHeader(stream, kResourceMarker);
    stream.WriteLong(static_cast<LONG>(copied.size()));
    for (CKTResource* resource : copied) {
        CKTCalendarMS* calendar = resource->GetCalendarMS();
        // The flag tells the reader whether a calendar record comes before the resource. Two
        // resources, the first with a calendar, give 2, 1, calendar, resource, 0, resource.
        stream.WriteByte(calendar != nullptr ? 1 : 0);
        if (calendar != nullptr) {
            calendar->WriteObject(stream);
        }
        resource->WriteObject(stream);
    }
}

void CKTCopyPastObjectManager::CopySelection(IKTKernelStreamWrite& stream,
                                             const std::vector<IKTProject*>& projects,
                                             bool withAssignments, bool withLinks) {
    std::vector<CKTProject*> copied;
    for (IKTProject* given : projects) {
        auto* project = dynamic_cast<CKTProject*>(given);
        // A project without a summary task is skipped, because its entry must hold that task's
        // record.
        if (project != nullptr && !project->IsDead() && project->GetRootTask() != nullptr) {
            copied.push_back(project);
        }
    }
    WriteHeader(stream, kProjectMarker);
    stream.WriteLong(static_cast<LONG>(copied.size()));
    // Shared by all the projects, so a resource assigned in two of them is written once.
    Groups groups;
    for (CKTProject* project : copied) {
        project->WriteObject(stream);
        project->GetRootTask()->WriteObject(stream);
        CKTTreeItem* root = project->GetRootItem();
        std::vector<IKTTreeItem*> children;
        // Only the root's children go into the fragment. The summary task has just been written by
        // itself, and the reader gets its counterpart from CreateProject.
        for (int i = 0; i < root->GetChildCount(); ++i) {
            children.push_back(root->GetChild(i));
        }
        WriteFragment(stream, children, withAssignments, withLinks, groups);
    }
    WriteGroups(stream, groups);
}

bool CKTCopyPastObjectManager::Paste(IKTKernelStreamRead& stream, const PasteTarget& target) {
    // Declared outside the block below, so the load scope has closed before the update is
    // cancelled or completed.
    CKTUpdateGuard update(*GetKernel());
    Pasted pasted;
    bool valid = false;
    {
        // The load ends and the table empties on every way out, an exception included.
        struct LoadScope {
            CKTCopyPastObjectManager& objects;
            ~LoadScope() {
                // On the normal way out the load has been ended already; this covers an exception
                // thrown while reading.
                if (objects.IsLoading()) {
                    objects.EndLoad();
                }
                objects.m_pasting = false;
                objects.ClearRemap();
            }
        } scope{*this};
        // Entries left from an earlier load would let an id resolve to an object that is not part
        // of this payload.
        ClearRemap();
        BeginLoad();
        m_pasting = true;
        // Both results are stored before they are combined. Joined in one && expression, a failed
        // read would skip EndLoad and leave the load open at this point.
        const bool read = ReadPayload(stream, target, pasted);
        const bool resolved = EndLoad();
        // Turned off only now, because references are looked up during EndLoad and must still be
        // limited to the payload.
        m_pasting = false;
        valid = read && resolved && !stream.IsFailed() && CheckPasted(stream, pasted);
    }
    if (!valid) {
        update.Cancel();
        return false;
    }
    // Merging comes before announcing, so no add event is fired for a resource that the merge
    // removes.
    if (pasted.merge) {
        MergeResources(pasted);
    }
    Announce(pasted);
    return true;
}

bool CKTCopyPastObjectManager::ReadPayload(IKTKernelStreamRead& stream, const PasteTarget& target,
                                           Pasted& pasted) {
    // The mode is set here for all three kinds; the version has to wait until ReadHeader has read
    // it.
    stream.SetMode(IKTKernelStreamBase::kModeClipboard);
    switch (target.kind) {
    case kpkTasks:
        return ReadTasks(stream, target, pasted);
    case kpkResources:
        return ReadResources(stream, pasted);
    case kpkProjects:
        return ReadProjects(stream, pasted);
    default:
        return false;
    }
}

bool CKTCopyPastObjectManager::ReadHeader(IKTKernelStreamRead& stream, const wchar_t* marker) {
    LONG version = 0;
    // Older versions pass and newer ones do not: 2 is read with the version 2 layout, 4 is
    // refused.
    if (!stream.ReadLong(version) || version > kCopyStreamVersion) {
        return false;
    }
    // Records differ by version: links of version 2 carry no lag unit.
    SetStreamVersion(stream, version);
    std::wstring read;
    return stream.ReadString(read) && read == marker;
}

bool CKTCopyPastObjectManager::ReadTasks(IKTKernelStreamRead& stream, const PasteTarget& target,
                                         Pasted& pasted) {
    auto* owner = dynamic_cast<CKTTask*>(target.owner);
    // The owner must belong to this very object manager, be alive and stand in an outline. All of
    // this is tested before the stream is touched, the header coming last in the condition.
    if (owner == nullptr || owner->GetObjectManager() != this || owner->IsDead() ||
        owner->GetTreeItem() == nullptr || !ReadHeader(stream, kTaskMarker)) {
        return false;
    }
    pasted.merge = true;
    return ReadFragment(stream, *owner, target.index, pasted) && ReadGroups(stream, pasted);
}

bool CKTCopyPastObjectManager::ReadResources(IKTKernelStreamRead& stream, Pasted& pasted) {
    LONG count = 0;
    // The count is checked against the bytes left: at 5 bytes an entry, 20 remaining bytes allow
    // at most 4 resources. The merge flag stays off here, so a pasted resource stands beside an
    // equal existing one.
    if (!ReadHeader(stream, kResourceMarker) || !KTReadCount(stream, kResourceEntryBytes, count)) {
        return false;
    }
    for (LONG i = 0; i < count; ++i) {
        BYTE ownCalendar = 0;
        if (!stream.ReadByte(ownCalendar)) {
            return false;
        }
        // The calendar has to be read first, as CopyResources writes it ahead of its resource.
        if (ownCalendar == 1 && ReadNew(stream, kt_cid_calendar, pasted) == nullptr) {
            return false;
        }
        if (ReadNew(stream, kt_cid_resource, pasted) == nullptr) {
            return false;
        }
    }
    return true;
}

bool CKTCopyPastObjectManager::ReadProjects(IKTKernelStreamRead& stream, Pasted& pasted) {
    CKTProjectManager* projects = GetKernel()->GetProjectManager();
    LONG count = 0;
    if (projects == nullptr || !ReadHeader(stream, kProjectMarker) ||
        !KTReadCount(stream, kProjectEntryBytes, count)) {
        return false;
    }
    for (LONG i = 0; i < count; ++i) {
        // The new project brings its own summary task, so both records are read over existing
        // objects with ReadInto. That keeps them out of the added list, and Announce fires nothing
        // for them.
        CKTProject* project = projects->CreateProject();
        CKTTask* summary = project != nullptr ? project->GetRootTask() : nullptr;
        if (summary == nullptr || !ReadInto(stream, *project, pasted) ||
            !ReadInto(stream, *summary, pasted) || !ReadFragment(stream, *summary, 0, pasted)) {
            return false;
        }
    }
    pasted.merge = true;
    // Read once, after the last project, because the groups are shared by all the fragments.
    return ReadGroups(stream, pasted);
}

// Rebuilds the outline by keeping two items: parent, under which the last entry was placed, and
// previous, the last entry itself. Steps 1000, 1, 1, -1 put A under the owner, B under A, C under
// B, and then climb from B to A and append D after B.
bool CKTCopyPastObjectManager::ReadFragment(IKTKernelStreamRead& stream, CKTTask& owner,
                                            int position, Pasted& pasted) {
    CKTTaskManager* tasks = GetKernel()->GetTaskManager();
    CKTTreeItem* top = owner.GetTreeItem();
    LONG count = 0;
    if (tasks == nullptr || top == nullptr || !KTReadCount(stream, kFragmentEntryBytes, count)) {
        return false;
    }
    // Clamped first, so that moving on for every top-level entry stays in range.
    int next = std::clamp(position, 0, top->GetChildCount());
    CKTTreeItem* parent = top;
    CKTTreeItem* previous = nullptr;
    for (LONG i = 0; i < count; ++i) {
        LONG step = 0;
        if (!stream.ReadLong(step)) {
            return false;
        }
        int at = 0;
        // Successive top-level entries take successive positions. Pasted at position 2, three of
        // them land at 2, 3 and 4, ahead of the child that was at 2 before.
        if (step == kTopLevelStep) {
            parent = top;
            at = next++;
        } else if (step >= 1) {
            // The entry before was only just inserted and has no children yet, so position 0 makes
            // this one its first child. Without an entry before, the parent stays the owner.
            if (step == 1 && previous != nullptr) {
                parent = previous;
            }
        } else {
            // Climbing never leaves the pasted subtree.
            for (LONG up = step; up < 0 && parent != top; ++up) {
                parent = parent->GetParent();
            }
            // Appending keeps siblings in stream order. Step 0 climbs nowhere and lands here too,
            // right behind the entry before it and that entry's siblings.
            at = parent->GetChildCount();
        }
        // The place in the outline comes from this call alone, because clipboard task records do
        // not carry it. The record is read over the task afterwards.
        CKTTask* task = tasks->InsertChild(parent->GetTask(), at);
        if (task == nullptr || !ReadInto(stream, *task, pasted)) {
            return false;
        }
        // The next step is relative to this entry, so it has to be updated on each round,
        // top-level entries included.
        previous = task->GetTreeItem();
    }
    return true;
}

bool CKTCopyPastObjectManager::ReadGroups(IKTKernelStreamRead& stream, Pasted& pasted) {
    LONG groups = 0;
    // The number of groups is also held to the table size, because it bounds the index into
    // kGroupClasses below. Fewer than four are accepted, but they must be the leading ones: two
    // groups have to be 20, then 2.
    if (!KTReadCount(stream, kGroupBytes, groups) ||
        static_cast<std::size_t>(groups) > kGroupClasses.size()) {
        return false;
    }
    for (std::size_t group = 0; group < static_cast<std::size_t>(groups); ++group) {
        LONG classId = kt_cid_none;
        LONG count = 0;
        // Only the four classes, in their order: a singleton class must never be read over.
        if (!stream.ReadLong(classId) || classId != kGroupClasses[group] ||
            !KTReadCount(stream, kObjectBytes, count)) {
            return false;
        }
        for (LONG i = 0; i < count; ++i) {
            if (ReadNew(stream, kGroupClasses[group], pasted) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

// The object is added to the announcement list only after its record was read without a stream
// failure.
CKTObject* CKTCopyPastObjectManager::ReadNew(IKTKernelStreamRead& stream, kt_classid classId,
                                             Pasted& pasted) {
    CKTObject* object = GetObject(classId);
    if (object == nullptr || !ReadInto(stream, *object, pasted)) {
        return nullptr;
    }
    pasted.added.push_back(object);
    return object;
}

bool CKTCopyPastObjectManager::ReadInto(IKTKernelStreamRead& stream, CKTObject& object,
                                        Pasted& pasted) {
    object.ReadObject(stream);
    pasted.read.push_back(&object);
    // Success is taken from the stream's state, so a record cut short is noticed here and stops
    // the reading.
    return !stream.IsFailed();
}

bool CKTCopyPastObjectManager::CheckPasted(const IKTKernelStreamBase& stream,
                                           const Pasted& pasted) {
    // All objects finish their reading before the first link is examined, since the link test
    // looks at the tasks at both ends.
    for (CKTObject* object : pasted.read) {
        if (!object->EndRead(stream)) {
            return false;
        }
    }
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    bool linked = false;
    for (CKTObject* object : pasted.added) {
        auto* link = dynamic_cast<CKTLink*>(object);
        if (link != nullptr && (links == nullptr || !IsSoundLink(*links, *link))) {
            return false;
        }
        // Once this is true the link manager is known to exist, because a link without one has
        // returned above. The code after the loop relies on it.
        linked |= link != nullptr;
    }
    // Without a pasted link no new cycle can have come about, so the pass over the whole plan is
    // spared.
    if (!linked) {
        return true;
    }
    // One pass over the whole plan, the pasted links in it, in place of a search per link: the
    // plan held no cycle before, so it holds one now exactly when a pasted link closes one. The
    // order the pass finds is kept for the paste's recalculation.
    auto* checker = dynamic_cast<CKTLinkCycleCheckerEx*>(links->GetCycleChecker());
    GetKernel()->GetKernelEventManager()->Flush();
    // Without a checker the paste fails, as its links could not be tested for cycles.
    return checker != nullptr && checker->OrderPlan();
}

// Replaces a pasted resource by an equal existing one in a fixed order: move its assignments,
// delete it, then discard its calendar if nothing else uses it. With calendar C, resource R and
// assignment A in the added list and R matched, only A remains.
void CKTCopyPastObjectManager::MergeResources(Pasted& pasted) {
    CKTKernel* kernel = GetKernel();
    CKTResourceManager* resources = kernel->GetResourceManager();
    CKTAssignmentManager* assignments = kernel->GetAssignmentManager();
    CKTCalendarManagerMS* calendars = kernel->GetCalendarManager();
    const CKTResourceManager::ResourceList* list =
        resources != nullptr ? resources->GetResourceList() : nullptr;
    // With a manager missing, nothing is merged and the paste still succeeds; the pasted resources
    // stay as separate objects.
    if (list == nullptr || assignments == nullptr || calendars == nullptr) {
        return;
    }
    // The pasted resources are in the manager's list by now and have to be told from the older
    // ones. Without this set a resource would match itself.
    const std::unordered_set<CKTObject*> added(pasted.added.begin(), pasted.added.end());
    std::vector<CKTResource*> existing;
    for (const CKTObjectPtrT<CKTResource>& listed : *list) {
        if (listed.Get() != nullptr && added.count(listed.Get()) == 0) {
            existing.push_back(listed.Get());
        }
    }
    std::unordered_set<CKTObject*> merged;
    for (CKTObject* object : pasted.added) {
        auto* resource = dynamic_cast<CKTResource*>(object);
        if (resource == nullptr) {
            continue;
        }
        // The first match in list order wins. Candidates are existing resources only, so two equal
        // pasted ones are not merged with each other.
        const auto same = std::find_if(existing.begin(), existing.end(), [&](CKTResource* other) {
            return IsSameResource(*other, *resource);
        });
        if (same == existing.end()) {
            continue;
        }
        // Taken before the first change: each one changes what the walk would yield.
        std::vector<IKTAssignment*> moved;
        for (IteratorT<IKTAssignment*> it = assignments->GetAssignmentsByResource(resource);
             !it.IsDone(); ++it) {
            moved.push_back(it.GetCurrent());
        }
        // The assignments have to leave the pasted resource before it is deleted below.
        for (IKTAssignment* assignment : moved) {
            assignment->SetResource(*same);
        }
        // Fetched while the resource still exists; after the deletion it could no longer be asked.
        CKTCalendarMS* calendar = resource->GetCalendarMS();
        resources->DeleteResource(resource);
        merged.insert(resource);
        // The pasted resource's own calendar goes with it, unless another resource uses it.
        if (calendar != nullptr && added.count(calendar) != 0 &&
            !IsCalendarInUse(*resources, calendar)) {
            // Only a calendar from this payload gets here. Calendars come before resources in the
            // added list, so the loop has already passed this entry and does not meet it again.
            calendars->DiscardCalendar(*calendar);
            merged.insert(calendar);
        }
    }
    // Done after the loop, which walks the same vector. Entries left in would have Announce work
    // on objects that are gone.
    std::erase_if(pasted.added, [&](CKTObject* object) { return merged.count(object) != 0; });
}

// Follows the order of reading, so for grouped payloads calendars and resources are announced
// before the assignments that use them. Pasted tasks and projects are not in this list and get no
// event here.
void CKTCopyPastObjectManager::Announce(const Pasted& pasted) {
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    for (CKTObject* object : pasted.added) {
        if (auto* calendar = dynamic_cast<CKTCalendarMS*>(object)) {
            bus->FireCalendarMSAdd(calendar);
        } else if (auto* resource = dynamic_cast<CKTResource*>(object)) {
            bus->FireResourceAdd(resource);
        } else if (auto* assignment = dynamic_cast<CKTAssignment*>(object)) {
            bus->FireAssignmentAdd(assignment);
        } else if (auto* link = dynamic_cast<CKTLink*>(object)) {
            bus->FireLinkAdd(link);
        }
    }
}
