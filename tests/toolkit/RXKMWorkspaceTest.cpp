// The workspace: the order of its steps, the stored layout version during and after a load,
// the section it saves under, the registry keys a save writes, window placement.

#include "toolkit/bars/RXKMWorkspace.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "tests/toolkit/demo/program/DemoFrame.h"
#include "toolkit/bars/MenuHash.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMContextMenuManager.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMMouseManager.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include "RegistryFixture.h"

#include "tests/toolkit/resources/resource.h"

#include <algorithm>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Drives a workspace, alone or together with real frames and bars, and then looks at what it left
// in the registry under the current user. Three kinds of evidence are used: single values read
// back, a log of keys taken by a registry class put in place of the usual one, and a dump of the
// whole section compared with a table. The section name is given once, by a load, a save or
// SetRegistryBase, and later calls that pass none keep using it. The command manager, the menu
// hash and the toolbar class hold state outside the workspace, so tests that fill it clear it
// again.
constexpr wchar_t kSettings[] = L"SOFTWARE\\Varnholt\\Pellmark\\Settings\\";

// Every key a registry object opens or creates, in order, through the process's registry class.
std::vector<std::wstring>* g_keys = nullptr;

// Instances are made from the runtime class, so nothing can be handed to them and the log has to
// be a global pointer. It is used without a check: it must point at a live vector for as long as
// this class is installed.
class LoggingRegistry : public CRXKMRegistry {
    DECLARE_DYNCREATE(LoggingRegistry)

public:
    BOOL Open(LPCWSTR lpszPath) override {
        // Logged before the call, so that an attempt to open a key that does not exist is recorded
        // too.
        g_keys->push_back(std::wstring(L"open ") + Relative(lpszPath));
        return CRXKMRegistry::Open(lpszPath);
    }
    BOOL CreateKey(LPCWSTR lpszPath) override {
        g_keys->push_back(std::wstring(L"create ") + Relative(lpszPath));
        return CRXKMRegistry::CreateKey(lpszPath);
    }

private:
    static std::wstring Relative(LPCWSTR path) {
        const std::wstring full(path);
        const std::wstring prefix = L"SOFTWARE\\Varnholt\\Pellmark\\Settings\\";
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test. A path inside the section loses the prefix and becomes, for example,
        // RXKCommandManager; a path elsewhere stays whole, so it stands out in the comparison.
        return full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
    }
};
IMPLEMENT_DYNCREATE(LoggingRegistry, CRXKMRegistry)

class LoggingWorkspace : public CRXKMWorkspace {
public:
    std::vector<std::string> log;
    // Both load hooks add an entry, so one load gives two pairs: the version seen before the steps
    // and the one seen after them but before LoadState returns.
    std::vector<std::pair<int, int>> versionDuringLoad;

    void BeforeLoadState() override {
        log.push_back("BeforeLoadState");
        versionDuringLoad.emplace_back(GetDataVersionMajor(), GetDataVersionMinor());
    }
    void AfterLoadState() override {
        log.push_back("AfterLoadState");
        versionDuringLoad.emplace_back(GetDataVersionMajor(), GetDataVersionMinor());
    }
    void BeforeSaveState() override { log.push_back("BeforeSaveState"); }
    void AfterSaveState() override { log.push_back("AfterSaveState"); }
};

class WorkspaceTest : public RegistryFixture {
protected:
    // The visual manager class is set for the process, so it is put back before the base class
    // takes down the rest.
    void TearDown() override {
        CRXKMVisualManager::SetManagerClass(nullptr);
        RegistryFixture::TearDown();
    }
};

TEST_F(WorkspaceTest, StepOrderAndVersionOfAFirstLoad) {
    LoggingWorkspace workspace;
    // Constructing a workspace is enough to make it the one that the global accessor returns.
    EXPECT_EQ(RXKMGetWorkspace(), &workspace);
    EXPECT_EQ(workspace.GetDataVersionMajor(), -1);

    // A first load succeeds although nothing is stored yet.
    EXPECT_TRUE(workspace.LoadState(L"Settings"));
    EXPECT_EQ(workspace.log, (std::vector<std::string>{"BeforeLoadState", "AfterLoadState"}));
    // Nothing stored: −1/−1 while loading, the current format afterwards.
    EXPECT_EQ(workspace.versionDuringLoad, (std::vector<std::pair<int, int>>{{-1, -1}, {-1, -1}}));
    EXPECT_EQ(workspace.GetDataVersionMajor(), 6);
    EXPECT_EQ(workspace.GetDataVersionMinor(), 3);

    // No section is passed: the save goes to the one that the load named.
    EXPECT_TRUE(workspace.SaveState());
    EXPECT_EQ(workspace.log.back(), "AfterSaveState");
    DWORD major = 0;
    DWORD minor = 0;
    ASSERT_TRUE(
        ValueOf((CString(kSettings) + L"RXKControlBarVersion").GetString(), L"Major", major));
    ASSERT_TRUE(
        ValueOf((CString(kSettings) + L"RXKControlBarVersion").GetString(), L"Minor", minor));
    EXPECT_EQ(major, 6u);
    EXPECT_EQ(minor, 3u);

    // Now a version is stored, so the pair taken in AfterLoadState is 6 and 3, where the first
    // workspace still saw −1 and −1 at the same point.
    LoggingWorkspace second;
    second.LoadState(L"Settings");
    EXPECT_EQ(second.versionDuringLoad.back(), (std::pair<int, int>{6, 3}));
}

TEST_F(WorkspaceTest, StepsTouchTheirKeysInOrder) {
    std::vector<std::wstring> keys;
    g_keys = &keys;
    // The log pointer is set before the class is installed, and the class is removed before the
    // pointer is cleared, so no registry object ever meets a null log.
    ASSERT_TRUE(CRXKMRegistrySP::SetRuntimeClass(RUNTIME_CLASS(LoggingRegistry)));
    LoggingWorkspace workspace;
    workspace.SaveState(L"Settings");
    workspace.LoadState();
    CRXKMRegistrySP::SetRuntimeClass(nullptr);
    g_keys = nullptr;
    // Saving and loading visit the same three keys in the same order, the version first. With no
    // frame passed and no further managers enabled, these are the whole list.
    EXPECT_EQ(keys, (std::vector<std::wstring>{
                        L"create RXKControlBarVersion\\", L"create RXKToolbarParameters",
                        L"create RXKCommandManager", L"open RXKControlBarVersion\\",
                        L"open RXKToolbarParameters", L"open RXKCommandManager"}));
    EXPECT_EQ(workspace.log, (std::vector<std::string>{"BeforeSaveState", "AfterSaveState",
                                                       "BeforeLoadState", "AfterLoadState"}));
}

TEST_F(WorkspaceTest, SavingDisabledWritesNothing) {
    CRXKMWorkspace workspace;
    workspace.EnableSaving(FALSE);
    EXPECT_FALSE(workspace.SaveState(L"Settings"));
    // Not even an empty section key may be left behind, which is stricter than finding no values
    // in it.
    EXPECT_FALSE(CRXKMRegistry(FALSE, TRUE).KeyExists(kSettings));
}

TEST_F(WorkspaceTest, SectionStaysOnceGivenAndCleanStateRemovesIt) {
    CRXKMWorkspace workspace;
    // Loading from a section that does not exist still fixes its name for the save that follows.
    workspace.LoadState(L"Other");
    workspace.SaveState();
    CRXKMRegistry reg(FALSE, TRUE);
    EXPECT_TRUE(reg.KeyExists(L"SOFTWARE\\Varnholt\\Pellmark\\Other\\RXKControlBarVersion"));
    // This is where the save would have gone if it had ignored the name given to the load.
    EXPECT_FALSE(reg.KeyExists(L"SOFTWARE\\Varnholt\\Pellmark\\RXKWorkspace"));

    EXPECT_TRUE(workspace.CleanState());
    // The section key itself must be gone, not just the keys below it.
    EXPECT_FALSE(reg.KeyExists(L"SOFTWARE\\Varnholt\\Pellmark\\Other"));
}

TEST_F(WorkspaceTest, WindowPlacementRoundTrip) {
    CRXKMWorkspace workspace;
    workspace.SetRegistryBase(L"Settings");
    CRect rect;
    int flags = 0;
    int show = 0;
    // With nothing stored the load reports failure, so a caller can keep its own placement.
    EXPECT_FALSE(workspace.LoadWindowPlacement(rect, flags, show));
    // The numbers all differ, so that a swapped edge, or flags and show command exchanged, would
    // not pass.
    EXPECT_TRUE(workspace.StoreWindowPlacement(CRect(10, 20, 810, 620), 2, 3));
    EXPECT_TRUE(workspace.LoadWindowPlacement(rect, flags, show));
    EXPECT_EQ(rect, CRect(10, 20, 810, 620));
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(show, 3);
}

// A frame that records the commands it is sent.
class CommandFrame : public CRXKMMDIFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // A zero lParam marks a command that does not come from a control, and the low word of
        // wParam is its id. Returning here keeps the command from the frame's own handling, so the
        // test sees it without its effect.
        if (message == WM_COMMAND && lParam == 0) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CRXKMMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(WorkspaceTest, AViewDoubleClickRunsItsCommandThroughTheMouseManager) {
    platform::testing::Harness harness;
    // The frame is made with new and not deleted in the test: as usual for MFC frames, its life
    // ends with DestroyWindow. The recorded commands live in it and must be read before that.
    auto* frame = new CommandFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    {
        // The inner block ends the workspace while the frame is still there, so that the check
        // after it sees what the workspace's destructor did to the mouse manager.
        CRXKMWorkspace workspace;
        // Without the managers nothing runs.
        EXPECT_FALSE(workspace.OnViewDoubleClick(frame, 1));
        EXPECT_FALSE(workspace.ShowPopupMenu(2201, CPoint(10, 10), frame));
        ASSERT_TRUE(workspace.EnableMouseManager());
        // A second call fails because the manager exists already.
        EXPECT_FALSE(workspace.EnableMouseManager());
        ASSERT_NE(RXKMGetMouseManager(), nullptr);
        // Ties the command to view 1 and no other, so view 2 below has none.
        RXKMGetMouseManager()->SetViewDblClickCommand(1, 57600);
        EXPECT_TRUE(workspace.OnViewDoubleClick(frame, 1));
        EXPECT_EQ(frame->commands, (std::vector<UINT>{57600}));
        // A view without a command beeps.
        const int beeps = harness.Beeps();
        EXPECT_FALSE(workspace.OnViewDoubleClick(frame, 2));
        EXPECT_EQ(harness.Beeps(), beeps + 1);
        EXPECT_EQ(frame->commands.size(), 1U);
    }
    // The managers go with the workspace.
    EXPECT_EQ(RXKMGetMouseManager(), nullptr);
    frame->DestroyWindow();
}

// Every key and value below the section, with the value's type: what a save leaves behind.
std::map<std::wstring, std::vector<std::pair<std::wstring, DWORD>>> DumpSection() {
    std::map<std::wstring, std::vector<std::pair<std::wstring, DWORD>>> dump;
    // A std::function rather than a plain lambda, because the body calls itself by name.
    std::function<void(const std::wstring&)> walk = [&](const std::wstring& relative) {
        HKEY key = nullptr;
        const std::wstring full = std::wstring(kSettings) + relative;
        // A key that cannot be opened gets no entry. If the section is missing, the result is an
        // empty map.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &key) != 0) {
            return;
        }
        // The entry is made before any value is read, so a key without values still shows up with
        // an empty list, as the section itself does in the first exact comparison.
        auto& values = dump[relative];
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            // The call replaces the buffer size with the length of the name it found, so the size
            // is set again on every turn.
            DWORD length = 256;
            DWORD type = 0;
            if (RegEnumValueW(key, i, name, &length, nullptr, &type, nullptr, nullptr) != 0) {
                break;
            }
            values.emplace_back(std::wstring(name, length), type);
        }
        // The child names are gathered first and the key is closed before going deeper, so no more
        // than one key is open at a time however deep the tree is.
        std::vector<std::wstring> children;
        for (DWORD i = 0;; ++i) {
            DWORD length = 256;
            if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != 0) {
                break;
            }
            children.emplace_back(name, length);
        }
        RegCloseKey(key);
        for (const std::wstring& child : children) {
            // The first level has no leading backslash: a child of the section is listed as
            // RXKCommandManager, and a key below that would be RXKCommandManager\name.
            walk(relative.empty() ? child : relative + L"\\" + child);
        }
    };
    walk(L"");
    for (auto& [key, values] : dump) {
        // The order in which the registry lists values is not fixed, so they are sorted by name.
        // The tables that are compared with a dump must therefore list their values in the same
        // sorted order.
        std::sort(values.begin(), values.end());
    }
    return dump;
}

using ToolkitRegistryMapTest = WorkspaceTest;

TEST_F(ToolkitRegistryMapTest, SaveStateWritesExactlyTheMappedKeys) {
    {
        CRXKMWorkspace workspace;
        workspace.SetRegistryBase(L"Settings");
        // Gives the command manager one entry to save. The manager is not part of this test's
        // workspace object, so the entry is cleared again before the block ends.
        RXKMGetCommandManager()->ShowCommandImage(100, FALSE);
        ASSERT_TRUE(workspace.SaveState());
        RXKMGetCommandManager()->ClearAll();
    }
    using Values = std::vector<std::pair<std::wstring, DWORD>>;
    const std::map<std::wstring, Values> expected = {
        {L"", {}},
        {L"RXKControlBarVersion", {{L"Major", REG_DWORD}, {L"Minor", REG_DWORD}}},
        {L"RXKToolbarParameters",
         {{L"CommandsUsage", REG_BINARY},
          {L"LargeIcons", REG_DWORD},
          {L"Look2000", REG_DWORD},
          {L"MenuAnimation", REG_DWORD},
          {L"MenuShadows", REG_DWORD},
          {L"RecentlyUsedMenus", REG_DWORD},
          {L"ShortcutKeys", REG_DWORD},
          {L"ShowAllMenusAfterDelay", REG_DWORD},
          {L"Tooltips", REG_DWORD}}},
        {L"RXKCommandManager", {{L"CommandsWithoutImages", REG_BINARY}}},
    };
    // The entire map is compared, so any key or value added to what a plain save writes has to be
    // entered in the table above, even a key without values.
    EXPECT_EQ(DumpSection(), expected);
}

TEST_F(ToolkitRegistryMapTest, FrameStepsPlacementAndBarKeys) {
    platform::testing::Harness harness;
    {
        CRXKMWorkspace workspace;
        workspace.SetRegistryBase(L"Settings");
        auto* frame = new CRXKMMDIFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        CRXKMControlBar bar;
        ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 50, 20),
                               frame, AFX_IDW_TOOLBAR, RXKM_CBRS_FLOAT));
        // A null section keeps the one set above. Passing the frame's implementation object adds
        // the frame's steps to the save.
        ASSERT_TRUE(workspace.SaveState(nullptr, &frame->GetFrameImpl()));
        ASSERT_TRUE(workspace.StoreWindowPlacement(CRect(0, 0, 400, 300), 0, SW_SHOWNORMAL));
        // The placement and the bar's own keys come from separate calls, since the checks below
        // expect them beside what the workspace saves.
        ASSERT_TRUE(bar.SaveState(workspace.GetRegSectionPath()));
        // Destroying the frame takes its child windows along, so the bar has lost its window
        // before its object goes out of scope.
        frame->DestroyWindow();
    }
    using Values = std::vector<std::pair<std::wstring, DWORD>>;
    const std::map<std::wstring, Values> dump = DumpSection();
    const std::map<std::wstring, Values> expected = {
        {L"ControlBars-Summary", {{L"Bars", REG_DWORD}}},
        {L"WindowPlacement",
         {{L"Flags", REG_DWORD}, {L"MainWindowRect", REG_BINARY}, {L"ShowCmd", REG_DWORD}}},
        {L"RXKMControlBar-59392",
         {{L"ID", REG_DWORD},
          {L"IsFloating", REG_DWORD},
          {L"MRUWidth", REG_DWORD},
          {L"PinState", REG_DWORD},
          {L"RecentFrameAlignment", REG_DWORD},
          {L"RecentRowIndex", REG_DWORD},
          {L"RectRecentDocked", REG_BINARY},
          {L"RectRecentFloat", REG_BINARY}}},
        {L"RXKMBaseControlBar-59392", {{L"IsVisible", REG_DWORD}}},
    };
    // Looks for these keys and allows others, unlike the exact comparison in the previous test.
    // The number in a bar's key is its control id: AFX_IDW_TOOLBAR is 59392.
    for (const auto& [key, values] : expected) {
        const auto found = dump.find(key);
        ASSERT_NE(found, dump.end()) << std::string(key.begin(), key.end());
        EXPECT_EQ(found->second, values) << std::string(key.begin(), key.end());
    }
}

TEST_F(ToolkitRegistryMapTest, TheFourToolbarsKeepTheirButtonsAndNames) {
    platform::testing::Harness harness;
    {
        CRXKMWorkspace workspace;
        workspace.SetRegistryBase(L"Settings");
        auto* frame = new CRXKMMDIFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        std::vector<std::unique_ptr<CRXKMToolBar>> bars;
        for (UINT resource : {128U, 174U, 176U, 178U}) {
            bars.push_back(std::make_unique<CRXKMToolBar>());
            CRXKMToolBar& bar = *bars.back();
            // The new bar is already in the vector here, so 1 is taken off again: the first gets
            // 59953 + 1 − 1 = 59953 and the fourth 59956, the range checked below.
            ASSERT_TRUE(bar.Create(frame, 0x50402834, 59953 + static_cast<UINT>(bars.size()) - 1));
            ASSERT_TRUE(bar.LoadToolBar(resource));
            bar.SetWindowText(L"Bar");
            ASSERT_TRUE(bar.SaveState(workspace.GetRegSectionPath()));
        }
        // The windows go first; the bar objects are freed at the end of the block, after their
        // windows have been destroyed.
        frame->DestroyWindow();
    }
    using Values = std::vector<std::pair<std::wstring, DWORD>>;
    const std::map<std::wstring, Values> dump = DumpSection();
    for (int id = 59953; id <= 59956; ++id) {
        const std::wstring key = L"RXKToolBar-" + std::to_wstring(id);
        const auto found = dump.find(key);
        ASSERT_NE(found, dump.end()) << id;
        EXPECT_EQ(found->second, (Values{{L"Buttons", REG_BINARY}, {L"Name", REG_SZ}})) << id;
        EXPECT_NE(dump.find(L"RXKMControlBar-" + std::to_wstring(id)), dump.end()) << id;
    }
    // Loading toolbars leaves state in the class that outlives the bars, and it is cleared so that
    // the next test does not start with it.
    CRXKMToolBar::ResetClassState();
}

// What the user did to a toolbar's buttons is saved with the frame and comes back at the next
// start over the buttons the program makes from its resources.
TEST_F(ToolkitRegistryMapTest, AToolbarsButtonsComeBackThroughTheWorkspace) {
    platform::testing::Harness harness;
    CRXKMWorkspace workspace;
    workspace.SetRegistryBase(L"Settings");
    int customised = 0;
    // Stands for one start of the program: a new frame with a toolbar built afresh from its
    // resource. It uses EXPECT because the fatal ASSERT macros need a function that returns
    // nothing, and this one returns the frame. The bar always gets the id 59953, so the second
    // start looks under the key that the first one wrote.
    const auto Start = [&](std::unique_ptr<CRXKMToolBar>& bar) {
        auto* frame = new CRXKMMDIFrameWnd;
        EXPECT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        bar = std::make_unique<CRXKMToolBar>();
        EXPECT_TRUE(bar->Create(frame, 0x50402834, 59953));
        EXPECT_TRUE(bar->LoadToolBar(128));
        return frame;
    };
    {
        std::unique_ptr<CRXKMToolBar> bar;
        CRXKMMDIFrameWnd* frame = Start(bar);
        // Makes sure that buttons are left after one is removed, so the comparison does not rest
        // on an empty bar.
        ASSERT_GT(bar->GetButtonCount(), 2);
        ASSERT_TRUE(bar->RemoveButton(0));
        customised = bar->GetButtonCount();
        ASSERT_TRUE(workspace.SaveState(nullptr, &frame->GetFrameImpl()));
        // Ends the first run. The bar object follows at the end of the block, so nothing but the
        // registry and the workspace carries over to the second.
        frame->DestroyWindow();
    }
    std::unique_ptr<CRXKMToolBar> bar;
    CRXKMMDIFrameWnd* frame = Start(bar);
    // The fresh bar has the removed button again. If the resource gives 10 buttons, the saved bar
    // had 9 and this one has 10, so the later match with 9 can come from the load alone.
    EXPECT_EQ(bar->GetButtonCount(), customised + 1);
    ASSERT_TRUE(workspace.LoadState(nullptr, &frame->GetFrameImpl()));
    EXPECT_EQ(bar->GetButtonCount(), customised);
    frame->DestroyWindow();
    CRXKMToolBar::ResetClassState();
}

TEST_F(ToolkitRegistryMapTest, TheMenuBarKeepsOneSetPerDocumentTypeAndTheDefaultMenu) {
    platform::testing::Harness harness;
    // The templates are there for their menu resources. The runtime classes can be null because
    // the test never opens a document.
    m_app.AddDocTemplate(new CMultiDocTemplate(IDR_MENU_PLAN, nullptr, nullptr, nullptr));
    m_app.AddDocTemplate(new CMultiDocTemplate(IDR_MENU_NOTES, nullptr, nullptr, nullptr));
    {
        CRXKMWorkspace workspace;
        workspace.SetRegistryBase(L"Settings");
        auto* frame = new CRXKMMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(IDR_MENU_FRAME, WS_OVERLAPPEDWINDOW));
        // Both the frame and the bar have to allow docking before DockControlBar can place one in
        // the other.
        ASSERT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));
        CRXKMMenuBar bar;
        ASSERT_TRUE(bar.Create(frame, 0x50402808));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar);
        // The first load finds nothing and keeps every menu's own items.
        ASSERT_TRUE(bar.LoadState(workspace.GetRegSectionPath()));
        ASSERT_TRUE(bar.SaveState(workspace.GetRegSectionPath()));
        frame->DestroyWindow();
    }
    using Values = std::vector<std::pair<std::wstring, DWORD>>;
    const std::map<std::wstring, Values> dump = DumpSection();
    // One set of buttons per menu, told apart by the number: 0 is the default menu, the other two
    // belong to the document templates added above.
    for (const wchar_t* key : {L"RXKToolBar-0", L"RXKToolBar-2202", L"RXKToolBar-2203"}) {
        const auto found = dump.find(key);
        ASSERT_NE(found, dump.end()) << std::wstring(key).size();
        EXPECT_EQ(found->second, (Values{{L"Buttons", REG_BINARY}, {L"Name", REG_SZ}}));
    }
    // The bar's place is kept apart from the menus, under the id of the bar itself.
    EXPECT_NE(dump.find(L"RXKMControlBar-59398"), dump.end());
    CRXKMToolBar::ResetClassState();
}

// Every row of the toolkit's registry map that this program's toolkit writes, with the demo's
// periphery on: each key of a save is one of these rows, with exactly the row's values (the
// framework's own dock-state values unchecked), and each row is written.
TEST_F(ToolkitRegistryMapTest, EveryManagerEnabledWritesTheWholeMap) {
    platform::testing::Harness harness;
    InitCommonControls();
    RXKMGetGlobalData().UpdateSysColors();
    // Declared outside the block because the menu's entry in the hash is removed after the
    // workspace and the frame are gone.
    HMENU contextMenu = nullptr;
    {
        CRXKMWorkspace workspace;
        workspace.SetRegistryBase(L"Settings");
        // The managers are enabled before the frame is created, and the frame then comes up with
        // them in place.
        CDemoFrame::EnablePeripheryManagers(workspace);
        CDemoFrame::m_bPeriphery = true;
        auto* frame = new CDemoFrame(nullptr);
        // The result is held until the static switches are back at their defaults. Asserting at
        // once would return on failure and leave them set for the tests that follow.
        const BOOL created = frame->CreateDemo(CRect(20, 20, 1000, 740));
        CDemoFrame::m_bPeriphery = false;
        CRXKMToolBar::m_bAltCustomization = FALSE;
        ASSERT_TRUE(created);
        // A context menu customised once, and a bar torn off a menu.
        contextMenu = ::GetSubMenu(RXKMGetContextMenuManager()->GetMenuByName(L"Toolbars"), 0);
        {
            // Fills a temporary menu bar from the context menu and files its buttons in the hash
            // under that menu, as a customisation would. This has to come before the workspace
            // saves, or there would be no context menu key to find.
            CRXKMPopupMenuBar set;
            ASSERT_TRUE(set.Create(frame, WS_CHILD | CBRS_TOP, 0xE800));
            ASSERT_TRUE(set.ImportFromMenu(contextMenu, TRUE));
            ASSERT_TRUE(g_menuHash.SaveMenuState(contextMenu, &set));
            set.DestroyWindow();
        }
        auto* torn = new CRXKMToolBar;
        // The id 41000 comes back in the key looked for at the end,
        // ControlBars-TearOffRXKToolBar-410000, where it is followed by a further 0.
        ASSERT_TRUE(torn->Create(frame, 0x50402808, 41000));
        torn->InsertButton(new CRXKMToolbarButton(57600, -1, L"New"));
        torn->SetWindowText(L"File");
        frame->GetFrameImpl().AddTearOffBar(torn);
        // Each toolbar's own keys, as the program saves them beside the workspace.
        for (CRXKMToolBar* bar : CRXKMToolBar::GetAllToolbars()) {
            // The list can hold toolbars without a window; they are passed over.
            if (bar->GetSafeHwnd() != nullptr) {
                bar->SaveState(workspace.GetRegSectionPath());
            }
        }
        ASSERT_TRUE(workspace.SaveState(nullptr, &frame->GetFrameImpl()));
        ASSERT_TRUE(workspace.StoreWindowPlacement(CRect(20, 20, 1000, 740), 0, SW_SHOWNORMAL));
        frame->DestroyWindow();
        // Handles messages still waiting after the frame is destroyed while the workspace exists.
        harness.Pump();
    }
    g_menuHash.RemoveMenuState(contextMenu);
    CRXKMToolBar::ResetClassState();

    using Values = std::vector<std::pair<std::wstring, DWORD>>;
    struct Row {
        // The pattern has to match the whole key, not a part of it. In the bar rows the second,
        // optional hyphen allows a negative id, so both RXKToolBar-0 and RXKToolBar--1 fit, and
        // the optional group in front takes the keys of torn-off bars.
        const wchar_t* key; // a pattern of the key below the section
        Values values;
        bool checked = true; // false: the framework's own values
    };
    // The bar keys: a toolbar's (also the menu bar's per menu and the context menus'), the
    // bar's place and its visibility; under the section or under the torn-off bars' profile.
    const std::vector<Row> rows = {
        {L"", {{L"Mouse", REG_BINARY}, {L"Tools", REG_BINARY}}},
        {L"RXKRebar-[0-9]+", {{L"IDs", REG_BINARY}, {L"RBI", REG_BINARY}}},
        {L"RXKMDockingCBWrapper-[0-9]+[0-9a-f]*", {{L"BarName", REG_SZ}}},
        {L"RXKMOutlookBar-[0-9]+", {{L"RXKMOutlookCustomPages", REG_BINARY}}},
        {L"RXKControlBarVersion", {{L"Major", REG_DWORD}, {L"Minor", REG_DWORD}}},
        {L"WindowPlacement",
         {{L"Flags", REG_DWORD}, {L"MainWindowRect", REG_BINARY}, {L"ShowCmd", REG_DWORD}}},
        {L"RXKToolbarParameters",
         {{L"CommandsUsage", REG_BINARY},
          {L"LargeIcons", REG_DWORD},
          {L"Look2000", REG_DWORD},
          {L"MenuAnimation", REG_DWORD},
          {L"MenuShadows", REG_DWORD},
          {L"RecentlyUsedMenus", REG_DWORD},
          {L"ShortcutKeys", REG_DWORD},
          {L"ShowAllMenusAfterDelay", REG_DWORD},
          {L"Tooltips", REG_DWORD}}},
        {L"RXKCommandManager", {{L"CommandsWithoutImages", REG_BINARY}}},
        {L"(ControlBars-TearOff)?RXKToolBar--?[0-9]+[0-9a-f]*",
         {{L"Buttons", REG_BINARY}, {L"Name", REG_SZ}}},
        {L"(ControlBars-TearOff)?RXKMControlBar--?[0-9]+[0-9a-f]*",
         {{L"ID", REG_DWORD},
          {L"IsFloating", REG_DWORD},
          {L"MRUWidth", REG_DWORD},
          {L"PinState", REG_DWORD},
          {L"RecentFrameAlignment", REG_DWORD},
          {L"RecentRowIndex", REG_DWORD},
          {L"RectRecentDocked", REG_BINARY},
          {L"RectRecentFloat", REG_BINARY}}},
        {L"(ControlBars-TearOff)?RXKMBaseControlBar--?[0-9]+[0-9a-f]*",
         {{L"IsVisible", REG_DWORD}}},
        {L"RXKKeyboard-0", {{L"Accelerators", REG_BINARY}}},
        {L"ControlBars-TearOff-0", {{L"ID", REG_DWORD}, {L"Name", REG_SZ}, {L"State", REG_BINARY}}},
        {L"RXKMDockManager-[0-9]+", {{L"DockingCBAndSliders", REG_BINARY}}},
        {L"ControlBars-(Summary|Bar[0-9]+)", {}, false},
    };
    const std::map<std::wstring, Values> dump = DumpSection();
    // Counts the keys found for each row, at the same index. The first loop proves that no key
    // lies outside the table, the second that no row is without a key; either alone would miss
    // half of it.
    std::vector<int> matched(rows.size(), 0);
    for (const auto& [key, values] : dump) {
        bool known = false;
        // Stops at the first row that fits, so a key counts for one row. A new pattern that
        // overlaps an earlier one would never be reached for the keys they share.
        for (std::size_t i = 0; i < rows.size() && !known; ++i) {
            if (!std::regex_match(key, std::wregex(rows[i].key))) {
                continue;
            }
            known = true;
            ++matched[i];
            if (rows[i].checked) {
                EXPECT_EQ(values, rows[i].values) << std::string(key.begin(), key.end());
            }
        }
        EXPECT_TRUE(known) << "not in the map: " << std::string(key.begin(), key.end());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_GT(matched[i], 0) << "never written: "
                                 << std::string(rows[i].key, rows[i].key + wcslen(rows[i].key));
    }
    // The menu bar's default menu, the context menu and the torn-off bar under its own profile.
    for (const wchar_t* key :
         {L"RXKToolBar-0", L"RXKToolBar-3006", L"ControlBars-TearOffRXKToolBar-410000"}) {
        // A row is satisfied by any one key that fits its pattern, so an ordinary toolbar would
        // hide the loss of these three. They are therefore looked up by their full names.
        EXPECT_NE(dump.find(key), dump.end()) << std::wstring(key).size();
    }
}

} // namespace
