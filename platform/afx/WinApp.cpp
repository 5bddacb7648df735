/*
 * Carries the program from its entry to its end and holds the application-wide services on the
 * way. AfxWinMain has AfxWinInit store the arguments and names, then calls InitApplication,
 * InitInstance and Run on the one CWinApp object, which must already exist and has put itself into
 * the shared state. Document calls are passed on to the document manager, which exists only after
 * the first AddDocTemplate. Settings pass through GetAppRegistryKey and GetSectionKey, so
 * SetRegistryKey has to come before LoadStdProfileSettings for stored values to be found.
 */
#include "platform/afx/WinApp.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/CommandLineInfo.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/Document.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/ThreadState.h"
#include "platform/afx/Wnd.h"
#include "platform/base/Paths.h"
#include "platform/base/Registry.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/TextRendering.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

// Replaces a malloc'ed text of the application (the previous one is freed).
void Replace(LPCWSTR& field, LPCWSTR value) {
    // The old text is freed before the new one is copied, so value must not point into the field's
    // own text. A null value just clears the field, which is how the destructor uses it.
    std::free(const_cast<wchar_t*>(field));
    field = value ? wcsdup(value) : nullptr;
}

// Saved settings are found again by these names, so changing one leaves the values users already
// have unread.
constexpr LPCWSTR kRecentFileSection = L"Recent File List";
constexpr LPCWSTR kRecentFileEntry = L"File%d";
constexpr LPCWSTR kSettingsSection = L"Settings";
constexpr LPCWSTR kPreviewPagesEntry = L"PreviewPages";

} // namespace

CWinApp::CWinApp(LPCWSTR lpszAppName) {
    // Registered on construction, before AfxWinInit runs. A name passed here wins over the title
    // resource, because SetCurrentHandles fills in only a null m_pszAppName.
    platform::afx::State().app = this;
    Replace(m_pszAppName, lpszAppName);
}

CWinApp::~CWinApp() {
    delete m_pDocManager;
    delete m_pRecentFileList;
    // With bFreeOld left at TRUE, selecting nothing frees both global blocks of the current
    // printer.
    SelectPrinter(nullptr, nullptr);
    for (LPCWSTR* field :
         {&m_pszAppName, &m_pszExeName, &m_pszHelpFilePath, &m_pszRegistryKey, &m_pszProfileName})
        Replace(*field, nullptr);
    platform::afx::ThreadState& state = platform::afx::State();
    // Cleared only while it still points here, so another application object registered later
    // stays in place.
    if (state.app == this)
        state.app = nullptr;
}

// Fills the names in order, each falling back on the one before: executable name, application
// name, profile name. For a program file Editor.exe with no constructor name and no title
// resource, all three become "Editor". Names that are already set are kept, apart from the
// executable name.
void CWinApp::SetCurrentHandles(LPCWSTR lpszModulePath) {
    m_hInstance = AfxGetInstanceHandle();
    // The program's file name without folder and extension.
    const CString name(platform::SplitFilePath(lpszModulePath ? lpszModulePath : L"").stem);
    Replace(m_pszExeName, name);
    if (!m_pszAppName) {
        CString title;
        Replace(m_pszAppName,
                title.LoadString(AFX_IDS_APP_TITLE) ? static_cast<LPCWSTR>(title) : m_pszExeName);
    }
    if (!m_pszProfileName)
        Replace(m_pszProfileName, m_pszAppName);
}

// The default lets AfxWinMain go on to InitInstance; an override that returns FALSE ends the
// program through ExitInstance.
BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    // Registering or unregistering only changes the registry's document types.
    if (!m_pCmdInfo || (m_pCmdInfo->m_nShellCommand != CCommandLineInfo::AppRegister &&
                        m_pCmdInfo->m_nShellCommand != CCommandLineInfo::AppUnregister))
        SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) {
    return CWinThread::OnIdle(lCount);
}

// ---- Settings in the registry

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey) {
    // The profile name is reset to the application name here, so a program that wants another
    // profile name has to set it after this call.
    Replace(m_pszRegistryKey, lpszRegistryKey);
    Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

// With the key "MyKey" and the profile "Editor" this opens Software\MyKey\Editor below
// HKEY_CURRENT_USER. The key is created when absent, so even a read of a setting leaves it behind.
HKEY CWinApp::GetAppRegistryKey() {
    if (!m_pszRegistryKey || !m_pszProfileName)
        return nullptr;
    const CString path = CString(L"Software\\") + m_pszRegistryKey + L"\\" + m_pszProfileName;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE | KEY_READ, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Creates the section when absent, for reads as well as writes. The application key is closed
// whether or not that worked, and the caller closes the section it gets.
HKEY CWinApp::GetSectionKey(LPCWSTR lpszSection) {
    HKEY app = GetAppRegistryKey();
    if (!app)
        return nullptr;
    HKEY section = nullptr;
    const LONG result = ::RegCreateKeyExW(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_WRITE | KEY_READ, nullptr, &section, nullptr);
    ::RegCloseKey(app);
    return result == ERROR_SUCCESS ? section : nullptr;
}

namespace {

// The value's bytes and type; empty with type 0 when there is none.
std::vector<BYTE> ReadValue(HKEY section, LPCWSTR entry, DWORD& type) {
    type = 0;
    DWORD size = 0;
    // The first query passes no buffer and only learns the size; the second fetches the bytes. A
    // null section, as GetSectionKey returns on failure, counts as a missing value.
    if (!section ||
        ::RegQueryValueExW(section, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        type = 0;
        return {};
    }
    std::vector<BYTE> data(size);
    // A value that grew since the size query makes this call fail, and it is then reported as
    // missing rather than cut short.
    if (::RegQueryValueExW(section, entry, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
        type = 0;
        return {};
    }
    // The second query reports what it really wrote, which can be less than the first one
    // announced.
    data.resize(size);
    return data;
}

// Closes a section key on every return path of the profile methods. unique_ptr does not call it
// for a null pointer, so a failed GetSectionKey needs no extra test.
struct KeyCloser {
    void operator()(HKEY__* key) const { ::RegCloseKey(key); }
};
using Key = std::unique_ptr<HKEY__, KeyCloser>;

} // namespace

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) {
    const Key section(GetSectionKey(lpszSection));
    DWORD type = 0;
    const std::vector<BYTE> data = ReadValue(section.get(), lpszEntry, type);
    // A value of another type or size gives the default. A negative number survives as its bit
    // pattern: -1 written by WriteProfileInt comes back as 0xFFFFFFFF, and a cast to int makes it
    // -1 again.
    if (type != REG_DWORD || data.size() != sizeof(DWORD))
        return static_cast<UINT>(nDefault);
    DWORD value = 0;
    std::memcpy(&value, data.data(), sizeof(value));
    return value;
}

CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) {
    const Key section(GetSectionKey(lpszSection));
    DWORD type = 0;
    const std::vector<BYTE> data = ReadValue(section.get(), lpszEntry, type);
    // Text of type REG_EXPAND_SZ is returned as stored, with its %NAME% parts not replaced.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return CString(lpszDefault ? lpszDefault : L"");
    // The size counts wide characters' bytes and may or may not include the terminator.
    CString text(reinterpret_cast<const wchar_t*>(data.data()),
                 static_cast<int>(data.size() / sizeof(wchar_t)));
    // Cuts at the first terminator: the stored characters a, b, null give end = 2 and the text
    // "ab". Without a terminator end is -1 and the whole text is returned.
    const int end = text.Find(L'\0');
    return end >= 0 ? text.Left(end) : text;
}

BOOL CWinApp::GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, BYTE** ppData,
                               UINT* pBytes) {
    *ppData = nullptr;
    *pBytes = 0;
    const Key section(GetSectionKey(lpszSection));
    DWORD type = 0;
    const std::vector<BYTE> data = ReadValue(section.get(), lpszEntry, type);
    // An empty binary value still succeeds: the caller gets an array to delete and a count of 0,
    // which tells it apart from the null and FALSE of a missing value.
    if (type != REG_BINARY)
        return FALSE;
    *ppData = new BYTE[data.empty() ? 1 : data.size()];
    std::memcpy(*ppData, data.data(), data.size());
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue) {
    const Key section(GetSectionKey(lpszSection));
    const auto value = static_cast<DWORD>(nValue);
    return section &&
           ::RegSetValueExW(section.get(), lpszEntry, 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&value), sizeof(value)) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue) {
    // Handled before GetSectionKey, which would create the very section that is to be removed.
    // RegDeleteKeyW refuses a section that has subkeys.
    if (!lpszEntry) {
        const Key app(GetAppRegistryKey());
        return app && ::RegDeleteKeyW(app.get(), lpszSection) == ERROR_SUCCESS;
    }
    const Key section(GetSectionKey(lpszSection));
    if (!section)
        return FALSE;
    if (!lpszValue)
        return ::RegDeleteValueW(section.get(), lpszEntry) == ERROR_SUCCESS;
    // The registry wants bytes including the terminator: "File" counts as 5 characters times
    // sizeof(wchar_t).
    const auto size = static_cast<DWORD>((std::wcslen(lpszValue) + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(section.get(), lpszEntry, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(lpszValue), size) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, const BYTE* pData,
                                 UINT nBytes) {
    const Key section(GetSectionKey(lpszSection));
    return section && ::RegSetValueExW(section.get(), lpszEntry, 0, REG_BINARY, pData, nBytes) ==
                          ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // A repeated call drops the earlier list without writing it. With nMaxMRU 0 there is no list
    // at all, and the recent-file methods then do nothing or disable their menu item.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU > 0) {
        m_pRecentFileList =
            new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    // Zero is also what loading yields without an entry, so it is not written; an entry from an
    // earlier run stays as it is.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
}

// ---- Documents

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // Created on first use. The other document methods take a null manager to mean a program
    // without documents and return null, 0 or FALSE, or do nothing.
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    // No null test here: pos must be a non-null position from GetFirstDocTemplatePosition, which
    // exists only when there is a manager.
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR lpszFileName) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCWSTR lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified() {
    // Without documents nothing can be unsaved, so the answer is TRUE and the caller may go on.
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() {
    return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                               BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    return m_pDocManager &&
           m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::EnableShellOpen() {
    // A second start hands its command to the running program over the single-instance
    // channel; nothing is registered for that here.
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat) {
    if (m_pDocManager)
        m_pDocManager->RegisterShellFileTypes(bCompat);
}

void CWinApp::UnregisterShellFileTypes() {
    if (m_pDocManager)
        m_pDocManager->UnregisterShellFileTypes();
}

BOOL CWinApp::OnDDECommand(LPWSTR lpszCommand) {
    return m_pDocManager && m_pDocManager->OnDDECommand(lpszCommand);
}

void CWinApp::OnFileNew() {
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit() {
    // Exit takes the same way as closing the main window, so whatever that window does on WM_CLOSE
    // happens here too.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return FALSE;
    // The message map's range keeps nID at or above ID_FILE_MRU_FIRST, so the index is not
    // negative; ID_FILE_MRU_FIRST + 2 means the third entry. Returning FALSE for an absent or
    // empty entry leaves the command unhandled.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FIRST);
    if (index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return FALSE;
    // A file that cannot be opened any more leaves the list.
    const CString path = (*m_pRecentFileList)[index];
    // The command counts as handled even when the file does not open.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

// ---- Command line

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    const std::vector<CString>& arguments = platform::afx::State().arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        const bool flag = CCommandLineInfo::IsFlag(argument);
        // A flag is passed on without its first character. The last parameter is true for the
        // final argument only: with two arguments, at i = 1, where i + 1 equals 2.
        rCmdInfo.ParseParam(flag ? static_cast<LPCWSTR>(argument) + 1
                                 : static_cast<LPCWSTR>(argument),
                            flag, i + 1 == arguments.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Routed as a command first, so that a derived application's own handler for ID_FILE_NEW
        // gets it; this class's map has none, and OnFileNew is the fallback. Success is judged by
        // whether a main window exists afterwards.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // Print and end: the program does not stay.
        m_nCmdShow = SW_HIDE;
        CDocument* doc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (doc) {
            // Set only around the print command. SendMessage returns after the command was
            // handled, so the pointer is valid for as long as the printing code may look at it.
            m_pCmdInfo = &rCmdInfo;
            if (m_pMainWnd)
                m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = nullptr;
        }
        return FALSE;
    }
    case CCommandLineInfo::AppRegister:
        // Unlike after printing, the pointer stays set: ExitInstance reads it to skip saving the
        // settings. The caller's rCmdInfo therefore has to live until then.
        m_pCmdInfo = &rCmdInfo;
        RegisterShellFileTypes(TRUE);
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        m_pCmdInfo = &rCmdInfo;
        UnregisterShellFileTypes();
        return FALSE;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
        return TRUE;
    }
    return TRUE;
}

// ---- Messages and the wait cursor

int CWinApp::DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT) {
    // Adds an icon only when the caller chose none: MB_YESNO becomes a question, MB_OK an
    // exclamation. Other button sets, such as MB_RETRYCANCEL, stay without one.
    if ((nType & MB_ICONMASK) == 0) {
        const UINT buttons = nType & MB_TYPEMASK;
        if (buttons == MB_OK || buttons == MB_OKCANCEL)
            nType |= MB_ICONEXCLAMATION;
        else if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
            nType |= MB_ICONQUESTION;
    }
    // Owned by what the user sees of the program: the main window's active popup.
    HWND owner = nullptr;
    if (CWnd* mainWnd = GetMainWnd()) {
        if (CWnd* top = mainWnd->GetTopLevelParent())
            owner = ::GetLastActivePopup(top->m_hWnd);
    }
    return ::MessageBoxW(owner, lpszPrompt, m_pszAppName, nType);
}

void CWinApp::DoWaitCursor(int nCode) {
    // Only the step from 0 to 1 saves the cursor to restore. Two nested +1 calls count 1, then 2,
    // and the second would otherwise save the wait cursor itself; the first -1 shows the wait
    // cursor again, the second brings the saved one back.
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = previous;
    } else {
        // A surplus -1 must not leave the count negative, or the next +1 would not show the wait
        // cursor.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

// ---- The program's entry

BOOL AfxWinInit(int argc, char** argv, int nCmdShow) {
    platform::afx::ThreadState& state = platform::afx::State();
    // Emptied first, so a second call replaces the arguments instead of adding to them. The
    // program's own name, argv[0], is left out and goes to SetCurrentHandles below.
    state.arguments.clear();
    // Arguments are mostly file names: each keeps the bytes it came as.
    for (int i = 1; i < argc; ++i)
        state.arguments.emplace_back(platform::WidePath(argv[i]));
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    app->m_nCmdShow = nCmdShow;
    app->SetCurrentHandles(argc > 0 ? CString(platform::WidePath(argv[0])) : CString());
    // The standard controls come with the window system: a message box the program shows
    // before its own start-up registers them has its text, icon and buttons.
    InitCommonControls();
    return TRUE;
}

int AfxWinMain(int argc, char** argv) {
    platform::StartFonts();
    CWinApp* app = AfxGetApp();
    if (!app || !AfxWinInit(argc, argv))
        return -1;
    // When either step refuses, the message loop never runs: a main window already made is
    // destroyed, and ExitInstance supplies the exit code. A command that is complete without
    // running, such as printing, can end the program this way.
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

const std::vector<CString>& AfxGetCommandLineArguments() {
    // Refers to the stored list itself, which another AfxWinInit call would empty and refill.
    return platform::afx::State().arguments;
}
