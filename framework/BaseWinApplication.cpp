/*
 * Starts the process, measures the printer's page and shuts everything down again. InitInstance
 * prepares OLE and the registry names before it creates the main frame, then the documents, and
 * shows the window last; a failed step ends the start with FALSE. ExitInstance writes registration
 * and settings first, then destroys the window, and only then releases the managers. Printer
 * measurements are kept in m_printerMetrics, in tenths of a millimetre.
 */
#include "framework/BaseWinApplication.h"

#include "framework/HintManagerWin.h"
#include "framework/SplashScreen.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Paths.h"
#include "platform/commdlg/PrintDialog.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/Printers.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

#include <algorithm>
#include <cwchar>
#include <sys/stat.h>

namespace {

constexpr UINT kMakerNameId = 931;
constexpr UINT kProductNameId = 932;
constexpr UINT kRecentFiles = 4;

} // namespace

IMPLEMENT_DYNAMIC(CVNBaseWinApplication, CWinApp)

CVNBaseWinApplication::CVNBaseWinApplication() : CRXKMWorkspace(FALSE) {
    // The program keeps its user-interface state, and the layouts it ships, in "Settings".
    SetRegistryBase(L"Settings");
}

BOOL CVNBaseWinApplication::StartOle() {
    return AfxOleInit();
}

bool CVNBaseWinApplication::ShowToolbarCustomize(bool allowUserToolbars) {
    // The sheet needs a frame window as its parent; with no main window, or one of another kind,
    // nothing opens.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr) {
        return false;
    }
    // One sheet at a time: asked again, the open one comes forward.
    if (g_pWndCustomize != nullptr) {
        // In this case allowUserToolbars has no effect on the sheet already open.
        g_pWndCustomize->SetActiveWindow();
        return true;
    }
    // The sheet is modeless and lives on after this method returns, so it is deleted here only
    // when Create fails.
    auto* sheet = new CRXKMToolbarCustomize(frame, TRUE, 0x1F);
    if (allowUserToolbars) {
        sheet->EnableUserDefinedToolbars(TRUE);
    }
    if (!sheet->Create()) {
        delete sheet;
        return false;
    }
    return true;
}

bool CVNBaseWinApplication::InitOle() {
    if (StartOle())
        return true;
    AfxMessageBox(L"OLE Initialization Failed!", MB_OK);
    return false;
}

void CVNBaseWinApplication::GetSplashInfo(UINT& firstValue, UINT& bitmapId) {
    firstValue = 0;
    bitmapId = 0;
}

BOOL CVNBaseWinApplication::InitInstance() {
    if (!InitOle())
        return FALSE;
    InitCommonControls();
    if (!CWinApp::InitInstance())
        return FALSE;
    m_registryKeyStack.SetRoot(HKEY_CURRENT_USER);
    UINT firstValue = 0;
    UINT bitmapId = 0;
    GetSplashInfo(firstValue, bitmapId);
    ShowSplashScreen(firstValue, bitmapId);
    // MFC's SetRegistryKey also resets the profile name to the application's name, so the product
    // name has to be set after it. Both must be in place before LoadStdProfileSettings reads the
    // recent files from that registry path.
    SetRegistryKey(kMakerNameId);
    CString profile;
    profile.LoadString(kProductNameId);
    // MFC frees this string with free, so the new one has to come from the malloc family, as
    // wcsdup's does.
    free(const_cast<wchar_t*>(m_pszProfileName));
    m_pszProfileName = wcsdup(profile);
    LoadStdProfileSettings(kRecentFiles);
    OnBeforeCreateMainFrame();
    CFrameWnd* frame = CreateMainFrame();
    if (frame == nullptr)
        return FALSE;
    m_pMainWnd = frame;
    InitDocuments();
    EnableShellOpen();
    // The qualified name picks the class library's registration, not the framework's, which
    // ExitInstance runs. It works from the document templates, so it has to follow InitDocuments.
    CWinApp::RegisterShellFileTypes(TRUE);
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    GetHintManager()->Start();
    return TRUE;
}

int CVNBaseWinApplication::ExitInstance() {
    RegisterShellFileTypes();
    SaveAppSettings();
    // A loop that ended without a close (a headless run with nothing left to do) leaves the
    // main window up. It goes now, while the toolkit's shared fonts and managers that its bars
    // use still exist, not from the application's destructor after they are gone.
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        m_pMainWnd->DestroyWindow();
    // Comes after the window is destroyed, as the bars may still use the visual manager until
    // then.
    CRXKMVisualManager::SetManagerClass(nullptr);
    DeleteHintManager();
    return CWinApp::ExitInstance();
}

BOOL CVNBaseWinApplication::PreTranslateMessage(MSG* pMsg) {
    // The hint manager may not exist, hence the test. It only looks on: the message goes to the
    // base class either way.
    if (CVNHintManagerWin* hints = FindHintManager())
        hints->FilterMessage(pMsg);
    return CWinApp::PreTranslateMessage(pMsg);
}

void CVNBaseWinApplication::BeforeLoadState() {
    ImportDefaultSettings();
}

void CVNBaseWinApplication::GetDefaultSettingsRequest(bool& reset, UINT& resourceId, bool&) {
    // GetKeyState sets the high bit while a key is down, which makes its result negative. The
    // third argument is left as the caller set it.
    reset = GetKeyState(VK_CONTROL) < 0;
    resourceId = GetDefaultSettingsResourceId();
}

void CVNBaseWinApplication::InitPrinterMetrics(bool reset) {
    CVNPrinterMetrics& metrics = m_printerMetrics;
    metrics.leftMargin = metrics.topMargin = metrics.rightMargin = metrics.bottomMargin = 0.0;
    metrics.printableWidth = metrics.printableHeight = 0.0;
    // Dropping the handles makes the block below fetch the default printer again; without a reset,
    // a printer already chosen is kept.
    if (reset) {
        GlobalFree(m_hDevMode);
        GlobalFree(m_hDevNames);
        m_hDevMode = nullptr;
        m_hDevNames = nullptr;
    }
    if (m_hDevMode == nullptr || m_hDevNames == nullptr) {
        PRINTDLGW defaults{};
        GetPrinterDeviceDefaults(&defaults);
    }
    CDC dc;
    if (!CreatePrinterDC(dc)) {
        // Without a printer the page values return to their defaults, while orientation and scale
        // stay as they were.
        metrics = CVNPrinterMetrics{.orientation = metrics.orientation, .scale = metrics.scale};
        return;
    }
    metrics = MeasurePrinterPage(dc);
    // The printer's settings take precedence over the orientation and scale just measured; if they
    // cannot be locked, the measured ones stand.
    if (const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(m_hDevMode))) {
        metrics.orientation = mode->dmOrientation;
        metrics.scale = mode->dmScale;
        GlobalUnlock(m_hDevMode);
    }
}

CVNPrinterMetrics CVNBaseWinApplication::MeasurePrinterPage(CDC& printer) {
    CVNPrinterMetrics metrics;
    const HDC dc = printer.m_hAttribDC != nullptr ? printer.m_hAttribDC : printer.m_hDC;
    const double dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    const double dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    POINT offset{};
    POINT sheet{};
    // Resolutions of zero would divide by zero below, and a context that does not know the
    // physical page size has no sheet to measure. Both get the default metrics.
    if (dpiX <= 0 || dpiY <= 0 || Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &sheet) == 0)
        return metrics;
    Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset);
    const int horzRes = GetDeviceCaps(dc, HORZRES);
    const int vertRes = GetDeviceCaps(dc, VERTRES);
    // An inch is 254 tenths of a millimetre. At 300 dpi, a sheet 3000 dots wide with offset 150
    // and HORZRES 2700 has left and right margins of 127, a printable width of 2413 - 127 = 2286
    // and a sheet width of 2540.
    metrics.leftMargin = offset.x * 254 / dpiX;
    metrics.topMargin = offset.y * 254 / dpiY;
    metrics.rightMargin = (sheet.x - offset.x - horzRes) * 254 / dpiX;
    metrics.bottomMargin = (sheet.y - offset.y - vertRes) * 254 / dpiY;
    metrics.printableWidth = (sheet.x - offset.x) * 254 / dpiX - metrics.rightMargin;
    metrics.printableHeight = (sheet.y - offset.y) * 254 / dpiY - metrics.bottomMargin;
    metrics.sheetWidth = static_cast<int>(sheet.x * 254 / dpiX);
    metrics.sheetHeight = static_cast<int>(sheet.y * 254 / dpiY);
    metrics.largestMargin = static_cast<int>(std::max(
        {metrics.leftMargin, metrics.topMargin, metrics.rightMargin, metrics.bottomMargin}));
    // A square sheet counts as portrait.
    metrics.orientation = sheet.x > sheet.y ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return metrics;
}

CString CVNBaseWinApplication::GetDataFolder() {
    wchar_t folder[MAX_PATH] = {};
    // The flag has the folder created when it does not exist yet. The slash added to the result
    // lets callers append a file name directly; if the call fails, the temporary folder serves
    // instead.
    if (SUCCEEDED(
            SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder)))
        return CString(folder) + L"/";
    return CString(platform::TempFolder().c_str());
}

bool IsExistingFile(const CString& path) {
    struct stat info {};
    return stat(platform::NativePath(path.GetString()).c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}
