// The framework's dialogs and small windows: help by topic from dialogs, the owner of a
// dialog without parent, the progress window and the splash screen.

#include "tests/platform/afx/AfxFixture.h"
#include "tests/platform/base/TempFolder.h"

#include "framework/AbstractApp.h"
#include "framework/HelpShow.h"
#include "framework/ProgressWnd.h"
#include "framework/SplashScreen.h"
#include "framework/VNDialog.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/Process.h"
#include "platform/user/User.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// An application that tells where its help lives.
class HelpApp : public CWinApp, public CVNAbstractApp {
public:
    CString helpFolder;

    void GetHelpFolder(CString& folder) override { folder = helpFolder; }
    void WriteSettings() override {}
    void LoadSettings() override {}
    void OnResetToolBar(UINT) override {}
    void CreateToolBars(CFrameWnd*) override {}
    void GetDefaultSettingsRequest(bool&, UINT&, bool&) override {}
    CRXFormatInfo* GetFormatList() override { return nullptr; }
    void RegisterDocTemplates() override {}
    CFrameWnd* CreateMainFrame() override { return nullptr; }
};

class TopicDialog : public CVNDialog {
public:
    CString topic;
    explicit TopicDialog(CWnd* parent = nullptr) : CVNDialog(CVNProgressWnd::kTemplateId, parent) {}
    bool GetHelpTopic(CString& result) override {
        result = topic;
        return !topic.IsEmpty();
    }
};

class DialogWindowsTest : public AfxTest {
protected:
    DialogWindowsTest() {
        char program[] = "dialogs";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        main->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400));
        main->ShowWindow(SW_SHOW);
        app.m_pMainWnd = main;
        app.helpFolder = CString(folder.Path().wstring().c_str());
        RunPending();
    }
    ~DialogWindowsTest() override {
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        RunPending();
    }

    HelpApp app;
    CFrameWnd* main = new CFrameWnd;
    ::TempFolder folder;
};

TEST_F(DialogWindowsTest, HelpFilePathsHaveOneSeparatorBeforeTheFileName) {
    CString defaultName;
    ASSERT_TRUE(defaultName.LoadString(kHelpFileNameId));
    EXPECT_EQ(defaultName, CString(L"help"));
    struct Case {
        const wchar_t* folder;
        const wchar_t* path;
    };
    const Case cases[] = {
        {L"/opt/pellmark", L"/opt/pellmark/help"},
        {L"/opt/pellmark/", L"/opt/pellmark/help"},
        // A backslash is a character of the folder's name.
        {L"/opt/Pellmark\\", L"/opt/Pellmark\\/help"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeHelpFilePath(c.folder, defaultName), CString(c.path)) << c.folder;
}

// With the pages installed beside the program and a browser on the desktop: F1 in a dialog
// hands its topic's page, and the help command the contents page, to the browser, by their
// absolute paths and without a word to the user.
TEST_F(DialogWindowsTest, F1AndTheHelpCommandOpenTheirPagesInTheBrowser) {
    std::vector<std::vector<std::string>> opened;
    platform::shell::SetProcessRunner([&](const platform::shell::ProcessRequest& request) {
        platform::shell::ProcessResult result;
        result.started = true;
        result.finished = request.wait;
        result.exitCode = 0;
        if (request.argv[0] == "xdg-mime")
            result.output = request.argv[2] == "filetype" ? "text/html\n" : "browser.desktop\n";
        else
            opened.push_back(request.argv);
        return result;
    });
    const std::filesystem::path pages = folder.Path() / "help";
    std::filesystem::create_directories(pages);
    for (const char* page : {"DlgCalendar.htm", "index.htm"})
        std::ofstream(pages / page) << "<title>x</title>";

    TopicDialog dialog;
    dialog.topic = L"DlgCalendar.htm";
    ASSERT_TRUE(dialog.Create(CVNProgressWnd::kTemplateId, nullptr));
    dialog.SendMessage(WM_HELP);
    RunPending();
    dialog.DestroyWindow();
    ShowHelpTopic(L"", nullptr, nullptr);
    RunPending();
    platform::shell::SetProcessRunner({});

    EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{
                          {"xdg-open", (pages / "DlgCalendar.htm").string()},
                          {"xdg-open", (pages / "index.htm").string()}}));
    EXPECT_TRUE(scripts.MessageBoxes().empty());
}

TEST_F(DialogWindowsTest, F1OpensTheDialogsTopicAndSaysWhenHelpIsMissing) {
    TopicDialog dialog;
    ASSERT_TRUE(dialog.Create(CVNProgressWnd::kTemplateId, nullptr));
    // Owned by the main window when no parent is given.
    EXPECT_EQ(dialog.m_pParentWnd, main);
    // No topic: nothing happens.
    dialog.SendMessage(WM_HELP);
    RunPending();
    EXPECT_TRUE(scripts.MessageBoxes().empty());

    // A topic in help that is not installed.
    dialog.topic = L"DlgCalendar.htm";
    scripts.AnswerMessageBoxes({IDOK, IDOK});
    dialog.SendMessage(WM_HELP);
    RunPending();
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Failed to launch help.");
    // The context-help request and its command do the same.
    dialog.SendMessage(GetShowContextHelpMessage());
    RunPending();
    EXPECT_EQ(scripts.MessageBoxes().size(), 2u);
    dialog.DestroyWindow();

    // The help's contents page (the default help command) when it is not there.
    scripts.AnswerMessageBoxes({IDOK});
    ShowHelpTopic(L"", nullptr, nullptr);
    RunPending();
    ASSERT_EQ(scripts.MessageBoxes().size(), 3u);
    EXPECT_EQ(scripts.MessageBoxes()[2].text, L"Failed to launch help.");
    // No file name: nothing to open and nothing said.
    ShowHelpTopic(L"Intro.htm", L"", nullptr);
    RunPending();
    EXPECT_EQ(scripts.MessageBoxes().size(), 3u);
}

TEST_F(DialogWindowsTest, TheProgressWindowStepsThroughItsRange) {
    HWND window = nullptr;
    {
        CVNProgressWnd progress(nullptr);
        ASSERT_NE(progress.m_hWnd, nullptr);
        progress.ShowAndUpdate();
        EXPECT_TRUE(progress.IsWindowVisible());
        EXPECT_EQ(harness.Text(::GetDlgItem(progress.m_hWnd, CVNProgressWnd::kTextId)),
                  L"Processing...");
        progress.SetMessageText(L"Loading plan");
        EXPECT_EQ(harness.Text(::GetDlgItem(progress.m_hWnd, CVNProgressWnd::kTextId)),
                  L"Loading plan");
        EXPECT_EQ(progress.GetRangeMax(), 1000);
        progress.StartSteps(7);
        std::vector<int> positions;
        for (int i = 0; i < 7; ++i) {
            progress.Step();
            positions.push_back(progress.GetPos());
        }
        EXPECT_EQ(positions, (std::vector<int>{142, 285, 428, 571, 714, 857, 1000}));
        window = progress.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(DialogWindowsTest, TheSplashShowsItsPictureFor750Milliseconds) {
    CVNSplashScreen* splash = ShowSplashScreen(150, 150);
    ASSERT_NE(splash, nullptr);
    const HWND window = splash->m_hWnd;
    EXPECT_EQ(CVNSplashScreen::GetInstance(), splash);
    EXPECT_TRUE(::IsWindowVisible(window));
    const CRect rect = harness.ScreenRect(window);
    EXPECT_EQ(rect.Size(), CSize(420, 240));
    // Centred over the main window.
    EXPECT_EQ(rect.left, (600 - 420) / 2);
    harness.Advance(740);
    EXPECT_TRUE(::IsWindow(window));
    harness.Advance(20);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CVNSplashScreen::GetInstance(), nullptr);

    // Without its picture there is no splash, and nothing stays behind.
    EXPECT_EQ(ShowSplashScreen(150, 9999), nullptr);
    EXPECT_EQ(CVNSplashScreen::GetInstance(), nullptr);
}

// The splash only shows. Were it activated, a dialog ending while the splash is still up would
// hand the keys to it, and a message box opened next would be owned by a window about to go,
// and go with it unseen.
TEST_F(DialogWindowsTest, TheSplashNeverTakesTheActivation) {
    CVNSplashScreen* splash = ShowSplashScreen(150, 150);
    ASSERT_NE(splash, nullptr);
    const HWND splashWindow = splash->m_hWnd;
    RunPending();
    EXPECT_EQ(::GetActiveWindow(), main->m_hWnd);

    // A dialog ending while its owner is still disabled by it, as a modal dialog ends.
    TopicDialog dialog;
    ASSERT_TRUE(dialog.Create(CVNProgressWnd::kTemplateId, nullptr));
    dialog.ShowWindow(SW_SHOW);
    ::SetActiveWindow(dialog.m_hWnd);
    main->EnableWindow(FALSE);
    dialog.DestroyWindow();
    RunPending();
    EXPECT_NE(::GetActiveWindow(), splashWindow);
    main->EnableWindow(TRUE);
    ::SetActiveWindow(main->m_hWnd);

    // A click on the splash leaves the main window active.
    harness.Click(harness.ScreenPoint(splashWindow, {10, 10}));
    EXPECT_EQ(::GetActiveWindow(), main->m_hWnd);
    harness.Advance(CVNSplashScreen::kDisplayMs);
    EXPECT_FALSE(::IsWindow(splashWindow));
}

} // namespace
