/*
 * Loads menu resources, shows their first sub-menu as a toolkit popup and stores customised item
 * sets. AddMenu files one menu handle under both its id and its name, and the other methods look
 * it up by either. Both ShowPopupMenu forms end in the HMENU one; TrackPopupMenu calls it with
 * m_bTrackMode set, then runs its own message loop until the popup window is gone and answers
 * m_nLastCommandID. LoadState and SaveState walk the registered menus, so AddMenu has to come
 * before them.
 */
#include "toolkit/bars/RXKMContextMenuManager.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinThread.h"
#include "platform/base/Resources.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/MenuHash.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/customize/RXKMDlgImpl.h"

namespace {

CRXKMContextMenuManager* g_pContextMenuManager = nullptr;

constexpr const wchar_t* kSection = L"RXKContextMenuManager";
// The hidden bar that carries a menu's item set between the registry and the menu hash.
constexpr DWORD kStateBarStyle = 0x50402808;
constexpr UINT kStateBarId = 0xE800;

// The first ancestor of the window that is not a child window (the window itself when it is
// none).
CWnd* TopLevelOf(CWnd* pWnd) {
    // A child window without a parent also ends the walk, so the result is null only for a null
    // argument.
    while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD) != 0 && pWnd->GetParent() != nullptr) {
        pWnd = pWnd->GetParent();
    }
    return pWnd;
}

} // namespace

CRXKMContextMenuManager* RXKMGetContextMenuManager() {
    return g_pContextMenuManager;
}

CRXKMContextMenuManager::CRXKMContextMenuManager() {
    g_pContextMenuManager = this;
}

CRXKMContextMenuManager::~CRXKMContextMenuManager() {
    // m_MenuNames holds the same handles as m_Menus, so destroying them through one map frees each
    // menu exactly once.
    for (const auto& [id, menu] : m_Menus) {
        ::DestroyMenu(menu);
    }
    // A manager created later has taken over the global pointer, and the end of an older one must
    // not clear it.
    if (g_pContextMenuManager == this) {
        g_pContextMenuManager = nullptr;
    }
}

BOOL CRXKMContextMenuManager::AddMenu(LPCWSTR lpszName, UINT uiMenuResId) {
    // Both keys are checked before the menu is loaded, so a refused call has no handle to free and
    // the maps stay in step.
    if (lpszName == nullptr || m_MenuNames.contains(lpszName) || m_Menus.contains(uiMenuResId)) {
        return FALSE;
    }
    const HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResId));
    if (menu == nullptr) {
        return FALSE;
    }
    m_Menus[uiMenuResId] = menu;
    m_MenuNames[lpszName] = menu;
    return TRUE;
}

CRXKMPopupMenu* CRXKMContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y,
                                                       CWnd* pWndOwner, BOOL bOwnMessage,
                                                       BOOL /*bAutoDestroy*/) {
    if (hmenuPopup == nullptr) {
        return nullptr;
    }
    if (g_pTearOffMenuManager != nullptr) {
        g_pTearOffMenuManager->Build(hmenuPopup);
    }
    // A tracked popup keeps the owner it was given instead of moving up to the top-level window.
    if (m_bTrackMode) {
        bOwnMessage = TRUE;
    }
    if (!bOwnMessage) {
        pWndOwner = TopLevelOf(pWndOwner);
    }
    auto* popup = new CRXKMPopupMenu;
    popup->m_bTrackMode = m_bTrackMode;
    // The menus stay the manager's (or the caller's): the menu window never destroys them.
    popup->m_bAutoDestroy = FALSE;
    if (CRXKMPopupMenu* open = CRXKMPopupMenu::GetActiveMenu();
        open != nullptr && open->GetSafeHwnd() != nullptr) {
        open->SendMessage(WM_CLOSE);
    }
    if (!popup->Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage)) {
        return nullptr;
    }
    return popup;
}

BOOL CRXKMContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner,
                                            BOOL bOwnMessage) {
    const auto found = m_Menus.find(uiMenuResId);
    if (found == m_Menus.end()) {
        return FALSE;
    }
    const HMENU subMenu = ::GetSubMenu(found->second, 0);
    if (subMenu == nullptr) {
        return FALSE;
    }
    // Windows passes (−1, −1) for a context menu asked for by keyboard, where no mouse position
    // applies. With the client area's corner at (100, 200) on the screen, the menu opens at (105,
    // 205).
    if (x == -1 && y == -1 && pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr) {
        CPoint corner(0, 0);
        pWndOwner->ClientToScreen(&corner);
        x = corner.x + 5;
        y = corner.y + 5;
    }
    return ShowPopupMenu(subMenu, x, y, pWndOwner, bOwnMessage, FALSE) != nullptr;
}

UINT CRXKMContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner) {
    // Cleared first, so that a menu closed without a choice answers 0 and not the command of an
    // earlier call.
    m_nLastCommandID = 0;
    CWinThread* thread = AfxGetThread();
    if (thread == nullptr) {
        return 0;
    }
    // The flag is on only while the popup is being made. The popup takes its own copy, so menus
    // shown later from inside the loop are not tracked by accident.
    m_bTrackMode = TRUE;
    CRXKMPopupMenu* popup = ShowPopupMenu(hmenuPopup, x, y, pWndOwner, FALSE, FALSE);
    m_bTrackMode = FALSE;
    if (popup == nullptr) {
        return 0;
    }
    CRXKMPopupMenu::SetActiveMenu(popup);
    // A dialog's own loop does not route the menu's keys and clicks: the dialog watches them.
    CWnd* dialog = pWndOwner != nullptr ? pWndOwner->GetParent() : nullptr;
    CRXKMDlgImpl::SetActiveMenuOf(dialog, popup);
    const HWND menuWindow = popup->GetSafeHwnd();
    // The menu deletes itself with its window: only its handle is watched.
    MSG msg{};
    while (::IsWindow(menuWindow)) {
        // WaitMessage sleeps until something arrives; the loop then goes back to test the window
        // handle before it peeks again.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        // The quit message has been taken off the queue here. It is posted again so that the
        // application's outer loop ends too.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!thread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // Idle work normally belongs to the thread's own loop, which is not running now, so it is
        // done after each message.
        thread->OnIdle(0);
    }
    CRXKMDlgImpl::SetActiveMenuOf(dialog, nullptr);
    return m_nLastCommandID;
}

HMENU CRXKMContextMenuManager::GetMenuByName(LPCWSTR lpszName, UINT* puiOrigResID) const {
    // A std::wstring cannot be built from a null pointer, so a null name is looked up as an empty
    // one.
    const auto found = m_MenuNames.find(lpszName != nullptr ? lpszName : L"");
    if (found == m_MenuNames.end()) {
        return nullptr;
    }
    if (puiOrigResID != nullptr) {
        *puiOrigResID = 0;
        // The name map holds only the handle, so the resource id is found by searching m_Menus for
        // the same handle.
        for (const auto& [id, menu] : m_Menus) {
            if (menu == found->second) {
                *puiOrigResID = id;
                break;
            }
        }
    }
    return found->second;
}

void CRXKMContextMenuManager::GetMenuNames(CStringList& listOfNames) const {
    listOfNames.RemoveAll();
    for (const auto& [name, menu] : m_MenuNames) {
        listOfNames.AddTail(CString(name.c_str()));
    }
}

BOOL CRXKMContextMenuManager::LoadState(LPCWSTR lpszProfileName) {
    const CString section = RXKMGetRegistryPath(kSection, lpszProfileName);
    for (const auto& [id, menu] : m_Menus) {
        const HMENU subMenu = ::GetSubMenu(menu, 0);
        CRXKMPopupMenuBar bar;
        // The bar serves as a carrier for the items and must not appear on the desktop, so
        // WS_VISIBLE is masked out.
        if (!bar.Create(CWnd::GetDesktopWindow(), kStateBarStyle & ~WS_VISIBLE, kStateBarId)) {
            return FALSE;
        }
        // The menu's own items go in first; the stored set is then loaded over them. A menu with
        // nothing stored adds nothing to the menu hash and the loop goes on.
        if (!bar.ImportFromMenu(subMenu, TRUE)) {
            bar.DestroyWindow();
            return FALSE;
        }
        if (bar.LoadState(section, -1, id)) {
            g_menuHash.SaveMenuState(subMenu, &bar);
        }
        bar.DestroyWindow();
    }
    return TRUE;
}

BOOL CRXKMContextMenuManager::SaveState(LPCWSTR lpszProfileName) {
    const CString section = RXKMGetRegistryPath(kSection, lpszProfileName);
    for (const auto& [id, menu] : m_Menus) {
        const HMENU subMenu = ::GetSubMenu(menu, 0);
        CRXKMPopupMenuBar bar;
        if (!bar.Create(CWnd::GetDesktopWindow(), kStateBarStyle & ~WS_VISIBLE, kStateBarId)) {
            return FALSE;
        }
        // A menu with no kept item set is skipped and is no failure. A failed write stops the
        // loop, with the menus before it already saved.
        if (g_menuHash.LoadMenuState(subMenu, &bar) && !bar.SaveState(section, -1, id)) {
            bar.DestroyWindow();
            return FALSE;
        }
        bar.DestroyWindow();
    }
    return TRUE;
}
