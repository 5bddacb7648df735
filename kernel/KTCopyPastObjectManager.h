#pragma once
// The object manager the kernel uses. Copying selections to clipboard data and pasting them
// back are its additions.
//
// Every copy stream is clipboard data (task records without their tree item, project records
// without their outline manager) of stream version 3: the version, a marker, then the objects
// with their ids. Outlines travel as fragments: a count, then per task a step placing it
// relative to the entry before (1000 a new top-level entry, 1 the first child of the entry
// before, 0 its next sibling, -k a sibling of its ancestor k levels up) and the task. What hangs
// on the tasks follows in four groups, in this order: calendars (20), resources (2),
// assignments (4) and links (8), each its class id, a count and the objects.
//
//   tasks      version, "CopyTask", fragment, groups
//   resources  version, "CopyRes", count, per resource: byte own calendar, [calendar], resource
//   projects   version, "CopyPrj", count, per project: project, summary task, fragment of the
//              root's children; then the groups of all projects
//
// Pasting creates fresh objects and translates every id the payload holds through the remap
// table alone: an id that names no object of the payload makes the paste fail, never an
// unrelated object of the workspace.

#include "kernel/KTObjectManager.h"

#include <vector>

class CKTTask;
class IKTProject;
class IKTResource;
class IKTTask;
class IKTTreeItem;

enum EKTPasteKind : int {
    kpkNone = 0,
    kpkTasks = 1,
    kpkResources = 2,
    kpkProjects = 3,
};

// Where the document pastes what the clipboard holds.
struct PasteTarget {
    // The task under which tasks are pasted: the task of the chosen outline node, the summary
    // task for a project's root. Null for resources and projects.
    IKTTask* owner = nullptr;
    // The position of the first pasted top-level task among the owner's children; clamped to
    // 0 ... child count.
    int index = -1;
    EKTPasteKind kind = kpkNone;
};

class CKTCopyPastObjectManager : public CKTObjectManager {
public:
    using CKTObjectManager::CKTObjectManager;

    // A stream of tasks: every given item with its subtree, each item once, in outline order.
    // With `withAssignments` the assignments of the copied tasks follow with their resources and
    // the resources' own calendars; with `withLinks` the links whose two tasks are both copied.
    void CopyTreeItems(IKTKernelStreamWrite& stream, const std::vector<IKTTreeItem*>& items,
                       bool withAssignments, bool withLinks);
    // A stream of resources, each with its own calendar when it has one.
    void CopyResources(IKTKernelStreamWrite& stream, const std::vector<IKTResource*>& resources);
    // A stream of projects: each project, its summary task and its whole outline; the
    // assignments and links of all of them follow as for tasks.
    void CopySelection(IKTKernelStreamWrite& stream, const std::vector<IKTProject*>& projects,
                       bool withAssignments, bool withLinks);

    // Reads the stream of the target's kind into the workspace inside an update bracket of its
    // own, so that a paste is one undo step. Pasted tasks go under the owner from the index on,
    // pasted projects after the existing ones. A pasted resource equal to an existing one (name,
    // note, e-mail address, rate, rate unit, type, cost accrual) is merged into it with its own
    // calendar, unless it came in a stream of resources. Every object added is announced.
    //
    // False, with nothing added, for a stream of another kind or a version above 3, a task
    // paste without a live owner, and a payload that does not hold together: it ends early,
    // names a group out of order, holds an id no object of the payload has or a reference to
    // the wrong kind of object, or carries links that are duplicates, join tasks of different
    // projects or would close a cycle. A caller that holds an outer bracket cancels it
    // (CKTKernel::CancelUpdate) on false; without one the paste cancels its own.
    bool Paste(IKTKernelStreamRead& stream, const PasteTarget& target);

    // While a paste reads, only ids of the payload resolve.
    CKTObject* FindById(LONG id) const override;

private:
    struct Groups;
    struct Pasted;

    // Writes the fragment of the items and their subtrees, adding what hangs on their tasks to
    // the groups.
    void WriteFragment(IKTKernelStreamWrite& stream, const std::vector<IKTTreeItem*>& items,
                       bool withAssignments, bool withLinks, Groups& groups);
    void WriteGroups(IKTKernelStreamWrite& stream, const Groups& groups);

    bool ReadPayload(IKTKernelStreamRead& stream, const PasteTarget& target, Pasted& pasted);
    bool ReadTasks(IKTKernelStreamRead& stream, const PasteTarget& target, Pasted& pasted);
    bool ReadResources(IKTKernelStreamRead& stream, Pasted& pasted);
    bool ReadProjects(IKTKernelStreamRead& stream, Pasted& pasted);
    // The version and the marker; false for a version above 3 or another marker.
    bool ReadHeader(IKTKernelStreamRead& stream, const wchar_t* marker);
    bool ReadFragment(IKTKernelStreamRead& stream, CKTTask& owner, int position, Pasted& pasted);
    bool ReadGroups(IKTKernelStreamRead& stream, Pasted& pasted);
    // A new object of the class with the next record of the stream read into it.
    CKTObject* ReadNew(IKTKernelStreamRead& stream, kt_classid classId, Pasted& pasted);
    bool ReadInto(IKTKernelStreamRead& stream, CKTObject& object, Pasted& pasted);

    // Once every reference is resolved: every object has what it needs and the links are sound.
    bool CheckPasted(const IKTKernelStreamBase& stream, const Pasted& pasted);
    void MergeResources(Pasted& pasted);
    // Fires the add event of every object of the groups still alive.
    void Announce(const Pasted& pasted);

    bool m_pasting = false;
};
