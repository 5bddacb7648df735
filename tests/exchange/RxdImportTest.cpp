// The rxd project import over files made by a generator written from the format's tables,
// apart from the reader; one hex pin keeps the generator honest.

#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"
#include "app/KTGanttListItem.h"
#include "app/KTGanttListManager.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "exchange/RxdImporter.h"
#include "kernel/DateTimeParts.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTCalendarRecord.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "platform/base/Paths.h"

#include "tests/app/DocumentFixture.h"
#include "tests/exchange/RxdFileGenerator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace rxdgen;

// Gives each test a folder of its own for the generated files, and a shortcut that runs a fresh
// importer on a document's managers.
class RxdImport : public ::testing::Test {
protected:
    std::wstring Save(const Bytes& bytes, const std::string& name = "plan.rxd") const {
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before its path is handed out.
        std::ofstream(m_dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return platform::WidePath((m_dir / name).string());
    }
    // Each file under a name of its own: rewriting one file over and over waits for the disk.
    bool Import(CKTDocumentCore& document, const Bytes& bytes) {
        RxdImporter importer;
        importer.SetKernel(document.GetKernel());
        importer.SetFormatManager(document.GetFormatManager());
        importer.SetGanttListManager(document.GetGanttListManager());
        importer.SetTimeScaleManager(document.GetTimeScaleManager());
        // The importer takes a path, not bytes, so every call goes through a real file; the
        // counter gives plan1.rxd, plan2.rxd and so on.
        return importer.Import(Save(bytes, "plan" + std::to_string(++m_files) + ".rxd"));
    }

    apptest::CTestFolder m_folder;
    // Initialized from m_folder, so it has to be declared after it.
    const fs::path m_dir = m_folder.Path("");
    int m_files = 0;
};

// Walks to the end of the project list, where the tests expect a newly imported project to be.
// Returns null if there are no projects.
IKTProject* LastProject(CKTKernel* kernel) {
    IKTProject* last = nullptr;
    for (IteratorT<IKTProject*> it = kernel->GetProjectManager()->GetProjects(); !it.IsDone();
         it.Next()) {
        last = it.GetCurrent();
    }
    return last;
}

IKTTreeItem* RootItem(IKTProject* project) {
    return project->GetTreeItemManager()->GetRoot();
}

// The index counts from 0 among direct children and is not checked here, so callers assert the
// child count or know the plan's shape.
IKTTask* Child(IKTTreeItem* item, int index) {
    return item->GetChild(index)->GetObject();
}

std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Compares one header and one resource with bytes spelled out by hand, without the importer. The
// rows follow the fields: "Ann" is length 03000000 and then 416e6e, and the rate 1.5 ends in f83f
// because its high bytes come last.
TEST(RxdGenerator, WritesTheFormatsBytes) {
    Writer w;
    w.Header();
    w.Resource({"Ann", "", 0, 7, "a@b", 1.5});
    EXPECT_EQ(Hex(w.bytes), "050000000000000007000000"
                            "5155494c4d415000"
                            "03000000416e6e"
                            "00000000"
                            "00000000"
                            "07000000"
                            "03000000614062"
                            "000000000000f83f");
}

TEST_F(RxdImport, Version6PlanBecomesOneNewProject) {
    CKTDocumentCore document;
    document.GetKernel();
    // Counted beforehand because a fresh document may already hold projects; the import must add
    // exactly one to whatever is there.
    const int projectsBefore = document.GetKernel()->GetProjectManager()->GetCount();
    ASSERT_TRUE(Import(document, Generate(Plan(6))));
    CKTKernel* kernel = document.GetKernel();
    ASSERT_EQ(kernel->GetProjectManager()->GetCount(), projectsBefore + 1);
    IKTProject* project = LastProject(kernel);
    EXPECT_EQ(project->GetName(), L"Root"); // the root record names the project
    EXPECT_EQ(project->GetCompany(), L"Firm");
    EXPECT_EQ(project->GetAutor(), L"Ann");
    IKTTreeItem* root = RootItem(project);
    ASSERT_EQ(root->GetChildCount(), 3);
    IKTTask* walls = Child(root, 0);
    EXPECT_EQ(walls->GetName(), L"Walls");
    EXPECT_EQ(walls->GetNote(), L"brick");
    // Amount 1.0 over base 4.0 from the plan.
    EXPECT_DOUBLE_EQ(walls->GetComplete(), 0.25);
    EXPECT_TRUE(walls->HasDeadline());
    EXPECT_DOUBLE_EQ(walls->GetDeadline(), 46090.0);
    EXPECT_DOUBLE_EQ(walls->GetStartDate(), 46083.0);
    EXPECT_EQ(Child(root->GetChild(1), 0)->GetName(), L"Tiles");
    EXPECT_TRUE(Child(root, 2)->IsMilestone());

    std::vector<std::wstring> resources;
    for (IteratorT<IKTResource*> it = kernel->GetResourceManager()->GetResources(); !it.IsDone();
         it.Next()) {
        IKTResource* r = it.GetCurrent();
        resources.push_back(r->GetName() + L"|" + r->GetEMail() + L"|" +
                            std::to_wstring(static_cast<int>(r->GetType())));
    }
    // The type number is not the file's kind: Ann has kind 0 and becomes 1, Sand has kind 1 and
    // becomes 0.
    EXPECT_EQ(resources, (std::vector<std::wstring>{L"Ann|ann@example.org|1", L"Sand||0"}));
    int assignments = 0;
    for (IteratorT<IKTAssignment*> it = kernel->GetAssignmentManager()->GetAssignmentsByTask(walls);
         !it.IsDone(); it.Next()) {
        ++assignments;
    }
    EXPECT_EQ(assignments, 2); // units 0 give none

    IKTTask* tiles = Child(root->GetChild(1), 0);
    EXPECT_NE(kernel->GetLinkManager()->FindLink(walls, tiles, FinishToStart), nullptr);
    // The file gives this link type 7, so this also pins that an unknown type falls back to
    // finish-to-start.
    EXPECT_NE(kernel->GetLinkManager()->FindLink(tiles, Child(root, 2), FinishToStart), nullptr);

    EXPECT_EQ(document.GetFormatManager()->GetCurrencySymbol(), L"EUR");
    // The file stores position 0, which is expected to map to 1 in the format manager, while the
    // decimals are carried over as they are.
    EXPECT_EQ(document.GetFormatManager()->GetCurrencyPosition(), 1);
    EXPECT_EQ(document.GetFormatManager()->GetCurrencyDecimals(), 3);

    IKTCalendarMS* calendar = kernel->GetCalendarManager()->GetDefaultCalendar();
    // The calendar counts days from Sunday as 0, whereas the file's flags start on Monday. Flags 5
    // and 6, both 1, therefore turn up here as days 6 and 0.
    EXPECT_FALSE(calendar->IsWorkingDay(6));
    EXPECT_FALSE(calendar->IsWorkingDay(0));
    EXPECT_TRUE(calendar->IsWorkingDay(1));
    ASSERT_EQ(calendar->GetShiftCount(1), 2);
    EXPECT_EQ(calendar->GetShift(1, 1), (WorkShift{13.0 / 24.0, 17.0 / 24.0}));

    // Row heights: the root's is skipped, one of 0 or less is ignored.
    CKTGanttListManager* rows = document.GetGanttListManager();
    EXPECT_DOUBLE_EQ(rows->FindItem(walls->GetTreeItem())->height, 31.0);
    EXPECT_DOUBLE_EQ(rows->FindItem(tiles->GetTreeItem())->height, 25.0);
    // Roof stores -4. The list may either have no row for it or have one at the height of 20, so
    // both outcomes are accepted; the root, which stores 40, is checked the same way.
    const CKTGanttListItem* roofRow = rows->FindItem(root->GetChild(1));
    EXPECT_TRUE(roofRow == nullptr || roofRow->height == 20.0);
    const CKTGanttListItem* rootRow = rows->FindItem(root);
    EXPECT_TRUE(rootRow == nullptr || rootRow->height == 20.0);
}

TEST_F(RxdImport, FieldRulesByVersionAndValue) {
    {
        // Version 3: no day flags, the extra settings, no row heights.
        CKTDocumentCore document;
        GenFile f = Plan(3);
        ASSERT_TRUE(Import(document, Generate(f)));
        // Without flags in the file, Saturday is still expected to be a day off.
        EXPECT_FALSE(
            document.GetKernel()->GetCalendarManager()->GetDefaultCalendar()->IsWorkingDay(6));
        IKTTreeItem* root = RootItem(LastProject(document.GetKernel()));
        const CKTGanttListItem* row = document.GetGanttListManager()->FindItem(root->GetChild(0));
        EXPECT_TRUE(row == nullptr || row->height == 20.0);
    }
    {
        // Version 4 carries row heights.
        CKTDocumentCore document;
        ASSERT_TRUE(Import(document, Generate(Plan(4))));
        IKTTreeItem* root = RootItem(LastProject(document.GetKernel()));
        EXPECT_DOUBLE_EQ(document.GetGanttListManager()->FindItem(root->GetChild(0))->height, 31.0);
    }
    {
        // A Saturday flag of 0 makes Saturday a working day of two shifts; completion base 0.9
        // truncates to nothing; a milestone with children is a phase.
        CKTDocumentCore document;
        GenFile f = Plan(6);
        // Index 5 is Saturday in the file, which is day 6 in the calendar calls below.
        f.dayFlags[5] = 0;
        // The base is cut to a whole number before dividing, so 0.9 becomes 0 and the task counts
        // as not started instead of 0.5 / 0.9 done.
        f.root.children[0].completionBase = 0.9;
        f.root.children[0].completionAmount = 0.5;
        // Roof still has its child Tiles, and having children outweighs the milestone flag.
        f.root.children[1].milestone = 1;
        f.root.children[1].children[0].completionBase = 1.0;
        // 7.0 out of 1.0 would be seven times complete, so the result has to be held at 1.
        f.root.children[1].children[0].completionAmount = 7.0;
        ASSERT_TRUE(Import(document, Generate(f)));
        IKTCalendarMS* calendar = document.GetKernel()->GetCalendarManager()->GetDefaultCalendar();
        ASSERT_TRUE(calendar->IsWorkingDay(6));
        ASSERT_EQ(calendar->GetShiftCount(6), 2);
        EXPECT_EQ(calendar->GetShift(6, 0), (WorkShift{8.0 / 24.0, 12.0 / 24.0}));
        EXPECT_EQ(calendar->GetShift(6, 1), (WorkShift{13.0 / 24.0, 17.0 / 24.0}));
        IKTTreeItem* root = RootItem(LastProject(document.GetKernel()));
        EXPECT_EQ(Child(root, 0)->GetComplete(), 0.0);
        EXPECT_FALSE(Child(root, 1)->IsMilestone());
        EXPECT_EQ(root->GetChild(1)->GetChildCount(), 1);
        EXPECT_EQ(Child(root->GetChild(1), 0)->GetComplete(), 1.0); // clamped
    }
}

// Runs settings 0 to 5 against the expected pair of units, then 9 as a value outside the table.
// Settings 4 and 5 both give years on both tiers.
TEST_F(RxdImport, ScaleSettingSetsTheTiers) {
    const struct {
        std::int32_t scale;
        int top;
        int bottom;
    } cases[] = {{0, dsuWeek, dsuDay},     {1, dsuMonth, dsuWeek}, {2, dsuYear, dsuMonth},
                 {3, dsuYear, dsuQuarter}, {4, dsuYear, dsuYear},  {5, dsuYear, dsuYear}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        // A new document for each case, so a setting that did nothing can't pass on the units left
        // by the case before.
        CKTDocumentCore document;
        GenFile f = Plan(6);
        f.scale = c.scale;
        ASSERT_TRUE(Import(document, Generate(f)));
        CKTTimeScale* scale =
            document.GetTimeScaleManager()->GetTimeScale(LastProject(document.GetKernel()));
        EXPECT_EQ(scale->GetTopUnit(), c.top);
        EXPECT_EQ(scale->GetBottomUnit(), c.bottom);
    }
    // The defaults come from a document that never imported anything, so the check for setting 9
    // holds even if the default units change.
    CKTDocumentCore untouched;
    CKTTimeScale* defaults = untouched.GetTimeScaleManager()->GetTimeScale(nullptr);
    CKTDocumentCore document;
    GenFile f = Plan(6);
    f.scale = 9;
    ASSERT_TRUE(Import(document, Generate(f)));
    CKTTimeScale* scale =
        document.GetTimeScaleManager()->GetTimeScale(LastProject(document.GetKernel()));
    EXPECT_EQ(scale->GetTopUnit(), defaults->GetTopUnit());
    EXPECT_EQ(scale->GetBottomUnit(), defaults->GetBottomUnit());
}

// Pins where FindSections sees a marker. The cases fit blocks of 1024 bytes that start at byte 20
// and advance by 1020, so the second starts at 1040. A marker on a block's first byte is passed
// over: 20 is missed and 21 found, and 1040, the last four bytes of one block and the first of the
// next, is missed by both.
TEST_F(RxdImport, MarkerIsSearchedInOverlappingBlocks) {
    const struct {
        const char* name;
        std::size_t markerAt;
        std::size_t minSize;
        std::vector<std::pair<std::size_t, Bytes>> before;
        bool found;
        // Needed to keep the last block short. With the marker at 1100 the root-only file ends at
        // byte 1618, before the second block's end at 2064, while the full plan would run to 2405
        // and fill it.
        bool small = false; // a plan of the root task only
    } cases[] = {
        {"just after the header is passed over", 20, 3000, {}, false},
        {"one byte later is found", 21, 0, {}, true},
        {"at a block's last four bytes", 20 + 1020, 3000, {}, false},
        {"in a short last block", 1100, 0, {}, false, true},
        {"in a full second block", 1100, 20 + 1020 + 1024, {}, true, true},
        {"after a version 7", 1100, 3000, {{21, Marker(7)}}, true},
        {"after a version 0", 1100, 3000, {{21, Marker(0)}}, true},
        {"a bad version hides the block's later marker", 600, 3000, {{21, Marker(7)}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GenFile f = Plan(6);
        f.markerAt = c.markerAt;
        f.minSize = c.minSize;
        // The decoy at 21 sits in the first block. A valid marker at 1100 is in the next block and
        // is still found, but one at 600 shares the decoy's block and is lost, since the search
        // moves on after a bad version.
        f.before = c.before;
        if (c.small) {
            f.root.children.clear();
            f.links.clear();
        }
        const Bytes bytes = Generate(f);
        std::size_t offset = 0;
        int version = 0;
        EXPECT_EQ(RxdImporter::FindSections(bytes, offset, version), c.found);
        if (c.found) {
            // The sections start after the four letters and the four-byte version, hence 8 past
            // the marker.
            EXPECT_EQ(offset, c.markerAt + 8);
            EXPECT_EQ(version, 6);
        }
    }
}

// What an import must leave alone when it fails.
std::wstring Snapshot(CKTDocumentCore& document) {
    CKTKernel* kernel = document.GetKernel();
    std::wstring text = std::to_wstring(kernel->GetProjectManager()->GetCount());
    for (IteratorT<IKTResource*> it = kernel->GetResourceManager()->GetResources(); !it.IsDone();
         it.Next()) {
        text += L"," + it.GetCurrent()->GetName();
    }
    CKTFormatManager* formats = document.GetFormatManager();
    text += L"|" + formats->GetCurrencySymbol() + std::to_wstring(formats->GetCurrencyPosition()) +
            std::to_wstring(formats->GetCurrencyDecimals());
    IKTCalendarMS* calendar = kernel->GetCalendarManager()->GetDefaultCalendar();
    for (int day = 0; day < 7; ++day) {
        text += calendar->IsWorkingDay(day) ? L"w" : L"-";
    }
    return text;
}

// Overwrites four bytes in place, lowest first as Writer::Int32 stores them. The offset must leave
// room for all four, as nothing is checked or grown.
void Patch(Bytes& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

// Collects damaged files of several kinds and imports them one after another into the same
// document. Each must be refused and leave the snapshot as it was, so a single leftover would also
// show in the cases after it.
TEST_F(RxdImport, DamagedFilesChangeNothing) {
    std::vector<std::pair<std::string, Bytes>> damaged;
    // Every prefix of a file whose sections end at its last byte.
    GenFile whole = Plan(6);
    // The marker goes near the end of the first block and padding is turned off, so the file ends
    // with its last link. Were there padding, a prefix that lost only zeros would still be a good
    // file and the import would rightly succeed.
    whole.markerAt = 1000;
    whole.minSize = 0;
    const Bytes full = Generate(whole);
    // Stops one short of the full size; the undamaged file is kept for the final check.
    for (std::size_t size = 0; size < full.size(); ++size) {
        damaged.emplace_back("prefix " + std::to_string(size),
                             Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size)));
    }
    Writer marks;
    const Bytes plan = Generate(Plan(6), &marks);
    for (const char* field : {"C", "R", "K", "M", "J", "L", "list", "task name", "project name"}) {
        // The largest count, which no file this size could hold, and a negative one. A reader that
        // reserved memory or multiplied before checking would trip over the first.
        for (std::int32_t value : {0x7FFFFFFF, -1}) {
            Bytes bytes = plan;
            Patch(bytes, marks.at.at(field), value);
            damaged.emplace_back(std::string(field) + " " + std::to_string(value), bytes);
        }
    }
    // Builds a damaged file from a fresh plan, so each change stands alone and the file is
    // otherwise well formed.
    const auto variant = [](const char* name, auto change) {
        GenFile f = Plan(6);
        change(f);
        return std::pair<std::string, Bytes>(name, Generate(f));
    };
    damaged.push_back(variant("unknown resource", [](GenFile& f) {
        f.root.children[0].assignments.push_back({99, 1.0});
    }));
    // The plan already links 2 to 4 and 4 to 5, so adding 5 to 2 closes the loop.
    damaged.push_back(variant("cycle", [](GenFile& f) { f.links.push_back({5, 2, 0}); }));
    damaged.push_back(variant("unknown task", [](GenFile& f) { f.links.push_back({2, 77, 0}); }));
    damaged.push_back(variant("NaN start", [](GenFile& f) {
        f.root.children[0].start = std::numeric_limits<double>::quiet_NaN();
    }));
    damaged.push_back(variant("infinite deadline", [](GenFile& f) {
        // Done has no deadline flag, so this expects the date to be checked even when the flag
        // says it isn't used.
        f.root.children[2].deadline = std::numeric_limits<double>::infinity();
    }));
    damaged.push_back(variant("finish beyond the range",
                              [](GenFile& f) { f.root.children[1].finish = kMaxOleDate; }));
    damaged.push_back(variant("decimals", [](GenFile& f) { f.decimals = 1'000'000; }));
    // One byte in each part of the header: the first integer, the third, the first letter, and the
    // zero after the name. The lower-case q shows that case matters.
    for (const auto& [offset, value] :
         std::vector<std::pair<std::size_t, std::uint8_t>>{{0, 38}, {8, 6}, {12, 'q'}, {19, 1}}) {
        Bytes bytes = plan;
        bytes[offset] = value;
        damaged.emplace_back("header byte " + std::to_string(offset), bytes);
    }
    {
        // Tasks nested far deeper than any plan.
        Writer w;
        w.Header();
        w.bytes.resize(21, 0);
        GenFile f = Plan(6);
        f.root.children.clear();
        f.links.clear();
        // Written without a header or marker, so its offsets count from the start of the sections.
        // The buffer is cut at the task and link offsets to reuse what surrounds the task tree.
        Writer sections;
        sections.Sections(f);
        // The mark sits on the name's length. Four integers and two single bytes come before it in
        // the record, so the task begins 18 bytes earlier.
        const std::size_t taskAt = sections.at.at("task name") - 4 * 4 - 2;
        const std::size_t linksAt = sections.at.at("L");
        for (char c : std::string("PRJP")) {
            w.Byte(static_cast<std::uint8_t>(c));
        }
        w.Int32(6);
        w.bytes.insert(w.bytes.end(), sections.bytes.begin(),
                       sections.bytes.begin() + static_cast<std::ptrdiff_t>(taskAt));
        constexpr int kDepth = 100'000;
        // Task recurses once per level, so the chain is laid out by hand: every head in a row,
        // then every tail, which is the order nested records have.
        Writer head;
        head.TaskHead(GenTask{}, 1);
        Writer tail;
        tail.TaskTail(GenTask{}, 6);
        // A head of 142 bytes and a tail of 28 make 170 per level, about 17 MB in all, so room is
        // reserved once instead of regrowing along the way.
        w.bytes.reserve(w.bytes.size() + kDepth * (head.bytes.size() + tail.bytes.size()));
        for (int i = 0; i < kDepth; ++i) {
            w.bytes.insert(w.bytes.end(), head.bytes.begin(), head.bytes.end());
        }
        // Every head was written with a count of 1. The buffer now ends with the last head, so its
        // final four bytes are that task's child count; this has to happen before the tails are
        // added.
        Patch(w.bytes, w.bytes.size() - 4, 0); // the deepest task has no children
        for (int i = 0; i < kDepth; ++i) {
            w.bytes.insert(w.bytes.end(), tail.bytes.begin(), tail.bytes.end());
        }
        w.bytes.insert(w.bytes.end(), sections.bytes.begin() + static_cast<std::ptrdiff_t>(linksAt),
                       sections.bytes.end());
        damaged.emplace_back("100,000 deep", w.bytes);
    }

    CKTDocumentCore document;
    document.OnNewDocument();
    // Gives the snapshot a resource name that a failed import could lose or add to.
    document.GetKernel()->GetResourceManager()->CreateResource(false)->SetName(L"Kept");
    const std::wstring before = Snapshot(document);
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Import(document, bytes));
        EXPECT_EQ(Snapshot(document), before);
    }
    // The same document still takes the good file, which shows that the prefixes failed for being
    // cut and that the refusals left the document usable.
    ASSERT_TRUE(Import(document, full)); // the whole file was good
}

TEST_F(RxdImport, DocumentOpensRxdAndReportsDamage) {
    CKTDocumentCore document;
    apptest::CRecordingSink sink;
    document.SetMessageSink(&sink);
    RxdImporter importer;
    // Registers the importer for the extension, so opening goes through the document instead of
    // calling Import directly.
    document.SetConverter(L"rxd", &importer);
    ASSERT_TRUE(document.OnOpenDocument(Save(Generate(Plan(6)))));
    EXPECT_TRUE(document.IsImported());
    EXPECT_EQ(LastProject(document.GetKernel())->GetName(), L"Root");
    EXPECT_EQ(document.GetFormatManager()->GetCurrencySymbol(), L"EUR");

    Bytes cut = Generate(Plan(6));
    // The sections run from byte 29 to 1326 in this plan, so the cut falls in the middle of the
    // tasks.
    cut.resize(600);
    EXPECT_FALSE(document.OnOpenDocument(Save(cut, "cut.rxd")));
    // Exactly one message is expected, so the successful open before it must have reported
    // nothing.
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Error while try reading file"});
    // A failed open leaves the earlier plan in place.
    EXPECT_EQ(LastProject(document.GetKernel())->GetName(), L"Root");

    // The same importer opens a further file as if it were its first.
    ASSERT_TRUE(document.OnOpenDocument(Save(Generate(Plan(6)), "again.rxd")));
    int resources = 0;
    for (IteratorT<IKTResource*> it = document.GetKernel()->GetResourceManager()->GetResources();
         !it.IsDone(); it.Next()) {
        ++resources;
    }
    // Opening replaces the document's content, unlike Import, which adds to it. Two resources
    // rather than four, and one project, show that neither the document nor the reused importer
    // carried anything over.
    EXPECT_EQ(resources, 2);
    EXPECT_EQ(document.GetKernel()->GetProjectManager()->GetCount(), 1);
}

} // namespace
