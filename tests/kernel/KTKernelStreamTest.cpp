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

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace kerneltest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A workspace as the document makes it, without the test classes of KernelFixture.
struct Workspace {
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
    void Read(const Bytes& bytes) {
        CKTKernelMemoryStream stream(bytes, IKTKernelStreamBase::kModeFile);
        Objects().ReadAll(stream);
    }

    CSUUndoManager undo{30};
    CTestDefValues defValues;
    std::unique_ptr<CKTKernel> kernel;
};

// Weekend days keep the working shifts too; only their flag is off.
void WriteDay(CKTKernelMemoryStream& out, bool working) {
    out.WriteByte(working ? 1 : 0);
    out.WriteLong(2);
    // 08:00, 12:00, 13:00 and 17:00 as the built-in week holds them, to the last bit.
    for (std::uint64_t bound : {0x3FD5555555555555ull, 0x3FE0000000000000ull, 0x3FE1555555555555ull,
                                0x3FE6AAAAAAAAAAAAull}) {
        out.WriteDouble(std::bit_cast<double>(bound));
    }
}

TEST(KTKernelStream, NewWorkspaceWritesItsSingletonsCalendarAndSettings) {
    Workspace workspace;
    CKTKernelMemoryStream expected;
    expected.WriteLong(3);
    expected.WriteLong(10);
    // Id by id: the managers (the link cycle checker is written as the link manager's class),
    // the workspace calendar, the task manager, the settings.
    const std::vector<std::pair<LONG, LONG>> records = {
        {9, 0}, {10, 1}, {11, 2}, {11, 3}, {13, 4}, {14, 5}, {15, 6}, {21, 7}, {7, 8}, {22, 9}};
    for (const auto& [classId, id] : records) {
        expected.WriteLong(classId);
        expected.WriteLong(id);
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
    FixtureWorkspace() {
        CKTProjectManager& projects = *kernel->GetProjectManager();
        CKTTaskManager& tasks = *kernel->GetTaskManager();
        CKTProject* first = projects.CreateProject();
        CKTProject* second = projects.CreateProject();
        first->SetName(L"Build");
        first->SetAutor(L"Ann");
        first->SetCompany(L"Acme");
        second->SetName(L"Fit-out");
        CKTTask* design = tasks.InsertChild(first->GetRootTask(), 0);
        design->SetName(L"Design");
        CKTTask* sketch = tasks.InsertChild(design, 0);
        sketch->SetName(L"Sketch");
        sketch->SetDuration(2 * kWorkDay, kduDay);
        CKTTask* review = tasks.InsertChild(design, 1);
        review->SetName(L"Review");
        review->SetMilestone(true);
        CKTTask* wiring = tasks.InsertChild(second->GetRootTask(), 0);
        wiring->SetName(L"Wiring");
        wiring->SetNote(L"two floors");
        wiring->SetBaseCost(120.5);
        tasks.InsertProject(first->GetRootTask(), 1, second);
        CKTResourceManager& resources = *kernel->GetResourceManager();
        IKTResource* worker = resources.CreateResource(true);
        worker->SetName(L"Eve");
        worker->SetStdRate(50.0);
        IKTResource* material = resources.CreateResource(false);
        material->SetName(L"Cable");
        material->SetType(krtMaterial);
        material->SetStdRate(3.0);
        kernel->GetAssignmentManager()->Assign(worker, sketch, 1.0);
        kernel->GetAssignmentManager()->Assign(material, wiring, 40.0);
        kernel->GetCalendarManager()->GetDefaultCalendar()->SetExceptedDay(kMonday + 1, true);
        CKTTask* approve = tasks.InsertChild(first->GetRootTask(), 1);
        approve->SetName(L"Approve");
        CKTLinkManager& links = *kernel->GetLinkManager();
        EXPECT_EQ(links.AddLink(sketch, review, FinishToStart, kWorkDay / 4, kduHour), NoError);
        EXPECT_EQ(links.AddLink(review, approve, StartToStart, -kWorkDay, kduDay), NoError);
        EXPECT_EQ(links.AddLink(sketch, approve, FinishToFinish, 2 * kWorkDay, kduWeek), NoError);
        EXPECT_EQ(links.AddLink(approve, wiring, StartToFinish, 0.0, kduMinute), NoError);
        CKTProject* spare = projects.CreateProject();
        spare->SetName(L"Spare");
        tasks.InsertChild(spare->GetRootTask(), 0)->SetName(L"Stock");
    }
};

// What a user sees of the workspace, without ids.
std::string Describe(CKTKernel& kernel) {
    std::string text;
    const auto number = [](double value) { return std::to_string(value); };
    for (IteratorT<IKTProject*> it = kernel.GetProjectManager()->GetProjects(); !it.IsDone();
         it.Next()) {
        auto* project = static_cast<CKTProject*>(it.GetCurrent());
        text += "project " + Narrow(project->GetName()) + "/" + Narrow(project->GetAutor()) + "/" +
                Narrow(project->GetCompany()) + "\n";
        for (IteratorT<CKTTreeItem*> items =
                 project->GetOutline()->GetItemsOf(nullptr, true, false);
             !items.IsDone(); items.Next()) {
            CKTTreeItem* item = items.GetCurrent();
            CKTTask* task = item->GetTask();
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
    EXPECT_NE(described.find("-Fit-out"), std::string::npos) << described;
    EXPECT_NE(described.find("assign Cable to Wiring"), std::string::npos) << described;
    EXPECT_NE(described.find("link Review to Approve type 0 lag -0.333333 unit 2"),
              std::string::npos)
        << described;
    EXPECT_EQ(Describe(*loaded.kernel), described);
    // Saving what was loaded writes the same stream again.
    EXPECT_EQ(loaded.Write(), bytes);
}

// Every way of cutting the stream short is refused, and the workspace stays as it was.
TEST(KTKernelStream, EveryTruncationIsRefusedAndChangesNothing) {
    FixtureWorkspace original;
    const Bytes bytes = original.Write();
    Workspace target;
    const Bytes before = target.Write();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        try {
            target.Read(cut);
            ADD_FAILURE() << "accepted " << size << " of " << bytes.size() << " bytes";
        } catch (const CKTStreamException& error) {
            EXPECT_STREQ(error.what(), "Invalid File Format");
        }
        ASSERT_EQ(target.Write(), before) << "after " << size << " bytes";
    }
}

} // namespace
} // namespace kerneltest
