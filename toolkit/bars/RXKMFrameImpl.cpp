/*
 * Serves a frame window with its menu bar, user-made and torn-off toolbars, stored placement and
 * docking, and with input routing while a popup menu is open. The two toolbar lists own their
 * bars: the destructor and each reload delete what they hold. A bar is brought back by making its
 * window, reading its state and docking it, in an order the loaders depend on. Messages enter
 * through PreTranslatePopupMessage, which hands them to the key, click or move handler; TRUE means
 * the message is used up. User bars are loaded, saved and removed under one profile,
 * m_strBarStateProfile.
 */
#include "toolkit/bars/RXKMFrameImpl.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DockState.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMFitToMonitors.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuMouse.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMDockManager.h"

#include <algorithm>
#include <climits>

namespace {

// The monitor's work area; the primary one without a monitor.
CRect WorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr) {
        monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info)) {
        return CRect(info.rcWork);
    }
    // An empty rectangle tells that no monitor information was available.
    return CRect();
}

// The style flags every user or torn-off bar gets once it exists.
constexpr DWORD kUserBarStyle = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

} // namespace

void CRXKMFrameImpl::AttachMenuBar(CRXKMMenuBar* pMenuBar) {
    m_pMenuBar = pMenuBar;
    // The handle is read before SetMenu takes the menu off the window. SetMenu does not destroy
    // the menu it replaces, so the handle stays usable.
    m_hDefaultMenu = ::GetMenu(m_pFrame->GetSafeHwnd());
    pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE);
    ::SetMenu(m_pFrame->GetSafeHwnd(), nullptr);
    pMenuBar->SetDefaultMenuResId(m_nIDDefaultResource);
}

BOOL CRXKMFrameImpl::ToggleMenuBarFocus() {
    if (m_pMenuBar == nullptr || m_pMenuBar->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    // The focus goes back to the frame itself, whichever window had it before the menu bar.
    if (::GetFocus() == m_pMenuBar->GetSafeHwnd()) {
        m_pFrame->SetFocus();
    } else {
        m_pMenuBar->SetFocus();
    }
    return TRUE;
}

void CRXKMFrameImpl::OnLoadFrame() {
    if (CRXKMWorkspace* workspace = RXKMGetWorkspace()) {
        workspace->LoadState(nullptr, this);
    }
}

void CRXKMFrameImpl::RestorePlacement(CREATESTRUCTW& cs) {
    CRXKMWorkspace* workspace = RXKMGetWorkspace();
    CWinApp* app = AfxGetApp();
    if (workspace == nullptr || cs.hInstance == nullptr || app == nullptr) {
        return;
    }
    // CW_USEDEFAULT in both position and size must not overflow.
    auto edge = [](int origin, int extent) {
        // CW_USEDEFAULT is INT_MIN as a signed number, so the sum of two of them is held at
        // INT_MIN.
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(origin) + extent, INT_MIN, INT_MAX));
    };
    CRect rect(cs.x, cs.y, edge(cs.x, cs.cx), edge(cs.y, cs.cy));
    int flags = 0;
    int showCmd = SW_SHOWNORMAL;
    if (!workspace->LoadWindowPlacement(rect, flags, showCmd)) {
        // With no stored placement the application starts maximized, and the creation structure
        // keeps its values.
        app->m_nCmdShow = SW_SHOWMAXIMIZED;
        return;
    }
    if (rect.left > rect.right || rect.top > rect.bottom) {
        // A damaged rectangle: the creation structure and the start as asked.
        return;
    }
    // A window stored in another state, such as minimized, comes back in its normal state.
    if (showCmd != SW_SHOWMAXIMIZED) {
        showCmd = SW_SHOWNORMAL;
    }
    const int requested = app->m_nCmdShow;
    // A start explicitly requested as minimized or maximized (2, 3, 6 or 7) wins over the stored
    // state. Hidden, normal and the plain show values give way to it.
    if (requested < 2 || requested > 7 || requested == SW_SHOWNOACTIVATE || requested == SW_SHOW) {
        app->m_nCmdShow = showCmd;
    }
    const CRect workArea = WorkArea(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST));
    CRect visible;
    // When no part of the stored rectangle is on the nearest monitor's work area, the position and
    // size asked for by the creator stay.
    if (!visible.IntersectRect(rect, workArea)) {
        return;
    }
    // Only the corner comes from the visible part; the size is that of the whole rectangle. With a
    // single monitor whose work area spans 0 to 1920, a stored span of -100 to 700 gives x 0 and
    // width 800.
    cs.x = visible.left;
    cs.y = visible.top;
    // A size no screen shows (a damaged value) is cut to the area the monitors cover.
    const CRect area = RXKMMonitorsArea();
    const auto fit = [](LONG low, LONG high, LONG room) {
        const long long extent = static_cast<long long>(high) - low;
        // A room of 0, when no monitor area is known, leaves the extent uncut.
        return static_cast<int>(room > 0 ? std::min<long long>(extent, room) : extent);
    };
    cs.cx = fit(rect.left, rect.right, area.Width());
    cs.cy = fit(rect.top, rect.bottom, area.Height());
}

void CRXKMFrameImpl::OnCloseFrame() {
    CRXKMWorkspace* workspace = RXKMGetWorkspace();
    if (workspace != nullptr) {
        // Comes before the window is tested, so the workspace hears of the closing even when the
        // frame has no window left.
        workspace->OnClosingMainFrame(this);
    }
    if (workspace == nullptr || m_pFrame->GetSafeHwnd() == nullptr) {
        return;
    }
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the length to be set beforehand.
    placement.length = sizeof(placement);
    if (!m_pFrame->GetWindowPlacement(&placement)) {
        return;
    }
    if (placement.showCmd != SW_SHOWMAXIMIZED) {
        placement.showCmd = SW_SHOWNORMAL;
    }
    // The normal position is relative to the work area; stored in screen coordinates.
    const CRect workArea = WorkArea(nullptr);
    CRect rect(placement.rcNormalPosition);
    // With a taskbar 40 pixels high at the top of the primary monitor, a normal top of 100 is
    // stored as 140.
    rect.OffsetRect(workArea.left, workArea.top);
    workspace->StoreWindowPlacement(rect, static_cast<int>(placement.flags),
                                    static_cast<int>(placement.showCmd));
}

void CRXKMFrameImpl::LoadFrameworkDockState(LPCWSTR lpszSectionName) {
    CDockState state;
    // The section "Main" is read from "Main\\ControlBars". SaveFrameworkDockState builds the same
    // path, and the two must stay alike.
    state.LoadState(CString(lpszSectionName) + L"\\ControlBars");
    m_pFrame->SetDockState(state);
}

void CRXKMFrameImpl::SaveFrameworkDockState(LPCWSTR lpszSectionName) {
    CDockState state;
    m_pFrame->GetDockState(state);
    state.SaveState(CString(lpszSectionName) + L"\\ControlBars");
}

void CRXKMFrameImpl::OnDeactivateFrame() {
    // While customizing, a popup menu stays open when the frame loses activation.
    if (!CRXKMToolBar::IsCustomizeMode() && GetActivePopupMenu() != nullptr &&
        m_pMenuBar != nullptr) {
        m_pMenuBar->Deactivate();
    }
}

BOOL CRXKMFrameImpl::IsUserToolbarId(const CWnd* pWnd) const {
    const UINT id = static_cast<UINT>(pWnd->GetDlgCtrlID());
    // A first id of -1 means that no range was set, so no window counts as a user toolbar. Both
    // ends of the range belong to it.
    return m_uiUserToolbarFirst != static_cast<UINT>(-1) && id >= m_uiUserToolbarFirst &&
           id <= m_uiUserToolbarLast;
}

CRXKMToolBar* CRXKMFrameImpl::CreateUserToolbar(LPCWSTR lpszName) {
    UINT id = 0;
    if (m_uiUserToolbarFirst != static_cast<UINT>(-1)) {
        // Takes the lowest id that no bar in the list uses, so the id of a deleted bar is given
        // out again.
        for (UINT candidate = m_uiUserToolbarFirst; candidate <= m_uiUserToolbarLast; ++candidate) {
            const bool used =
                std::any_of(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(),
                            [candidate](const CRXKMToolBar* bar) {
                                return static_cast<UINT>(bar->GetDlgCtrlID()) == candidate;
                            });
            if (!used) {
                id = candidate;
                break;
            }
        }
    }
    if (id == 0) {
        CString format;
        format.LoadString(IDS_RXKBARRES_TOOLBARS_LIMIT);
        CString text;
        text.Format(format, static_cast<int>(m_uiUserToolbarLast - m_uiUserToolbarFirst + 1));
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    // From here null means that the window could not be made; nothing has been added to the list.
    CRXKMToolBar* toolbar = MakeUserToolbar(id);
    if (toolbar == nullptr) {
        return nullptr;
    }
    toolbar->SetWindowText(lpszName);
    toolbar->SetBarStyle(toolbar->GetBarStyle() | kUserBarStyle);
    toolbar->EnableDocking(CBRS_ALIGN_ANY);
    const CPoint centre(::GetSystemMetrics(SM_CXFULLSCREEN) / 2,
                        ::GetSystemMetrics(SM_CYFULLSCREEN) / 2);
    CRect window;
    toolbar->GetWindowRect(window);
    // The centre of the screen becomes the bar's top left corner, and the bar keeps its current
    // size.
    toolbar->FloatControlBar(CRect(centre, window.Size()), RXKM_DOCK_METHOD_PROGRAM);
    m_pFrame->RecalcLayout();
    // From now on the list owns the bar. The caller gets a pointer it must not delete;
    // DeleteUserToolbar does that.
    m_listUserDefinedToolbars.push_back(toolbar);
    return toolbar;
}

BOOL CRXKMFrameImpl::DeleteUserToolbar(CRXKMToolBar* pToolBar) {
    // Only a bar from this list is deleted. Another pointer is compared but not followed, and the
    // answer is FALSE.
    const auto found =
        std::find(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(), pToolBar);
    if (found == m_listUserDefinedToolbars.end()) {
        return FALSE;
    }
    // Taken out first, so that nothing reached through the window's destruction finds a dying bar
    // in the list.
    m_listUserDefinedToolbars.erase(found);
    // Where the bar is loaded from, so that it does not come back at the next start.
    pToolBar->RemoveStateFromRegistry(m_strBarStateProfile);
    pToolBar->DestroyWindow();
    delete pToolBar;
    m_pFrame->RecalcLayout();
    return TRUE;
}

CRXKMToolBar* CRXKMFrameImpl::MakeUserToolbar(UINT uiId) {
    auto* toolbar = new CRXKMToolBar;
    // On success the caller owns the bar until it puts it in a list.
    if (!toolbar->Create(
            m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE, uiId)) {
        delete toolbar;
        return nullptr;
    }
    return toolbar;
}

void CRXKMFrameImpl::LoadUserToolbars() {
    // A second load on a live frame would otherwise make a second bar for every id.
    for (CRXKMToolBar* bar : m_listUserDefinedToolbars) {
        if (bar->GetSafeHwnd() != nullptr) {
            bar->DestroyWindow();
        }
        delete bar;
    }
    m_listUserDefinedToolbars.clear();
    if (m_uiUserToolbarFirst == static_cast<UINT>(-1)) {
        return;
    }
    // Every id in the range is tried, because a stored state is found only by asking a live bar to
    // load it. With ids 100 to 109 and a state for 103 alone, ten windows are made and one is
    // kept.
    for (UINT id = m_uiUserToolbarFirst; id <= m_uiUserToolbarLast; ++id) {
        CRXKMToolBar* toolbar = MakeUserToolbar(id);
        if (toolbar == nullptr) {
            continue;
        }
        if (!toolbar->LoadState(m_strBarStateProfile)) {
            toolbar->DestroyWindow();
            delete toolbar;
            continue;
        }
        // Style and docking permission are set before the dock manager receives the bar.
        toolbar->SetBarStyle(toolbar->GetBarStyle() | kUserBarStyle);
        toolbar->EnableDocking(CBRS_ALIGN_ANY);
        if (m_pDockManager != nullptr) {
            m_pDockManager->DockControlBar(toolbar);
        }
        m_listUserDefinedToolbars.push_back(toolbar);
    }
}

void CRXKMFrameImpl::SaveUserToolbars(BOOL bFrameBarsOnly) {
    for (CRXKMToolBar* bar : m_listUserDefinedToolbars) {
        // A bar under another top-level frame, such as one that floats, is left out on request.
        if (bFrameBarsOnly && RXKMGetTopLevelFrame(bar) != m_pFrame) {
            continue;
        }
        bar->SaveState(m_strBarStateProfile);
    }
}

void CRXKMFrameImpl::LoadDockState(LPCWSTR lpszProfileName) {
    // Loading only reads the state; ApplyDockState puts it into effect and has to follow. Without
    // a dock manager the three dock state methods do nothing.
    if (m_pDockManager != nullptr) {
        m_pDockManager->LoadState(lpszProfileName, m_nIDDefaultResource);
    }
}

void CRXKMFrameImpl::ApplyDockState() {
    if (m_pDockManager != nullptr) {
        m_pDockManager->ApplyLoadedDockState();
    }
}

void CRXKMFrameImpl::SaveDockState(LPCWSTR lpszProfileName) {
    if (m_pDockManager != nullptr) {
        m_pDockManager->SaveState(lpszProfileName, m_nIDDefaultResource);
    }
}

// ---------------------------------------------------------------------------------------------
// Routing while a popup menu is open

CRXKMPopupMenu* CRXKMFrameImpl::GetActivePopupMenu() const {
    CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu();
    // A menu still registered as active but without a window counts as none, so the callers may
    // send messages to the result.
    return menu != nullptr && menu->GetSafeHwnd() != nullptr ? menu : nullptr;
}

BOOL CRXKMFrameImpl::SetActivePopupMenu(CRXKMPopupMenu* pMenu) {
    CRXKMPopupMenu::SetActiveMenu(pMenu);
    if (pMenu == nullptr || CRXKMToolBar::IsCustomizeMode()) {
        return TRUE;
    }
    // A submenu is opened by its parent menu, so the toolbar that started the chain is known only
    // to the outermost one.
    CRXKMPopupMenu* outermost = pMenu;
    while (outermost->GetParentPopupMenu() != nullptr) {
        outermost = outermost->GetParentPopupMenu();
    }
    CRXKMToolBar* opener = outermost->GetParentToolBar();
    // Only a docked menu bar is given the focus, and only if it does not have it yet.
    if (opener != nullptr && opener->GetSafeHwnd() != nullptr && opener->IsMenuBar() &&
        !opener->IsFloating() && ::GetFocus() != opener->GetSafeHwnd()) {
        opener->SetFocus();
    }
    return TRUE;
}

BOOL CRXKMFrameImpl::ProcessKeyDown(UINT nChar, BOOL* pbProcessAccel) {
    if (pbProcessAccel != nullptr) {
        *pbProcessAccel = TRUE;
    }
    // An open menu gets the key before any other test and uses it up, whatever it does with it.
    if (CRXKMPopupMenu* menu = GetActivePopupMenu()) {
        menu->SendMessage(WM_KEYDOWN, nChar);
        return TRUE;
    }
    // A minimized frame swallows the key.
    if (m_pFrame->IsIconic()) {
        return TRUE;
    }
    if (CRXKMToolBar::IsCustomizeMode()) {
        return FALSE;
    }
    // GetKeyState sets the high bit for a key that is down, which makes the returned short
    // negative.
    const bool alt = ::GetKeyState(VK_MENU) < 0;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    // Only Alt with one further key can pick a menu or button. A combination in an accelerator
    // table is left to the framework even when a mnemonic uses the same letter.
    if (!alt || ctrl || shift || IsAccelerator(nChar)) {
        return FALSE;
    }
    return ProcessMenuChar(nChar);
}

bool CRXKMFrameImpl::IsAccelerator(UINT nChar) const {
    // Alt with the key, as an accelerator table holds it: the framework translates it.
    for (CFrameWnd* frame : {m_pFrame, m_pFrame->GetActiveFrame()}) {
        const HACCEL table = frame != nullptr ? frame->GetDefaultAccelerator() : nullptr;
        // The first call only counts the entries; a missing or empty table moves on to the next
        // frame.
        const int count = table != nullptr ? ::CopyAcceleratorTableW(table, nullptr, 0) : 0;
        if (count <= 0) {
            continue;
        }
        std::vector<ACCEL> entries(static_cast<size_t>(count));
        ::CopyAcceleratorTableW(table, entries.data(), count);
        for (const ACCEL& entry : entries) {
            // Alt must be the only modifier: Alt+F matches here, Alt+Shift+F does not. Entries
            // stored as characters instead of virtual keys are passed over.
            if ((entry.fVirt & FVIRTKEY) != 0 && entry.key == nChar &&
                (entry.fVirt & (FALT | FCONTROL | FSHIFT)) == FALT) {
                return true;
            }
        }
    }
    return false;
}

BOOL CRXKMFrameImpl::ProcessMenuChar(UINT nChar) {
    const BOOL preview = m_pDockManager != nullptr && m_pDockManager->IsPrintPreviewValid();
    // The menu bar is asked first, so its mnemonics win over the same letter on a toolbar. If it
    // is hidden or does not know the key, the toolbars follow.
    if (!preview && m_pMenuBar != nullptr && m_pMenuBar->IsWindowVisible() &&
        m_pMenuBar->ProcessCommandKey(nChar)) {
        return TRUE;
    }
    // During print preview only its own bars would take part; there are none of those here.
    if (preview) {
        return FALSE;
    }
    for (CRXKMToolBar* bar : CRXKMToolBar::GetAllToolbars()) {
        // The list holds the toolbars of the whole application, so those of other frames and those
        // not on the screen are left out, as is the menu bar already asked.
        if (bar == m_pMenuBar || bar->GetSafeHwnd() == nullptr || !bar->IsWindowVisible() ||
            RXKMGetTopLevelFrame(bar) != m_pFrame) {
            continue;
        }
        if (bar->ProcessCommandKey(nChar)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CRXKMFrameImpl::ProcessMouseClick(UINT /*uiMsg*/, CPoint point, HWND /*hwnd*/) {
    CRXKMPopupMenu* menu = GetActivePopupMenu();
    // In customize mode clicks go their normal way even with a menu open.
    if (CRXKMToolBar::IsCustomizeMode() || menu == nullptr) {
        return FALSE;
    }
    return RXKMProcessPopupMenuClick(menu, point, m_pFrame);
}

BOOL CRXKMFrameImpl::ProcessMouseMove(CPoint point) {
    CRXKMPopupMenu* menu = GetActivePopupMenu();
    if (CRXKMToolBar::IsCustomizeMode() || menu == nullptr) {
        return FALSE;
    }
    // A move outside the chain of open menus is used up, so the windows beneath do not react to
    // the mouse.
    return !RXKMIsPointOnPopupChain(menu, point);
}

BOOL CRXKMFrameImpl::PreTranslatePopupMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        // Alt pressed while a menu is open closes that menu instead of reaching it as a key.
        if (GetActivePopupMenu() != nullptr && pMsg->wParam == VK_MENU) {
            GetActivePopupMenu()->SendMessage(WM_CLOSE);
            return TRUE;
        }
        return ProcessKeyDown(static_cast<UINT>(pMsg->wParam));
    case WM_KEYDOWN:
        return ProcessKeyDown(static_cast<UINT>(pMsg->wParam));
    case WM_SYSKEYUP:
        // Alt pressed and released alone moves the keyboard to the menu bar and back.
        if (pMsg->wParam == VK_MENU && ToggleMenuBarFocus()) {
            return TRUE;
        }
        // Other key releases matter only to an open menu; without one they go on to the window.
        return GetActivePopupMenu() != nullptr && ProcessKeyDown(static_cast<UINT>(pMsg->wParam));
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        // Non-client messages carry screen coordinates, so no conversion is needed. The cast to
        // short keeps the sign on a monitor left of the primary one: 0xFFF6 is -10, not 65526.
        const CPoint point(static_cast<short>(LOWORD(pMsg->lParam)),
                           static_cast<short>(HIWORD(pMsg->lParam)));
        return ProcessMouseClick(pMsg->message, point, pMsg->hwnd);
    }
    case WM_MOUSEMOVE:
        return ProcessMouseMove(RXKMMessageScreenPoint(pMsg));
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        // The handle is kept for the test after the click, because handling it can close the menu
        // the message was meant for.
        const HWND target = pMsg->hwnd;
        const BOOL swallowed =
            ProcessMouseClick(pMsg->message, RXKMMessageScreenPoint(pMsg), target);
        // A message for a window that no longer exists is reported as used up, so it is not
        // dispatched.
        return swallowed || !::IsWindow(target);
    }
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------------
// Torn-off bars

namespace {

// "P" + "ControlBars-TearOff", without the workspace no prefix.
CString TearOffProfile() {
    CRXKMWorkspace* workspace = RXKMGetWorkspace();
    return (workspace != nullptr ? workspace->GetRegSectionPath() : CString()) +
           L"ControlBars-TearOff";
}

CString TearOffKey(int nIndex) {
    CString key;
    // With an empty section path and index 2 the key is "ControlBars-TearOff-2". Loading and
    // saving both build their keys here, so they agree.
    key.Format(L"%s-%d", static_cast<LPCWSTR>(TearOffProfile()), nIndex);
    return key;
}

} // namespace

CRXKMFrameImpl::~CRXKMFrameImpl() {
    // Bars still in the lists are deleted here; one that RemoveTearOffBar has taken out is not.
    for (CRXKMToolBar* bar : m_listUserDefinedToolbars) {
        delete bar;
    }
    for (CRXKMToolBar* bar : m_listTearOffToolbars) {
        delete bar;
    }
}

void CRXKMFrameImpl::AddTearOffBar(CRXKMToolBar* pBar) {
    // Null and duplicates are ignored. A bar listed twice would be deleted twice by the
    // destructor.
    if (pBar != nullptr && std::find(m_listTearOffToolbars.begin(), m_listTearOffToolbars.end(),
                                     pBar) == m_listTearOffToolbars.end()) {
        m_listTearOffToolbars.push_back(pBar);
    }
}

BOOL CRXKMFrameImpl::RemoveTearOffBar(CWnd* pBar) {
    const auto found = std::find(m_listTearOffToolbars.begin(), m_listTearOffToolbars.end(), pBar);
    if (found == m_listTearOffToolbars.end()) {
        return FALSE;
    }
    // Only the list entry goes. The bar is not destroyed, and its ownership passes to the caller.
    m_listTearOffToolbars.erase(found);
    return TRUE;
}

void CRXKMFrameImpl::LoadTearOffBars() {
    // Bars from an earlier load are destroyed first, so a second load does not double them.
    for (CRXKMToolBar* bar : m_listTearOffToolbars) {
        if (bar->GetSafeHwnd() != nullptr) {
            bar->DestroyWindow();
        }
        delete bar;
    }
    m_listTearOffToolbars.clear();
    const CString profile = TearOffProfile();
    // The keys are numbered from 0 without an end mark, so the first key that cannot be opened
    // ends the loading.
    for (int index = 0;; ++index) {
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
        if (!reg.Open(TearOffKey(index))) {
            return;
        }
        int id = 0;
        CString name;
        // The object is created by the read and belongs to this method until it is in the list, so
        // each later failure has to delete it.
        CObject* state = nullptr;
        if (!reg.Read(L"ID", id) || !reg.Read(L"Name", name) ||
            !reg.Read(L"State", state, RUNTIME_CLASS(CRXKMToolBar))) {
            return;
        }
        // Only a toolbar is made from the stored class; anything else ends the loading.
        auto* bar = dynamic_cast<CRXKMToolBar*>(state);
        if (bar == nullptr) {
            delete state;
            return;
        }
        // The object comes back with its stored contents but without a window, which is made here
        // under the stored id.
        if (!bar->Create(m_pFrame,
                         WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_BORDER_3D |
                             CBRS_HIDE_INPLACE,
                         static_cast<UINT>(id))) {
            delete bar;
            return;
        }
        bar->SetWindowText(name);
        bar->SetBarStyle(bar->GetBarStyle() | kUserBarStyle);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        m_listTearOffToolbars.push_back(bar);
        // The same profile and number as in SaveTearOffBars, so each bar finds its own state. It
        // needs the window made above.
        bar->LoadState(profile, index);
        if (m_pDockManager != nullptr) {
            m_pDockManager->DockControlBar(bar);
        }
    }
}

void CRXKMFrameImpl::SaveTearOffBars(BOOL bFrameBarsOnly) {
    {
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
        // The old keys are deleted in number order until one is not there. Otherwise three stored
        // bars followed by a save of one would leave keys 1 and 2 to be loaded again.
        for (int index = 0; reg.DeleteKey(TearOffKey(index)); ++index) {
        }
    }
    const CString profile = TearOffProfile();
    int index = 0;
    for (CRXKMToolBar* bar : m_listTearOffToolbars) {
        const int number = index++;
        if (bFrameBarsOnly && RXKMGetTopLevelFrame(bar) != m_pFrame) {
            continue;
        }
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
        if (!reg.CreateKey(TearOffKey(number))) {
            continue;
        }
        CString name;
        bar->GetWindowText(name);
        // LoadTearOffBars needs the id, the name and the state together and stops at the first key
        // that lacks one. The names and types must match its reads.
        reg.Write(L"ID", static_cast<int>(bar->GetDlgCtrlID()));
        reg.Write(L"Name", static_cast<LPCWSTR>(name));
        reg.Write(L"State", static_cast<const CObject*>(bar));
        bar->SaveState(profile, number);
    }
}
