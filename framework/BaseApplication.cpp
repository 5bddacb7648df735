/*
 * Carries the application from start-up to exit on top of the window-system base class. That
 * class's InitInstance calls InitDocuments once the main frame exists; the document manager made
 * there then serves the document iteration. The status bar methods go through GetStatusBar, which
 * answers null once the bar is gone, and do nothing in that case. The format list, the version
 * text and the version number are worked out on first request and kept.
 */
#include "framework/BaseApplication.h"

#include "framework/HelpShow.h"
#include "framework/ProductInfo.h"
#include "framework/RXFormatInfo.h"
#include "framework/VNDocManager.h"
#include "framework/VNDocument.h"
#include "framework/VNStatusBar.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/Paths.h"
#include "platform/base/ProcessClock.h"
#include "platform/shell/DesktopApplication.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/User.h"

#include <vector>

namespace {

// Each number part is read from at most this many characters.
constexpr int kVersionFieldLength = 9;

// Leading blanks, a sign and digits, as the C library's integer reading takes them.
long LeadingNumber(const CString& text) {
    // Reading stops at the first character that does not fit, so "12.3" gives 12; text that starts
    // with no number gives 0.
    return std::wcstol(text.GetString(), nullptr, 10);
}

} // namespace

IMPLEMENT_DYNAMIC(CVNBaseApplication, CVNBaseWinApplication)

BEGIN_MESSAGE_MAP(CVNBaseApplication, CVNBaseWinApplication)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_DEFAULT_HELP, &CVNBaseApplication::OnHelp)
END_MESSAGE_MAP()

CVNBaseApplication::CVNBaseApplication()
    : m_toolBarManager(GetRegistryKeyStack(), static_cast<CRXKMWorkspace&>(*this)) {
    // A virtual call during construction reaches this class or its bases, not an override in a
    // class derived from it.
    InitPrinterMetrics(true);
    m_startTickCount = GetTickCount();
    SetWebAddressOpener(this);
}

CVNBaseApplication::~CVNBaseApplication() {
    DeleteStatusBar();
    // Another opener may have been set since the constructor ran, so only this object's own
    // registration is withdrawn.
    if (GetWebAddressOpener() == this)
        SetWebAddressOpener(nullptr);
}

// The layout version is written as the application ends, not in its destructor: the program's
// application is a global, destroyed after the registry it would write to.
int CVNBaseApplication::ExitInstance() {
    m_toolBarManager.StoreVersion();
    return CVNBaseWinApplication::ExitInstance();
}

BOOL CVNBaseApplication::OnIdle(LONG lCount) {
    // The hook runs on each idle call, whatever lCount is, and has no say in whether idling goes
    // on; the base class's answer decides that.
    OnIdleHook();
    return CVNBaseWinApplication::OnIdle(lCount);
}

void CVNBaseApplication::InitDocuments() {
    LoadSettings();
    // The manager must be in place before RegisterDocTemplates: MFC's AddDocTemplate creates a
    // plain CDocManager when there is none, and GetDocManager would answer null for that.
    m_pDocManager = CreateDocManager();
    RegisterDocTemplates();
}

CVNDocManager* CVNBaseApplication::CreateDocManager() {
    return new CVNDocManager;
}

void CVNBaseApplication::CreateToolBars(CFrameWnd* frame) {
    BeforeCreateToolBars(frame);
    m_toolBarManager.CreateToolBars(frame);
    AfterCreateToolBars();
}

void CVNBaseApplication::IsToolBarLayoutCurrent(bool& current) {
    m_toolBarManager.CheckVersion(current, nullptr);
}

void CVNBaseApplication::ShowToolBars(CFrameWnd*, bool show) {
    if (show)
        m_toolBarManager.ShowRememberedToolBars();
    else
        m_toolBarManager.HideAllToolBars();
}

void CVNBaseApplication::RestoreToolBarsVisibility() {
    m_toolBarManager.ApplyRememberedVisibility();
}

bool CVNBaseApplication::CreateStatusBar(CFrameWnd* frame) {
    m_statusBar = NewStatusBar(frame);
    if (m_statusBar == nullptr)
        return false;
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
    };
    std::vector<Pane> panes;
    std::vector<UINT> ids;
    // Declared outside the loop, so a field that the hook leaves alone keeps the value of the pane
    // before.
    Pane pane;
    // The number of panes collected so far is the index asked for next: 0, 1, 2 and so on, until
    // the hook answers false or kMaxPanes is reached.
    while (static_cast<int>(panes.size()) < kMaxPanes &&
           GetIndicatorInfo(static_cast<int>(panes.size()), pane.id, pane.style, pane.width)) {
        panes.push_back(pane);
        ids.push_back(pane.id);
    }
    // The panes must exist before SetPaneInfo can give each its style and width, so the ids go in
    // first, in the same order as the collected panes.
    if (!m_statusBar->SetIndicators(ids.data(), static_cast<int>(ids.size())))
        return false;
    for (int index = 0; index < static_cast<int>(panes.size()); ++index)
        m_statusBar->SetPaneInfo(index, m_statusBar->GetItemID(index), panes[index].style,
                                 panes[index].width);
    return true;
}

// m_statusBar is not cleared here when the bar goes, so it is compared with the live instance
// before use. Code that needs the bar should call this and not read the field.
CVNStatusBar* CVNBaseApplication::GetStatusBar() {
    // The bar goes with its process-wide instance.
    return m_statusBar != nullptr && m_statusBar == CVNStatusBar::GetInstance() ? m_statusBar
                                                                                : nullptr;
}

void CVNBaseApplication::UpdateStatusBarState() {
    if (CVNStatusBar* bar = GetStatusBar())
        bar->LoadBarState(GetRegistryKeyStack());
}

void CVNBaseApplication::SetStatusTexts(LPCWSTR first, std::initializer_list<LPCWSTR> further) {
    CVNStatusBar* bar = GetStatusBar();
    if (bar == nullptr)
        return;
    // SetTexts is given no count, so the list is copied and closed with a null; without further
    // texts it holds just that null.
    std::vector<LPCWSTR> texts(further);
    texts.push_back(nullptr);
    bar->SetTexts(first, texts.data());
}

void CVNBaseApplication::ToggleStatusBar() {
    if (CVNStatusBar* bar = GetStatusBar())
        bar->ToggleVisible();
}

bool CVNBaseApplication::IsStatusBarVisible() {
    CVNStatusBar* bar = GetStatusBar();
    // The bar object can exist without a window, so the handle is checked before the window is
    // asked.
    return bar != nullptr && bar->GetSafeHwnd() && bar->IsWindowVisible();
}

CRXFormatInfo* CVNBaseApplication::GetFormatList() {
    // The default CreateFormatList makes nothing, so the answer can be null, and creation is then
    // tried again on the next call.
    if (!m_formatList)
        CreateFormatList();
    return m_formatList.get();
}

CVNDocManager* CVNBaseApplication::GetDocManager() {
    // Null before InitDocuments has run, and also when the manager is of another class.
    return dynamic_cast<CVNDocManager*>(m_pDocManager);
}

CVNDocument* CVNBaseApplication::NextFrameworkDocument(CDocument* document) {
    return dynamic_cast<CVNDocument*>(document);
}

CVNDocument* CVNBaseApplication::GetFirstDocument() {
    CVNDocManager* manager = GetDocManager();
    return manager ? NextFrameworkDocument(manager->GetFirstDocument()) : nullptr;
}

// No position is passed or kept here; the manager holds it, so a loop has to start with
// GetFirstDocument.
CVNDocument* CVNBaseApplication::GetNextDocument() {
    CVNDocManager* manager = GetDocManager();
    return manager ? NextFrameworkDocument(manager->GetNextDocument()) : nullptr;
}

void CVNBaseApplication::GetUserDataFolder(CString& folder, bool create) {
    // The data folder is already the program's own, so the maker's and the product's levels
    // are not added below it.
    folder = GetDataFolder();
    if (create && !folder.IsEmpty())
        platform::CreateFolders(platform::NativePath(folder.GetString()));
}

bool CVNBaseApplication::GetCustomValue(CString& text, int& value) {
    text.Empty();
    value = 0;
    return false;
}

CString CVNBaseApplication::GetVersionText() {
    // An empty text counts as not read yet and is fetched again.
    if (m_versionText.IsEmpty())
        m_versionText = GetProductVersionString(nullptr);
    return m_versionText;
}

DWORD CVNBaseApplication::GetVersionNumber() {
    // The value -1 marks a number not worked out yet; after that the text is not parsed again.
    if (m_versionNumber == static_cast<DWORD>(-1))
        m_versionNumber = VersionNumberFromText(GetVersionText());
    return m_versionNumber;
}

bool CVNBaseApplication::OpenWebAddress(const CString& address) {
    const CString browser = GetBrowserPath();
    if (!browser.IsEmpty()) {
        const HINSTANCE result =
            ShellExecuteW(nullptr, L"open", browser, address, nullptr, SW_SHOWMAXIMIZED);
        // ShellExecute reports success with a value above 32; lower values are error codes, not
        // handles.
        return reinterpret_cast<INT_PTR>(result) > 32;
    }
    // Otherwise the desktop's handler for the address opens it, when the desktop has one.
    const CString target =
        FindUrlPrefix(address) != nullptr ? address : CString(L"http://") + address;
    return platform::shell::OpenAddressWithDesktopApplication(target.GetString());
}

void CVNBaseApplication::OnHelp() {
    ShowHelpTopic(CString(), nullptr, nullptr);
}

DWORD VersionNumberFromText(const CString& text) {
    const int firstDot = text.Find(L'.');
    const CString majorText = (firstDot < 0 ? text : text.Left(firstDot)).Left(kVersionFieldLength);
    const long major = majorText.IsEmpty() ? 1 : LeadingNumber(majorText);
    // With no dot, or nothing after the first one, only the major part counts: "3." gives 300000.
    if (firstDot < 0 || firstDot + 1 >= text.GetLength())
        return static_cast<DWORD>(major * 100000);
    CString middle;
    long build = 0;
    int dots = 1;
    for (int index = firstDot + 1; index < text.GetLength(); ++index) {
        const wchar_t c = text[index];
        // The count starts at 1 for the dot already found. The second dot is merely skipped, which
        // joins the two middle parts; the third ends them and the rest is the build.
        if (c == L'.' && ++dots == 3) {
            build = LeadingNumber(text.Mid(index + 1));
            break;
        }
        if (c != L'.' && middle.GetLength() < kVersionFieldLength)
            middle += c;
    }
    return static_cast<DWORD>(major * 100000 + LeadingNumber(middle) * 1000 + build);
}
