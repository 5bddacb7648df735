#include "app/shell/KTApplication.h"

#include "app/KTPrintSettings.h"
#include "app/KTStrings.h"
#include "app/shell/KTAppDocTemplate.h"
#include "app/shell/KTDesktopRegistration.h"
#include "app/shell/KTDocManager.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTMainFrame.h"
#include "app/shell/KTProjectDocFrame.h"
#include "app/shell/KTShellRes.h"
#include "app/shell/KTShellServices.h"
#include "app/shell/KTStartupDlg.h"
#include "framework/RXFormatInfo.h"
#include "framework/VNToolBarManager.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/RecentFileList.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Paths.h"
#include "platform/base/ProcessClock.h"
#include "platform/base/Registry.h"
#include "platform/base/RegistryStore.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/UserDraw.h"
#include "platform/shell/Printers.h"
#include "platform/user/Desktop.h"
#include "toolkit/bars/RXKMStatusBar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CKTApplication, CVNBaseApplication)

namespace {

// A line on the error output in the text's own UTF-8, whatever the C locale: a file name in any
// script is said whole, and a name that is no UTF-8 as the bytes it has on disk.
void SayOnErrorOutput(std::wstring_view text) {
    std::fprintf(stderr, "pellmark: %s\n",
                 platform::WideToUtf8(text, platform::InvalidUtf8::Escape).c_str());
}

constexpr wchar_t kSettingsSection[] = L"Settings";
constexpr DWORD kUsingTemplate = 77;
constexpr wchar_t kTemplateFileName[] = L"Custom string pref";
// What the status bar's one pane is: a separator that stretches.
constexpr UINT kStretchPane = 0x8000000;

CString ModulePath() {
    wchar_t module[4096] = {};
    GetModuleFileNameW(nullptr, module, 4096);
    return CString(module);
}

} // namespace

CKTApplication* GetApplicationObject() {
    return dynamic_cast<CKTApplication*>(AfxGetApp());
}

CKTApplication::CKTApplication() {
    SetRegistryBase(kSettingsSection);
    SetToolBarsSettingsVersion(0x20000);
    // The four bars, in the order the layout and the ToolBars menu know them.
    const struct {
        UINT resourceId;
        UINT nameStringId;
    } bars[] = {{IDR_MAINFRAME, IDS_MAIN_TOOLBAR},
                {IDR_VIEW_TOOLBAR, IDS_VIEW_TOOLBAR},
                {IDR_WORKSPACE_TOOLBAR, IDS_WORKSPACE_TOOLBAR},
                {IDR_TASK_TOOLBAR, IDS_TASK_TOOLBAR}};
    UINT controlId = kFirstToolBarId;
    for (const auto& bar : bars) {
        GetToolBarManager()->AddToolBarInfo(bar.resourceId, controlId++, bar.nameStringId, 1, 0);
    }
}

CKTApplication::~CKTApplication() = default;

bool CKTApplication::HasNoDisplay() {
    return std::getenv("PELLMARK_DISPLAY") == nullptr && std::getenv("DISPLAY") == nullptr &&
           std::getenv("WAYLAND_DISPLAY") == nullptr;
}

bool CKTApplication::IsHeadless() {
    const char* display = std::getenv("PELLMARK_DISPLAY");
    return HasNoDisplay() || (display != nullptr && std::strcmp(display, "headless") == 0);
}

bool CKTApplication::CanBeWorkspace(const CString& path) {
    const std::wstring extension = CKTDocumentCore::GetExtension(path.GetString());
    if (extension == L"xml" || extension == L"txt" || extension == L"rxd") {
        return true;
    }
    struct stat status {};
    const std::string file = platform::NativePath(path.GetString());
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    unsigned char magic[4] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(magic), sizeof(magic));
    return in.gcount() == 4 && magic[0] == 0x63 && magic[1] == 0x85 && magic[2] == 0x89 &&
           magic[3] == 0x37;
}

int CKTApplication::HandOver(const CKTCommandLineInfo& commandLine) {
    // Every start listens, so a later one finds it; a start without a file runs on its own.
    if (m_channel.Listen()) {
        return -1;
    }
    const CString command = commandLine.MakeShellCommand();
    if (command.IsEmpty()) {
        return -1;
    }
    using Delivery = platform::shell::InstanceChannel::Delivery;
    std::wstring reason;
    switch (m_channel.Send(command.GetString(), &reason)) {
    case Delivery::Done:
        return 0;
    case Delivery::NotDone:
        SayOnErrorOutput(L"the running Pellmark did not carry out the command" +
                         (reason.empty() ? std::wstring() : L": " + reason));
        return 1;
    case Delivery::Busy:
        // Nothing was handed over, and the busy one never takes it later: the user's file
        // opens or prints here rather than nowhere.
        std::fputs("pellmark: the running Pellmark does not answer; carrying out the command "
                   "here\n",
                   stderr);
        break;
    case Delivery::NoInstance:
        break;
    }
    return -1;
}

BOOL CKTApplication::InitInstance() {
    CKTCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    m_noDisplay = IsHeadless();
    // A second start hands its file to the running program before anything shows.
    if (const int handedOver = HandOver(commandLine); handedOver >= 0) {
        m_quietExit = true;
        m_exitCode = handedOver;
        return FALSE;
    }
    const bool printing = commandLine.m_nShellCommand == CCommandLineInfo::FilePrint ||
                          commandLine.m_nShellCommand == CCommandLineInfo::FilePrintTo;
    if (HasNoDisplay() && !printing) {
        std::fputs("pellmark: there is no display to show the program on (set DISPLAY, or "
                   "PELLMARK_DISPLAY=headless)\n",
                   stderr);
        m_quietExit = true;
        m_exitCode = 1;
        return FALSE;
    }
    // DISPLAY names a display that cannot be opened (a stale one in a remote shell): the
    // program would run where nobody sees it, and take every later start there. A back end
    // asked for by name is what the one who asked wants.
    if (!printing && !m_noDisplay && std::getenv("PELLMARK_DISPLAY") == nullptr &&
        platform::user::Desktop::Get().Display().IsHeadless()) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "pellmark: the display \"%s\" cannot be opened\n",
                     display ? display : "");
        m_quietExit = true;
        m_exitCode = 1;
        return FALSE;
    }
    if (printing) {
        m_nCmdShow = SW_HIDE;
    }
    // A file that cannot be a workspace ends the start before anything is shown or stored.
    const bool namesFile = commandLine.m_nShellCommand == CCommandLineInfo::FileOpen || printing;
    if (namesFile && !CanBeWorkspace(commandLine.m_strFileName)) {
        DoMessageBox(ktstr::kErrorReadingFile, MB_OK, 0);
        ReportUnreadable(commandLine.m_strFileName);
        return FALSE;
    }
    if (namesFile) {
        m_readAhead.Start(commandLine.m_strFileName.GetString());
    }
    if (!CVNBaseApplication::InitInstance()) {
        m_exitCode = 1;
        return FALSE;
    }
    // Settings that could not be read (or only in part) never stop the start; the user
    // hears what was left out, and where a file set aside went.
    for (const std::string& note : platform::ProcessRegistry().LoadNotes()) {
        std::fprintf(stderr, "pellmark: %s\n", note.c_str());
    }
    if (m_channel.IsListening()) {
        m_channel.SetHandler(
            [this](const std::wstring& command) { return OnShellCommand(command); });
        m_channel.PollFromMessageLoop();
    }
    const bool carriedOut = ProcessCommandLine(commandLine);
    // A file that was never opened leaves its workspace to no one.
    m_readAhead.Discard();
    m_pCmdInfo = nullptr;
    return carriedOut ? TRUE : FALSE;
}

bool CKTApplication::ProcessCommandLine(CKTCommandLineInfo& commandLine) {
    switch (commandLine.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        ReportPainted();
        RunStartupDialog();
        return true;
    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(commandLine.m_strFileName) == nullptr) {
            ReportUnreadable(commandLine.m_strFileName);
            return false;
        }
        // The workspace's first view is painted before the start counts as done.
        m_pMainWnd->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ReportPainted();
        return true;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        auto* manager = dynamic_cast<CKTDocManager*>(m_pDocManager);
        const bool printTo = commandLine.m_nShellCommand == CCommandLineInfo::FilePrintTo;
        const bool printed =
            manager != nullptr &&
            manager->PrintDocument(commandLine.m_strFileName,
                                   printTo ? &commandLine.m_strPrinterName : nullptr,
                                   printTo ? &commandLine.m_strDriverName : nullptr,
                                   printTo ? &commandLine.m_strPortName : nullptr);
        m_exitCode = printed ? 0 : 1;
        return false;
    }
    default:
        return ProcessShellCommand(commandLine) != FALSE;
    }
}

void CKTApplication::ReportUnreadable(const CString& path) {
    SayOnErrorOutput(std::wstring(ktstr::kErrorReadingFile) + L": " + path.GetString());
    // Nothing was changed: the exit writes nothing either.
    m_quietExit = true;
    m_exitCode = 1;
}

std::unique_ptr<CKTDocumentCore> CKTApplication::TakeReadAhead(const CString& path) {
    return m_readAhead.Take(path.GetString());
}

int CKTApplication::ExitInstance() {
    m_readAhead.Discard();
    const int code = CVNBaseApplication::ExitInstance();
    return m_exitCode >= 0 ? m_exitCode : code;
}

int CKTApplication::DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
    if (m_shellCommandMessages != nullptr && lpszPrompt != nullptr) {
        m_shellCommandMessages->push_back(lpszPrompt);
    }
    if (!m_noDisplay) {
        return CVNBaseApplication::DoMessageBox(lpszPrompt, nType, nIDPrompt);
    }
    SayOnErrorOutput(lpszPrompt != nullptr ? lpszPrompt : L"");
    // The box's default button answers.
    switch (nType & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return (nType & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

void CKTApplication::ReportPainted() {
    const char* ready = std::getenv("PELLMARK_READY_FD");
    if (m_paintedReported || ready == nullptr) {
        return;
    }
    m_paintedReported = true;
    const int fd = std::atoi(ready);
    char line[64];
    const int length =
        std::snprintf(line, sizeof(line), "painted %lu\n",
                      static_cast<unsigned long>(GetTickCount() - GetStartTickCount()));
    if (fd > 2 && length > 0 && ::write(fd, line, static_cast<std::size_t>(length)) < 0) {
        std::perror("pellmark: PELLMARK_READY_FD");
    }
}

void CKTApplication::OnIdleHook() {
    // Shell commands that waited for a modal dialog run once it has closed.
    if (auto* frame = dynamic_cast<CVNMainFrame*>(m_pMainWnd)) {
        frame->GetDDEQueue().RunQueued();
    }
}

platform::shell::InstanceChannel::Answer
CKTApplication::OnShellCommand(const std::wstring& command) {
    // What the program tells its user while it carries the command out is the reason the
    // start that sent it hears when it fails.
    std::vector<std::wstring> messages;
    std::vector<std::wstring>* const outer = m_shellCommandMessages;
    m_shellCommandMessages = &messages;
    bool done = false;
    if (auto* frame = dynamic_cast<CVNMainFrame*>(m_pMainWnd)) {
        // A print is answered with its outcome, so it runs now or not at all: held back behind
        // a dialog, it would be answered before a page exists.
        if (frame->GetDDEQueue().HoldsBack() && command.rfind(L"[print", 0) == 0) {
            messages.push_back(L"a dialog is open in the running Pellmark");
        } else {
            done = frame->OnDDEExecute(CString(command.c_str()));
        }
    } else {
        std::wstring text = command;
        done = OnDDECommand(text.data()) != FALSE;
    }
    m_shellCommandMessages = outer;
    std::wstring reason;
    for (const std::wstring& message : messages) {
        reason += (reason.empty() ? L"" : L" ") + message;
    }
    return {done, done ? std::wstring() : reason};
}

// ---- Framework hooks

bool CKTApplication::GetShellFileType(int index, CString& extension, CString& progId,
                                      CString& description, DWORD& flags) {
    if (index != 0) {
        return false;
    }
    extension = L".PMK";
    progId = L"Pellmark.Document";
    description = L"Pellmark Document";
    flags = kShellDefaultIcon | kShellOpenWithDde | kShellPrintToWithDde;
    return true;
}

void CKTApplication::RegisterShellFileTypes() {
    if (m_quietExit) {
        return;
    }
    const CString program = ModulePath();
    CKTDesktopRegistration::WriteClassesRoot(program);
    CKTDesktopRegistration::WriteDesktopFiles(CKTDesktopRegistration::DataHome(),
                                              platform::NativePath(program.GetString()));
}

void CKTApplication::GetSplashInfo(UINT& firstValue, UINT& bitmapId) {
    firstValue = 150;
    bitmapId = 150;
}

void CKTApplication::GetHelpFolder(CString& folder) {
    // The folder is a view into the path, which must outlive it.
    const CString program = ModulePath();
    const std::wstring_view programFolder = platform::SplitFilePath(program.Str()).folder;
    folder = programFolder.size() > 1 ? CString(programFolder) : CString();
}

UINT CKTApplication::GetAboutBitmapId() {
    return IDB_ABOUT;
}

void CKTApplication::CreateFormatList() {
    if (!m_formatList) {
        m_formatList = CRXFormatInfo::BuildFormatList();
    }
}

CVNDocManager* CKTApplication::CreateDocManager() {
    return new CKTDocManager;
}

bool CKTApplication::GetIndicatorInfo(int index, UINT& id, UINT& style, int& width) {
    if (index != 0) {
        return false;
    }
    id = 0;
    style = kStretchPane;
    width = 100;
    return true;
}

void CKTApplication::WriteSettings() {
    if (m_quietExit) {
        return;
    }
    HKEY key = GetAppRegistryKey();
    if (key == nullptr) {
        return;
    }
    const DWORD usingTemplate = kUsingTemplate;
    RegSetValueExW(key, L"UsingTempl", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&usingTemplate),
                   sizeof(usingTemplate));
    RegSetValueExW(key, L"TemplFileName", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(kTemplateFileName), sizeof(kTemplateFileName));
    RegCloseKey(key);
}

void CKTApplication::LoadSettings() {
    // Read as the settings always were; nothing depends on them.
    GetProfileInt(nullptr, L"UsingTempl", 0);
    GetProfileString(nullptr, L"TemplFileName");
}

UINT CKTApplication::GetDefaultSettingsResourceId() {
    return GetSystemMetrics(SM_CXSCREEN) > 800 ? IDR_LAYOUT_WIDE : IDR_LAYOUT_SMALL;
}

void CKTApplication::RegisterDocTemplates() {
    const CKTShellServices& services = GetShellServices();
    for (const CRuntimeClass* view :
         {services.ganttView, services.projectView, services.resourceView}) {
        if (view != nullptr) {
            AddDocTemplate(new CKTAppDocTemplate(IDR_WORKSPACE, RUNTIME_CLASS(CKTDocument),
                                                 RUNTIME_CLASS(CKTProjectDocFrame), view));
        }
    }
}

CFrameWnd* CKTApplication::CreateMainFrame() {
    auto* frame = new CKTMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CKTApplication::ApplyPrinterPage(CKTPrintSettings* settings, CDC* printer) {
    if (printer == nullptr) {
        InitPrinterMetrics(false);
    }
    if (settings == nullptr) {
        return;
    }
    const CVNPrinterMetrics metrics =
        printer != nullptr ? MeasurePrinterPage(*printer) : GetPrinterMetrics();
    settings->SetLandscape(metrics.orientation != DMORIENT_PORTRAIT ? 1 : 0);
    settings->SetPaperSize(metrics.printableWidth, metrics.printableHeight);
}

void CKTApplication::SelectPageOrientation(const CKTPrintSettings& settings) {
    UpdatePrinterSelection(FALSE);
    if (m_hDevMode == nullptr || GlobalSize(m_hDevMode) < sizeof(DEVMODEW)) {
        return;
    }
    if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(m_hDevMode))) {
        mode->dmOrientation = settings.GetLandscape() != 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        mode->dmFields |= DM_ORIENTATION;
        GlobalUnlock(m_hDevMode);
    }
}

// ---- The start-up dialog

CString CKTApplication::GetRecentFileOffered() const {
    if (m_pRecentFileList == nullptr || m_pRecentFileList->GetSize() == 0) {
        return CString();
    }
    const CString recent = (*m_pRecentFileList)[0];
    return !recent.IsEmpty() && IsExistingFile(recent) ? recent : CString();
}

int CKTApplication::RunStartupDialog() {
    const CString recent = GetRecentFileOffered();
    CKTStartupDlg dialog(m_pMainWnd);
    dialog.m_recentFileAvailable = !recent.IsEmpty();
    // The bars take the commands' states only when the application's loop is idle, which it
    // has not been yet at the start and is not while the dialog holds the loop: without this
    // pass they would show every button enabled behind the dialog. (Commands queued for after
    // a dialog wait for the real idle.)
    CVNBaseWinApplication::OnIdle(0);
    dialog.DoModal();
    switch (dialog.m_choice) {
    case 1:
        OnFileNew();
        break;
    case 2:
        OnFileOpen();
        break;
    case 3:
        OpenDocumentFile(recent);
        break;
    default:
        break;
    }
    return dialog.m_choice;
}
