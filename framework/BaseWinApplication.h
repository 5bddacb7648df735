#pragma once
// The application's window-system layer: start-up and shutdown of the process, OLE, the
// printer page metrics, the registry root, the default layout import that the toolkit asks
// for before it loads the saved user-interface state, and the data folder.

#include "framework/AbstractApp.h"
#include "framework/ApplicationRegistry.h"
#include "platform/afx/WinApp.h"
#include "toolkit/bars/RXKMWorkspace.h"

class CVNBaseWinApplication : public CWinApp,
                              public CRXKMWorkspace,
                              public CVNAbstractApp,
                              public CVNApplicationRegistry {
    DECLARE_DYNAMIC(CVNBaseWinApplication)

public:
    CVNBaseWinApplication();

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The toolkit asks for the default layout before it reads the saved state.
    void BeforeLoadState() override;

    virtual void InitPrinterMetrics(bool reset);
    // The page of a printer's context: its margins, printable size and sheet. The orientation
    // is the sheet's (landscape when it is wider than high), the scale 100.
    static CVNPrinterMetrics MeasurePrinterPage(CDC& printer);
    virtual HGLOBAL* GetDevModeHandle() { return &m_hDevMode; }
    virtual HGLOBAL* GetDevNamesHandle() { return &m_hDevNames; }
    virtual void GetSplashInfo(UINT& firstValue, UINT& bitmapId);
    virtual bool InitOle();
    // Opens the toolkit's modeless customise sheet over the main frame; true when it opened.
    virtual bool ShowToolbarCustomize(bool allowUserToolbars);

    void GetDefaultSettingsRequest(bool& reset, UINT& resourceId, bool& clearOnly) override;
    void IsToolBarLayoutCurrent(bool& current) override { current = true; }
    CString GetDataFolder() override;
    // The framework's registration at the end; the class library's own runs at start-up.
    using CVNApplicationRegistry::RegisterShellFileTypes;

protected:
    // OLE's start; here it always succeeds, a test stands in a failure.
    virtual BOOL StartOle();
};

// True when the path names an existing regular file.
bool IsExistingFile(const CString& path);
