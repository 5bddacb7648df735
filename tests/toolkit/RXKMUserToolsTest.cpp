// User tools: the tools range, the list's order and ids, running a tool through the shell,
// the tool's icon, removing a tool's buttons from every toolbar, and the stored "Tools" list.

#include "toolkit/bars/RXKMUserToolsManager.h"

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/shell/Process.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"

#include "ToolBarFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Exercises the user-tools manager and its tools on a range of three command ids: creating,
// ordering, running, drawing, removing and storing them. The fixture makes a small executable
// file, points PATH at its folder alone and replaces the process runner with one that records
// requests, so no program is started. Stored lists pass through the registry, where the helpers
// read and write the raw bytes to build damaged versions. Managers are local to a test, and
// constructing one makes it the manager that RXKMGetUserToolsManager returns.
constexpr UINT kDummy = 33000;
constexpr UINT kFirst = 33001;
// The range includes both ends, so 33001 to 33003 holds three tools and a fourth is refused.
// kDummy lies just below it.
constexpr UINT kLast = 33003;

class UserToolsTest : public ToolBarFixture {
protected:
    void SetUp() override {
        ToolBarFixture::SetUp();
        m_bin = m_folder / "bin";
        std::filesystem::create_directories(m_bin);
        m_program = m_bin / "pm-editor";
        // The temporary stream closes at the end of this statement, so the file exists before its
        // permissions are changed.
        std::ofstream(m_program) << "x";
        // The add option keeps the read and write bits and sets the execute bit beside them.
        std::filesystem::permissions(m_program, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        const char* path = std::getenv("PATH");
        // Copied into a string because getenv may return null and its pointer need not survive the
        // setenv below.
        m_savedPath = path != nullptr ? path : "";
        // PATH is replaced rather than extended, so programs installed on the machine cannot
        // affect which commands are found.
        setenv("PATH", m_bin.c_str(), 1);
        // Reports success without starting anything. The entries of m_runs and m_directories match
        // by index, one pair for a request.
        platform::shell::SetProcessRunner([this](const platform::shell::ProcessRequest& r) {
            m_runs.push_back(r.argv);
            m_directories.push_back(r.directory);
            platform::shell::ProcessResult result;
            result.started = true;
            return result;
        });
    }
    void TearDown() override {
        // The runner captures this, so it has to be dropped before the fixture goes away.
        platform::shell::SetProcessRunner({});
        setenv("PATH", m_savedPath.c_str(), 1);
        ToolBarFixture::TearDown();
    }

    // Ids come in list order, not sorted, which lets the tests check moves and reuse of ids.
    static std::vector<UINT> Ids(const CRXKMUserToolsManager& manager) {
        std::vector<UINT> ids;
        for (POSITION pos = manager.GetUserTools().GetHeadPosition(); pos != nullptr;) {
            ids.push_back(static_cast<const CRXKMUserTool*>(manager.GetUserTools().GetNext(pos))
                              ->GetCommandId());
        }
        return ids;
    }
    CRXKMUserTool* AddTool(CRXKMUserToolsManager& manager, LPCWSTR label, LPCWSTR command) {
        CRXKMUserTool* tool = manager.CreateNewTool();
        EXPECT_NE(tool, nullptr);
        tool->m_strLabel = label;
        tool->SetCommand(command);
        return tool;
    }
    static std::vector<BYTE> StoredTools() {
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
        BYTE* data = nullptr;
        UINT size = 0;
        // A missing key or value gives an empty vector, since Read is not tried unless Open
        // succeeds.
        if (!reg.Open(RXKMGetRegistryPath(L"RXKUserToolsManager")) ||
            !reg.Read(L"Tools", data, size)) {
            return {};
        }
        std::vector<BYTE> bytes(data, data + size);
        // Read hands back an array that the caller owns, so it is released once the bytes are
        // copied.
        delete[] data;
        return bytes;
    }
    static void StoreTools(const std::vector<BYTE>& bytes) {
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(RXKMGetRegistryPath(L"RXKUserToolsManager")));
        ASSERT_TRUE(reg.Write(L"Tools", bytes.data(), static_cast<UINT>(bytes.size())));
    }

    std::filesystem::path m_bin;
    std::filesystem::path m_program;
    std::string m_savedPath;
    std::vector<std::vector<std::string>> m_runs;
    std::vector<std::string> m_directories;
};

TEST_F(UserToolsTest, NewToolsTakeTheFirstFreeIdOfTheRangeUntilItIsFull) {
    CRXKMUserToolsManager manager(kDummy, kFirst, kLast);
    EXPECT_EQ(RXKMGetUserToolsManager(), &manager);
    CRXKMUserTool* a = manager.CreateNewTool();
    CRXKMUserTool* b = manager.CreateNewTool();
    CRXKMUserTool* c = manager.CreateNewTool();
    EXPECT_EQ(manager.CreateNewTool(), nullptr);
    EXPECT_EQ(Ids(manager), (std::vector<UINT>{kFirst, kFirst + 1, kFirst + 2}));

    ASSERT_TRUE(manager.RemoveTool(b));
    CRXKMUserTool* d = manager.CreateNewTool();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetCommandId(), kFirst + 1) << "the freed id is used again";
    // The reused id does not restore the old position: the new tool goes to the end, giving 33001,
    // 33003, 33002.
    EXPECT_EQ(Ids(manager), (std::vector<UINT>{kFirst, kFirst + 2, kFirst + 1}));

    EXPECT_TRUE(manager.MoveToolUp(d));
    EXPECT_FALSE(manager.MoveToolUp(a));
    EXPECT_TRUE(manager.MoveToolDown(a));
    EXPECT_FALSE(manager.MoveToolDown(c));
    // Starting from a, c, d, moving d up gives a, d, c, and moving a down gives d, a, c. The two
    // refused moves, a at the head and c at the tail, leave the order alone.
    EXPECT_EQ(Ids(manager), (std::vector<UINT>{kFirst + 1, kFirst, kFirst + 2}));

    // A tool that is not in the manager's list is refused by pointer, without touching the list.
    CRXKMUserTool stranger;
    EXPECT_FALSE(manager.RemoveTool(&stranger));
    EXPECT_FALSE(manager.MoveToolUp(&stranger));
    EXPECT_EQ(manager.FindTool(kFirst), a);
    EXPECT_EQ(manager.FindTool(kDummy), nullptr);
    EXPECT_TRUE(manager.IsToolCommand(kLast));
    EXPECT_FALSE(manager.IsToolCommand(kLast + 1));
    EXPECT_FALSE(manager.InvokeTool(kLast + 1));

    // A last id below the first makes an empty range, so even the first tool is refused.
    CRXKMUserToolsManager empty(kDummy, kFirst, kFirst - 1);
    EXPECT_EQ(empty.CreateNewTool(), nullptr);
}

TEST_F(UserToolsTest, ToolsRunThroughTheShellWithTheirArgumentsAndFolder) {
    CRXKMUserToolsManager manager(kDummy, kFirst, kLast);
    CRXKMUserTool* editor = AddTool(manager, L"Editor", L"pm-editor");
    // The quotes group the words, so the file name arrives as one argument without them.
    editor->m_strArguments = L"-n \"my plan.txt\"";
    editor->m_strInitialDirectory = CString(m_folder.wstring().c_str());
    // This file exists but is not executable, so it has to be opened as a document instead of
    // being run.
    const std::filesystem::path document = m_folder / "notes.txt";
    std::ofstream(document) << "x";
    CRXKMUserTool* notes = AddTool(manager, L"Notes", document.wstring().c_str());
    CRXKMUserTool* missing = AddTool(manager, L"Missing", L"pm-missing");

    EXPECT_TRUE(manager.InvokeTool(editor->GetCommandId()));
    EXPECT_TRUE(notes->Invoke());
    EXPECT_FALSE(missing->Invoke());
    editor->SetCommand(L"");
    EXPECT_FALSE(editor->Invoke());

    // Four invocations give two runs: the missing program and the empty command fail before the
    // runner is reached.
    ASSERT_EQ(m_runs.size(), 2u);
    // The bare command is resolved along PATH to a full path. The expected value is canonical so
    // that links in the temporary folder's path do not matter.
    EXPECT_EQ(m_runs[0], (std::vector<std::string>{std::filesystem::canonical(m_program).string(),
                                                   "-n", "my plan.txt"}));
    EXPECT_EQ(m_directories[0], m_folder.string());
    // A document is handed to xdg-open with its path as the single argument.
    EXPECT_EQ(m_runs[1], (std::vector<std::string>{"xdg-open", document.string()}));
}

TEST_F(UserToolsTest, AToolShowsItsProgramsIconOrTheDefaultOne) {
    CRXKMUserTool tool;
    const HICON fallback = tool.GetDefaultToolIcon();
    ASSERT_NE(fallback, nullptr);
    // The default icon is kept in the global data and shared between tools, so no single tool may
    // destroy it.
    EXPECT_EQ(RXKMGetGlobalData().hiconUserTool, fallback);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(fallback, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, RXKMGetGlobalData().cxSmallIcon);
    // GetIconInfo creates both bitmaps for the caller, who has to delete them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    // A bare name is searched along PATH, while a command with a folder is taken as it stands. The
    // last case shows this: its file name exists in the PATH folder, yet the tool gets the default
    // icon.
    const struct {
        std::wstring command;
        bool own;
    } cases[] = {
        {L"pm-editor", true},                                 // found along PATH
        {L"pm-missing", false},                               // not found
        {m_program.wstring(), true},                          // a path that exists
        {(m_folder / "gone" / "pm-editor").wstring(), false}, // a path that does not
    };
    for (const auto& c : cases) {
        tool.SetCommand(c.command.c_str());
        EXPECT_NE(tool.GetIcon(), nullptr);
        EXPECT_EQ(tool.GetIcon() != fallback, c.own)
            << std::string(c.command.begin(), c.command.end());
    }
    // After the last case the tool holds the shared icon, so this call must clear the tool's
    // handle without destroying the icon itself.
    tool.DestroyToolIcon();
    EXPECT_EQ(tool.GetIcon(), nullptr);
    EXPECT_EQ(tool.GetDefaultToolIcon(), fallback) << "the shared icon outlives its tools";
}

TEST_F(UserToolsTest, RemovingAToolRemovesItsButtonsFromEveryToolbar) {
    CRXKMUserToolsManager manager(kDummy, kFirst, kLast);
    CRXKMUserTool* tool = AddTool(manager, L"Editor", L"pm-editor");
    const UINT id = tool->GetCommandId();
    ProbeToolBar* first = AddToolBar(128, 0xE810);
    ProbeToolBar* second = AddToolBar(174, 0xE811);
    const int firstCount = first->GetButtonCount();
    const int secondCount = second->GetButtonCount();
    // One bar gets the button twice, at its start and its end, so removal cannot stop at the first
    // match. The other gets it in the middle.
    first->InsertButton(new CRXKMToolbarButton(id, -1, L"Editor"), 0);
    first->InsertButton(new CRXKMToolbarButton(id, -1, L"Editor"));
    second->InsertButton(new CRXKMToolbarButton(id, -1, L"Editor"), 1);

    ASSERT_TRUE(manager.RemoveTool(tool));
    EXPECT_EQ(first->GetButtonCount(), firstCount);
    EXPECT_EQ(second->GetButtonCount(), secondCount);
    // Matching counts could still hide the removal of a wrong button, so the remaining ids are
    // checked as well.
    for (CRXKMToolBar* bar :
         {static_cast<CRXKMToolBar*>(first), static_cast<CRXKMToolBar*>(second)}) {
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            EXPECT_NE(bar->GetButton(i)->m_nID, id);
        }
    }
}

TEST_F(UserToolsTest, TheListIsStoredAndLoadedWithEveryField) {
    {
        // This manager is destroyed at the end of the block, so the second one can get its tools
        // from the registry alone.
        CRXKMUserToolsManager manager(kDummy, kFirst, kLast);
        EXPECT_TRUE(manager.GetFilter().IsEmpty());
        EXPECT_TRUE(manager.GetDefExt().IsEmpty());
        EXPECT_EQ(manager.GetArgumentsMenuID(), 0u);
        CRXKMUserTool* editor = AddTool(manager, L"&Editor", L"pm-editor");
        editor->m_strArguments = L"-x";
        editor->m_strInitialDirectory = L"/tmp/plans";
        AddTool(manager, L"Viewer \u00e9", L"/usr/bin/pm-view");
        // Puts Viewer, id 33002, ahead of Editor, id 33001. The checks after loading then prove
        // that order and ids are both stored, as ids handed out afresh would come out the other
        // way round.
        manager.MoveToolUp(static_cast<CRXKMUserTool*>(manager.GetUserTools().GetTail()));
        ASSERT_TRUE(manager.SaveState());
    }
    CRXKMUserToolsManager manager(kDummy, kFirst, kLast);
    ASSERT_TRUE(manager.LoadState());
    ASSERT_EQ(manager.GetUserTools().GetCount(), 2);
    auto* viewer = static_cast<CRXKMUserTool*>(manager.GetUserTools().GetHead());
    auto* editor = static_cast<CRXKMUserTool*>(manager.GetUserTools().GetTail());
    EXPECT_EQ(viewer->m_strLabel, L"Viewer \u00e9");
    EXPECT_EQ(viewer->GetCommandId(), kFirst + 1);
    EXPECT_EQ(editor->m_strLabel, L"&Editor");
    EXPECT_EQ(editor->GetCommand(), L"pm-editor");
    EXPECT_EQ(editor->m_strArguments, L"-x");
    EXPECT_EQ(editor->m_strInitialDirectory, L"/tmp/plans");
    EXPECT_EQ(editor->GetCommandId(), kFirst);
    // pm-editor is found along PATH, so the loaded tool must have its program's icon rather than
    // the default.
    EXPECT_NE(editor->GetIcon(), editor->GetDefaultToolIcon()) << "the icon follows the command";
}

TEST_F(UserToolsTest, AStoredListThatCannotBeReadLeavesNoTools) {
    {
        CRXKMUserToolsManager manager(kDummy, kFirst, kLast);
        AddTool(manager, L"Editor", L"pm-editor");
        AddTool(manager, L"Viewer", L"pm-viewer");
        ASSERT_TRUE(manager.SaveState());
    }
    const std::vector<BYTE> whole = StoredTools();
    // Keeps both cuts below meaningful: with at least 41 bytes, the first 30 exist and dropping 6
    // from the end still leaves at least 35.
    ASSERT_GT(whole.size(), 40u);

    // A list whose element is an archived object of another class.
    std::vector<BYTE> foreign;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        CObList list;
        list.AddTail(new CRXKMToolbarButton(100, 0, L"Button"));
        list.Serialize(ar);
        // Closing flushes the archive into the file, so the length has to be read after this.
        ar.Close();
        const ULONGLONG length = file.GetLength();
        // Detach passes the buffer to the caller, and CMemFile allocates with malloc by default,
        // hence free below.
        BYTE* data = file.Detach();
        foreign.assign(data, data + length);
        free(data);
        // CObList does not own its elements, so the button has to be deleted by hand.
        delete list.RemoveHead();
    }
    // Two lists end too early and one is complete but holds the wrong class. In the second case a
    // whole tool can be read before the failure, and it must not be kept.
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"cut inside a string", std::vector<BYTE>(whole.begin(), whole.begin() + 30)},
        {"cut after the first tool", std::vector<BYTE>(whole.begin(), whole.end() - 6)},
        {"not a tool", foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreTools(c.bytes);
        CRXKMUserToolsManager manager(kDummy, kFirst, kLast);
        // A tool present before loading shows that a failed load also drops the earlier list, not
        // just what it had read.
        AddTool(manager, L"Before", L"pm-editor");
        EXPECT_FALSE(manager.LoadState());
        EXPECT_EQ(manager.GetUserTools().GetCount(), 0);
    }
}

} // namespace
