#pragma once
// The program's application: start-up and shutdown through the framework's bases, with every
// answer particular to this program (splash, main window, the document manager and the three
// templates, the format list, the status bar's one pane, the default layout, the settings
// hooks, the start-up dialog, the document type's registration at exit), the single-instance
// channel that hands a second start's file to the running program, and the commands of the
// menus that no view or document handles.

#include "app/shell/KTCommandLineInfo.h"
#include "app/shell/KTWorkspaceReadAhead.h"
#include "framework/BaseApplication.h"
#include "platform/shell/InstanceChannel.h"

#include <memory>
#include <string>
#include <vector>

class CCmdUI;
class CDC;
class CKTDocument;
class CKTPrintSettings;

class CKTApplication : public CVNBaseApplication {
    DECLARE_DYNAMIC(CKTApplication)

public:
    // Web sites of the product and its maker.
    static constexpr wchar_t kProductSite[] = L"https://pellmark.example";
    static constexpr wchar_t kMakerSite[] = L"https://varnholt.example";
    // The control-bar id of the first of the four toolbars; the others follow it.
    static constexpr UINT kFirstToolBarId = 59953;

    CKTApplication();
    ~CKTApplication() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    int DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    // ---- Framework hooks
    bool GetShellFileType(int index, CString& extension, CString& progId, CString& description,
                          DWORD& flags) override;
    void RegisterShellFileTypes() override;
    void GetSplashInfo(UINT& firstValue, UINT& bitmapId) override;
    void GetHelpFolder(CString& folder) override;
    UINT GetAboutBitmapId() override;
    void CreateFormatList() override;
    CVNDocManager* CreateDocManager() override;
    bool GetIndicatorInfo(int index, UINT& id, UINT& style, int& width) override;
    void WriteSettings() override;
    void LoadSettings() override;
    void OnResetToolBar(UINT) override {}
    UINT GetDefaultSettingsResourceId() override;
    void RegisterDocTemplates() override;
    CFrameWnd* CreateMainFrame() override;
    void OnIdleHook() override;

    // The printer's page into the print settings: landscape unless the printer is portrait,
    // the printable size in tenths of a millimetre. The application's printer, or the page
    // `printer` (a print job's context) prints on.
    void ApplyPrinterPage(CKTPrintSettings* settings, CDC* printer = nullptr);
    // The page setup's orientation becomes the application's printer's, so that the print
    // dialog, the preview and a print from the shell start from the workspace's page.
    void SelectPageOrientation(const CKTPrintSettings& settings);

    // The start-up dialog and what its choice asks for: 1 new workspace, 2 open a file, 3 the
    // most recent file, 0 nothing. Answers the choice.
    int RunStartupDialog();
    // The most recent file when it still exists; empty otherwise.
    CString GetRecentFileOffered() const;

    // The command handlers and their rules, also for a caller without the message routing.
    // False when the id is not one of the application's commands.
    bool UpdateCommand(UINT id, bool& enabled, int& check);
    bool RunCommand(UINT id);

    // The address list of the e-mail command for (name, address) pairs, each percent-encoded
    // as a mailto address wants it.
    static CString MakeMailTo(const std::vector<std::pair<CString, CString>>& recipients);

    // A shell command handed over by another start: through the main frame, which holds it
    // back while a modal dialog is up; at once when there is no main frame. Done when it was
    // carried out or waits its turn; otherwise what the program told its user meanwhile.
    platform::shell::InstanceChannel::Answer OnShellCommand(const std::wstring& command);
    platform::shell::InstanceChannel& GetInstanceChannel() { return m_channel; }
    // The workspace the command line's file was read into while the windows were made, when
    // `path` is that file and unchanged; null otherwise.
    std::unique_ptr<CKTDocumentCore> TakeReadAhead(const CString& path);
    // The code the process ends with; -1 for the class library's.
    int GetExitCode() const { return m_exitCode; }

protected:
    afx_msg BOOL OnAppCommandEx(UINT id);
    afx_msg void OnUpdateAppCommand(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // Whether there is no display to show the program on.
    static bool HasNoDisplay();
    // Whether nobody can answer a message box (no display, or the headless one): message
    // boxes then go to stderr and take their default.
    static bool IsHeadless();
    // Whether the file may be a workspace: a foreign format by its extension, or a regular
    // file that begins with the workspace file's magic number.
    static bool CanBeWorkspace(const CString& path);
    // The command line's file could not be read: said on stderr, the process ends with 1.
    void ReportUnreadable(const CString& path);
    // Hands the command line's file to a running instance of this user: the exit code of this
    // start once one took it or failed to carry it out; -1 when none runs and this start goes
    // on by itself.
    int HandOver(const CKTCommandLineInfo& commandLine);
    // Carries out what the command line asks after the windows exist; false ends the program.
    bool ProcessCommandLine(CKTCommandLineInfo& commandLine);
    void ReportPainted();
    // The page setup sheet on the document's print settings; its Print and Preview buttons
    // carry on as those commands on the active view.
    void PageSetup(CKTDocument& document);
    // The import file dialog for one format; empty when cancelled.
    CString AskImportPath(LONG format);
    void Import(LONG format);
    // An MS Project XML file chosen by the user, read into the document's workspace.
    void ImportIntoWorkspace(CKTDocument& document);
    void Export(LONG format);
    void ShowTaskSheet(int page);
    void ShowAbout();
    void SendMail();
    std::vector<std::pair<CString, CString>> MailRecipients() const;
    // The projects that may be inserted into the active Gantt view's project.
    std::vector<std::pair<std::wstring, int>> InsertableProjects() const;
    void InsertProjectToProject();
    void CloseAll();

    platform::shell::InstanceChannel m_channel{"pellmark"};
    CKTWorkspaceReadAhead m_readAhead;
    int m_exitCode = -1;
    // A start that ended before it changed anything writes nothing at exit.
    bool m_quietExit = false;
    bool m_noDisplay = false;
    bool m_paintedReported = false;
    // While a handed-over command runs: the texts of the message boxes it shows.
    std::vector<std::wstring>* m_shellCommandMessages = nullptr;
};

// The process's one application object.
CKTApplication* GetApplicationObject();
