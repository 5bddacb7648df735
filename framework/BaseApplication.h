#pragma once
// The base of the program's application class: the document manager and the document
// iteration, the list of file formats, the status bar's panes, the version number, web
// addresses and the help command.

#include "framework/BaseWinApplication.h"
#include "framework/VNToolBarManager.h"
#include "framework/WebAddressOpener.h"

#include <initializer_list>
#include <memory>

class CDocument;

class CVNBaseApplication : public CVNBaseWinApplication, public IVNWebAddressOpener {
    DECLARE_DYNAMIC(CVNBaseApplication)

public:
    static constexpr int kMaxPanes = 32;

    CVNBaseApplication();
    ~CVNBaseApplication() override;

    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;

    void InitDocuments() override;
    void SaveAppSettings() override { WriteSettings(); }
    void CreateToolBars(CFrameWnd* frame) override;
    bool CreateStatusBar(CFrameWnd* frame) override;
    CVNToolBarManager* GetToolBarManager() override { return &m_toolBarManager; }
    // Current when the stored layout's major version is the program's.
    void IsToolBarLayoutCurrent(bool& current) override;
    CVNStatusBar* GetStatusBar() override;
    void UpdateStatusBarState() override;
    DWORD GetStartTickCount() override { return m_startTickCount; }
    CRXFormatInfo* GetFormatList() override;
    CVNDocManager* GetDocManager() override;
    CVNDocument* GetFirstDocument() override;
    CVNDocument* GetNextDocument() override;

    // False: remember which toolbars are visible and hide them all; true: show those again.
    virtual void ShowToolBars(CFrameWnd* frame, bool show);
    virtual void RestoreToolBarsVisibility();
    virtual void OnPrintPreviewMode(CFrameWnd*, bool) {}
    virtual void GetUserDataFolder(CString& folder, bool create);
    virtual bool GetCustomValue(CString& text, int& value);
    virtual UINT GetAboutBitmapId() { return 0; }
    // Pane 0 gets `first` unless it is null, the further panes the further texts.
    virtual void SetStatusTexts(LPCWSTR first, std::initializer_list<LPCWSTR> further = {});
    virtual void OnAfterPrintPreview() {}
    virtual bool IsStatusBarVisible();
    virtual void ToggleStatusBar();
    virtual DWORD GetVersionNumber();
    virtual CString GetVersionText();
    bool OpenWebAddress(const CString& address) override;
    virtual CString GetBrowserPath() { return CString(); }
    virtual void CreateFormatList() {}
    virtual void BeforeCreateToolBars(CFrameWnd*) {}
    virtual CVNDocManager* CreateDocManager();
    // False: no more panes.
    virtual bool GetIndicatorInfo(int, UINT&, UINT&, int&) { return false; }
    virtual void AfterCreateToolBars() {}

protected:
    // The application's list; the application keeps it here and it goes with the application.
    std::unique_ptr<CRXFormatInfo> m_formatList;

private:
    CVNDocument* NextFrameworkDocument(CDocument* document);
    void OnHelp();

    CVNToolBarManager m_toolBarManager;
    CVNStatusBar* m_statusBar = nullptr;
    DWORD m_startTickCount = 0;
    DWORD m_versionNumber = static_cast<DWORD>(-1);
    CString m_versionText;

    DECLARE_MESSAGE_MAP()
};

// The version text a.b.c.d as a number: major * 100000 + bc * 1000 + d; "2" is 200000, "" is
// 100000.
DWORD VersionNumberFromText(const CString& text);
