/*
 * Runs the base application from InitInstance to ExitInstance inside the windowing test harness
 * and checks what happens in between. A subclass logs its hooks by name, and the tests compare
 * that log with the expected order or look at what a run left in the registry. Other tests cover
 * the status bar, printer metrics, version numbers, data folders, frame titles and the opening of
 * web addresses. Applications live in inner scopes where a test needs several, so that one is gone
 * before the next is constructed. Process-wide settings such as the environment and the process
 * runner are put back by the test that changed them.
 */
#include "framework/BaseApplication.h"
#include "framework/FrameTitle.h"
#include "framework/HintManagerWin.h"
#include "framework/VNDocManager.h"
#include "framework/WebAddressOpener.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/VNStatusBar.h"
#include "platform/base/Paths.h"
#include "platform/base/Registry.h"
#include "platform/shell/Printers.h"
#include "platform/shell/Process.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// The layout resource that the import reads, the same id as in the registry tests.
constexpr UINT kLayoutId = 2001;

// An application whose hooks write what they were asked into a log; its main frame is the
// toolkit's, so creating it loads the saved user-interface state as the program's does.
class LoggingApp : public CVNBaseApplication {
public:
    // Names of the hooks in the order they were called. A test may clear it to look at a later
    // phase by itself.
    std::vector<std::string> log;
    bool frameFails = false;
    bool oleFails = false;
    // How many indicators GetIndicatorInfo describes before it answers false.
    int panes = 1;

    void WriteSettings() override { log.push_back("WriteSettings"); }
    void LoadSettings() override { log.push_back("LoadSettings"); }
    // Not logged, so a call of it does not show in the order the tests compare.
    void OnResetToolBar(UINT) override {}
    void RegisterDocTemplates() override { log.push_back("RegisterDocTemplates"); }
    UINT GetDefaultSettingsResourceId() override { return kLayoutId; }
    // Logs and then runs the real import, because the tests look at the registry afterwards.
    void ImportDefaultSettings() override {
        log.push_back("ImportDefaultSettings");
        CVNBaseApplication::ImportDefaultSettings();
    }
    void RegisterShellFileTypes() override { log.push_back("RegisterShellFileTypes"); }
    void GetSplashInfo(UINT& firstValue, UINT& bitmapId) override {
        log.push_back("GetSplashInfo");
        CVNBaseApplication::GetSplashInfo(firstValue, bitmapId);
    }
    void OnBeforeCreateMainFrame() override { log.push_back("OnBeforeCreateMainFrame"); }
    CFrameWnd* CreateMainFrame() override {
        log.push_back("CreateMainFrame");
        if (frameFails)
            return nullptr;
        // As the frame's loading does, without a menu resource: create, then load the state.
        auto* frame = new CRXKMMDIFrameWnd;
        if (!frame->Create(nullptr, L"Plan", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)))
            return nullptr;
        // Loads the saved state at once, so whatever the registry holds at this point is what the
        // frame gets.
        frame->GetFrameImpl().OnLoadFrame();
        return frame;
    }
    CVNDocManager* CreateDocManager() override {
        log.push_back("CreateDocManager");
        return CVNBaseApplication::CreateDocManager();
    }
    // The caller counts index up from 0 until this answers false.
    bool GetIndicatorInfo(int index, UINT& id, UINT& style, int& width) override {
        if (index >= panes)
            return false;
        // Separator panes: the indicators need no texts in the resources.
        id = 0;
        // Stretch for the first pane and no borders for the rest, so a test can tell by the style
        // which pane it has in hand.
        style = index == 0 ? SBPS_STRETCH : SBPS_NOBORDERS;
        width = 100 + index;
        return true;
    }

protected:
    // Fails before the base class is asked, so no real OLE start takes place in that case.
    BOOL StartOle() override { return oleFails ? FALSE : CVNBaseApplication::StartOle(); }
};

class ApplicationTest : public AfxTest {
protected:
    // A start and an end of the application, as the program's main runs them.
    static bool Start(LoggingApp& app) {
        // The window is destroyed after a successful start alone, since a failed one may have left
        // no window, while ExitInstance runs either way.
        const bool started = app.InitInstance();
        if (started)
            app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
        return started;
    }
    // Looks for a section that the default layout brings, so true means that the settings are
    // there and not just their parent key.
    static bool SettingsExist() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER,
                          L"Software\\Varnholt\\Pellmark\\Settings\\RXKControlBarVersion", 0,
                          KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
};

TEST_F(ApplicationTest, StartsInOrderAndEndsWithTheApplicationsRegistration) {
    LoggingApp app;
    ASSERT_TRUE(app.InitInstance());
    // The settings are imported after the main frame is created and before LoadSettings reads
    // them. Comparing the full vector also catches a hook that is called twice.
    const std::vector<std::string> started = {
        "GetSplashInfo", "OnBeforeCreateMainFrame", "CreateMainFrame",     "ImportDefaultSettings",
        "LoadSettings",  "CreateDocManager",        "RegisterDocTemplates"};
    EXPECT_EQ(app.log, started);
    EXPECT_STREQ(app.m_pszRegistryKey, L"Varnholt");
    EXPECT_STREQ(app.m_pszProfileName, L"Pellmark");
    // Nothing opened during the start may still be on the stack, so the current key is the root
    // again.
    EXPECT_EQ(app.GetRegistryKeyStack().GetCurrentKey(), HKEY_CURRENT_USER);
    EXPECT_NE(app.GetDocManager(), nullptr);
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    EXPECT_NE(FindHintManager(), nullptr);

    // Cleared so that the next comparison covers the end of the run by itself.
    app.log.clear();
    app.m_pMainWnd->DestroyWindow();
    app.ExitInstance();
    EXPECT_EQ(app.log, (std::vector<std::string>{"RegisterShellFileTypes", "WriteSettings"}));
    // The hint manager exists from the start of the application to ExitInstance and must not
    // outlive it.
    EXPECT_EQ(FindHintManager(), nullptr);
}

TEST_F(ApplicationTest, AFailedStartStopsAtTheFailingStep) {
    {
        LoggingApp app;
        app.frameFails = true;
        EXPECT_FALSE(app.InitInstance());
        // The frame hook is the last entry, so no later step ran after it failed.
        EXPECT_EQ(app.log.back(), "CreateMainFrame");
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        // A missing frame ends the start silently, while a failed OLE start below shows a message.
        EXPECT_TRUE(scripts.MessageBoxes().empty());
    }
    LoggingApp app;
    app.oleFails = true;
    // The answer has to be queued before InitInstance, because the message box opens inside that
    // call.
    scripts.AnswerMessageBoxes({IDOK});
    EXPECT_FALSE(app.InitInstance());
    // OLE is started ahead of the first logged hook, so nothing else has been set up when it
    // fails.
    EXPECT_TRUE(app.log.empty());
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"OLE Initialization Failed!");
}

// The harness's configuration folder is fresh: the first start finds no saved layout.
TEST_F(ApplicationTest, TheDefaultLayoutIsImportedOnTheFirstStartAndWithCtrlHeld) {
    // Exactly one call, so a repeated import fails the check as well.
    const auto imported = [](const LoggingApp& app) {
        return std::count(app.log.begin(), app.log.end(), "ImportDefaultSettings") == 1;
    };
    {
        LoggingApp first;
        ASSERT_TRUE(Start(first));
        EXPECT_TRUE(imported(first));
    }
    EXPECT_TRUE(SettingsExist());
    // A marker the import would delete shows whether the layout was imported again.
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\Varnholt\\Pellmark\\Settings\\Mine", &key),
        ERROR_SUCCESS);
    RegCloseKey(key);
    // Opens the marker without creating it, so that checking it twice does not change the answer.
    const auto markerKept = [] {
        HKEY marker = nullptr;
        const bool kept =
            RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Varnholt\\Pellmark\\Settings\\Mine", 0,
                          KEY_READ, &marker) == ERROR_SUCCESS;
        if (kept)
            RegCloseKey(marker);
        return kept;
    };
    {
        LoggingApp second;
        ASSERT_TRUE(Start(second));
    }
    // The second start found a saved layout and left the settings alone.
    EXPECT_TRUE(markerKept());
    harness.KeyDown(VK_CONTROL);
    // Pumps once so that the key counts as held before the application starts and asks for it.
    harness.Pump();
    {
        LoggingApp withCtrl;
        ASSERT_TRUE(Start(withCtrl));
    }
    harness.KeyUp(VK_CONTROL);
    // With Ctrl held the old settings are deleted first, which takes the marker, and the layout is
    // then imported afresh, so its version section is back.
    EXPECT_FALSE(markerKept());
    EXPECT_TRUE(SettingsExist());
}

TEST_F(ApplicationTest, StatusBarTakesAtMostThirtyTwoPanes) {
    struct Case {
        int described;
        int expected;
    };
    // One pane, exactly the limit, and one above it: of 33 described panes the last is dropped.
    for (const Case c : {Case{1, 1}, Case{32, 32}, Case{33, 32}}) {
        LoggingApp app;
        app.panes = c.described;
        // The frame deletes itself with its window.
        auto* frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(app.CreateStatusBar(frame));
        CVNStatusBar* bar = app.GetStatusBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetCount(), c.expected) << c.described;
        EXPECT_EQ(bar->GetPaneStyle(0) & SBPS_STRETCH, SBPS_STRETCH);
        // The last pane kept has no borders. With a single pane, index 0 is both first and last
        // and carries the stretch style, so the check is skipped.
        if (c.expected > 1) {
            EXPECT_EQ(bar->GetPaneStyle(c.expected - 1) & SBPS_NOBORDERS, SBPS_NOBORDERS);
        }
        frame->DestroyWindow();
    }
}

TEST_F(ApplicationTest, PrinterMetricsAreThoseOfAnA4SheetAt600Dpi) {
    LoggingApp app;
    const CVNPrinterMetrics& metrics = app.GetPrinterMetrics();
    // Lengths are in tenths of a millimetre: 2100 × 2970 is the 210 × 297 mm of an A4 sheet.
    EXPECT_EQ(metrics.sheetWidth, 2100);
    EXPECT_EQ(metrics.sheetHeight, 2970);
    // The margins and the printable area add up to the sheet. One unit of slack allows for
    // rounding from device pixels.
    EXPECT_NEAR(metrics.leftMargin + metrics.printableWidth + metrics.rightMargin, 2100.0, 1.0);
    EXPECT_NEAR(metrics.topMargin + metrics.printableHeight + metrics.bottomMargin, 2970.0, 1.0);
    EXPECT_GT(metrics.printableWidth, 1900.0);
    // The largest margin is cut to a whole number, not rounded: 42.9 would give 42.
    EXPECT_EQ(metrics.largestMargin,
              static_cast<int>(std::max({metrics.leftMargin, metrics.topMargin, metrics.rightMargin,
                                         metrics.bottomMargin})));
    EXPECT_EQ(metrics.orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(metrics.scale, 100);
    // The getter returns a pointer to the handle, so the handle itself has to be read through it.
    EXPECT_NE(*app.GetDevModeHandle(), nullptr);
    EXPECT_NE(*app.GetDevNamesHandle(), nullptr);
}

TEST(VersionNumberTest, ReadsMajorMiddleAndBuild) {
    struct Case {
        const wchar_t* text;
        DWORD expected;
    };
    const Case cases[] = {
        {L"2", 200000},        {L"3", 300000},
        {L"", 100000},         {L"2.", 200000},
        {L"2.0.0.15", 200015}, {L"2.1.0.3", 210003},
        {L"3.0", 300000},      {L"1.2.3", 123000},
        {L".5.0.1", 150001},   {L"2.1234567890.0.7", 2 * 100000 + 123456789 * 1000u + 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionNumberFromText(c.text), c.expected) << std::wstring(c.text);
}

// The program's data lives in the desktop's data folder for it; a file test tells files from
// folders.
TEST_F(ApplicationTest, DataFoldersLieInTheDesktopsDataFolder) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("pellmark-appdata-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text that getenv returned. Afterwards the
    // pointer serves just to tell an unset variable from an empty one.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    {
        LoggingApp app;
        const CString expected = CString(platform::WidePath((home / "pellmark").string()).c_str());
        EXPECT_EQ(app.GetDataFolder(), expected + L"/");
        CString folder;
        // Asked with true, after which the folder must exist on disk. The text ends in a slash, as
        // the one from GetDataFolder does.
        app.GetUserDataFolder(folder, true);
        EXPECT_EQ(folder, expected + L"/");
        EXPECT_TRUE(std::filesystem::is_directory(home / "pellmark"));
        std::ofstream(home / "pellmark" / "plan.pmk") << "x";
        EXPECT_TRUE(IsExistingFile(expected + L"/plan.pmk"));
        // A folder exists too but is no file, so the answer must be false.
        EXPECT_FALSE(IsExistingFile(expected));
        EXPECT_FALSE(IsExistingFile(expected + L"/missing.pmk"));
    }
    // Restored exactly, set or unset, since later tests in the same process read the same
    // environment.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home);
}

TEST(FrameTitleTest, NumbersOnlyASecondWindowAndStaysWithinTheTitleBar) {
    const CString longTitle(L'x', 600);
    struct Case {
        CString title;
        int number;
        CString expected;
    };
    // A number of zero or below adds nothing. The whole title is cut at 515 characters: 512 plus
    // ":12" just fits, while the 600 characters lose their ":2" completely.
    const Case cases[] = {
        {L"Plan", 0, L"Plan"},
        {L"Plan", -1, L"Plan"},
        {L"Plan", 2, L"Plan:2"},
        {L"", 3, L":3"},
        {longTitle, 0, CString(L'x', 515)},
        {longTitle, 2, CString(L'x', 515)},
        {CString(L'x', 512), 12, CString(L'x', 512) + L":12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeFrameTitle(c.title, c.number), c.expected) << c.number;
}

TEST_F(ApplicationTest, VersionComesFromTheProgramFileAndIsKept) {
    LoggingApp app;
    EXPECT_EQ(app.GetVersionText(), CString(L"3.0.0.5"));
    EXPECT_EQ(app.GetVersionNumber(), 300005u);
}

// A browser of the application's choice gets the address as it stands; otherwise the desktop
// opens it with the handler of its scheme, with "http://" put in front of an address without a
// link prefix.
TEST_F(ApplicationTest, OpensWebAddressesAsTheHyperlinksOpener) {
    std::vector<std::vector<std::string>> runs;
    class BrowserApp : public LoggingApp {
    public:
        // Empty until a test sets it, which leaves the choice to the desktop.
        CString browser;
        CString GetBrowserPath() override { return browser; }
    };
    {
        BrowserApp app;
        // Records the command lines instead of starting programs. The lambda refers to the local
        // runs, so the runner has to be replaced before this test returns.
        platform::shell::SetProcessRunner([&runs](const platform::shell::ProcessRequest& request) {
            runs.push_back(request.argv);
            platform::shell::ProcessResult result;
            result.started = true;
            // The desktop has a browser for web pages and nothing for other schemes.
            if (request.argv[0] == "xdg-mime") {
                result.finished = true;
                result.exitCode = 0;
                // The fourth argument names the scheme. Empty output means that no program handles
                // it, which is how ftp comes to open nothing.
                result.output = request.argv[3] == "x-scheme-handler/ftp" ? "" : "browser.desktop";
            }
            return result;
        });
        // The application is the opener for as long as it exists, and after the block ends the
        // getter gives nullptr again.
        EXPECT_EQ(GetWebAddressOpener(), &app);
        EXPECT_TRUE(GetWebAddressOpener()->OpenWebAddress(L"example.org/plan"));
        EXPECT_TRUE(GetWebAddressOpener()->OpenWebAddress(L"https://example.org"));
        // Handed to the desktop, which answers later that nothing handles it: nothing opens.
        EXPECT_TRUE(GetWebAddressOpener()->OpenWebAddress(L"ftp://example.org"));
        // With a browser of its own the application neither asks the desktop nor adds a prefix:
        // the address is passed on as it stands.
        app.browser = L"/usr/bin/true";
        EXPECT_TRUE(app.OpenWebAddress(L"example.org"));
    }
    EXPECT_EQ(GetWebAddressOpener(), nullptr);
    platform::shell::SetProcessRunner({});
    // Comparing the whole list also shows what did not run: there is a handler query for ftp but
    // no xdg-open after it.
    const std::vector<std::vector<std::string>> expected = {
        {"xdg-mime", "query", "default", "x-scheme-handler/http"},
        {"xdg-open", "http://example.org/plan"},
        {"xdg-mime", "query", "default", "x-scheme-handler/https"},
        {"xdg-open", "https://example.org"},
        {"xdg-mime", "query", "default", "x-scheme-handler/ftp"},
        {"/usr/bin/true", "example.org"},
    };
    EXPECT_EQ(runs, expected);
}

} // namespace
