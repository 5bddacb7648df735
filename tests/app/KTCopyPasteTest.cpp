/*
 * Checks that tasks, resources and projects travel between workspaces through the platform
 * clipboard. One document copies, a container of bytes lies on the clipboard under a registered
 * format, and a second document pastes it. ClipboardBytes and PutBytes look at and replace those
 * bytes directly, so that the layout and the handling of bad data can be tested apart from the
 * document's own code. The documents share one clipboard and one desktop, which is why the fixture
 * resets both before it makes its workspace.
 */
#include "DocumentFixture.h"

#include "app/KTCopyPaste.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/base/GlobalMemory.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/Desktop.h"

#include <gmock/gmock.h>

#include <cstring>

namespace apptest {
namespace {

// A document whose active view has a window, so that it may own the clipboard.
class CViewDocument : public CKTDocumentCore {
public:
    // A made-up non-null value. The plain CKTDocumentCore in
    // NothingIsCopiedWithoutASelectionOrAWindow lacks this override, and its copy leaves the
    // clipboard as it was.
    HWND GetClipboardOwner() const override { return reinterpret_cast<HWND>(0x2000); }
};

// Answers empty bytes both when the clipboard cannot be opened and when it lacks the format, so
// callers check the size before slicing.
Bytes ClipboardBytes(UINT format) {
    Bytes bytes;
    if (!OpenClipboard(nullptr)) {
        return bytes;
    }
    if (HANDLE data = GetClipboardData(format)) {
        const auto* from = static_cast<const std::uint8_t*>(GlobalLock(data));
        // Copied before CloseClipboard, since the handle belongs to the clipboard and may go with
        // its next change. The tests compare the last 24 bytes, so they rely on GlobalSize giving
        // the exact length without padding.
        bytes.assign(from, from + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

// Plays another program with a window value of its own. A failed ASSERT_TRUE here leaves this
// helper, not the calling test.
void PutBytes(UINT format, const Bytes& bytes) {
    ASSERT_TRUE(OpenClipboard(reinterpret_cast<HWND>(0x3000)));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // The clipboard owns the block from here on, so it is not freed.
    SetClipboardData(format, block);
    CloseClipboard();
}

// Lays each value out as 4 bytes, lowest first: 0x37898563 becomes 63 85 89 37.
Bytes Le(std::initializer_list<std::uint32_t> values) {
    Bytes bytes;
    for (std::uint32_t value : values) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    return bytes;
}

class KTCopyPasteTest : public ::testing::Test {
protected:
    KTCopyPasteTest() {
        platform::shell::ResetClipboard();
        platform::user::Desktop::Reset(std::make_unique<platform::backend::HeadlessBackend>());
        document.OnNewDocument();
    }

    IKTProject* Project() {
        return document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    }

    CViewDocument document;
};

// Registering a name twice gives the same id, so a second registration proves the name. Kinds 0
// and 4 lie outside the range and answer 0, which is no format.
TEST_F(KTCopyPasteTest, FormatsAreRegisteredByName) {
    EXPECT_EQ(CKTCopyPaste::GetClipboardFormat(1), RegisterClipboardFormatW(L"Task Format"));
    EXPECT_EQ(CKTCopyPaste::GetClipboardFormat(2), RegisterClipboardFormatW(L"Resource Format"));
    EXPECT_EQ(CKTCopyPaste::GetClipboardFormat(3), RegisterClipboardFormatW(L"Project Format"));
    EXPECT_EQ(CKTCopyPaste::GetClipboardFormat(0), 0u);
    EXPECT_EQ(CKTCopyPaste::GetClipboardFormat(4), 0u);
}

TEST_F(KTCopyPasteTest, CopyReplacesTheClipboardWithTheContainerOfEveryItem) {
    CKTTask* task = nullptr;
    {
        CKTUpdateGuard update(*document.GetKernel());
        task = AddTask(*document.GetKernel(), RootTask(Project()), L"A", 1);
    }
    // Text from another owner lies there first, so its absence below shows that the copy emptied
    // the clipboard.
    PutBytes(CF_TEXT, Bytes{'h', 'i', 0});
    document.CopyTasks({task->GetTreeItem()});
    const UINT tasks = CKTCopyPaste::GetClipboardFormat(1);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(document.GetCopyPaste()->CanPaste(1));
    EXPECT_FALSE(document.GetCopyPaste()->CanPaste(2));
    EXPECT_FALSE(document.GetCopyPaste()->CanPaste(0));
    const Bytes data = ClipboardBytes(tasks);
    ASSERT_GE(data.size(), 16u);
    // The count of 7 covers id 30 and the six ids at the end, whose 6 times 4 bytes are the 24
    // compared last.
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 16), Le({0x37898563, 1, 7, 30}));
    // Every other id follows with nothing after it.
    EXPECT_EQ(Bytes(data.end() - 24, data.end()), Le({60, 90, 120, 150, 180, 210}));
}

TEST_F(KTCopyPasteTest, NothingIsCopiedWithoutASelectionOrAWindow) {
    // The text is the witness: had one of the copies below emptied the clipboard before giving up,
    // it would be gone.
    PutBytes(CF_TEXT, Bytes{'h', 'i', 0});
    document.CopyTasks({});
    document.CopyResources({});
    CKTDocumentCore windowless;
    windowless.OnNewDocument();
    windowless.CopyProjects(
        {windowless.GetKernel()->GetProjectManager()->GetProjects().GetCurrent()});
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CKTCopyPaste::GetClipboardFormat(3)));
}

// The bad containers go under the resource format itself, so that they get past the format check
// and reach the reader. An update nesting of 0 shows that a paste given up halfway still closes
// its update.
TEST_F(KTCopyPasteTest, ForeignOrDamagedDataPastesNothingAndLeavesNoUndoStep) {
    const UINT resources = CKTCopyPaste::GetClipboardFormat(2);
    struct Case {
        const char* name;
        Bytes data;
        // The expected answer of PasteResources. It is true for another magic, although that case
        // leaves nothing to undo either, and false for a container that starts right but cannot be
        // read through.
        bool pasted;
    };
    const Case cases[] = {
        {"another magic", Le({0x12345678, 1, 1, 30}), true},
        {"unknown item", Le({0x37898563, 1, 1, 31}), false},
        {"count beyond the data", Le({0x37898563, 1, 100, 60}), false},
        {"cut short", Bytes{0x63, 0x85, 0x89, 0x37, 1}, false},
    };
    EXPECT_FALSE(document.PasteResources());
    for (const Case& c : cases) {
        PutBytes(resources, c.data);
        EXPECT_EQ(document.PasteResources(), c.pasted) << c.name;
        EXPECT_FALSE(document.GetUndoManager()->CanUndo()) << c.name;
        EXPECT_EQ(document.GetKernel()->GetUpdateNesting(), 0) << c.name;
    }
    // The clipboard still holds resource data here, so there is no task data to paste.
    EXPECT_FALSE(document.PasteTasks(nullptr, nullptr));
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

// The container of clipboard data: the header, id 30 with the kernel's copy, which starts with
// the copy stream version and the kind's marker, then the other ids with nothing after them.
void ExpectContainer(const Bytes& data, const std::string& marker) {
    // For "CopyTask" the marker's length is 16, two bytes for each of its 8 characters, and the
    // head is 24 + 16 = 40 bytes long.
    Bytes head = Le({0x37898563, 1, 7, 30, 3, static_cast<std::uint32_t>(2 * marker.size())});
    for (char c : marker) {
        head.push_back(static_cast<std::uint8_t>(c));
        head.push_back(0);
    }
    // Strictly greater, so at least one byte of copied data must lie between the head and the 24
    // bytes of trailing ids.
    ASSERT_GT(data.size(), head.size() + 24);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    EXPECT_EQ(Bytes(data.end() - 24, data.end()), Le({60, 90, 120, 150, 180, 210}));
}

std::vector<std::string> TopLevel(IKTProject* project) {
    std::vector<std::string> names;
    IKTTreeItem* root = project->GetTreeItemManager()->GetRoot();
    for (int i = 0; i < root->GetChildCount(); ++i) {
        names.push_back(Narrow(root->GetChild(i)->GetObject()->GetName()));
    }
    return names;
}

TEST_F(KTCopyPasteTest, TasksPasteIntoAnotherWorkspaceAsOneUndoStep) {
    CKTKernel& kernel = *document.GetKernel();
    CKTTask* phase = nullptr;
    {
        CKTUpdateGuard update(kernel);
        phase = AddTask(kernel, RootTask(Project()), L"Phase", 1);
        CKTTask* a = AddTask(kernel, phase, L"A", 1);
        CKTTask* b = AddTask(kernel, phase, L"B", 2);
        // A link between two copied tasks; the paste has to rebuild it, as the check of the
        // target's links shows.
        kernel.GetLinkManager()->AddLink(a, b, FinishToStart, 0, kduDay);
    }
    document.CopyTasks({phase->GetTreeItem()});
    ExpectContainer(ClipboardBytes(CKTCopyPaste::GetClipboardFormat(1)), "CopyTask");

    CViewDocument other;
    other.OnNewDocument();
    CKTKernel& target = *other.GetKernel();
    IKTProject* project = target.GetProjectManager()->GetProjects().GetCurrent();
    CKTTask* first = nullptr;
    {
        CKTUpdateGuard update(target);
        first = AddTask(target, RootTask(project), L"First", 1);
        AddTask(target, RootTask(project), L"Last", 1);
    }
    // Clears the steps of building the target, so that the two pastes are all that Undo can reach.
    target.GetUndoManager()->DiscardHistory();
    // Into the selected task's place; then, with nothing selected, at the end.
    ASSERT_TRUE(other.PasteTasks(project, first->GetTreeItem()));
    EXPECT_THAT(TopLevel(project), ::testing::ElementsAre("Phase", "First", "Last"));
    ASSERT_TRUE(other.PasteTasks(project, nullptr));
    EXPECT_THAT(TopLevel(project), ::testing::ElementsAre("Phase", "First", "Last", "Phase"));
    IKTTreeItem* pasted = project->GetTreeItemManager()->GetRoot()->GetChild(0);
    EXPECT_EQ(pasted->GetChildCount(), 2);
    EXPECT_EQ(target.GetLinkManager()->GetLinks().IsDone(), false);

    other.GetUndoManager()->Undo();
    EXPECT_THAT(TopLevel(project), ::testing::ElementsAre("Phase", "First", "Last"));
    other.GetUndoManager()->Undo();
    EXPECT_THAT(TopLevel(project), ::testing::ElementsAre("First", "Last"));
    EXPECT_TRUE(target.GetLinkManager()->GetLinks().IsDone());
    EXPECT_FALSE(other.GetUndoManager()->CanUndo());
}

TEST_F(KTCopyPasteTest, ResourcesAndProjectsPasteIntoAnotherWorkspace) {
    CKTKernel& kernel = *document.GetKernel();
    IKTResource* resource = nullptr;
    {
        CKTUpdateGuard update(kernel);
        resource = kernel.GetResourceManager()->CreateResource(false);
        resource->SetName(L"Crane");
        AddTask(kernel, RootTask(Project()), L"Lift", 1);
        Project()->SetName(L"Site");
    }
    CViewDocument other;
    other.OnNewDocument();
    CKTKernel& target = *other.GetKernel();
    target.GetUndoManager()->DiscardHistory();

    document.CopyResources({resource});
    ExpectContainer(ClipboardBytes(CKTCopyPaste::GetClipboardFormat(2)), "CopyRes");
    EXPECT_FALSE(other.GetCopyPaste()->CanPaste(3));
    ASSERT_TRUE(other.PasteResources());
    ASSERT_FALSE(target.GetResourceManager()->GetResources().IsDone());
    EXPECT_EQ(target.GetResourceManager()->GetResources().GetCurrent()->GetName(), L"Crane");

    document.CopyProjects({Project()});
    ExpectContainer(ClipboardBytes(CKTCopyPaste::GetClipboardFormat(3)), "CopyPrj");
    ASSERT_TRUE(other.PasteProjects());
    EXPECT_EQ(target.GetProjectManager()->GetCount(), 2);
    // The pasted project stands last, so walking backwards meets it first.
    IKTProject* site = target.GetProjectManager()->GetProjectsReverse().GetCurrent();
    EXPECT_EQ(site->GetName(), L"Site");
    EXPECT_THAT(TopLevel(site), ::testing::ElementsAre("Lift"));
    // The pasted project got its timescale in the same step, and undo takes both back.
    EXPECT_EQ(other.GetTimeScaleManager()->GetTimeScales().count(site->GetId()), 1u);
    other.GetUndoManager()->Undo();
    EXPECT_EQ(target.GetProjectManager()->GetCount(), 1);
    EXPECT_EQ(other.GetTimeScaleManager()->GetTimeScales().count(site->GetId()), 0u);
}

} // namespace
} // namespace apptest
