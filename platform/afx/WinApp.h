#pragma once
// The application: the one CWinApp object of the program. It is the last command target of
// the routing, runs start-up (InitInstance) and the message loop, owns the document manager
// and the recent-file list, and keeps the program's settings in the registry below
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section> once SetRegistryKey has
// named the key.
//
// m_pszAppName, m_pszExeName, m_pszRegistryKey, m_pszProfileName and m_pszHelpFilePath are
// malloc'ed copies the application frees; a program that replaces one frees the old copy
// and stores a new one made with wcsdup.

#include "platform/afx/WinThread.h"
#include "platform/base/CollectionElements.h"
#include "platform/base/String.h"

#include <vector>

class CCommandLineInfo;
class CDC;
class CPrintDialog;
struct PRINTDLGW;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszExeName = nullptr;
    LPCWSTR m_pszHelpFilePath = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    // The command line being processed (set while a print command of it runs).
    CCommandLineInfo* m_pCmdInfo = nullptr;
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    UINT m_nNumPreviewPages = 0;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;

    // ---- Settings in the registry
    void SetRegistryKey(LPCWSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // HKEY_CURRENT_USER\Software\<key>\<profile> (created); the caller closes it. Null
    // before SetRegistryKey.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCWSTR lpszSection);
    UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr);
    // *ppData is a new[] array the caller deletes; null and FALSE without the value.
    BOOL GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, BYTE** ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
    // A null entry removes the section, a null value removes the entry.
    BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
    BOOL WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, const BYTE* pData, UINT nBytes);
    // The recent-file list of nMaxMRU entries, read from the profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    // ---- Documents
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
    virtual void AddToRecentFileList(LPCWSTR lpszPathName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                  BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    void UnregisterShellFileTypes();
    // A shell command text ("[open("path")]", "[print("path")]"); TRUE when understood.
    virtual BOOL OnDDECommand(LPWSTR lpszCommand);

    // ---- Command line
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // New document, open, print or register as the command line asks; FALSE ends the
    // program (failure, or a command that is complete without running).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // ---- The printer (WinAppPrinting.cpp): m_hDevNames and m_hDevMode select it, the
    // default printer until the user chooses another.
    // The application's printer in pPrintDlg's hDevNames and hDevMode; FALSE without one.
    BOOL GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg);
    // Attaches a new DC of the application's printer to dc (the caller deletes it).
    BOOL CreatePrinterDC(CDC& dc);
    // Runs the dialog from the application's printer and keeps what the user chose there.
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // Makes the blocks the application's printer (freeing the old ones when bFreeOld).
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    // Takes the default printer when there is no selection yet (or always, when forced).
    void UpdatePrinterSelection(BOOL bForceDefaults);
    // ID_FILE_PRINT_SETUP: the printer-setup dialog.
    afx_msg void OnFilePrintSetup();

    // ---- Messages and the wait cursor
    virtual int DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // +1 shows the wait cursor (counted), -1 takes one back, 0 shows it again if counted.
    virtual void DoWaitCursor(int nCode);

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnOpenRecentFile(UINT nID);

    // Takes the program's file name and arguments (AfxWinInit gives them).
    void SetCurrentHandles(LPCWSTR lpszModulePath);

protected:
    DECLARE_MESSAGE_MAP()

private:
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

// Makes the application ready to start: its instance, names and command line, and the window
// classes of the standard and common controls.
BOOL AfxWinInit(int argc, char** argv, int nCmdShow = SW_SHOWNORMAL);
// The program's main: AfxWinInit, then the application's InitApplication, InitInstance and
// Run (or ExitInstance when InitInstance fails).
int AfxWinMain(int argc, char** argv);
// The arguments after the program's name, as AfxWinInit was given them.
const std::vector<CString>& AfxGetCommandLineArguments();
