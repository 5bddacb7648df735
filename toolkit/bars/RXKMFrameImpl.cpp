#include "toolkit/bars/RXKMFrameImpl.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DockState.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMMenuText.h"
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
    return CRect();
}

} // namespace

void CRXKMFrameImpl::AttachMenuBar(CRXKMMenuBar* pMenuBar) {
    m_pMenuBar = pMenuBar;
    m_hDefaultMenu = ::GetMenu(m_pFrame->GetSafeHwnd());
    pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE);
    ::SetMenu(m_pFrame->GetSafeHwnd(), nullptr);
    pMenuBar->SetDefaultMenuResId(m_nIDDefaultResource);
}

BOOL CRXKMFrameImpl::ToggleMenuBarFocus() {
    if (m_pMenuBar == nullptr || m_pMenuBar->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    if (::GetFocus() == m_pMenuBar->GetSafeHwnd()) {
        m_pFrame->SetFocus();
    } else {
        m_pMenuBar->SetFocus();
    }
    return TRUE;
}

std::vector<CRXKMToolbarMenuButton*> CRXKMFrameImpl::WindowListItems(HMENU hPopupSource,
                                                                     HMENU hWindowMenu) {
    std::vector<CRXKMToolbarMenuButton*> items;
    if (hWindowMenu == nullptr || !::IsMenu(hWindowMenu) || hPopupSource == nullptr ||
        !::IsMenu(hPopupSource)) {
        return items;
    }
    bool isWindowMenu = false;
    for (int i = 0; i < ::GetMenuItemCount(hPopupSource) && !isWindowMenu; ++i) {
        const UINT id = ::GetMenuItemID(hPopupSource, i);
        isWindowMenu = id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST;
    }
    if (!isWindowMenu) {
        return items;
    }
    for (int i = 0; i < ::GetMenuItemCount(hWindowMenu); ++i) {
        const UINT id = ::GetMenuItemID(hWindowMenu, i);
        if (id <= 0xFEFF || id == static_cast<UINT>(-1)) {
            continue;
        }
        auto* item = new CRXKMToolbarMenuButton(id, -1, RXKMMenuItemText(hWindowMenu, i));
        if ((::GetMenuState(hWindowMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0) {
            item->m_nStyle |= TBBS_CHECKED;
        }
        items.push_back(item);
    }
    return items;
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
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(origin) + extent, INT_MIN, INT_MAX));
    };
    CRect rect(cs.x, cs.y, edge(cs.x, cs.cx), edge(cs.y, cs.cy));
    int flags = 0;
    int showCmd = SW_SHOWNORMAL;
    if (!workspace->LoadWindowPlacement(rect, flags, showCmd)) {
        app->m_nCmdShow = SW_SHOWMAXIMIZED;
        return;
    }
    if (rect.left > rect.right || rect.top > rect.bottom) {
        // A damaged rectangle: the creation structure and the start as asked.
        return;
    }
    if (showCmd != SW_SHOWMAXIMIZED) {
        showCmd = SW_SHOWNORMAL;
    }
    const int requested = app->m_nCmdShow;
    if (requested < 2 || requested > 7 || requested == SW_SHOWNOACTIVATE || requested == SW_SHOW) {
        app->m_nCmdShow = showCmd;
    }
    const CRect workArea = WorkArea(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST));
    CRect visible;
    if (!visible.IntersectRect(rect, workArea)) {
        return;
    }
    cs.x = visible.left;
    cs.y = visible.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
}

void CRXKMFrameImpl::OnCloseFrame() {
    CRXKMWorkspace* workspace = RXKMGetWorkspace();
    if (workspace != nullptr) {
        workspace->OnClosingMainFrame(this);
    }
    if (workspace == nullptr || m_pFrame->GetSafeHwnd() == nullptr) {
        return;
    }
    WINDOWPLACEMENT placement{};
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
    rect.OffsetRect(workArea.left, workArea.top);
    workspace->StoreWindowPlacement(rect, static_cast<int>(placement.flags),
                                    static_cast<int>(placement.showCmd));
}

void CRXKMFrameImpl::LoadFrameworkDockState(LPCWSTR lpszSectionName) {
    CDockState state;
    state.LoadState(CString(lpszSectionName) + L"\\ControlBars");
    m_pFrame->SetDockState(state);
}

void CRXKMFrameImpl::SaveFrameworkDockState(LPCWSTR lpszSectionName) {
    CDockState state;
    m_pFrame->GetDockState(state);
    state.SaveState(CString(lpszSectionName) + L"\\ControlBars");
}

BOOL CRXKMFrameImpl::IsUserToolbarId(const CWnd* pWnd) const {
    const UINT id = static_cast<UINT>(pWnd->GetDlgCtrlID());
    return m_uiUserToolbarFirst != static_cast<UINT>(-1) && id >= m_uiUserToolbarFirst &&
           id <= m_uiUserToolbarLast;
}

CRXKMToolBar* CRXKMFrameImpl::CreateUserToolbar(LPCWSTR lpszName) {
    UINT id = 0;
    if (m_uiUserToolbarFirst != static_cast<UINT>(-1)) {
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
    auto* toolbar = new CRXKMToolBar;
    if (!toolbar->Create(m_pFrame,
                         WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE, id)) {
        delete toolbar;
        return nullptr;
    }
    toolbar->SetWindowText(lpszName);
    toolbar->SetBarStyle(toolbar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    toolbar->EnableDocking(CBRS_ALIGN_ANY);
    const CPoint centre(::GetSystemMetrics(SM_CXFULLSCREEN) / 2,
                        ::GetSystemMetrics(SM_CYFULLSCREEN) / 2);
    CRect window;
    toolbar->GetWindowRect(window);
    toolbar->FloatControlBar(CRect(centre, window.Size()), RXKM_DOCK_METHOD_PROGRAM);
    m_pFrame->RecalcLayout();
    m_listUserDefinedToolbars.push_back(toolbar);
    return toolbar;
}

BOOL CRXKMFrameImpl::DeleteUserToolbar(CRXKMToolBar* pToolBar) {
    const auto found =
        std::find(m_listUserDefinedToolbars.begin(), m_listUserDefinedToolbars.end(), pToolBar);
    if (found == m_listUserDefinedToolbars.end()) {
        return FALSE;
    }
    m_listUserDefinedToolbars.erase(found);
    CRXKMWorkspace* workspace = RXKMGetWorkspace();
    pToolBar->RemoveStateFromRegistry(
        workspace != nullptr ? static_cast<LPCWSTR>(workspace->GetRegSectionPath()) : nullptr);
    pToolBar->DestroyWindow();
    delete pToolBar;
    m_pFrame->RecalcLayout();
    return TRUE;
}

void CRXKMFrameImpl::LoadDockState(LPCWSTR lpszProfileName) {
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
