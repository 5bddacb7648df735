#include "tests/toolkit/demo/program/ToolkitDemoApp.h"

#include "tests/toolkit/demo/program/LookGallery.h"

#include "platform/base/TextEncoding.h"
#include "platform/controls/Controls.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <cstdio>

namespace {

constexpr UINT_PTR kReadyTimer = 1;

void ReportReady(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    auto* gallery = dynamic_cast<CLookGalleryWnd*>(CWnd::FromHandlePermanent(hwnd));
    if (gallery == nullptr) {
        return;
    }
    const CRect toggle = gallery->GetToggleRect();
    POINT centre = toggle.CenterPoint();
    ClientToScreen(hwnd, &centre);
    CString line;
    line.Format(L"ready %d %d", centre.x, centre.y);
    CToolkitDemoApp::Report(line);
}

} // namespace

CToolkitDemoApp::CToolkitDemoApp() : CWinApp(L"Pellmark") {
    SetRegistryBase(L"Settings");
}

void CToolkitDemoApp::Report(const CString& line) {
    std::printf("%s\n", platform::WideToUtf8(line.Str()).c_str());
    std::fflush(stdout);
}

BOOL CToolkitDemoApp::InitInstance() {
    InitCommonControls();
    SetRegistryKey(L"Varnholt");
    LoadState();
    auto* gallery = new CLookGalleryWnd(&CToolkitDemoApp::Report);
    if (!gallery->CreateGallery()) {
        delete gallery;
        return FALSE;
    }
    m_pMainWnd = gallery;
    gallery->ShowWindow(m_nCmdShow);
    gallery->UpdateWindow();
    // The first wait of the message loop puts the window on the display.
    ::SetTimer(gallery->GetSafeHwnd(), kReadyTimer, 300, ReportReady);
    return TRUE;
}

int CToolkitDemoApp::ExitInstance() {
    SaveState();
    CRXKMVisualManager::SetManagerClass(nullptr);
    return CWinApp::ExitInstance();
}
