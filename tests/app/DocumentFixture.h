/*
 * Helpers that build a full workspace, turn it into bytes and render it as text for comparison.
 * BuildFixtureWorkspace changes a document through its managers, and Describe reads many of the
 * same managers back, so a test can compare the text before and after a load. SaveToBytes and
 * ItemBytes go through a memory archive, while CTestFolder with ReadFileBytes and WriteFileBytes
 * serves tests that need real files. A setting added to the builder shows up in text comparisons
 * only once Describe prints it too.
 */
#pragma once
// Shared set-up for the document tests: a workspace that fills every item of the file, a
// description of a workspace by content (names, not ids) to compare two workspaces with, a
// message sink that keeps what it is told, and a folder of the test's own.

#include "app/KTDocumentCore.h"
#include "app/KTDocumentProperty.h"
#include "app/KTDskStoreManager.h"
#include "app/KTFormatManager.h"
#include "app/KTGanttListManager.h"
#include "app/KTMessageSink.h"
#include "app/KTPrintSettings.h"
#include "app/KTSerializationManager.h"
#include "app/KTSerializationStream_Arch.h"
#include "app/KTTimeScaleManager.h"
#include "framework/stream/Archive.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace apptest {

using Bytes = std::vector<std::uint8_t>;

// Cuts each character down to one char, so only ASCII comes through unchanged; keep names and
// messages in the tests to ASCII.
inline std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

class CRecordingSink : public IKTMessageSink {
public:
    void ShowMessage(const std::wstring& text) override { messages.push_back(Narrow(text)); }
    std::vector<std::string> messages;
};

// A folder of the test's own under the temporary folder, removed afterwards; the process id
// keeps runs of the same test in other build trees out of it.
class CTestFolder {
public:
    CTestFolder() {
        // Null outside a running test, so a folder can be created only while a test runs, not as a
        // static object. Two folders in one test share the same path, and the second would empty
        // the first.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 (std::string("pellmark-") + std::to_string(getpid()) + "-" +
                  info->test_suite_name() + "-" + info->name());
        // Clears what an earlier run with the same process id may have left, so the test starts
        // with an empty folder.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~CTestFolder() {
        // The overload with an error code does not throw on a file system error, which in a
        // destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::filesystem::path Path(const std::string& name) const { return m_path / name; }
    static std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

private:
    std::filesystem::path m_path;
};

inline Bytes ReadFileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty result, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// What a memory archive holds; empty when it holds nothing.
inline Bytes Written(Archive& archive) {
    const BYTE* block = nullptr;
    std::size_t size = 0;
    if (!archive.GetMemoryBlock(block, size)) {
        return {};
    }
    // A copy, so the result stays valid after the archive is gone.
    return Bytes(block, block + size);
}

// The whole workspace as the file holds it, written to memory.
inline Bytes SaveToBytes(CKTDocumentCore& document) {
    // Null and zero ask for a memory block that grows as it is written, not one of fixed size.
    Archive archive(nullptr, 0, Archive::kStoring);
    document.Serialize(archive);
    return Written(archive);
}

// One item's payload on its own.
inline Bytes ItemBytes(IKTSerializationItem& item) {
    Archive archive(nullptr, 0, Archive::kStoring);
    CKTSerializationStream_Arch stream(&archive);
    item.Serialize(stream);
    return Written(archive);
}

// The cast is unchecked: the project must really be a CKTProject.
inline CKTTask* RootTask(IKTProject* project) {
    return static_cast<CKTProject*>(project)->GetRootTask();
}

inline CKTTask* AddTask(CKTKernel& kernel, CKTTask* parent, const std::wstring& name, double days) {
    // Inserting at the present child count appends, so tasks stand in the order of the calls.
    CKTTask* task =
        kernel.GetTaskManager()->InsertChild(parent, parent->GetTreeItem()->GetChildCount());
    task->SetName(name);
    task->SetDurationInUnit(days, kduDay);
    return task;
}

// Two projects with phases, a milestone, links, resources with assignments, and every
// document item away from its defaults: currency, week start and working week, page setup,
// column layouts, a collapsed phase with a taller row, a changed timescale.
inline void BuildFixtureWorkspace(CKTDocumentCore& document) {
    document.OnNewDocument();
    CKTKernel& kernel = *document.GetKernel();
    // Takes the project that OnNewDocument is relied on to create; there is no check for an empty
    // list.
    IKTProject* first = kernel.GetProjectManager()->GetProjects().GetCurrent();
    {
        // Ids the loading workspace will not hand out again: what refers to objects by id must
        // be translated on the way in.
        CKTUpdateGuard update(kernel);
        IKTProject* scrap = kernel.GetProjectManager()->CreateProject();
        AddTask(kernel, RootTask(scrap), L"Scrap", 1);
        kernel.GetProjectManager()->DeleteProject(scrap);
    }
    IKTProject* second = nullptr;
    {
        CKTUpdateGuard update(kernel);
        second = kernel.GetProjectManager()->CreateProject();
        second->SetName(L"Second");
        first->SetAutor(L"Ann");
        CKTTask* design = AddTask(kernel, RootTask(first), L"Design", 1);
        // These two children turn Design into a phase, and their order decides which row gets the
        // changed height further down.
        CKTTask* sketch = AddTask(kernel, design, L"Sketch", 2);
        CKTTask* review = AddTask(kernel, design, L"Review", 0.5);
        CKTTask* build = AddTask(kernel, RootTask(first), L"Build", 3);
        CKTTask* done = AddTask(kernel, RootTask(first), L"Done", 0);
        done->SetMilestone(true);
        AddTask(kernel, RootTask(second), L"Other", 4);
        // The links differ on purpose: two tasks within a phase, a phase to a task with a lag of
        // 1, and a finish-to-finish link into the milestone. A type or lag lost in loading
        // therefore changes the description.
        kernel.GetLinkManager()->AddLink(sketch, review, FinishToStart, 0.0, kduDay);
        kernel.GetLinkManager()->AddLink(design, build, FinishToStart, 1.0, kduDay);
        kernel.GetLinkManager()->AddLink(build, done, FinishToFinish, 0.0, kduDay);
        IKTResource* ann = kernel.GetResourceManager()->CreateResource(true);
        ann->SetName(L"Ann");
        ann->SetStdRate(42.5);
        IKTResource* steel = kernel.GetResourceManager()->CreateResource(false);
        steel->SetName(L"Steel");
        steel->SetType(krtMaterial);
        // Ann works on two tasks and Build has two resources, so assignments are tested from both
        // sides.
        kernel.GetAssignmentManager()->Assign(ann, sketch, 100.0);
        kernel.GetAssignmentManager()->Assign(ann, build, 50.0);
        kernel.GetAssignmentManager()->Assign(steel, build, 10.0);
    }
    // Describe prints nothing of the currency, document properties or print settings set from here
    // on, so a test has to compare these by other means, such as ItemBytes.
    CKTFormatManager& formats = *document.GetFormatManager();
    formats.SetCurrencyPosition(1);
    formats.SetCurrencyDecimals(3);
    formats.SetCurrencySymbol(L"EUR");
    CKTDocumentProperty& properties = *document.GetDocumentProperty();
    properties.SetWeekStartDay(1);
    properties.GetDefaultCalendar()->SetWorkingDay(6, true);
    properties.GetDefaultCalendar()->AddWorkingInterval(0.75, 0.8);
    CKTPrintSettings& print = *document.GetPrintSettings();
    print.SetPagesWide(3);
    print.SetRangeStart(45300.0);
    print.SetTitleText(L"Plan");
    print.SetBottomMargin(55.5);
    CKTDskStoreManager& layout = *document.GetDskStoreManager();
    layout.GetProjectsItem()->GetColumn(4)->width = 120.0;
    layout.GetResourceItem()->GetColumn(2)->shown = true;
    // Only the second project's layout is changed; the first keeps its own, so mixing up the two
    // projects in loading shows.
    CKTDskStore_GanttItem* gantt = layout.GetGanttItem(second->GetId());
    gantt->SetDefault(false);
    gantt->GetColumn(7)->position = 3;
    gantt->GetColumn(1)->width = 80.0;
    CKTGanttListManager& rows = *document.GetGanttListManager();
    // Child 0 is Design and its child 1 is Review, by the order of the AddTask calls above; adding
    // a task before them would move these settings to other rows.
    IKTTreeItem* designItem = RootTask(first)->GetTreeItem()->GetChild(0);
    rows.SetSubItemsVisible(designItem, false);
    rows.SetItemHeight(designItem->GetChild(1), 33.0);
    CKTTimeScale* scale = document.GetTimeScaleManager()->GetTimeScale(second);
    scale->SetTopUnit(dsuMonth);
    scale->SetBottomUnit(dsuWeek);
    scale->SetVisibleFinish(45400.0);
    document.GetUndoManager()->SetDepth(12);
}

inline void DescribeColumns(std::ostringstream& out, CKTDskStore_GridViewBase& grid) {
    std::list<CKTDskStore_GridColumn*> columns;
    // Fills the list, whose order is then the order of the text. Each column carries its position
    // as well, so the one moved to 3 reads "@3".
    grid.GetSortedColumns(columns);
    out << "{default " << grid.IsDefault();
    for (const CKTDskStore_GridColumn* column : columns) {
        out << " col" << column->columnId << "@" << column->position << " w" << column->width
            << (column->shown ? " shown" : " hidden");
    }
    out << "}";
}

// The workspace by content, with objects named rather than numbered.
inline std::string Describe(CKTDocumentCore& document) {
    // Floating-point numbers print with the stream's default six significant digits, so 45300.04
    // and 45300 read alike.
    std::ostringstream out;
    CKTKernel& kernel = *document.GetKernel();
    CKTGanttListManager& rows = *document.GetGanttListManager();
    CKTTimeScaleManager& scales = *document.GetTimeScaleManager();
    CKTDskStoreManager& layout = *document.GetDskStoreManager();
    for (auto it = kernel.GetProjectManager()->GetProjects(); !it.IsDone(); it.Next()) {
        IKTProject* project = it.GetCurrent();
        out << "project " << Narrow(project->GetName()) << " by " << Narrow(project->GetAutor())
            << " start " << project->GetStartDate() << "\n";
        IKTTreeItemManager* outline = project->GetTreeItemManager();
        for (auto item = outline->GetItems(nullptr, true); !item.IsDone(); item.Next()) {
            IKTTreeItem* node = item.GetCurrent();
            IKTTask* task = node->GetObject();
            // One dash more than the level, so level 1 gives two. A level below -1 would become a
            // huge length in the cast.
            out << "  " << std::string(static_cast<std::size_t>(node->GetLevel() + 1), '-')
                << Narrow(task->GetName()) << " " << task->GetDesignDuration()
                << (task->IsMilestone() ? " milestone" : "");
            // A task without a row in the Gantt list gets no row text, so a row lost in loading
            // also shows as a difference. The two flags are printed together: "10" is a visible
            // row whose children are hidden.
            if (const CKTGanttListItem* row = rows.FindItem(node)) {
                out << " row " << row->visible << row->subItemsVisible << " h" << row->height;
            }
            out << "\n";
        }
        const CKTTimeScale* scale = scales.GetTimeScale(project);
        // Prints the length of the visible span, not its dates, so two workspaces that show
        // different dates over the same span match.
        out << "  scale " << scale->GetZoom() << " " << scale->GetTopUnit() << "/"
            << scale->GetBottomUnit() << " " << scale->GetVisibleFinish() - scale->GetVisibleStart()
            << "\n  gantt ";
        // The id only looks up the layout in this document and is not printed, since it may differ
        // in the other workspace.
        DescribeColumns(out, *layout.GetGanttItem(project->GetId()));
        out << "\n";
    }
    for (auto it = kernel.GetLinkManager()->GetLinks(); !it.IsDone(); it.Next()) {
        IKTLink* link = it.GetCurrent();
        // Links are told apart by task names alone, so the fixture's task names should stay
        // unique.
        out << "link " << Narrow(link->GetFrom()->GetName()) << " -> "
            << Narrow(link->GetTo()->GetName()) << " type " << link->GetType() << " lag "
            << link->GetLag() << "\n";
    }
    for (auto it = kernel.GetResourceManager()->GetResources(); !it.IsDone(); it.Next()) {
        IKTResource* resource = it.GetCurrent();
        out << "resource " << Narrow(resource->GetName()) << " type " << resource->GetType()
            << " rate " << resource->GetStdRate() << " own calendar "
            << (resource->GetCalendar() != kernel.GetCalendarManager()->GetDefaultCalendar());
        for (auto a = kernel.GetAssignmentManager()->GetAssignmentsByResource(resource);
             !a.IsDone(); a.Next()) {
            out << " [" << Narrow(a.GetCurrent()->GetTask()->GetName()) << " "
                << a.GetCurrent()->GetUse() << "]";
        }
        out << "\n";
    }
    // Names only: a change in a calendar's working times does not show here.
    for (auto it = kernel.GetCalendarManager()->GetCalendars(); !it.IsDone(); it.Next()) {
        out << "calendar " << Narrow(it.GetCurrent()->GetName()) << "\n";
    }
    // A null project asks for the default timescale rather than that of a project.
    out << "default scale " << scales.GetTimeScale(nullptr)->GetTopUnit() << "\n";
    out << "projects view ";
    DescribeColumns(out, *layout.GetProjectsItem());
    out << "\nresource sheet ";
    DescribeColumns(out, *layout.GetResourceItem());
    out << "\nundo depth " << document.GetUndoManager()->GetDepth() << "\n";
    return out.str();
}

} // namespace apptest
