#include "tests/toolkit/demo/program/ToolkitDemoApp.h"

#include "tests/toolkit/demo/program/DemoFrame.h"
#include "tests/toolkit/demo/program/LookGallery.h"

#include "platform/afx/AfxApi.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"
#include "platform/base/Resources.h"
#include "platform/base/TextEncoding.h"
#include "platform/controls/Controls.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/customize/RXKMVisualManagerXP.h"
#include "toolkit/customize/RXKMWinXPVisualManager.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"

#include "tests/toolkit/demo/program/resources/resource.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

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
    auto* frame = dynamic_cast<CDemoFrame*>(AfxGetMainWnd());
    if (frame == nullptr) {
        return;
    }
    CRect bar;
    frame->GetBar(2)->GetWindowRect(bar);
    CRect status;
    frame->GetStatusBar().GetWindowRect(status);
    // The main toolbar's Save button, fourth on it.
    CRXKMToolBar* main = frame->GetBar(0);
    CRect save;
    main->GetItemRect(main->CommandToIndex(57603), save);
    main->ClientToScreen(save);
    // Then the captions of the "Calendars" and "Outline" panes, the middle of the left group's
    // slider, and the menu bar's Window menu (third from the end).
    const CDemoPanes& panes = frame->GetPanes();
    CRect calendars;
    panes.GetPane(1)->GetWindowRect(calendars);
    CRect outline;
    panes.GetPane(0)->GetWindowRect(outline);
    // A layout left with "Outline" as a tab has the group's slider on its tabbed bar; one left
    // with it floating has none.
    CRect slider;
    const CRXKMDockingControlBar* unit = panes.GetPane(0);
    if (CRXKMBaseTabbedBar* tabbed = unit->GetParentTabbedBar()) {
        unit = tabbed;
    }
    if (CRXKMSlider* group = unit->GetSlider()) {
        group->GetWindowRect(slider);
    }
    const int caption = panes.GetPane(0)->GetCaptionHeight() / 2;
    CRXKMMenuBar& menuBar = frame->GetMenuBar();
    CRect window;
    menuBar.GetItemRect(menuBar.GetButtonCount() - menuBar.GetSystemButtonsCount() - 2, window);
    menuBar.ClientToScreen(window);
    // Last the caption of the floating group's frame (of the "Watch" pane once it is docked).
    CRXKMDockingControlBar* watch = panes.GetPane(CDemoPanes::kWatch);
    CRect group;
    watch->GetWindowRect(group);
    CPoint groupCaption(group.left + 30, group.top + watch->GetCaptionHeight() / 2);
    if (CRXKMMiniFrameWnd* mini = watch->GetParentMiniFrame()) {
        mini->GetWindowRect(group);
        CRect captionRect;
        mini->GetCaptionRect(captionRect);
        groupCaption = group.TopLeft() + CSize(captionRect.left + 30, captionRect.CenterPoint().y);
    }
    line.Format(L"points %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", bar.left + 4,
                bar.top + bar.Height() / 2, status.right - 4, status.bottom - 4,
                save.CenterPoint().x, save.CenterPoint().y, calendars.left + 30,
                calendars.top + caption, outline.left + 30, outline.top + caption,
                slider.CenterPoint().x, slider.CenterPoint().y, window.CenterPoint().x,
                window.CenterPoint().y, groupCaption.x, groupCaption.y);
    // Then the auto-hide button on the caption of "Outline", last the top-left corner of the
    // frame's client area, where the places the demo tells are counted from.
    CRect pin = panes.GetPane(0)->GetCaptionButton(1).GetRect();
    pin.OffsetRect(outline.TopLeft());
    CPoint origin(0, 0);
    frame->ClientToScreen(&origin);
    CString more;
    more.Format(L" %d %d %d %d", pin.CenterPoint().x, pin.CenterPoint().y, origin.x, origin.y);
    CToolkitDemoApp::Report(line + more);
    // With the periphery: the drop-down arrow of its colour button.
    if (frame->GetBarCount() > 4) {
        CRXKMToolBar* periphery = frame->GetBar(4);
        CRect fill;
        periphery->GetItemRect(periphery->CommandToIndex(CDemoFrame::kColourCommand), fill);
        periphery->ClientToScreen(fill);
        CString colour;
        colour.Format(L"colour %d %d", fill.right - 6, fill.CenterPoint().y);
        CToolkitDemoApp::Report(colour);
    }
    // When asked: the docking layout as it came back from the last run (or the default one).
    if (CToolkitDemoApp::m_bReportLayout) {
        CToolkitDemoApp::Report(L"layout" + panes.Describe().Mid(4));
        CToolkitDemoApp::Report(frame->DescribePlaces());
    }
    frame->ReportTreesWhenIdle();
}

// A first start gives the user's images a file: the demo's own strip, as a BMP file.
bool WriteStarterImages(const std::filesystem::path& file) {
    HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(IDB_DEMO_STRIP), RT_BITMAP);
    const auto* dib =
        found != nullptr
            ? static_cast<const std::uint8_t*>(::LockResource(::LoadResource(nullptr, found)))
            : nullptr;
    const DWORD size = found != nullptr ? ::SizeofResource(nullptr, found) : 0;
    if (dib == nullptr || size < sizeof(BITMAPINFOHEADER)) {
        return false;
    }
    BITMAPINFOHEADER header{};
    std::memcpy(&header, dib, sizeof(header));
    DWORD colours = header.biClrUsed;
    if (colours == 0 && header.biBitCount <= 8) {
        colours = 1U << header.biBitCount;
    }
    const DWORD offset = 14 + header.biSize + colours * 4;
    const DWORD total = 14 + size;
    std::vector<std::uint8_t> bytes = {'B', 'M'};
    for (DWORD value : {total, DWORD{0}, offset}) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    bytes.insert(bytes.end(), dib, dib + size);
    return platform::WriteFileAtomically(file, std::span<const std::uint8_t>(bytes));
}

} // namespace

bool CToolkitDemoApp::m_bWindowed = false;
bool CToolkitDemoApp::m_bReportLayout = false;
std::string CToolkitDemoApp::m_strLook;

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
    if (CDemoFrame::m_bPeriphery) {
        CDemoFrame::EnablePeripheryManagers(*this);
    }
    // The images the user draws for buttons, kept in a file of their own.
    const std::filesystem::path folder = platform::NativePath(platform::UserDataFolder());
    const std::filesystem::path userImages = folder / "ToolkitDemoImages.bmp";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if ((std::filesystem::exists(userImages) || WriteStarterImages(userImages)) &&
        m_UserImages.LoadFromFile(CString(platform::Utf8ToWide(userImages.string()).c_str()))) {
        CRXKMToolBar::m_pUserImages = &m_UserImages;
    }
    LoadState();
    if (m_strLook == "xp") {
        CRXKMVisualManager::SetManagerClass(RUNTIME_CLASS(CRXKMVisualManagerXP));
    } else if (m_strLook == "themed") {
        CRXKMVisualManager::SetManagerClass(RUNTIME_CLASS(CRXKMWinXPVisualManager));
    }
    auto* frame = new CDemoFrame(&CToolkitDemoApp::Report);
    if (!frame->CreateDemo(CRect(40, 30, 940, 690))) {
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(m_bWindowed ? SW_SHOWNORMAL : m_nCmdShow);
    frame->OpenDocument(2);
    frame->OpenDocument(1);
    CMDIChildWnd* document = frame->OpenDocument(0);
    if (document == nullptr || frame->GetGallery() == nullptr) {
        return FALSE;
    }
    CLookGalleryWnd* gallery = frame->GetGallery();
    frame->RecalcLayout();
    frame->UpdateWindow();
    // The first wait of the message loop puts the window on the display.
    ::SetTimer(gallery->GetSafeHwnd(), kReadyTimer, 300, ReportReady);
    return TRUE;
}

int CToolkitDemoApp::ExitInstance() {
    SaveState();
    CRXKMToolBar::m_pUserImages = nullptr;
    CRXKMVisualManager::SetManagerClass(nullptr);
    return CWinApp::ExitInstance();
}
