#pragma once
// The base of the program's application class: the document manager and the document
// iteration, the list of file formats, the status bar's panes, the version number, web
// addresses and the help command.

#include "framework/BaseWinApplication.h"
#include "framework/WebAddressOpener.h"

#include <memory>

class CDocument;
class CRXKMStatusBar;

class CVNBaseApplication : public CVNBaseWinApplication, public IVNWebAddressOpener {
    DECLARE_DYNAMIC(CVNBaseApplication)

public:
    static constexpr int kMaxPanes = 32;

    CVNBaseApplication();
    ~CVNBaseApplication() override;

    BOOL OnIdle(LONG lCount) override;

    void InitDocuments() override;
    void SaveAppSettings() override { WriteSettings(); }
    void CreateToolBars(CFrameWnd* frame) override;
    bool CreateStatusBar(CFrameWnd* frame) override;
    DWORD GetStartTickCount() override { return m_startTickCount; }
    CRXFormatInfo* GetFormatList() override;
    CVNDocManager* GetDocManager() override;
    CVNDocument* GetFirstDocument() override;
    CVNDocument* GetNextDocument() override;

    virtual void OnPrintPreviewMode(CFrameWnd*, bool) {}
    virtual void GetUserDataFolder(CString& folder, bool create);
    virtual bool GetCustomValue(CString& text, int& value);
    virtual UINT GetAboutBitmapId() { return 0; }
    virtual void OnAfterPrintPreview() {}
    virtual bool IsStatusBarVisible();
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

    CRXKMStatusBar* GetToolkitStatusBar() const { return m_statusBar.get(); }

protected:
    // The application's list; the application keeps it here and it goes with the application.
    std::unique_ptr<CRXFormatInfo> m_formatList;

private:
    CVNDocument* NextFrameworkDocument(CDocument* document);
    void OnHelp();

    std::unique_ptr<CRXKMStatusBar> m_statusBar;
    DWORD m_startTickCount = 0;
    DWORD m_versionNumber = static_cast<DWORD>(-1);
    CString m_versionText;

    DECLARE_MESSAGE_MAP()
};

// The version text a.b.c.d as a number: major * 100000 + bc * 1000 + d; "2" is 200000, "" is
// 100000.
DWORD VersionNumberFromText(const CString& text);
