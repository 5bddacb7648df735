/*
 * Exercises copying tasks, resources and projects to a clipboard stream and pasting them back,
 * into the same workspace or a second one. The fixture's copy helpers turn live objects into plain
 * bytes, and PasteInto reads those bytes into a kernel through a fresh stream. Results are
 * compared in two ways: Describe gives an id-free text, so an original and its copy can be equal,
 * while Dump gives the records of a whole workspace, so a failed or undone paste can be shown to
 * have changed nothing. Streams the copy side does not produce are built by hand with CPayload.
 */
#include "ProjectFixture.h"

#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kerneltest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Fixed notation with six decimals, so 3.5 becomes "3.500000" and a difference smaller than that
// does not show in the texts compared below.
std::string Number(double value) {
    return std::to_string(value);
}

// A calendar by what a person sees of it: its name, its working weekdays and its exceptions.
std::string CalendarText(CKTCalendarMS* calendar) {
    // A resource may have no calendar. The word keeps that case comparable instead of
    // dereferencing null.
    if (calendar == nullptr) {
        return "none";
    }
    std::string text = Narrow(calendar->GetName()) + ":";
    for (int weekday = 0; weekday < 7; ++weekday) {
        text += calendar->IsWorkingDay(weekday) ? 'W' : '-';
    }
    // An exception adds its date but not whether that day is worked, so two calendars that differ
    // only in that give the same text.
    for (IteratorT<double> it = calendar->GetExceptedDays(); !it.IsDone(); ++it) {
        text += " x" + DateText(it.GetCurrent());
    }
    return text;
}

// The id is left out and the calendar goes in by content, so a pasted resource with its own copy
// of the calendar still gives the same text as the original.
std::string ResourceText(CKTResource* resource) {
    return Narrow(resource->GetName()) + "|" + Narrow(resource->GetNote()) + "|" +
           Narrow(resource->GetEMail()) + "|" + Number(resource->GetStdRate()) + "|" +
           std::to_string(resource->GetStdRateUnit()) + "|" + std::to_string(resource->GetType()) +
           "|" + std::to_string(resource->GetCostAccrual()) + "|" +
           CalendarText(resource->GetCalendarMS());
}

// The task and its subtree, one line per task in outline order, without ids: the level below
// the first, the entered and derived values, the assignments with their resources, and the
// links to tasks of the subtree by their place in it.
std::string Describe(CKTTask* top) {
    CKTKernel& kernel = *top->GetKernel();
    // The top task is put in first by hand, so it has place 0 and its descendants follow from 1.
    // The link targets written below are these places.
    std::vector<CKTTask*> tasks{top};
    CKTTreeItem* item = top->GetTreeItem();
    for (IteratorT<CKTTreeItem*> it = item->GetManager()->GetItemsOf(item, true, false);
         !it.IsDone(); ++it) {
        tasks.push_back(it.GetCurrent()->GetTask());
    }
    // Levels are written relative to the top task, so a subtree pasted at another depth still
    // compares equal: A11 is 2 below A wherever A itself stands.
    const int base = item->GetLevel();
    std::string text;
    for (CKTTask* task : tasks) {
        text += std::to_string(task->GetTreeItem()->GetLevel() - base) + " " +
                Narrow(task->GetName()) + " '" + Narrow(task->GetNote()) + "' " +
                DateText(task->GetStartDate()) + " " + Number(task->GetDuration()) + "/" +
                std::to_string(task->GetDurationUnit()) + " " +
                DateText(task->GetDesignStartDate()) + "-" + DateText(task->GetDesignFinishDate()) +
                " c" + Number(task->GetComplete()) + " b" + Number(task->GetBaseCost()) + " m" +
                std::to_string(task->IsMilestone()) + " d" + std::to_string(task->HasDeadline());
        for (IteratorT<IKTAssignment*> it =
                 kernel.GetAssignmentManager()->GetAssignmentsByTask(task);
             !it.IsDone(); ++it) {
            // The cast gives access to GetKernelResource, whose result ResourceText can take. It
            // relies on the kernel's assignments being CKTAssignment objects.
            auto* assignment = static_cast<CKTAssignment*>(it.GetCurrent());
            text += " <" + ResourceText(assignment->GetKernelResource()) + " x" +
                    Number(assignment->GetUse()) + ">";
        }
        // Asking for the links that start at the task writes each link once, at its source, and
        // not again at its target.
        for (IteratorT<CKTLink*> it =
                 kernel.GetLinkManager()->GetLinksOfTask(task, CKTLinkManager::kEndFrom, false);
             !it.IsDone(); ++it) {
            CKTLink* link = it.GetCurrent();
            // A target outside the subtree is skipped. The link from A12 to C is therefore missing
            // when A is described but present when the root is, which is why a copy of A alone can
            // match its original.
            const auto to = std::find(tasks.begin(), tasks.end(), link->GetTo());
            if (to != tasks.end()) {
                // For A the places are A 0, A1 1, A11 2, A12 3 and A2 4, so the link from A11 to
                // A12 begins with "->3:", followed by its type, lag and lag unit.
                text += " ->" + std::to_string(to - tasks.begin()) + ":" +
                        std::to_string(link->GetType()) + ":" + Number(link->GetLag()) + ":" +
                        std::to_string(link->GetLagUnit());
            }
        }
        text += "\n";
    }
    return text;
}

// Every object alive in the workspace with its record: equal bytes, equal workspaces.
Bytes Dump(CKTKernel& kernel) {
    // This stream is made without the clipboard mode the copy helpers use. The bytes are meant for
    // comparing one workspace with itself before and after a step; for comparing across workspaces
    // there is Describe.
    CKTKernelMemoryStream stream;
    kernel.GetObjectManager()->WriteAll(stream);
    return stream.GetBytes();
}

bool PasteInto(CKTKernel& kernel, const Bytes& bytes, const PasteTarget& target) {
    // A new stream on each call starts at the first byte, so one copied payload can be pasted
    // several times and into different kernels.
    CKTKernelMemoryStream stream(bytes, IKTKernelStreamBase::kModeClipboard);
    return kernel.GetObjectManager()->Paste(stream, target);
}

// The pointers are borrowed and come in list order. Tests count on pasted resources standing
// behind the existing ones, so index 2 is the first new one after Ann and Bob.
std::vector<CKTResource*> ResourcesOf(CKTKernel& kernel) {
    std::vector<CKTResource*> resources;
    for (const auto& listed : *kernel.GetResourceManager()->GetResourceList()) {
        resources.push_back(listed.Get());
    }
    return resources;
}

int CalendarCount(CKTKernel& kernel) {
    return static_cast<int>(kernel.GetCalendarManager()->GetCalendarList()->size());
}

// A second workspace, made as the document makes one, with one project.
struct OtherWorkspace {
    OtherWorkspace() {
        // The kernel is built inside an undo group because it gets the undo manager at
        // construction. The history is dropped after that and again after the project is made, so
        // a test starts with nothing to undo.
        undo.BeginGroup();
        kernel = std::make_unique<CKTKernel>(undo);
        kernel->SetDocDefValues(&defValues);
        undo.EndGroup();
        undo.DiscardHistory();
        project = kernel->GetProjectManager()->CreateProject();
        undo.DiscardHistory();
    }
    CKTTask* Root() { return project->GetRootTask(); }

    // The order of these members matters. They are destroyed in reverse, so the kernel goes while
    // the undo manager and the default values it was given still exist.
    CSUUndoManager undo{30};
    CTestDefValues defValues;
    std::unique_ptr<CKTKernel> kernel;
    CKTProject* project = nullptr;
};

// A payload written field by field, for what the copy side never writes.
class CPayload {
public:
    CPayload(LONG version, const wchar_t* marker) : m_version(version) {
        // The version is set on the stream and also written as the first field, because a reader
        // learns it from the payload. The marker that follows tells which kind of copy this is.
        m_stream.SetVersion(version);
        m_stream.WriteLong(version);
        m_stream.WriteString(marker);
    }
    CPayload& Long(LONG value) {
        m_stream.WriteLong(value);
        return *this;
    }
    // The id and record of a live object.
    CPayload& Object(CKTObject* object) {
        object->WriteObject(m_stream);
        return *this;
    }
    // A fragment entry: the step and the task.
    CPayload& Entry(LONG step, CKTTask* task) { return Long(step).Object(task); }
    // The count is written as given and not checked against the records that follow, which lets a
    // test announce more or fewer than it writes.
    CPayload& Group(kt_classid classId, LONG count) { return Long(classId).Long(count); }
    CPayload& Link(LONG id, LONG from, LONG to, LONG type, double lag = 0.0) {
        Long(id).Long(from).Long(to);
        m_stream.WriteDouble(lag);
        // From version 3 a lag unit stands between the lag and the type. A version 2 record lacks
        // it, so a reader using the wrong version would take the type for the unit.
        if (m_version >= 3) {
            Long(kduDay);
        }
        return Long(type);
    }
    CPayload& Assignment(LONG id, LONG task, LONG resource, double units) {
        Long(id).Long(task).Long(resource);
        m_stream.WriteDouble(units);
        return *this;
    }
    Bytes Get() const { return m_stream.GetBytes(); }

private:
    LONG m_version;
    CKTKernelMemoryStream m_stream{IKTKernelStreamBase::kModeClipboard};
};

// Reads a task entry's name, stepping over the rest of its record.
std::string ReadTaskName(CKTKernelMemoryStream& stream) {
    // These variables are mostly sinks for fields that are read and dropped. The sequence has to
    // match the task record exactly, here one long, two bytes, ten doubles, two strings and three
    // longs, or the next entry's step would be read from the wrong place.
    LONG id = 0;
    BYTE flag = 0;
    double value = 0;
    std::wstring name;
    std::wstring note;
    stream.ReadLong(id);
    stream.ReadByte(flag);
    stream.ReadByte(flag);
    for (int i = 0; i < 10; ++i) {
        stream.ReadDouble(value);
    }
    stream.ReadString(name);
    stream.ReadString(note);
    for (int i = 0; i < 3; ++i) {
        stream.ReadLong(id);
    }
    return Narrow(name);
}

class CopyPasteTest : public ProjectFixture {
protected:
    // A plan of phases and tasks with values away from their defaults, two resources (one with
    // a calendar of its own) assigned to three tasks, and links inside A and out of it.
    CopyPasteTest() {
        // The dashes give the depth: A holds A1 and A2, A1 holds A11 and A12, and B and C stand
        // beside A.
        tasks = Build(Root(), "A -A1 --A11 --A12 -A2 B C");
        CKTTask* a11 = tasks["A11"];
        a11->SetNote(L"check twice");
        a11->SetDurationInUnit(2, kduDay);
        tasks["A12"]->SetMilestone(true);
        tasks["A2"]->SetComplete(0.5);
        tasks["A2"]->SetBaseCost(120);
        tasks["A2"]->SetHasDeadline(true);
        tasks["A2"]->SetDeadline(Week(9));

        // The guard stays in scope to the end of the constructor, so the resources, assignments
        // and links are all made under it.
        CKTUpdateGuard update(*kernel);
        ann = Resources().CreateResource(true);
        ann->SetName(L"Ann");
        ann->SetEMail(L"ann@example.org");
        ann->SetStdRate(40);
        ann->SetStdRateUnit(kduHour);
        // The exception makes Ann's calendar recognisable, so a paste that brought a default
        // calendar instead would show in the text.
        ann->GetCalendarMS()->SetExceptedDay(Week(2), true);
        bob = Resources().CreateResource(false);
        bob->SetName(L"Bob");
        bob->SetNote(L"crane");
        bob->SetType(krtMaterial);
        bob->SetStdRate(3.5);
        Assignments().Assign(ann, a11, 50);
        Assignments().Assign(bob, tasks["A12"], 25);
        Assignments().Assign(bob, tasks["A2"], 100);
        // The first two links stay inside A and the third leaves it for C. A copy of A therefore
        // carries two links, and a copy of the whole project three.
        Links().AddLink(a11, tasks["A12"], FinishToStart, kWorkDay, kduHour);
        Links().AddLink(tasks["A1"], tasks["A2"], StartToStart, 0, kduDay);
        Links().AddLink(tasks["A12"], tasks["C"], FinishToFinish, 0, kduDay);
    }

    CKTResourceManager& Resources() { return *kernel->GetResourceManager(); }
    CKTAssignmentManager& Assignments() { return *kernel->GetAssignmentManager(); }
    CKTLinkManager& Links() { return *kernel->GetLinkManager(); }

    // The items are handed over in the order given, repeats and nested tasks included, so that
    // sorting and dropping them is left to the copy code under test.
    Bytes CopyTasks(const std::vector<CKTTask*>& copied, bool withAssignments = true,
                    bool withLinks = true) {
        std::vector<IKTTreeItem*> items;
        for (CKTTask* task : copied) {
            items.push_back(task->GetTreeItem());
        }
        CKTKernelMemoryStream stream(IKTKernelStreamBase::kModeClipboard);
        Objects().CopyTreeItems(stream, items, withAssignments, withLinks);
        return stream.GetBytes();
    }
    Bytes CopyResources(const std::vector<IKTResource*>& copied) {
        CKTKernelMemoryStream stream(IKTKernelStreamBase::kModeClipboard);
        Objects().CopyResources(stream, copied);
        return stream.GetBytes();
    }
    // Assignments and links are both switched on here, so a project copy comes with everything
    // that hangs on its tasks.
    Bytes CopyProjects(const std::vector<IKTProject*>& copied) {
        CKTKernelMemoryStream stream(IKTKernelStreamBase::kModeClipboard);
        Objects().CopySelection(stream, copied, true, true);
        return stream.GetBytes();
    }
    // A second project of this workspace with top-level tasks "X Y Z".
    CKTProject* SecondProject() {
        CKTProject* second = Projects().CreateProject();
        Build(second->GetRootTask(), "X Y Z");
        return second;
    }
    // The index is the position among the owner's children at which the first pasted top-level
    // task should land.
    PasteTarget TasksUnder(CKTTask* owner, int index) { return {owner, index, kpkTasks}; }

    std::map<std::string, CKTTask*> tasks;
    CKTResource* ann = nullptr;
    CKTResource* bob = nullptr;
};

TEST_F(CopyPasteTest, FragmentStepsPlaceEachTaskFromTheOneBefore) {
    // The selection is out of outline order and names A1 next to its own parent A, so the copy has
    // to sort it and drop the repeat.
    CKTKernelMemoryStream stream(CopyTasks({tasks["C"], tasks["A1"], tasks["A"]}, false, false),
                                 IKTKernelStreamBase::kModeClipboard);
    LONG value = 0;
    std::wstring marker;
    ASSERT_TRUE(stream.ReadLong(value) && stream.ReadString(marker));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(marker, L"CopyTask");
    LONG count = 0;
    stream.ReadLong(count);
    std::vector<std::string> entries;
    for (LONG i = 0; i < count; ++i) {
        // The step is relative to the entry before: 1 goes one level down, 0 stays, and -1 goes up
        // one, as from A12 at level 2 to A2 at level 1. The value 1000 marks a new top-level
        // entry.
        stream.ReadLong(value);
        entries.push_back(std::to_string(value) + " " + ReadTaskName(stream));
    }
    // A1 is written once, inside A; C, a sibling of A, starts a new top-level entry.
    EXPECT_EQ(entries,
              (std::vector<std::string>{"1000 A", "1 A1", "1 A11", "0 A12", "-1 A2", "1000 C"}));
    // Without either flag the four groups follow empty, in their order.
    std::vector<LONG> groups;
    // Reading bare longs to the end works because empty groups hold no records: the number of
    // groups, then a class id and a count for each.
    while (stream.ReadLong(value)) {
        groups.push_back(value);
    }
    EXPECT_EQ(groups, (std::vector<LONG>{4, 20, 0, 2, 0, 4, 0, 8, 0}));
}

TEST_F(CopyPasteTest, GroupsCarryWhatHangsOnTheCopiedTasksOnce) {
    // Group sizes for copies of A with either flag: links only between copied tasks.
    struct Case {
        bool assignments;
        bool links;
        std::string sizes;
    };
    for (const Case& c :
         {Case{true, true, "20:1 2:2 4:3 8:2"}, Case{false, true, "20:0 2:0 4:0 8:2"},
          Case{true, false, "20:1 2:2 4:3 8:0"}}) {
        // A11 already lies inside A, so naming it as well must not write it, its assignment or its
        // link a second time.
        const Bytes bytes = CopyTasks({tasks["A"], tasks["A11"]}, c.assignments, c.links);
        // Read it back into a workspace of its own and count what arrived.
        OtherWorkspace other;
        // This local log hides the fixture's one and listens to the other kernel. It is added
        // after that workspace is built, so its own project is not counted.
        CEventLog heard;
        other.kernel->GetClientEventManager()->AddListener(&heard);
        ASSERT_TRUE(PasteInto(*other.kernel, bytes, TasksUnder(other.Root(), 0)));
        // The sizes are read off the add events. With both flags that is Ann's calendar, two
        // resources, three assignments and two links. Without assignments the resources and the
        // calendar have no reason to come along either.
        const std::string sizes = "20:" + std::to_string(heard.Count(keCalendarMSAdd)) +
                                  " 2:" + std::to_string(heard.Count(keResourceAdd)) +
                                  " 4:" + std::to_string(heard.Count(keAssignmentAdd)) +
                                  " 8:" + std::to_string(heard.Count(keLinkAdd));
        EXPECT_EQ(sizes, c.sizes) << c.assignments << c.links;
        EXPECT_EQ(heard.Count(keTaskAdd), 5);
    }
}

TEST_F(CopyPasteTest, SubtreePastesAtThePositionWithItsLinksAndAssignments) {
    const Bytes bytes = CopyTasks({tasks["A"]});
    const std::string original = Describe(tasks["A"]);

    // Into another workspace, at position 2 of its project's top level.
    OtherWorkspace other;
    // Z stands at index 2 before the paste, so the pasted A takes that place and Z moves to 3.
    Build(other.Root(), "X Y Z W");
    ASSERT_TRUE(PasteInto(*other.kernel, bytes, TasksUnder(other.Root(), 2)));
    CKTTask* pasted = other.Root()->GetChild(2);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Describe(pasted), original);
    EXPECT_EQ(Narrow(other.Root()->GetChild(3)->GetName()), "Z");
    // The other workspace had no resources: both arrive, Ann with a calendar of her own.
    ASSERT_EQ(ResourcesOf(*other.kernel).size(), 2u);
    // One calendar belongs to the new workspace from the start and the other is Ann's. Bob brings
    // none.
    EXPECT_EQ(CalendarCount(*other.kernel), 2);

    // Into another project of this workspace: Ann and Bob are found there already.
    CKTProject* second = SecondProject();
    // Counted after the second project exists, so that nothing its creation may add is blamed on
    // the paste.
    const int calendars = CalendarCount(*kernel);
    ASSERT_TRUE(PasteInto(*kernel, bytes, TasksUnder(second->GetRootTask(), 2)));
    CKTTask* copy = second->GetRootTask()->GetChild(2);
    EXPECT_EQ(Describe(copy), original);
    EXPECT_EQ(Picture(second), "X@0#1 Y@0#2 A@0#3 A1@1#4 A11@2#5 A12@2#6 A2@1#7 Z@0#8");
    // Comparing pointers shows that the list still holds the very same two objects, not equal
    // replacements.
    EXPECT_EQ(ResourcesOf(*kernel), (std::vector<CKTResource*>{ann, bob}));
    EXPECT_EQ(CalendarCount(*kernel), calendars);
    // New objects throughout: the copy shares nothing with the original.
    CKTTask* copiedA11 = copy->GetChild(0)->GetChild(0);
    EXPECT_NE(copy->GetId(), tasks["A"]->GetId());
    EXPECT_NE(copiedA11, tasks["A11"]);
    IteratorT<IKTAssignment*> assigned = Assignments().GetAssignmentsByTask(copiedA11);
    ASSERT_FALSE(assigned.IsDone());
    // The copied task is new but its assignment points at the live Ann, because the pasted Ann was
    // merged into her.
    EXPECT_EQ(assigned.GetCurrent()->GetResource(), ann);
    EXPECT_EQ(assigned.GetCurrent()->GetTask(), copiedA11);
}

TEST_F(CopyPasteTest, TopLevelEntriesLandFromThePositionInCopiedOrder) {
    CKTProject* second = SecondProject();
    // Chosen in reverse, the tasks still land as A2, B, C, the outline order. A2 was one level
    // down in its project but heads its own entry here, so it becomes top-level.
    const Bytes bytes = CopyTasks({tasks["C"], tasks["B"], tasks["A2"]}, false, false);
    ASSERT_TRUE(PasteInto(*kernel, bytes, TasksUnder(second->GetRootTask(), 1)));
    EXPECT_EQ(Picture(second), "X@0#1 A2@0#2 B@0#3 C@0#4 Y@0#5 Z@0#6");
    // Under a task, past its last child: appended.
    ASSERT_TRUE(PasteInto(*kernel, bytes, TasksUnder(tasks["B"], 9)));
    EXPECT_EQ(Picture(), "A@0#1 A1@1#2 A11@2#3 A12@2#4 A2@1#5 B@0#6 A2@1#7 B@1#8 C@1#9 C@0#10");
}

TEST_F(CopyPasteTest, PasteIsOneUndoStep) {
    CKTProject* second = SecondProject();
    // Making the second project leaves undo steps. Without them, finding nothing to undo after a
    // single Undo proves that the paste was one step.
    undo.DiscardHistory();
    const Bytes bytes = CopyTasks({tasks["A"], tasks["C"]});
    const Bytes before = Dump(*kernel);
    ASSERT_TRUE(PasteInto(*kernel, bytes, TasksUnder(second->GetRootTask(), 2)));
    const Bytes after = Dump(*kernel);
    // If the paste had changed nothing, the undo comparison below would pass without testing
    // anything.
    ASSERT_NE(after, before);

    undo.Undo();
    EXPECT_EQ(Dump(*kernel), before);
    EXPECT_FALSE(undo.CanUndo());
    undo.Redo();
    EXPECT_EQ(Dump(*kernel), after);
    EXPECT_EQ(Describe(second->GetRootTask()->GetChild(2)), Describe(tasks["A"]));
}

TEST_F(CopyPasteTest, EqualResourceIsMergedWithItsCalendarAndADifferentOneIsAdded) {
    const Bytes bytes = CopyTasks({tasks["A"]});
    // The rate changes after the copy, so the payload still holds 3.5 while the live Bob has 4.
    // That one difference is enough to keep the two from being merged.
    bob->SetStdRate(4);
    CKTProject* second = SecondProject();
    const int calendars = CalendarCount(*kernel);
    heard.Clear();
    ASSERT_TRUE(PasteInto(*kernel, bytes, TasksUnder(second->GetRootTask(), 0)));

    // Ann is the same: the pasted Ann and her pasted calendar are gone, unannounced. Bob's rate
    // changed since the copy: the pasted Bob stays, a resource of its own.
    const std::vector<CKTResource*> resources = ResourcesOf(*kernel);
    ASSERT_EQ(resources.size(), 3u);
    CKTResource* pastedBob = resources[2];
    EXPECT_EQ(pastedBob->GetStdRate(), 3.5);
    EXPECT_EQ(CalendarCount(*kernel), calendars);
    EXPECT_EQ(heard.Count(keResourceAdd), 1);
    EXPECT_EQ(heard.Count(keCalendarMSAdd), 0);
    EXPECT_EQ(heard.Count(keAssignmentAdd), 3);

    CKTTask* copy = second->GetRootTask()->GetChild(0);
    // Each of these tasks has one assignment, so the first is the one wanted. The children reached
    // below are the copies of A11, A12 and A2.
    auto resourceOf = [&](CKTTask* task) {
        return Assignments().GetAssignmentsByTask(task).GetCurrent()->GetResource();
    };
    EXPECT_EQ(resourceOf(copy->GetChild(0)->GetChild(0)), ann);
    EXPECT_EQ(resourceOf(copy->GetChild(0)->GetChild(1)), pastedBob);
    EXPECT_EQ(resourceOf(copy->GetChild(1)), pastedBob);
    // The original assignment is still the first one listed for Ann; the pasted one has joined it
    // without replacing it.
    EXPECT_EQ(Assignments().GetAssignmentsByResource(ann).GetCurrent()->GetTask(), tasks["A11"]);
}

TEST_F(CopyPasteTest, MergedResourceLeavesACalendarAnotherPastedResourceUses) {
    // Both resources now share one calendar, so the payload holds it once. On paste Ann is merged
    // and Bob, whose rate differs, is not, so removing the calendar along with the pasted Ann
    // would leave the pasted Bob without one.
    bob->SetCalendarMS(ann->GetCalendarMS());
    const Bytes bytes = CopyTasks({tasks["A"]});
    bob->SetStdRate(4);
    CKTProject* second = SecondProject();
    const int calendars = CalendarCount(*kernel);
    heard.Clear();
    ASSERT_TRUE(PasteInto(*kernel, bytes, TasksUnder(second->GetRootTask(), 0)));

    const std::vector<CKTResource*> resources = ResourcesOf(*kernel);
    ASSERT_EQ(resources.size(), 3u);
    CKTCalendarMS* kept = resources[2]->GetCalendarMS();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, ann->GetCalendarMS());
    EXPECT_FALSE(kept->IsDead());
    EXPECT_EQ(kernel->GetCalendarManager()->GetCalendarList()->back().Get(), kept);
    // One more than before: the pasted Bob keeps the pasted calendar and does not fall back on the
    // equal one of the live Ann.
    EXPECT_EQ(CalendarCount(*kernel), calendars + 1);
    EXPECT_EQ(heard.Count(keCalendarMSAdd), 1);
}

TEST_F(CopyPasteTest, ResourcesPasteAsNewResourcesWithCopiesOfTheirCalendars) {
    const Bytes bytes = CopyResources({ann, bob});
    // The texts are taken before the paste, so they describe the originals as they were copied.
    const std::string annText = ResourceText(ann);
    const std::string bobText = ResourceText(bob);

    // The same workspace: a stream of resources is never merged.
    heard.Clear();
    // Resources have no place in an outline, so the target has neither an owner nor an index.
    ASSERT_TRUE(PasteInto(*kernel, bytes, {nullptr, -1, kpkResources}));
    std::vector<CKTResource*> resources = ResourcesOf(*kernel);
    ASSERT_EQ(resources.size(), 4u);
    EXPECT_EQ(ResourceText(resources[2]), annText);
    EXPECT_EQ(ResourceText(resources[3]), bobText);
    ASSERT_NE(resources[2]->GetCalendarMS(), nullptr);
    EXPECT_NE(resources[2]->GetCalendarMS(), ann->GetCalendarMS());
    EXPECT_EQ(resources[2]->GetCalendarMS()->GetRecord(), ann->GetCalendarMS()->GetRecord());
    // The calendar is announced before the resource that uses it, so a listener hearing of Ann can
    // already know her calendar. Bob has none, hence three events.
    EXPECT_EQ(heard.Kinds(), (std::vector<int>{keCalendarMSAdd, keResourceAdd, keResourceAdd}));

    OtherWorkspace other;
    ASSERT_TRUE(PasteInto(*other.kernel, bytes, {nullptr, -1, kpkResources}));
    resources = ResourcesOf(*other.kernel);
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(ResourceText(resources[0]), annText);
    EXPECT_EQ(ResourceText(resources[1]), bobText);
    EXPECT_EQ(resources[0]->GetCalendarMS(),
              other.kernel->GetCalendarManager()->GetCalendarList()->back().Get());
}

TEST_F(CopyPasteTest, ProjectPastesWithItsOutlineLinksAndAssignments) {
    project->SetName(L"Harbour");
    project->SetAutor(L"Ada");
    project->SetCompany(L"Works");
    project->SetStartDate(Week(1));
    const Bytes bytes = CopyProjects({project});
    const std::string original = Describe(Root());

    OtherWorkspace other;
    ASSERT_TRUE(PasteInto(*other.kernel, bytes, {nullptr, -1, kpkProjects}));
    // The other workspace had one project of its own, so the pasted one is the second and stands
    // last in the list.
    ASSERT_EQ(other.kernel->GetProjectManager()->GetCount(), 2);
    CKTProject* pasted = other.kernel->GetProjectManager()->GetProjectList()->back().Get();
    EXPECT_EQ(Narrow(pasted->GetName()), "Harbour");
    EXPECT_EQ(Narrow(pasted->GetAutor()), "Ada");
    EXPECT_EQ(Narrow(pasted->GetCompany()), "Works");
    EXPECT_EQ(DateText(pasted->GetStartDate()), DateText(Week(1)));
    // The link from A12 to C lies inside the project and comes along.
    EXPECT_EQ(Describe(pasted->GetRootTask()), original);

    ASSERT_TRUE(PasteInto(*kernel, bytes, {nullptr, -1, kpkProjects}));
    ASSERT_EQ(Projects().GetCount(), 2);
    EXPECT_EQ(Describe(Projects().GetProjectList()->back().Get()->GetRootTask()), original);
    // Unlike a stream of resources, a pasted project does merge equal resources, so Ann and Bob
    // remain the only two.
    EXPECT_EQ(ResourcesOf(*kernel), (std::vector<CKTResource*>{ann, bob}));
}

TEST_F(CopyPasteTest, VersionTwoLinkRecordsReadWithoutALagUnit) {
    CKTTask* x = tasks["B"];
    CKTTask* y = tasks["C"];
    // The link names the ids of the live B and C, which are also the ids in the two task entries.
    // Paste has to map them to the new tasks, not to the live ones.
    const Bytes bytes = CPayload(2, L"CopyTask")
                            .Long(2)
                            .Entry(1000, x)
                            .Entry(1000, y)
                            .Long(4)
                            .Group(kt_cid_calendar, 0)
                            .Group(kt_cid_resource, 0)
                            .Group(kt_cid_assignment, 0)
                            .Group(kt_cid_link, 1)
                            .Link(900, x->GetId(), y->GetId(), FinishToFinish, 0.25)
                            .Get();
    CKTProject* second = SecondProject();
    // The records follow the version the payload gives, whatever the stream held before.
    CKTKernelMemoryStream stream(bytes, IKTKernelStreamBase::kModeClipboard);
    // Set to the wrong version on purpose. If Paste kept 3 it would look for a lag unit the record
    // does not have and run past its end.
    stream.SetVersion(3);
    ASSERT_TRUE(Objects().Paste(stream, TasksUnder(second->GetRootTask(), 0)));
    // Reaching the end exactly shows that each record was read at its version 2 length.
    EXPECT_TRUE(stream.IsAtEnd());
    EXPECT_EQ(Objects().GetStreamVersion(), 2);
    CKTTask* from = second->GetRootTask()->GetChild(0);
    IteratorT<CKTLink*> links = Links().GetLinksOfTask(from, CKTLinkManager::kEndFrom, false);
    ASSERT_FALSE(links.IsDone());
    CKTLink* link = links.GetCurrent();
    EXPECT_EQ(link->GetTo(), second->GetRootTask()->GetChild(1));
    EXPECT_EQ(link->GetType(), FinishToFinish);
    EXPECT_EQ(link->GetLag(), 0.25);
    // The payload names no unit, so the lag of 0.25 is taken in days.
    EXPECT_EQ(link->GetLagUnit(), kduDay);
}

// Payloads the copy side never writes. Each must fail, leave the workspace as it was and let
// nothing be heard, whether the paste opens the only bracket or the caller holds one.
TEST_F(CopyPasteTest, PayloadsThatDoNotHoldTogetherChangeNothing) {
    CKTTask* x = tasks["B"];
    CKTTask* y = tasks["C"];
    CKTTask* phase = tasks["A"];
    CKTTask* inside = tasks["A1"];
    // Returns a reference to the payload passed in, so the cases keep that payload in a named
    // local while they go on chaining.
    auto groupsBefore = [](CPayload& payload) -> CPayload& {
        return payload.Long(4)
            .Group(kt_cid_calendar, 0)
            .Group(kt_cid_resource, 0)
            .Group(kt_cid_assignment, 0);
    };
    // The return type is deduced as a value, so the chained temporary is copied out before it
    // ends.
    auto twoTasks = [&] { return CPayload(3, L"CopyTask").Long(2).Entry(1000, x).Entry(1000, y); };
    const Bytes whole = CopyTasks({tasks["A"]});
    struct Case {
        const char* what;
        // A function rather than ready bytes: the payload is built anew for each run, from the
        // objects as they are then.
        std::function<Bytes()> payload;
        EKTPasteKind kind = kpkTasks;
    };
    const Case cases[] = {
        {"a group naming a singleton class",
         [&] {
             return CPayload(3, L"CopyTask")
                 .Long(0)
                 .Long(1)
                 .Group(kt_cid_task_manager, 1)
                 .Long(77)
                 .Long(0)
                 .Get();
         }},
        {"groups out of order",
         [&] {
             // Both groups are empty, so no record in them can be the cause of the failure.
             // Calendars have to come before the resources that refer to them.
             return twoTasks().Long(2).Group(kt_cid_resource, 0).Group(kt_cid_calendar, 0).Get();
         }},
        {"an assignment naming a live task and resource of the workspace",
         [&] {
             // Both ids exist in the workspace but not in the payload. If they were looked up
             // there, the paste would hang a new assignment on the live A11 and Ann.
             CPayload payload = twoTasks();
             payload.Long(4)
                 .Group(kt_cid_calendar, 0)
                 .Group(kt_cid_resource, 0)
                 .Group(kt_cid_assignment, 1)
                 .Assignment(901, tasks["A11"]->GetId(), ann->GetId(), 50)
                 .Group(kt_cid_link, 0);
             return payload.Get();
         }},
        {"an id no object of the payload has",
         [&] {
             CPayload payload = twoTasks();
             payload.Long(4)
                 .Group(kt_cid_calendar, 0)
                 .Group(kt_cid_resource, 0)
                 .Group(kt_cid_assignment, 1)
                 .Assignment(901, x->GetId(), 123456, 50)
                 .Group(kt_cid_link, 0);
             return payload.Get();
         }},
        {"a reference to the wrong kind of object",
         [&] {
             // The id of y is found in the payload but belongs to a task, where a resource is
             // needed. Finding an id is therefore not enough; the class has to fit as well.
             CPayload payload = twoTasks();
             payload.Long(4)
                 .Group(kt_cid_calendar, 0)
                 .Group(kt_cid_resource, 0)
                 .Group(kt_cid_assignment, 1)
                 .Assignment(901, x->GetId(), y->GetId(), 50)
                 .Group(kt_cid_link, 0);
             return payload.Get();
         }},
        {"links closing a cycle",
         [&] {
             // Either link would be valid alone. The second closes the circle x to y to x, so the
             // failure comes after a first link has been accepted and that one has to go too.
             CPayload payload = twoTasks();
             return groupsBefore(payload)
                 .Group(kt_cid_link, 2)
                 .Link(901, x->GetId(), y->GetId(), FinishToStart)
                 .Link(902, y->GetId(), x->GetId(), FinishToStart)
                 .Get();
         }},
        {"a link from a task to the phase holding it",
         [&] {
             CPayload payload =
                 CPayload(3, L"CopyTask").Long(2).Entry(1000, phase).Entry(1, inside);
             return groupsBefore(payload)
                 .Group(kt_cid_link, 1)
                 .Link(901, inside->GetId(), phase->GetId(), StartToStart)
                 .Get();
         }},
        {"the same link twice",
         [&] {
             // The two records have different ids but the same ends and type, so comparing ids
             // alone would not find the repeat.
             CPayload payload = twoTasks();
             return groupsBefore(payload)
                 .Group(kt_cid_link, 2)
                 .Link(901, x->GetId(), y->GetId(), FinishToStart)
                 .Link(902, x->GetId(), y->GetId(), FinishToStart)
                 .Get();
         }},
        {"a link of no known type",
         [&] {
             CPayload payload = twoTasks();
             return groupsBefore(payload)
                 .Group(kt_cid_link, 1)
                 .Link(901, x->GetId(), y->GetId(), 9)
                 .Get();
         }},
        {"a count beyond the bytes left",
         [&] { return CPayload(3, L"CopyTask").Long(0x7fffffff).Entry(1000, x).Get(); }},
        {"a truncated payload", [&] { return Bytes(whole.begin(), whole.end() - 40); }},
        {"a newer version",
         [&] {
             Bytes newer = whole;
             // The first byte is the low byte of the version, so this turns version 3 into 4 and
             // leaves the rest of a good payload as it was.
             newer[0] = 4;
             return newer;
         }},
        {"resources pasted as tasks", [&] { return CopyResources({ann}); }},
        {"tasks pasted as resources", [&] { return whole; }, kpkResources},
        {"tasks pasted as projects", [&] { return whole; }, kpkProjects},
        {"a resource naming a calendar the payload lacks",
         [&] {
             // Written by hand because CopyResources would add the calendar. Ann's record refers
             // to hers, and nothing in this stream supplies it.
             CKTKernelMemoryStream stream(IKTKernelStreamBase::kModeClipboard);
             stream.WriteLong(3);
             stream.WriteString(L"CopyRes");
             stream.WriteLong(1);
             stream.WriteByte(0);
             ann->WriteObject(stream);
             return stream.GetBytes();
         },
         kpkResources},
    };
    // Taken once for all cases. Since each one must leave the workspace unchanged, the same bytes
    // hold for the next.
    const Bytes before = Dump(*kernel);
    for (const Case& c : cases) {
        for (bool outerBracket : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (outerBracket ? " (in the caller's bracket)" : ""));
            const PasteTarget target{c.kind == kpkTasks ? Root() : nullptr, 1, c.kind};
            heard.Clear();
            if (outerBracket) {
                // With an outer bracket open, the failed paste is nested and cannot rely on
                // closing the last bracket to undo its work. The caller then cancels, and the
                // result must be the same as without one.
                kernel->BeginUpdate();
            }
            const bool pasted = PasteInto(*kernel, c.payload(), target);
            if (outerBracket) {
                kernel->CancelUpdate();
            }
            EXPECT_FALSE(pasted);
            EXPECT_EQ(Dump(*kernel), before);
            EXPECT_TRUE(heard.events.empty());
        }
    }
    // Afterwards ids resolve as ever and a sound payload pastes.
    EXPECT_EQ(Objects().FindById(tasks["A11"]->GetId()), tasks["A11"]);
    EXPECT_TRUE(PasteInto(*kernel, whole, TasksUnder(Root(), 1)));
}

TEST_F(CopyPasteTest, TaskPasteNeedsALiveOwner) {
    const Bytes bytes = CopyTasks({tasks["B"]});
    const Bytes before = Dump(*kernel);
    EXPECT_FALSE(PasteInto(*kernel, bytes, TasksUnder(nullptr, 0)));
    OtherWorkspace other;
    // A live task, but of another kernel. The owner has to belong to the workspace that is
    // pasting.
    EXPECT_FALSE(PasteInto(*kernel, bytes, TasksUnder(other.Root(), 0)));
    // The deleted task is then passed as owner. The dump is taken again after the deletion, so the
    // comparison covers the refused paste alone.
    Tasks().DeleteTask(tasks["C"]);
    const Bytes afterDelete = Dump(*kernel);
    EXPECT_FALSE(PasteInto(*kernel, bytes, TasksUnder(tasks["C"], 0)));
    EXPECT_EQ(Dump(*kernel), afterDelete);
    // Shows that a deletion does appear in the dump, so the equality above is a real test.
    EXPECT_NE(afterDelete, before);
}

// Payloads cut short and payloads with one byte changed, at short steps through every
// record, are read without harm: either the paste fails and nothing changed, or it
// pastes and one undo step takes it back.
TEST_F(CopyPasteTest, DamagedPayloadsNeverHarmTheWorkspace) {
    CKTProject* second = SecondProject();
    undo.DiscardHistory();
    // Tasks, a calendar, resources, assignments and a link: every kind of record.
    const Bytes whole = CopyTasks({tasks["A1"]});
    const Bytes before = Dump(*kernel);
    const PasteTarget target = TasksUnder(second->GetRootTask(), 1);
    // Starts with an empty payload and stops short of the full length, so each prefix lacks at
    // least one byte and has to be refused.
    for (std::size_t length = 0; length < whole.size(); length += 2) {
        ASSERT_FALSE(PasteInto(*kernel, Bytes(whole.begin(), whole.begin() + length), target))
            << length;
    }
    EXPECT_EQ(Dump(*kernel), before);
    for (std::size_t at = 0; at < whole.size(); at += 5) {
        Bytes damaged = whole;
        // The mask is not zero, so the byte is sure to change.
        damaged[at] ^= 0xA5;
        if (PasteInto(*kernel, damaged, target)) {
            // Some changes still give a valid payload, for instance another letter in a name.
            // Taking the paste back restores the starting state that the next round is compared
            // with.
            undo.Undo();
        }
        ASSERT_EQ(Dump(*kernel), before) << at;
    }
}

} // namespace
} // namespace kerneltest
