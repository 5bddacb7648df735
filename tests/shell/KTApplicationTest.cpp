/*
 * Checks what the application does around its start and exit: registering its document type,
 * writing settings, offering a choice in the startup dialog and reporting a file it cannot read.
 * The registration tests compare registry keys and desktop files with what is expected, and record
 * the programs that would be run to refresh the desktop's caches. The startup tests script the
 * dialog first and then run it, judging by the returned number and by whether a document is open.
 * The last tests build their own harness and application, because they depend on the display's
 * width, on the program's path or on a start from nothing.
 */
#include "tests/shell/ShellFixture.h"

#include "app/shell/KTDesktopRegistration.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/RecentFileList.h"
#include "platform/base/Registry.h"
#include "platform/controls/ControlTypes.h"
#include "platform/shell/Process.h"
#include "platform/user/MessageBox.h"
#include "tests/ScopedVariable.h"
#include "tests/platform/base/TempFolder.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// Reads a text value under the classes root; without a name it reads the key's default value. A
// key that is not there and a value that is not there give two different marks, so neither can be
// taken for the other or for an empty text.
CString ClassesValue(const wchar_t* key, const wchar_t* name = nullptr) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return L"<missing>";
    wchar_t text[512] = {};
    // The registry counts in bytes, not characters, and the call overwrites this with the size it
    // found.
    DWORD size = sizeof(text);
    DWORD type = 0;
    const LONG read =
        RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(opened);
    return read == ERROR_SUCCESS ? CString(text) : CString(L"<no value>");
}

// Creates a key with no value in it; parents that are missing are created along with it. The
// failed assertion would leave only this helper, not the test that called it.
void Plant(const wchar_t* key) {
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, key, &created), ERROR_SUCCESS);
    RegCloseKey(created);
}

class RegistrationTest : public ShellTest {
protected:
    void SetUp() override {
        platform::shell::SetProcessRunner([this](const platform::shell::ProcessRequest& request) {
            ran.push_back(request.argv);
            return platform::shell::ProcessResult{true, true, 0, ""};
        });
    }
    // The runner holds a pointer to this fixture, so it must be gone before the fixture is.
    void TearDown() override { platform::shell::SetProcessRunner({}); }

    // The arguments of each program asked for, in the order of the requests.
    std::vector<std::vector<std::string>> ran;
};

TEST_F(RegistrationTest, TheClassesBranchHoldsExactlyTheDocumentType) {
    // These keys are put there first so that the registration has something to remove and
    // something to leave alone.
    Plant(L"Pellmark.Document\\shell\\open\\ddeexec\\Application");
    Plant(L"Pellmark.Document\\shell\\open\\ddeexec\\topic");
    Plant(L"Pellmark.Document\\shell\\printto\\command");
    Plant(L"Pellmark.Document\\shell\\print\\command");
    // The path has a space in it, so that the quotes around it in the open command matter.
    CKTDesktopRegistration::WriteClassesRoot(L"/opt/my apps/pellmark");
    EXPECT_STREQ(ClassesValue(L".PMK"), L"Pellmark.Document");
    EXPECT_STREQ(ClassesValue(L"Pellmark.Document"), L"Pellmark Document");
    EXPECT_STREQ(ClassesValue(L"Pellmark.Document\\DefaultIcon"), L"/opt/my apps/pellmark,1");
    // Program and file are quoted separately, so a space in either does not split it into two
    // arguments. The icon's path above stands without quotes, followed by a comma and the icon's
    // index.
    EXPECT_STREQ(ClassesValue(L"Pellmark.Document\\shell\\open\\command"),
                 L"\"/opt/my apps/pellmark\" \"%1\"");
    EXPECT_STREQ(ClassesValue(L".PMK\\ShellNew", L"NullFile"), L"");
    // printto is listed as well as its command key: removing only the inner key would leave an
    // empty verb behind.
    for (const wchar_t* gone :
         {L"Pellmark.Document\\shell\\open\\ddeexec", L"Pellmark.Document\\shell\\printto\\command",
          L"Pellmark.Document\\shell\\printto"})
        EXPECT_STREQ(ClassesValue(gone), L"<missing>") << gone;
    // Print keys are left as they are.
    EXPECT_STRNE(ClassesValue(L"Pellmark.Document\\shell\\print\\command"), L"<missing>");
}

TEST_F(RegistrationTest, DesktopFilesAreWrittenOnceAndTheCachesRefreshedThen) {
    const std::filesystem::path data = Folder() / "data";
    ASSERT_TRUE(CKTDesktopRegistration::WriteDesktopFiles(data, "/opt/my apps/pellmark"));
    const std::string entry = Read(data / "applications" / "pellmark.desktop");
    EXPECT_NE(entry.find("Exec=\"/opt/my apps/pellmark\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("MimeType=application/x-pellmark;\n"), std::string::npos);
    const std::string mime = Read(data / "mime" / "packages" / "pellmark.xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.pmk\"/>"), std::string::npos);
    // little32 means that the number is stored low byte first, so a matching file begins with the
    // bytes 63 85 89 37.
    EXPECT_NE(mime.find("type=\"little32\" value=\"0x37898563\" offset=\"0\""), std::string::npos);
    EXPECT_NE(mime.find("<comment>Pellmark Document</comment>"), std::string::npos);
    const std::string icon = Read(data / "icons" / "hicolor" / "48x48" / "apps" / "pellmark.png");
    // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(icon.substr(1, 3), "PNG");
    const std::vector<std::vector<std::string>> refreshed = {
        {"update-mime-database", (data / "mime").string()},
        {"update-desktop-database", (data / "applications").string()}};
    // Comparing the whole list fixes the order, the MIME database before the desktop one, and
    // rules out further programs.
    EXPECT_EQ(ran, refreshed);
    // Unchanged: nothing written, nothing run.
    const auto written =
        std::filesystem::last_write_time(data / "mime" / "packages" / "pellmark.xml");
    // The first call's programs are forgotten, so that what is left after the second call is its
    // own doing.
    ran.clear();
    ASSERT_TRUE(CKTDesktopRegistration::WriteDesktopFiles(data, "/opt/my apps/pellmark"));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(std::filesystem::last_write_time(data / "mime" / "packages" / "pellmark.xml"),
              written);
}

TEST_F(RegistrationTest, ADataFolderUnderARegularFileWritesNothing) {
    // A regular file cannot have a folder below it, so creating the data folder has to fail,
    // whatever rights the user has.
    std::ofstream(Folder() / "file") << "x";
    EXPECT_FALSE(CKTDesktopRegistration::WriteDesktopFiles(Folder() / "file" / "data", "/p"));
    EXPECT_TRUE(ran.empty());
}

TEST_F(RegistrationTest, TheExitWritesTheSettingsAndTheRegistration) {
    const std::string data = (Folder() / "exit-data").string();
    // Sends the desktop files into the test's folder and away from the user's own data; it is
    // unset again below so that later tests do not inherit it.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    app.RegisterShellFileTypes();
    app.WriteSettings();
    unsetenv("XDG_DATA_HOME");
    EXPECT_STREQ(ClassesValue(L".PMK"), L"Pellmark.Document");
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(data) / "applications" / "pellmark.desktop"));
    app.SetRegistryKey(L"Varnholt");
    // The old name is released with free, so its replacement has to come from malloc as well,
    // which wcsdup sees to. A plain literal here could not be freed later.
    free(const_cast<wchar_t*>(app.m_pszProfileName));
    app.m_pszProfileName = wcsdup(L"Pellmark");
    app.WriteSettings();
    // The default of 0 differs from the expected 77, so the check passes only if the value was
    // really written.
    EXPECT_EQ(app.GetProfileInt(nullptr, L"UsingTempl", 0), 77u);
    EXPECT_STREQ(app.GetProfileString(nullptr, L"TemplFileName"), L"Custom string pref");
}

using StartupTest = ShellTest;

TEST_F(StartupTest, TheRecentFileIsOfferedOnlyWhileItExists) {
    app.LoadStdProfileSettings(4);
    const std::filesystem::path recent = Folder() / "recent.pmk";
    {
        CKTDocument* document = NewWorkspace();
        ASSERT_TRUE(document->OnSaveDocument(CString(recent.wstring().c_str())));
        app.m_pDocManager->CloseAllDocuments(FALSE);
    }
    struct Case {
        const char* list;
        bool add;
        bool remove;
        bool offered;
    };
    // The cases build on each other: the list filled in the second is still filled in the third,
    // where only the file itself is gone. A name in the list is therefore not enough for the
    // button to be on.
    for (const Case c : {Case{"empty", false, false, false}, Case{"present", true, false, true},
                         Case{"deleted", true, true, false}}) {
        if (c.add)
            app.m_pRecentFileList->Add(CString(recent.wstring().c_str()));
        if (c.remove)
            std::filesystem::remove(recent);
        // Starts as the opposite of what is expected, so a script that never ran makes the check
        // fail.
        bool enabled = !c.offered;
        bool picture = false;
        scripts.OnDialog(L"", [&](platform::testing::DialogDriver& dialog) {
            enabled = IsWindowEnabled(dialog.Item(IDC_STARTUP_RECENT)) != FALSE;
            picture = SendMessageW(dialog.Item(IDC_STARTUP_BACKGROUND), STM_GETIMAGE, IMAGE_BITMAP,
                                   0) != 0;
            dialog.Press(IDCANCEL);
        });
        EXPECT_EQ(app.RunStartupDialog(), 0) << c.list;
        EXPECT_EQ(enabled, c.offered) << c.list;
        EXPECT_TRUE(picture) << c.list;
        EXPECT_EQ(GetActiveKTDocument(), nullptr) << c.list;
    }
}

TEST_F(StartupTest, TheBarsBehindTheDialogShowTheCommandsStates) {
    // The bars last showed a modified workspace; it is gone before the loop was idle again.
    NewWorkspace();
    auto* frame = dynamic_cast<CRXKMMDIFrameWnd*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* bar = dynamic_cast<CRXKMToolBar*>(frame->GetControlBar(CKTApplication::kFirstToolBarId));
    ASSERT_NE(bar, nullptr);
    const int save = bar->CommandToIndex(ID_FILE_SAVE);
    ASSERT_GE(save, 0);
    // The button's own style is read, that is, the state the bar last took over, which can lag
    // behind what the command would answer now.
    const auto saveEnabled = [&] { return (bar->GetButton(save)->m_nStyle & TBBS_DISABLED) == 0; };
    EXPECT_TRUE(saveEnabled());
    app.m_pDocManager->CloseAllDocuments(FALSE);
    // Starts as true so that the final check fails if the dialog never opened.
    bool enabledBehind = true;
    scripts.OnDialog(L"", [&](platform::testing::DialogDriver& dialog) {
        // Read while the dialog is still open, since its closing might bring the bars up to date
        // as well.
        enabledBehind = saveEnabled();
        dialog.Press(IDCANCEL);
    });
    EXPECT_EQ(app.RunStartupDialog(), 0);
    EXPECT_FALSE(enabledBehind) << "no workspace to save";
}

TEST_F(StartupTest, EachChoiceDoesWhatItSays) {
    scripts.OnDialog(
        L"", [](platform::testing::DialogDriver& dialog) { dialog.Press(IDC_STARTUP_NEW); });
    EXPECT_EQ(app.RunStartupDialog(), 1);
    RunPending();
    EXPECT_NE(GetActiveKTDocument(), nullptr) << "a new workspace";
    const std::filesystem::path recent = Folder() / "last.pmk";
    ASSERT_TRUE(GetActiveKTDocument()->OnSaveDocument(CString(recent.wstring().c_str())));
    // With everything closed, a document found after the next choice can only have come from the
    // recent file.
    app.m_pDocManager->CloseAllDocuments(FALSE);
    app.LoadStdProfileSettings(4);
    app.m_pRecentFileList->Add(CString(recent.wstring().c_str()));
    scripts.OnDialog(
        L"", [](platform::testing::DialogDriver& dialog) { dialog.Press(IDC_STARTUP_RECENT); });
    // The result tells the choices apart: 1 for new, 2 for open, 3 for the recent file and 0 for
    // cancelling, as the tests above have it.
    EXPECT_EQ(app.RunStartupDialog(), 3);
    RunPending();
    ASSERT_NE(GetActiveKTDocument(), nullptr);
    EXPECT_EQ(GetActiveKTDocument()->GetPathName(), CString(recent.wstring().c_str()));
    // Open asks for a file; cancelling it leaves things as they are.
    scripts.OnDialog(
        L"", [](platform::testing::DialogDriver& dialog) { dialog.Press(IDC_STARTUP_OPEN); });
    // Two scripts wait at once: the startup dialog opens first, and the one titled Open follows
    // from the button pressed in it.
    scripts.OnDialog(L"Open",
                     [](platform::testing::DialogDriver& dialog) { dialog.Press(IDCANCEL); });
    // The result names the button pressed, so it is 2 although no file was chosen.
    EXPECT_EQ(app.RunStartupDialog(), 2);
}

// Tests both sides of the limit: 800 still gets the small layout, 801 the wide one. Each width
// needs a new harness, made before the application that looks at the display.
TEST(LayoutTest, TheWideLayoutIsForDisplaysWiderThan800Pixels) {
    for (const auto& [width, layout] :
         {std::pair{800, IDR_LAYOUT_SMALL}, std::pair{801, IDR_LAYOUT_WIDE}}) {
        platform::testing::DesktopOptions options;
        options.width = width;
        platform::testing::Harness harness(options);
        CKTApplication app;
        EXPECT_EQ(app.GetDefaultSettingsResourceId(), static_cast<UINT>(layout)) << width;
    }
}

// The help lies beside the program: its folder is the running program's, whole, with the
// separator that ends a folder.
TEST(HelpFolderTest, TheHelpFolderIsTheFolderOfTheRunningProgram) {
    platform::testing::Harness harness;
    CKTApplication app;
    CString folder;
    app.GetHelpFolder(folder);
    // On Linux this link leads to the running executable, which gives the expected folder without
    // asking the application.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // Joining an empty name to a path adds just the separator, so /a/b becomes /a/b/.
    EXPECT_EQ(std::wstring(folder.GetString()), (program.parent_path() / "").wstring());
}

// A file that is no workspace, named on the command line of a start on a display, is said in
// the program's message box before anything else shows: its text, its icon and its OK button,
// which Return presses; the start ends with exit status 1. The desktop is a bare one: nothing
// but the program's own start registers the control classes the box is made of.
TEST(StartupErrorTest, AFileThatIsNoWorkspaceIsSaidInABoxWithItsOkButton) {
    platform::testing::Harness harness;
    TempFolder folder;
    const ScopedVariable display("PELLMARK_DISPLAY", "sdl");
    const ScopedVariable channel("XDG_RUNTIME_DIR", folder.Path().string());
    // Kept in a variable of its own because argv below points into it; it has to live until the
    // start is over.
    const std::string bad = (folder.Path() / "bad.pmk").string();
    std::ofstream(bad) << "not a workspace";

    // The box is gone by the time the checks run, so everything about it is copied here while it
    // is open.
    struct Shown {
        std::wstring caption;
        std::wstring text;
        bool textVisible = false;
        bool icon = false;
        std::wstring button;
    };
    // Stays empty if no box opens, which is told apart from a box with empty texts.
    std::optional<Shown> shown;
    harness.WhenWindowOpens(
        [](HWND hwnd) { return GetParent(hwnd) == nullptr && IsWindowVisible(hwnd); },
        [&](HWND box) {
            shown = Shown{};
            shown->caption = harness.Text(box);
            const HWND text = GetDlgItem(box, platform::user::kMessageBoxTextId);
            shown->text = text ? harness.Text(text) : L"";
            RECT rect{};
            // Being visible is not enough: a control of no width or height would show nothing.
            shown->textVisible = text && IsWindowVisible(text) && GetWindowRect(text, &rect) &&
                                 rect.right > rect.left && rect.bottom > rect.top;
            const HWND icon = GetDlgItem(box, platform::user::kMessageBoxIconId);
            shown->icon = icon && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
            const HWND ok = GetDlgItem(box, IDOK);
            shown->button = ok && IsWindowVisible(ok) ? harness.Text(ok) : L"";
            // Return goes to the keyboard like a user's, so it also tests that OK is the default
            // button. Without an OK button the box is ended directly, or the start would wait for
            // it forever.
            if (ok)
                harness.Key(VK_RETURN);
            else
                EndDialog(box, IDOK);
        });
    CKTApplication app;
    // argv takes pointers to writable characters, so the name is an array and not a literal.
    char program[] = "pellmark";
    std::vector<char*> argv = {program, const_cast<char*>(bad.c_str())};
    ASSERT_TRUE(AfxWinInit(static_cast<int>(argv.size()), argv.data()));
    ASSERT_TRUE(app.InitApplication());
    // The box opens and is answered inside this call, so the callback must be set before it and
    // its findings can be read after it.
    EXPECT_FALSE(app.InitInstance());
    ASSERT_TRUE(shown.has_value()) << "no message box";
    EXPECT_EQ(shown->caption, L"Pellmark");
    EXPECT_EQ(shown->text, L"Error while try reading file");
    EXPECT_TRUE(shown->textVisible);
    EXPECT_TRUE(shown->icon);
    EXPECT_EQ(shown->button, L"OK");
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "nothing else showed";
    // The exit status is asked for even though the start failed, since this is where the caller
    // learns of the error.
    EXPECT_EQ(app.ExitInstance(), 1);
}

} // namespace
