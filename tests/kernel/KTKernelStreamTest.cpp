// The kernel stream as a whole: the bytes a new workspace writes, round trips of a workspace
// with two projects into a fresh kernel, an older stream, and input that must be refused
// without changing anything.

#include "ProjectFixture.h"

#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTStreamException.h"
#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kerneltest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A workspace as the document makes it, without the test classes of KernelFixture.
struct Workspace {
    // Building the kernel goes through the undo manager, so it happens inside a group whose
    // history is then dropped. A new workspace therefore starts with nothing to undo, which the
    // damaged stream test relies on when it expects CanUndo to be false after a refused load.
    Workspace() {
        undo.BeginGroup();
        kernel = std::make_unique<CKTKernel>(undo);
        kernel->SetDocDefValues(&defValues);
        undo.EndGroup();
        undo.DiscardHistory();
    }
    CKTObjectManager& Objects() { return *kernel->GetObjectManager(); }
    Bytes Write() {
        CKTKernelMemoryStream stream;
        Objects().WriteAll(stream);
        return stream.GetBytes();
    }
    // A refused stream leaves ReadAll as a CKTStreamException, which passes through here to the
    // test.
    void Read(const Bytes& bytes) {
        CKTKernelMemoryStream stream(bytes, IKTKernelStreamBase::kModeFile);
        Objects().ReadAll(stream);
    }

    // The order of these members matters. The kernel is built on the undo manager and given a
    // pointer to the default values, and members are destroyed in reverse order, so the kernel
    // goes first while both are still alive.
    CSUUndoManager undo{30};
    CTestDefValues defValues;
    std::unique_ptr<CKTKernel> kernel;
};

// Weekend days keep the working shifts too; only their flag is off.
void WriteDay(CKTKernelMemoryStream& out, bool working) {
    out.WriteByte(working ? 1 : 0);
    // Two shifts, each a start and an end. A day thus takes 1 + 4 + 2 * 16 = 37 bytes.
    out.WriteLong(2);
    // 08:00, 12:00, 13:00 and 17:00 as the built-in week holds them, to the last bit.
    for (std::uint64_t bound : {0x3FD5555555555555ull, 0x3FE0000000000000ull, 0x3FE1555555555555ull,
                                0x3FE6AAAAAAAAAAAAull}) {
        // The bits are copied rather than computed because the streams are compared byte by byte.
        // 17.0 / 24 would round to a pattern ending in AB, one step above the last bound here, and
        // the comparison would fail.
        out.WriteDouble(std::bit_cast<double>(bound));
    }
}

TEST(KTKernelStream, NewWorkspaceWritesItsSingletonsCalendarAndSettings) {
    Workspace workspace;
    CKTKernelMemoryStream expected;
    // The format version, followed by the number of records, which must match the ten entries of
    // the list below.
    expected.WriteLong(3);
    expected.WriteLong(10);
    // Id by id: the managers (the link cycle checker is written as the link manager's class),
    // the workspace calendar, the task manager, the settings.
    const std::vector<std::pair<LONG, LONG>> records = {
        {9, 0}, {10, 1}, {11, 2}, {11, 3}, {13, 4}, {14, 5}, {15, 6}, {21, 7}, {7, 8}, {22, 9}};
    for (const auto& [classId, id] : records) {
        expected.WriteLong(classId);
        expected.WriteLong(id);
        // Only three of the classes have fields after the class id and id. For the others the
        // eight header bytes are the whole record.
        if (classId == 21) {
            expected.WriteString(L"");
            expected.WriteLong(7);
            for (int day = 0; day < 7; ++day) {
                WriteDay(expected, day != 0 && day != 6);
            }
            expected.WriteLong(0);
        } else if (classId == 7) {
            expected.WriteLong(0);
        } else if (classId == 22) {
            expected.WriteByte(0);
            expected.WriteDouble(40.0);
            expected.WriteDouble(20.0);
            expected.WriteDouble(8.0);
        }
    }
    const Bytes written = workspace.Write();
    // Stops here when the lengths differ, since the loop below indexes both buffers by the size of
    // one.
    ASSERT_EQ(written.size(), expected.GetBytes().size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i], expected.GetBytes()[i]) << "at byte " << i;
    }
}

// Two projects with phases and a milestone, a worker and a material assigned to tasks, an
// exception day on the workspace calendar, the second project placed under a task of the
// first, a link of every type (lags before and after, in several units, one of them reaching
// into the placed project), and a third project on its own.
struct FixtureWorkspace : Workspace {
    // The base constructor has already built the kernel and dropped its history. The order of the
    // calls below decides the object ids and so the order of the records, but the tests look ids
    // up through the members instead of writing them down.
    FixtureWorkspace() {
        CKTProjectManager& projects = *kernel->GetProjectManager();
        CKTTaskManager& tasks = *kernel->GetTaskManager();
        first = projects.CreateProject();
        second = projects.CreateProject();
        first->SetName(L"Build");
        first->SetAutor(L"Ann");
        first->SetCompany(L"Acme");
        second->SetName(L"Fit-out");
        design = tasks.InsertChild(first->GetRootTask(), 0);
        design->SetName(L"Design");
        sketch = tasks.InsertChild(design, 0);
        sketch->SetName(L"Sketch");
        sketch->SetDuration(2 * kWorkDay, kduDay);
        review = tasks.InsertChild(design, 1);
        review->SetName(L"Review");
        review->SetMilestone(true);
        wiring = tasks.InsertChild(second->GetRootTask(), 0);
        wiring->SetName(L"Wiring");
        wiring->SetNote(L"two floors");
        wiring->SetBaseCost(120.5);
        tasks.InsertProject(first->GetRootTask(), 1, second);
        CKTResourceManager& resources = *kernel->GetResourceManager();
        worker = resources.CreateResource(true);
        worker->SetName(L"Eve");
        worker->SetStdRate(50.0);
        IKTResource* material = resources.CreateResource(false);
        material->SetName(L"Cable");
        material->SetType(krtMaterial);
        material->SetStdRate(3.0);
        sketchWork = kernel->GetAssignmentManager()->Assign(worker, sketch, 1.0);
        kernel->GetAssignmentManager()->Assign(material, wiring, 40.0);
        // Gives the calendar record a non-empty list of exceptions, so that reading it and walking
        // over it both go through that part of the layout.
        kernel->GetCalendarManager()->GetDefaultCalendar()->SetExceptedDay(kMonday + 1, true);
        // Index 1 is where the second project was just placed, so this task pushes it on to index
        // 2. The outline then reads Design, Approve, Fit-out under the root.
        approve = tasks.InsertChild(first->GetRootTask(), 1);
        approve->SetName(L"Approve");
        CKTLinkManager& links = *kernel->GetLinkManager();
        // Lags are fractions of a 24-hour day and the unit is stored beside them. kWorkDay is a
        // third of a day, so kWorkDay / 4 is 1/12, two hours. EXPECT is used because a fatal
        // ASSERT returns from its function and cannot stand in a constructor.
        EXPECT_EQ(links.AddLink(sketch, review, FinishToStart, kWorkDay / 4, kduHour), NoError);
        EXPECT_EQ(links.AddLink(review, approve, StartToStart, -kWorkDay, kduDay), NoError);
        EXPECT_EQ(links.AddLink(sketch, approve, FinishToFinish, 2 * kWorkDay, kduWeek), NoError);
        EXPECT_EQ(links.AddLink(approve, wiring, StartToFinish, 0.0, kduMinute), NoError);
        // This project is not placed in another one, which gives the damage cases a task that no
        // link from the first project may reach.
        CKTProject* spare = projects.CreateProject();
        spare->SetName(L"Spare");
        stock = tasks.InsertChild(spare->GetRootTask(), 0);
        stock->SetName(L"Stock");
    }
    // The link must exist, as the result of the search is used unchecked. Records carry the ids of
    // the kernel that wrote them, so the id returned here also finds the link's record in the
    // stream.
    LONG LinkId(CKTTask* from, CKTTask* to, EKTLinkType type) {
        return kernel->GetLinkManager()->FindLink(from, to, type)->GetId();
    }
    // A task and its outline item are separate objects with separate ids and separate records.
    // Mixing the two up is one of the damage cases.
    static LONG ItemId(CKTTask* task) { return task->GetTreeItem()->GetId(); }

    // Plain pointers to objects made through the kernel's managers; they are used for lookups and
    // never deleted here.
    CKTProject* first = nullptr;
    CKTProject* second = nullptr;
    CKTTask* design = nullptr;
    CKTTask* sketch = nullptr;
    CKTTask* review = nullptr;
    CKTTask* approve = nullptr;
    CKTTask* wiring = nullptr;
    CKTTask* stock = nullptr;
    IKTResource* worker = nullptr;
    IKTAssignment* sketchWork = nullptr;
};

// What a user sees of the workspace, without ids.
std::string Describe(CKTKernel& kernel) {
    std::string text;
    // std::to_string prints six decimals, so a lag of minus a third reads -0.333333. Smaller
    // differences do not show in the text; the round trip test catches them by comparing bytes.
    const auto number = [](double value) { return std::to_string(value); };
    for (IteratorT<IKTProject*> it = kernel.GetProjectManager()->GetProjects(); !it.IsDone();
         it.Next()) {
        auto* project = static_cast<CKTProject*>(it.GetCurrent());
        text += "project " + Narrow(project->GetName()) + "/" + Narrow(project->GetAutor()) + "/" +
                Narrow(project->GetCompany()) + "\n";
        // With these arguments the items below the root are listed at every depth, but not the
        // root itself. The lines follow the order the iterators give, so a load that reorders
        // objects changes the text.
        for (IteratorT<CKTTreeItem*> items =
                 project->GetOutline()->GetItemsOf(nullptr, true, false);
             !items.IsDone(); items.Next()) {
            CKTTreeItem* item = items.GetCurrent();
            CKTTask* task = item->GetTask();
            // One dash more than the level, so that an item of level 0 has a dash too. The round
            // trip test searches for "-Fit-out" and relies on this to tell the placed item from
            // the project's own line.
            text += std::string(static_cast<std::size_t>(item->GetLevel() + 1), '-') +
                    Narrow(task->GetName()) + " #" + std::to_string(item->GetTreePos()) + " " +
                    DateText(task->GetDesignStartDate()) + " - " +
                    DateText(task->GetDesignFinishDate()) + " cost " + number(task->GetCost()) +
                    " base " + number(task->GetBaseCost()) + (task->IsMilestone() ? " M" : "") +
                    " " + Narrow(task->GetNote()) + "\n";
        }
    }
    for (IteratorT<IKTResource*> it = kernel.GetResourceManager()->GetResources(); !it.IsDone();
         it.Next()) {
        IKTResource* resource = it.GetCurrent();
        text += "resource " + Narrow(resource->GetName()) + " type " +
                std::to_string(resource->GetType()) + " rate " + number(resource->GetStdRate()) +
                (resource->GetCalendar() != nullptr ? " own calendar" : "") + "\n";
    }
    for (IteratorT<IKTAssignment*> it = kernel.GetAssignmentManager()->GetAssignments();
         !it.IsDone(); it.Next()) {
        IKTAssignment* assignment = it.GetCurrent();
        text += "assign " + Narrow(assignment->GetResource()->GetName()) + " to " +
                Narrow(assignment->GetTask()->GetName()) + " x" + number(assignment->GetUse()) +
                "\n";
    }
    for (IteratorT<IKTLink*> it = kernel.GetLinkManager()->GetLinks(); !it.IsDone(); it.Next()) {
        IKTLink* link = it.GetCurrent();
        text += "link " + Narrow(link->GetFrom()->GetName()) + " to " +
                Narrow(link->GetTo()->GetName()) + " type " + std::to_string(link->GetType()) +
                " lag " + number(link->GetLag()) + " unit " + std::to_string(link->GetLagUnit()) +
                "\n";
    }
    for (IteratorT<double> it =
             kernel.GetCalendarManager()->GetDefaultCalendar()->GetExceptedDays();
         !it.IsDone(); it.Next()) {
        text += "exception " + DateText(it.GetCurrent()) + "\n";
    }
    return text;
}

TEST(KTKernelStream, WorkspaceRoundTripsIntoAFreshKernel) {
    FixtureWorkspace original;
    const Bytes bytes = original.Write();
    Workspace loaded;
    loaded.Read(bytes);
    const std::string described = Describe(*original.kernel);
    // These searches prove that the description covers the harder parts. Two texts that both left
    // out the placed project, the assignment or the negative lag would otherwise compare equal.
    EXPECT_NE(described.find("-Fit-out"), std::string::npos) << described;
    EXPECT_NE(described.find("assign Cable to Wiring"), std::string::npos) << described;
    EXPECT_NE(described.find("link Review to Approve type 0 lag -0.333333 unit 2"),
              std::string::npos)
        << described;
    // The text is compared ahead of the bytes because a difference in it can be read. The bytes
    // then also cover the ids, the order of the records and the last bits of the numbers, which
    // the text leaves out.
    EXPECT_EQ(Describe(*loaded.kernel), described);
    // Saving what was loaded writes the same stream again.
    EXPECT_EQ(loaded.Write(), bytes);
}

// The names of an outline's listed items, projects' items by their project's name.
std::string Names(const std::vector<IKTTreeItem*>& items) {
    std::string names;
    for (IKTTreeItem* item : items) {
        IKTProject* project = item->GetProject();
        IKTTask* task = item->GetObject();
        // The project is asked for first, so an item that stands for a project gets the project's
        // name. An item with neither project nor task shows as a question mark instead of being
        // dropped, which keeps the number of names equal to the number of items.
        names += (names.empty() ? "" : " ") + Narrow(project != nullptr ? project->GetName()
                                                     : task != nullptr  ? task->GetName()
                                                                        : L"?");
    }
    return names;
}

// Each outline of a workspace as `list` gives its items.
template <class List> std::vector<std::string> Outlines(CKTKernel& kernel, const List& list) {
    std::vector<std::string> outlines;
    for (auto it = kernel.GetProjectManager()->GetProjects(); !it.IsDone(); ++it) {
        outlines.push_back(Names(list(*static_cast<CKTProject*>(it.GetCurrent())->GetOutline())));
    }
    return outlines;
}

// As a walk lists an outline: its root, then every item in pre-order.
std::vector<std::string> WalkedOutlines(CKTKernel& kernel) {
    return Outlines(kernel, [](CKTTreeItemManager& outline) {
        // GetItems leaves out the root while ListItems includes it, so the root is put in front by
        // hand to make the two lists comparable.
        std::vector<IKTTreeItem*> items{outline.GetRoot()};
        for (auto item = outline.GetItems(nullptr, true); !item.IsDone(); ++item) {
            items.push_back(item.GetCurrent());
        }
        return items;
    });
}

std::vector<std::string> ListedOutlines(CKTKernel& kernel) {
    return Outlines(kernel, [](CKTTreeItemManager& outline) { return outline.ListItems(); });
}

// A loaded outline lists its items as a walk over it does, the first time from what the
// load's check walked; a change of the outline since the load is in the list, also one made
// through a project inserted into it.
TEST(KTKernelStream, LoadedOutlinesListTheirItemsAsTheyStandWhenListed) {
    FixtureWorkspace original;
    const Bytes bytes = original.Write();
    {
        Workspace loaded;
        loaded.Read(bytes);
        const std::vector<std::string> walked = WalkedOutlines(*loaded.kernel);
        // The first outline holds the second project's tasks as well, because that project is
        // placed in it.
        EXPECT_EQ(walked[0], "Build Design Sketch Review Approve Fit-out Wiring");
        EXPECT_EQ(ListedOutlines(*loaded.kernel), walked);
        // Asked again because the first answer can come from what the load left behind, while a
        // later one may be put together differently. Both must agree with the walk.
        EXPECT_EQ(ListedOutlines(*loaded.kernel), walked);
    }
    // A second load is needed, since the lists of the first one have already been asked for. Here
    // the outline changes between the load and the first listing.
    Workspace loaded;
    loaded.Read(bytes);
    auto projects = loaded.kernel->GetProjectManager()->GetProjects();
    // Steps from Build to Fit-out, the project placed in Build's outline.
    ++projects;
    auto* inserted = static_cast<CKTProject*>(projects.GetCurrent());
    loaded.undo.BeginGroup();
    // Inserted at index 0, so Ducts comes before Wiring. The call names the inserted project's own
    // root, yet the new task must appear in Build's outline too.
    loaded.kernel->GetTaskManager()->InsertChild(inserted->GetRootTask(), 0)->SetName(L"Ducts");
    loaded.undo.EndGroup();
    const std::vector<std::string> walked = WalkedOutlines(*loaded.kernel);
    EXPECT_EQ(walked[0], "Build Design Sketch Review Approve Fit-out Ducts Wiring");
    EXPECT_EQ(ListedOutlines(*loaded.kernel), walked);
}

// Every way of cutting the stream short is refused, and the workspace stays as it was.
TEST(KTKernelStream, EveryTruncationIsRefusedAndChangesNothing) {
    FixtureWorkspace original;
    const Bytes bytes = original.Write();
    Workspace target;
    const Bytes before = target.Write();
    // Starts with an empty stream and stops one byte short of the whole, which would be accepted.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        try {
            // The same workspace takes one cut after another, so anything a refused load left
            // behind would also show in the writes that follow.
            target.Read(cut);
            ADD_FAILURE() << "accepted " << size << " of " << bytes.size() << " bytes";
        } catch (const CKTStreamException& error) {
            EXPECT_STREQ(error.what(), "Invalid File Format");
        }
        ASSERT_EQ(target.Write(), before) << "after " << size << " bytes";
    }
}

// Where each record of a version-3 workspace stream lies, found by walking the records as the
// format lays them out.
struct Record {
    LONG classId = 0;
    LONG id = 0;
    // Offset of the class id, of the record's first field, and just past the record.
    std::size_t begin = 0;
    // Eight bytes after begin, as the class id and the id take four each.
    std::size_t body = 0;
    std::size_t end = 0;
};

class RecordWalker {
public:
    explicit RecordWalker(const Bytes& bytes) : m_bytes(bytes) {}

    // Moves through the buffer from its start and does not reset the position, so a walker serves
    // for one walk.
    std::vector<Record> Walk() {
        std::vector<Record> records;
        Skip(4);
        const LONG count = Long();
        for (LONG i = 0; i < count; ++i) {
            Record record;
            record.begin = m_at;
            record.classId = Long();
            record.id = Long();
            record.body = m_at;
            SkipRecord(record.classId);
            record.end = m_at;
            records.push_back(record);
        }
        // A wrong length for one record would shift the ones after it, so ending exactly at the
        // last byte shows that the layout below agrees with the writer.
        EXPECT_EQ(m_at, m_bytes.size());
        return records;
    }

private:
    // Reads four bytes, lowest first, so 9F 86 01 00 gives 99999. The shift is done unsigned
    // because a high top byte would not fit a signed value. Skip checks no bounds, but at() throws
    // here if an earlier skip went past the end.
    LONG Long() {
        LONG value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<LONG>(static_cast<std::uint32_t>(m_bytes.at(m_at + i)) << (8 * i));
        }
        m_at += 4;
        return value;
    }
    void Skip(std::size_t bytes) { m_at += bytes; }
    // Reading the length already moves the position past it, and Skip then adds the length itself.
    // The length counts bytes, not characters.
    void SkipString() { Skip(static_cast<std::size_t>(Long())); }
    void SkipList() { Skip(4 * static_cast<std::size_t>(Long())); }
    void SkipDay() {
        Skip(1);
        Skip(16 * static_cast<std::size_t>(Long()));
    }
    // The lengths must follow the version 3 layout field by field. When a record's layout changes,
    // this switch, the offset constants and the hand-made records have to change with it.
    void SkipRecord(LONG classId) {
        switch (classId) {
        case kt_cid_task:
            // The item's id, two flag bytes and ten doubles, 86 bytes in front of the name.
            // kTaskName is the same sum.
            Skip(4 + 2 + 10 * 8);
            SkipString();
            SkipString();
            Skip(12);
            break;
        case kt_cid_tree_item:
            // Four ids come first, then the children and a second list, then the position in the
            // tree.
            Skip(16);
            SkipList();
            SkipList();
            Skip(4);
            break;
        case kt_cid_project:
            Skip(4 + 16);
            SkipString();
            SkipString();
            SkipString();
            break;
        case kt_cid_resource:
            Skip(4 + 8 + 8);
            SkipString();
            SkipString();
            SkipString();
            Skip(4);
            break;
        case kt_cid_assignment:
            Skip(16);
            break;
        case kt_cid_link:
            // The two ends, the lag, its unit and the type: 4 + 4 + 8 + 4 + 4.
            Skip(24);
            break;
        case kt_cid_calendar:
        case kt_cid_wp_calendar: {
            SkipString();
            // The number of weekdays. It is passed over without being used, since the loop below
            // takes seven days.
            Skip(4);
            for (int day = 0; day < 7; ++day) {
                SkipDay();
            }
            const LONG exceptions = Long();
            for (LONG i = 0; i < exceptions; ++i) {
                // The four bytes in front of the day tell which date the exception is for.
                Skip(4);
                SkipDay();
            }
            break;
        }
        case kt_cid_kernel_property:
            Skip(25);
            break;
        case kt_cid_task_manager:
            SkipList();
            break;
        case kt_cid_tree_item_manager:
            Skip(8);
            break;
        // A class without a case here is taken to have no fields, as holds for the managers that
        // write just their header in version 3. If a class with fields is missing, the check at
        // the end of Walk fails.
        default:
            break;
        }
    }

    // A reference, so the buffer must outlive the walker. DamagedStream uses the walker as a
    // temporary and keeps just the records.
    const Bytes& m_bytes;
    std::size_t m_at = 0;
};

// The fixture's stream, with the means to damage it record by record.
struct DamagedStream {
    explicit DamagedStream(FixtureWorkspace& fixture)
        : bytes(fixture.Write()), records(RecordWalker(bytes).Walk()) {}

    const Record& Of(LONG id) const {
        for (const Record& record : records) {
            if (record.id == id) {
                return record;
            }
        }
        // The failure is recorded, and some record is still returned because the caller needs a
        // reference to go on with.
        ADD_FAILURE() << "no record of id " << id;
        return records.front();
    }
    // The counterpart of RecordWalker::Long, lowest byte first; -1 becomes four bytes of FF. The
    // length stays the same, so the offsets in records remain right after the change.
    void SetLong(std::size_t at, LONG value) {
        for (int i = 0; i < 4; ++i) {
            bytes.at(at + i) =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        }
    }
    void SetDouble(std::size_t at, double value) {
        // Works on the bits, so a NaN or a number one step from another gets into the stream
        // exactly.
        const auto raw = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i) {
            bytes.at(at + i) = static_cast<std::uint8_t>(raw >> (8 * i));
        }
    }
    // Field `offset` bytes into the record of object `id`.
    void SetField(LONG id, std::size_t offset, LONG value) { SetLong(Of(id).body + offset, value); }
    // The record of object `id` replaced by a hand-written one.
    void Replace(LONG id, const Bytes& record) {
        // The class id and the id stay, as the replaced range starts at the body. The reference is
        // valid until records is assigned below and must not be used after that.
        const Record& old = Of(id);
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(old.body),
                    bytes.begin() + static_cast<std::ptrdiff_t>(old.end));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(old.body), record.begin(),
                     record.end());
        // The new record may have another length, which moves the records behind it. A case that
        // replaces several records in turn needs the offsets found afresh each time.
        records = RecordWalker(bytes).Walk();
    }

    // Must stay in front of records, whose initializer walks these bytes.
    Bytes bytes;
    std::vector<Record> records;
};

// Offsets of fields within records.
constexpr std::size_t kLinkFrom = 0;
constexpr std::size_t kLinkTo = 4;
constexpr std::size_t kLinkLag = 8;
// The lag's unit lies between the lag and the type, at offset 16.
constexpr std::size_t kLinkType = 20;
constexpr std::size_t kItemParent = 4;
// Offset of the number of children; child i follows at 16 + 4 + 4 * i.
constexpr std::size_t kItemChildren = 16;
constexpr std::size_t kTaskName = 4 + 2 + 10 * 8;
constexpr std::size_t kSettingsHoursPerWeek = 1;

// A tree item record as the format lays it out.
Bytes ItemRecord(LONG outline, LONG parent, LONG object, const std::vector<LONG>& children,
                 LONG treePos) {
    CKTKernelMemoryStream out;
    out.WriteLong(outline);
    out.WriteLong(parent);
    out.WriteLong(object);
    // -1 stands for no object, as it does for the missing successor in the damage cases.
    out.WriteLong(-1);
    out.WriteLong(static_cast<LONG>(children.size()));
    for (LONG child : children) {
        out.WriteLong(child);
    }
    // An empty second list, which is just its count.
    out.WriteLong(0);
    out.WriteLong(treePos);
    return out.GetBytes();
}

struct DamageCase {
    const char* what;
    // Gets the fixture too, to look up the ids of the objects whose records it changes. The
    // fixture itself must stay as it is, since the cases share it.
    std::function<void(DamagedStream&, FixtureWorkspace&)> damage;
};

// Each damaged stream is refused with "Invalid File Format" and leaves the workspace exactly as
// it was; the same workspace then still loads the undamaged stream.
TEST(KTKernelStream, DamagedStreamsAreRefusedAndChangeNothing) {
    using F = FixtureWorkspace;
    const std::vector<DamageCase> cases = {
        {"a link to an id no object has",
         [](DamagedStream& s, F& f) {
             s.SetField(f.LinkId(f.sketch, f.review, FinishToStart), kLinkFrom, 99999);
         }},
        {"a link without a successor",
         [](DamagedStream& s, F& f) {
             s.SetField(f.LinkId(f.sketch, f.review, FinishToStart), kLinkTo, -1);
         }},
        {"a link whose successor is a resource",
         [](DamagedStream& s, F& f) {
             // The id exists, so finding an object for it is not enough; the object's class has to
             // be checked as well.
             s.SetField(f.LinkId(f.sketch, f.review, FinishToStart), kLinkTo, f.worker->GetId());
         }},
        {"an assignment whose task is an outline item",
         [](DamagedStream& s, F& f) { s.SetField(f.sketchWork->GetId(), 0, F::ItemId(f.sketch)); }},
        {"an outline item among its own children",
         [](DamagedStream& s, F& f) {
             // 16 + 8 is the second child, Review, which is replaced by Design itself.
             s.SetField(F::ItemId(f.design), kItemChildren + 8, F::ItemId(f.design));
         }},
        {"a child that names another parent",
         [](DamagedStream& s, F& f) {
             // Design still lists Sketch as its child, so the two sides of the relation contradict
             // each other.
             s.SetField(F::ItemId(f.sketch), kItemParent, F::ItemId(f.review));
         }},
        {"two items each the other's parent, apart from the outline",
         [](DamagedStream& s, F& f) {
             // Sketch and Review name each other as parent and as child, so each relation agrees
             // when looked at alone. Design no longer lists them, so a walk from the root does not
             // reach them, and that is what must give the pair away.
             const LONG outline = f.first->GetOutline()->GetId();
             const LONG sketch = F::ItemId(f.sketch);
             const LONG review = F::ItemId(f.review);
             s.Replace(F::ItemId(f.design), ItemRecord(outline, f.first->GetRootItem()->GetId(),
                                                       f.design->GetId(), {}, 1));
             s.Replace(sketch, ItemRecord(outline, review, f.sketch->GetId(), {review}, 2));
             s.Replace(review, ItemRecord(outline, sketch, f.review->GetId(), {sketch}, 3));
         }},
        {"a count of objects larger than the bytes left",
         [](DamagedStream& s, F&) { s.SetLong(4, 0x7FFFFFFF); }},
        {"a list of tasks longer than the bytes left",
         [](DamagedStream& s, F& f) {
             // 1,048,576 ids would need four times as many bytes. The count must be held against
             // the bytes left before the list is read.
             s.SetField(f.kernel->GetTaskManager()->GetId(), 0, 1 << 20);
         }},
        {"a name longer than the bytes left",
         [](DamagedStream& s, F& f) { s.SetField(f.sketch->GetId(), kTaskName, 0x7FFFFFF0); }},
        {"a negative count of children",
         [](DamagedStream& s, F& f) { s.SetField(F::ItemId(f.design), kItemChildren, -2); }},
        {"a class id no kernel class has",
         [](DamagedStream& s, F& f) { s.SetLong(s.Of(f.sketch->GetId()).begin, 3); }},
        {"a class id far outside the table",
         [](DamagedStream& s, F& f) { s.SetLong(s.Of(f.sketch->GetId()).begin, 1001); }},
        {"a record under the class id that makes a link cycle checker",
         [](DamagedStream& s, F& f) {
             // The checker takes the id after the link manager's, as ids 2 and 3 show in the test
             // of a new workspace, and is written under the manager's class id.
             const LONG checker = f.kernel->GetLinkManager()->GetId() + 1;
             // On failure this returns from the lambda alone. The stream is then undamaged, and
             // the ASSERT_NE in the loop below ends the test.
             ASSERT_EQ(s.Of(checker).classId, kt_cid_link_manager);
             s.SetLong(s.Of(checker).begin, kt_cid_link_cycle_checker);
         }},
        {"links closing a cycle",
         [](DamagedStream& s, F& f) {
             // Sketch already leads to Approve, so a link from Approve back to Sketch closes the
             // circle.
             s.SetField(f.LinkId(f.approve, f.wiring, StartToFinish), kLinkTo, f.sketch->GetId());
         }},
        {"a link from a task into the phase holding it",
         [](DamagedStream& s, F& f) {
             s.SetField(f.LinkId(f.sketch, f.review, FinishToStart), kLinkTo, f.design->GetId());
         }},
        {"a link from a phase to a task inside it",
         [](DamagedStream& s, F& f) {
             s.SetField(f.LinkId(f.sketch, f.review, FinishToStart), kLinkFrom, f.design->GetId());
         }},
        {"a link from a task of the placed project to the task it is placed under",
         [](DamagedStream& s, F& f) {
             // Wiring belongs to the second project, which is placed below the first project's
             // root task. The phase holding a task must therefore be looked for across the border
             // between projects.
             const LONG id = f.LinkId(f.approve, f.wiring, StartToFinish);
             s.SetField(id, kLinkFrom, f.wiring->GetId());
             s.SetField(id, kLinkTo, f.first->GetRootTask()->GetId());
         }},
        {"a link from a task to itself",
         [](DamagedStream& s, F& f) {
             s.SetField(f.LinkId(f.sketch, f.review, FinishToStart), kLinkTo, f.sketch->GetId());
         }},
        {"a second link with the same ends and type",
         [](DamagedStream& s, F& f) {
             // Turned into Sketch to Review, finish to start, which the first link already is.
             // Both fields have to change, because two links between the same tasks may differ in
             // type alone.
             const LONG id = f.LinkId(f.sketch, f.approve, FinishToFinish);
             s.SetField(id, kLinkTo, f.review->GetId());
             s.SetField(id, kLinkType, FinishToStart);
         }},
        {"a link between projects that share none",
         [](DamagedStream& s, F& f) {
             s.SetField(f.LinkId(f.approve, f.wiring, StartToFinish), kLinkTo, f.stock->GetId());
         }},
        {"a lag that is not a number",
         [](DamagedStream& s, F& f) {
             s.SetDouble(s.Of(f.LinkId(f.review, f.approve, StartToStart)).body + kLinkLag,
                         std::numeric_limits<double>::quiet_NaN());
         }},
        // Settings a hair from the defaults, then the stream ends: the cancelled load must
        // put back the defaults to the last bit, though the record holds them equal.
        {"settings within their tolerance, then too few objects",
         [](DamagedStream& s, F& f) {
             const Record& settings = s.Of(f.kernel->GetKernelProperty()->GetId());
             s.SetDouble(settings.body + kSettingsHoursPerWeek, std::nextafter(40.0, 41.0));
             // Ends right behind the settings while the count at the start still promises more
             // objects, so the load fails after the settings were read. Shrinking the bytes leaves
             // records alone, so the reference stays valid.
             s.bytes.resize(settings.end);
         }},
    };
    FixtureWorkspace fixture;
    const Bytes good = fixture.Write();
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.what);
        DamagedStream stream(fixture);
        damage.damage(stream, fixture);
        // Guards against a case that changes nothing, which would then test the undamaged stream.
        ASSERT_NE(stream.bytes, good);
        // A new workspace for each case, so a failure in one case cannot carry over into the next.
        Workspace target;
        const Bytes before = target.Write();
        bool refused = false;
        try {
            target.Read(stream.bytes);
        } catch (const CKTStreamException& error) {
            refused = true;
            EXPECT_STREQ(error.what(), "Invalid File Format");
        }
        if (!refused) {
            ADD_FAILURE() << "accepted";
            // Goes on with the next case. The checks below hold for a refused load and would add
            // misleading failures here.
            continue;
        }
        EXPECT_EQ(target.Write(), before);
        // The refused load must leave no undo step, as a user could otherwise step into a
        // half-loaded workspace.
        EXPECT_FALSE(target.undo.CanUndo());
        ASSERT_NO_THROW(target.Read(good));
        EXPECT_EQ(Describe(*target.kernel), Describe(*fixture.kernel));
    }
}

// A small workspace written field by field as the format of `version` lays it out: a project
// "Old plan" whose outline holds Alpha and Beta, and a finish-to-start link from Alpha to Beta
// with a lag of half a day, shown in hours where the version carries the unit. Stream ids
// start at 50, so that none is an id the reading workspace uses.
Bytes HandMadeStream(LONG version) {
    // The ids run on from 50, so the outline is 51 and the last item 57; link and taskManager
    // follow as 58 and 59.
    enum : LONG { project = 50, outline, rootItem, summary, alpha, alphaItem, beta, betaItem };
    enum : LONG { link = betaItem + 1, taskManager };
    CKTKernelMemoryStream out;
    const bool managerLists = version <= 1;
    out.WriteLong(version);
    // Ten records are common to the versions: the project, its outline, three items, three tasks,
    // the link and the task manager. Version 1 adds the five managers' lists.
    out.WriteLong(managerLists ? 15 : 10);
    const auto header = [&](LONG classId, LONG id) {
        out.WriteLong(classId);
        out.WriteLong(id);
    };
    const auto list = [&](const std::vector<LONG>& ids) {
        out.WriteLong(static_cast<LONG>(ids.size()));
        for (LONG id : ids) {
            out.WriteLong(id);
        }
    };
    if (managerLists) {
        // The managers' own lists, which the reader drops: they are rebuilt from the records.
        const std::vector<std::pair<kt_classid, std::vector<LONG>>> managers = {
            {kt_cid_resource_manager, {}},
            {kt_cid_assignment_manager, {}},
            {kt_cid_project_manager, {project}},
            {kt_cid_calendar_manager, {}},
            {kt_cid_link_manager, {link}}};
        for (const auto& [classId, ids] : managers) {
            header(classId, 40 + classId);
            list(ids);
        }
    }
    header(kt_cid_project, project);
    // The outline's record comes later, so the reader has to accept an id whose object it has not
    // yet met. The items name their children and tasks ahead of their records in the same way.
    out.WriteLong(outline);
    out.WriteDouble(Week(1, 17));
    out.WriteDouble(Week(0, 8));
    out.WriteString(L"Hand");
    out.WriteString(L"");
    out.WriteString(L"Old plan");
    header(kt_cid_tree_item_manager, outline);
    out.WriteLong(project);
    out.WriteLong(rootItem);
    const auto item = [&](LONG id, LONG parent, LONG object, const std::vector<LONG>& children,
                          LONG treePos) {
        header(kt_cid_tree_item, id);
        out.WriteLong(outline);
        out.WriteLong(parent);
        out.WriteLong(object);
        out.WriteLong(-1);
        list(children);
        list({});
        out.WriteLong(treePos);
    };
    // The root has no parent and position 0; its children follow with 1 and 2 in the order of the
    // list.
    item(rootItem, -1, summary, {alphaItem, betaItem}, 0);
    item(alphaItem, rootItem, alpha, {}, 1);
    item(betaItem, rootItem, beta, {}, 2);
    const auto task = [&](LONG id, LONG ownItem, const std::wstring& name, double start,
                          double finish) {
        header(kt_cid_task, id);
        out.WriteLong(ownItem);
        out.WriteByte(0);
        out.WriteByte(0);
        // Ten doubles in which the length, finish and start appear twice. For Alpha, from 08:00 to
        // 17:00, the length is 9 / 24 = 0.375.
        out.WriteDouble(0.0);
        out.WriteDouble(finish - start);
        out.WriteDouble(finish);
        out.WriteDouble(start);
        out.WriteDouble(0.0);
        out.WriteDouble(0.0);
        out.WriteDouble(0.0);
        out.WriteDouble(finish - start);
        out.WriteDouble(finish);
        out.WriteDouble(start);
        out.WriteString(name);
        out.WriteString(L"");
        out.WriteLong(tvStart);
        out.WriteLong(tvDuration);
        out.WriteLong(kduDay);
    };
    task(summary, rootItem, L"Old plan", Week(0, 8), Week(1, 17));
    task(alpha, alphaItem, L"Alpha", Week(0, 8), Week(0, 17));
    task(beta, betaItem, L"Beta", Week(1, 8), Week(1, 17));
    header(kt_cid_link, link);
    out.WriteLong(alpha);
    out.WriteLong(beta);
    out.WriteDouble(0.5);
    // The unit sits in front of the type, so an older record read with this layout would take the
    // type for the unit and then run into the next record.
    if (version >= 3) {
        out.WriteLong(kduHour);
    }
    out.WriteLong(FinishToStart);
    header(kt_cid_task_manager, taskManager);
    // The summary task belongs in the list too, though the outline walk in the test leaves it out.
    list({summary, alpha, beta});
    return out.GetBytes();
}

// Version 2 lacks the lag unit of links, which read as days; version 1 also carries the
// managers' lists, which are dropped; a version above 3 reads as 3. Saved again, each is a
// version-3 stream.
TEST(KTKernelStream, EveryVersionReadsByItsOwnLayout) {
    // Version 4 is written with the version 3 layout, so it keeps hours as the unit.
    const std::vector<std::pair<LONG, EKTDurationUnit>> versions = {
        {1, kduDay}, {2, kduDay}, {3, kduHour}, {4, kduHour}};
    for (const auto& [version, unit] : versions) {
        SCOPED_TRACE("version " + std::to_string(version));
        Workspace loaded;
        ASSERT_NO_THROW(loaded.Read(HandMadeStream(version)));
        CKTProjectManager& projects = *loaded.kernel->GetProjectManager();
        // Stops here unless there is exactly one project, since the next line takes the iterator's
        // current item without checking for an end.
        ASSERT_EQ(projects.GetCount(), 1);
        auto* project = static_cast<CKTProject*>(projects.GetProjects().GetCurrent());
        EXPECT_EQ(project->GetAutor(), L"Hand");
        std::vector<std::wstring> names;
        for (IteratorT<CKTTreeItem*> it = project->GetOutline()->GetItemsOf(nullptr, true, false);
             !it.IsDone(); it.Next()) {
            names.push_back(it.GetCurrent()->GetTask()->GetName());
        }
        EXPECT_EQ(names, (std::vector<std::wstring>{L"Alpha", L"Beta"}));
        std::vector<IKTLink*> links;
        for (IteratorT<IKTLink*> it = loaded.kernel->GetLinkManager()->GetLinks(); !it.IsDone();
             it.Next()) {
            links.push_back(it.GetCurrent());
        }
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0]->GetFrom()->GetName(), L"Alpha");
        EXPECT_EQ(links[0]->GetTo()->GetName(), L"Beta");
        EXPECT_EQ(links[0]->GetType(), FinishToStart);
        EXPECT_EQ(links[0]->GetLag(), 0.5);
        EXPECT_EQ(links[0]->GetLagUnit(), unit);
        // The start that Beta's record holds, Week(1, 8), must still stand after the load.
        EXPECT_EQ(DateText(links[0]->GetTo()->GetDesignStartDate()), "2024-01-09 08:00");

        const Bytes saved = loaded.Write();
        Workspace again;
        again.Read(saved);
        EXPECT_EQ(again.Write(), saved);
        // The version's lowest byte, which comes first in the stream. It is 3 for the version 4
        // input as well.
        EXPECT_EQ(saved[0], 3);
    }
}

// Clipboard data carries no outline: the task record leaves out its item and the project
// record its outline manager, and each reads back in the same mode into any object of its
// class, whose own outline stays as it was.
TEST(KTKernelStream, ClipboardRecordsLeaveOutTheOutline) {
    FixtureWorkspace fixture;
    // Writes the object's fields alone, without the class id and id that precede them in a whole
    // stream.
    const auto record = [](CKTObject& object, LONG mode) {
        CKTKernelMemoryStream out(mode);
        object.Write(out);
        return out.GetBytes();
    };
    CKTProject* fresh = fixture.kernel->GetProjectManager()->CreateProject();
    CKTTask* blank = fixture.kernel->GetTaskManager()->InsertChild(fresh->GetRootTask(), 0);
    const std::vector<std::pair<CKTObject*, CKTObject*>> pairs = {{fixture.wiring, blank},
                                                                  {fixture.first, fresh}};
    for (const auto& [source, target] : pairs) {
        SCOPED_TRACE(source->GetClassId());
        const Bytes file = record(*source, IKTKernelStreamBase::kModeFile);
        const Bytes clipboard = record(*source, IKTKernelStreamBase::kModeClipboard);
        // In both classes the outline reference is the first field and four bytes long, so the
        // clipboard record must equal the file record from its fifth byte on.
        ASSERT_EQ(file.size(), clipboard.size() + 4);
        EXPECT_TRUE(std::equal(clipboard.begin(), clipboard.end(), file.begin() + 4));

        // Taken before the read; its first four bytes are the reference that has to survive.
        const Bytes targetFile = record(*target, IKTKernelStreamBase::kModeFile);
        CKTKernelMemoryStream in(clipboard, IKTKernelStreamBase::kModeClipboard);
        {
            CKTUpdateGuard update(*fixture.kernel);
            target->Read(in);
        }
        EXPECT_TRUE(in.IsAtEnd());
        EXPECT_FALSE(in.IsFailed());
        const Bytes read = record(*target, IKTKernelStreamBase::kModeFile);
        // The same outline reference, then the copied fields.
        EXPECT_TRUE(std::equal(targetFile.begin(), targetFile.begin() + 4, read.begin()));
    }
    // Compared once both reads are done, so it also shows that reading the project did not disturb
    // the task inside it.
    EXPECT_EQ(record(*blank, IKTKernelStreamBase::kModeClipboard),
              record(*fixture.wiring, IKTKernelStreamBase::kModeClipboard));
    EXPECT_EQ(blank->GetName(), L"Wiring");
    EXPECT_EQ(blank->GetTreeItem()->GetParent(), fresh->GetRootItem());
    EXPECT_EQ(fresh->GetAutor(), L"Ann");
    EXPECT_EQ(fresh->GetCompany(), L"Acme");
}

} // namespace
} // namespace kerneltest
