#pragma once
// The application as the framework's other parts see it: settings, documents, toolbars, the
// status bar, the default layout import and the data folder, each with its default. The
// application bases fill them; the program's application supplies its hooks.

#include "framework/RegistryKeyStack.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFrameWnd;
class CVNDocManager;
class CVNDocument;
class CRXFormatInfo;
class CVNStatusBar;
class CVNToolBarManager;

// The printer's page, in tenths of a millimetre: the margins are the parts of the sheet the
// printer cannot print on.
struct CVNPrinterMetrics {
    double leftMargin = 0.0;
    double topMargin = 0.0;
    double rightMargin = 0.0;
    double bottomMargin = 0.0;
    double printableWidth = 0.0;
    double printableHeight = 0.0;
    int sheetWidth = 0;
    int sheetHeight = 0;
    int largestMargin = 0;
    short orientation = 0;
    short scale = 100;
};

class CVNAbstractApp {
public:
    virtual ~CVNAbstractApp() = default;
    virtual void InitDocuments() {}
    virtual void SaveAppSettings() {}
    virtual void WriteSettings() = 0;
    virtual void LoadSettings() = 0;
    virtual void OnResetToolBar(UINT toolbarId) = 0;
    virtual void CreateToolBars(CFrameWnd* frame) = 0;
    // Reset requested (Ctrl held), the layout resource to import, clear only.
    virtual void GetDefaultSettingsRequest(bool& reset, UINT& resourceId, bool& clearOnly) = 0;
    virtual UINT GetDefaultSettingsResourceId() { return 0; }
    virtual CVNToolBarManager* GetToolBarManager() { return nullptr; }
    virtual void OnBeforeCreateMainFrame() {}
    virtual bool CreateStatusBar(CFrameWnd*) { return false; }
    virtual CVNStatusBar* GetStatusBar() { return nullptr; }
    virtual DWORD GetStartTickCount() { return 0; }
    virtual CRXFormatInfo* GetFormatList() = 0;
    virtual CVNDocManager* GetDocManager() { return nullptr; }
    virtual CVNDocument* GetFirstDocument() { return nullptr; }
    virtual CVNDocument* GetNextDocument() { return nullptr; }
    // With a trailing separator; empty when there is none.
    virtual CString GetDataFolder() { return CString(); }
    virtual void RegisterDocTemplates() = 0;
    virtual CFrameWnd* CreateMainFrame() = 0;
    virtual void IsToolBarLayoutCurrent(bool& current) { current = true; }
    virtual void UpdateStatusBarState() {}
    virtual void OnIdleHook() {}
    // The folder that holds the help file, with a trailing separator.
    virtual void GetHelpFolder(CString& folder) { folder.Empty(); }

    const CVNPrinterMetrics& GetPrinterMetrics() const { return m_printerMetrics; }
    RegistryKeyStack& GetRegistryKeyStack() { return m_registryKeyStack; }

protected:
    CVNPrinterMetrics m_printerMetrics;
    RegistryKeyStack m_registryKeyStack;
};
