/*
 * Loads and saves the toolkit's user-interface state under one registry section, taking toolbars,
 * commands, frame docking and the optional managers through a set sequence. LoadState and
 * SaveState settle the section name first, derive the profile path from it and hand that path on,
 * so the parts read and write under one root. A manager takes part only if its Enable function has
 * run before, since an absent one is passed over. The workspace registers itself in a file-level
 * pointer, through which RXKMGetWorkspace finds it.
 */
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/bars/RXKMFrameImpl.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/user/WinHelp.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMContextMenuManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMKeyboardManager.h"
#include "toolkit/bars/RXKMMouseManager.h"
#include "toolkit/bars/RXKMReBarState.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMUserToolsManager.h"

#include <vector>

namespace {

// Not an owner: the constructor sets it, and only the destructor of the workspace it points to
// clears it.
CRXKMWorkspace* g_pWorkspace = nullptr;

constexpr wchar_t kVersionKey[] = L"RXKControlBarVersion";
constexpr wchar_t kPlacementKey[] = L"WindowPlacement";

// The toolbars with a window: a bar saving or loading may change the global list.
std::vector<CRXKMToolBar*> LiveToolbars() {
    // The copy holds bare pointers, so a bar in it has to outlive the loop that walks it.
    std::vector<CRXKMToolBar*> bars;
    for (CRXKMToolBar* bar : CRXKMToolBar::GetAllToolbars()) {
        if (bar->GetSafeHwnd() != nullptr) {
            bars.push_back(bar);
        }
    }
    return bars;
}

} // namespace

// Null before the first workspace is constructed and after the registered one is destroyed.
CRXKMWorkspace* RXKMGetWorkspace() {
    return g_pWorkspace;
}

CRXKMWorkspace::CRXKMWorkspace(BOOL bResourceSmartUpdate)
    : m_bResourceSmartUpdate(bResourceSmartUpdate) {
    g_pWorkspace = this;
}

CRXKMWorkspace::~CRXKMWorkspace() {
    // The global is an alias of the manager owned here. Members are destroyed after this body, so
    // the alias is cleared first, and only if it still points to this workspace's manager.
    if (m_pTearOffManager != nullptr && g_pTearOffMenuManager == m_pTearOffManager.get()) {
        g_pTearOffMenuManager = nullptr;
    }
    // If a second workspace has registered since, destroying the older one leaves the newer in
    // place.
    if (g_pWorkspace == this) {
        g_pWorkspace = nullptr;
    }
}

BOOL CRXKMWorkspace::EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                     const CRuntimeClass* pToolRTC, UINT uArgMenuID,
                                     UINT uInitDirMenuID) {
    // A second call keeps the first manager with its command range, whatever the new arguments
    // say.
    if (m_pUserToolsManager != nullptr) {
        return FALSE;
    }
    m_pUserToolsManager = std::make_unique<CRXKMUserToolsManager>(
        uiCmdToolsDummy, uiCmdFirst, uiCmdLast,
        pToolRTC != nullptr ? pToolRTC : RUNTIME_CLASS(CRXKMUserTool), uArgMenuID, uInitDirMenuID);
    return TRUE;
}

CString CRXKMWorkspace::GetRegSectionPath(LPCWSTR lpszSubSection) {
    // The base path already ends in a backslash, so a sub-section is simply appended: RXKWorkspace
    // with WindowPlacement gives the section's path followed by WindowPlacement\. Null and an
    // empty string both give the section's path alone.
    CString path = RXKMGetRegistryPath(m_strRegSection);
    if (lpszSubSection != nullptr && *lpszSubSection != L'\0') {
        path += lpszSubSection;
        path += L'\\';
    }
    return path;
}

BOOL CRXKMWorkspace::LoadState(LPCWSTR lpszSectionName, CRXKMFrameImpl* pFrameImpl) {
    // A given name replaces the stored one for good, so later calls with null, such as the save on
    // closing, use the same section.
    if (lpszSectionName != nullptr) {
        m_strRegSection = lpszSectionName;
    }
    const CString profile = GetRegSectionPath();

    BeforeLoadState();
    {
        CRXKMRegistrySP registrySP;
        // TRUE as the second argument goes with reading here; the calls that write or delete pass
        // FALSE.
        CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
        // Read before the parts load, so that their readers can ask for the version of the save.
        // If the key cannot be opened the members keep their values, which start at -1.
        if (reg.Open(GetRegSectionPath(kVersionKey))) {
            reg.Read(L"Major", m_iSavedVersionMajor);
            reg.Read(L"Minor", m_iSavedVersionMinor);
        }
    }
    CRXKMToolBar::LoadParameters(profile);
    RXKMGetCommandManager()->LoadState(profile);
    // Buttons read back from older saves must not record their images as the commands' own
    // over the images of the present resources.
    if (m_bResourceSmartUpdate) {
        // The switch is static and so holds for all toolbar buttons; it must stay off until the
        // managers below have loaded too.
        CRXKMToolbarButton::m_bUpdateImages = FALSE;
    }
    BOOL resourcesChanged = FALSE;
    // Without a frame no toolbar buttons or docking are loaded, while parameters, commands and
    // managers still are.
    if (pFrameImpl != nullptr) {
        CRXKMReBarState::LoadState(profile, pFrameImpl->GetFrame());
        // A bar floating alone comes back with its mini frame's own state.
        for (CRXKMToolBar* bar : LiveToolbars()) {
            if (bar->GetParentMiniFrame() == nullptr) {
                bar->LoadState(profile);
                resourcesChanged = resourcesChanged || bar->WasChangedByMerge();
            }
        }
        // User toolbars and tear-off bars load after the loop above, so they have no say in
        // resourcesChanged.
        pFrameImpl->LoadUserToolbars();
        pFrameImpl->LoadTearOffBars();
        // Takes the bare section name, unlike LoadDockState, which takes the full path.
        pFrameImpl->LoadFrameworkDockState(m_strRegSection);
        pFrameImpl->LoadDockState(profile);
        pFrameImpl->ApplyDockState();
    }
    if (m_pMouseManager != nullptr) {
        m_pMouseManager->LoadState(profile);
    }
    if (m_pContextMenuManager != nullptr) {
        m_pContextMenuManager->LoadState(profile);
    }
    if (m_pKeyboardManager != nullptr) {
        m_pKeyboardManager->LoadState(profile,
                                      pFrameImpl != nullptr ? pFrameImpl->GetFrame() : nullptr);
    }
    if (m_pUserToolsManager != nullptr) {
        m_pUserToolsManager->LoadState(profile);
    }
    if (m_bResourceSmartUpdate) {
        CRXKMToolbarButton::m_bUpdateImages = TRUE;
    }
    // Buttons the program's resources added since the save take their images afresh.
    if (m_bResourceSmartUpdate && resourcesChanged) {
        // The list is taken afresh, because the loads since the first loop may have added or
        // removed bars.
        for (CRXKMToolBar* bar : LiveToolbars()) {
            bar->ResetAllImages();
        }
        if (pFrameImpl != nullptr) {
            pFrameImpl->GetFrame()->RecalcLayout();
        }
    }
    // The override still sees the version of the save: with 6 and 2 stored, GetDataVersionMinor
    // answers 2 here and 3 once LoadState has returned.
    AfterLoadState();

    // Readers that run after the load see the current format.
    m_iSavedVersionMajor = kLayoutVersionMajor;
    m_iSavedVersionMinor = kLayoutVersionMinor;
    return TRUE;
}

// Only the registry is touched. The state in memory stays, and a later SaveState writes it again.
BOOL CRXKMWorkspace::CleanState(LPCWSTR lpszSectionName) {
    if (lpszSectionName != nullptr) {
        m_strRegSection = lpszSectionName;
    }
    CRXKMRegistrySP registrySP;
    return registrySP.Create(FALSE, FALSE).DeleteKey(GetRegSectionPath());
}

BOOL CRXKMWorkspace::SaveState(LPCWSTR lpszSectionName, CRXKMFrameImpl* pFrameImpl) {
    // Tested first, so a disabled save neither switches the section nor runs the hooks.
    if (!m_bSaveState) {
        return FALSE;
    }
    if (lpszSectionName != nullptr) {
        m_strRegSection = lpszSectionName;
    }
    const CString profile = GetRegSectionPath();

    BeforeSaveState();
    {
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
        if (reg.CreateKey(GetRegSectionPath(kVersionKey))) {
            // The current layout numbers are written, 6 and 3, whatever version was loaded.
            reg.Write(L"Major", kLayoutVersionMajor);
            reg.Write(L"Minor", kLayoutVersionMinor);
        }
    }
    CRXKMToolBar::SaveParameters(profile);
    RXKMGetCommandManager()->SaveState(profile);
    if (pFrameImpl != nullptr) {
        pFrameImpl->SaveFrameworkDockState(m_strRegSection);
        pFrameImpl->SaveDockState(profile);
        // Each bar's buttons, so that what the user customised is there at the next start.
        for (CRXKMToolBar* bar : LiveToolbars()) {
            // Bars in a mini frame are saved here as well, though the loop in LoadState passes
            // over them.
            bar->SaveState(profile);
        }
        pFrameImpl->SaveUserToolbars();
        pFrameImpl->SaveTearOffBars();
        CRXKMReBarState::SaveState(profile, pFrameImpl->GetFrame());
    }
    // The user's images go to their own file, and only when they changed.
    if (CRXKMToolBar::m_pUserImages != nullptr) {
        CRXKMToolBar::m_pUserImages->SaveToFile();
    }
    if (m_pMouseManager != nullptr) {
        m_pMouseManager->SaveState(profile);
    }
    if (m_pContextMenuManager != nullptr) {
        m_pContextMenuManager->SaveState(profile);
    }
    if (m_pKeyboardManager != nullptr) {
        m_pKeyboardManager->SaveState(profile,
                                      pFrameImpl != nullptr ? pFrameImpl->GetFrame() : nullptr);
    }
    if (m_pUserToolsManager != nullptr) {
        m_pUserToolsManager->SaveState(profile);
    }
    AfterSaveState();
    return TRUE;
}

BOOL CRXKMWorkspace::OnViewDoubleClick(CWnd* pWnd, int iViewId) {
    if (m_pMouseManager == nullptr) {
        return FALSE;
    }
    const UINT command = m_pMouseManager->GetViewDblClickCommand(iViewId);
    // Both 0 and the all-ones value count as no command, so neither is sent.
    if (command == 0 || command == static_cast<UINT>(-1)) {
        ::MessageBeep(static_cast<UINT>(-1));
        return FALSE;
    }
    // Without a view the main window takes the command. With no target nothing is sent, yet the
    // answer is TRUE, since the view does have a command.
    CWnd* target = pWnd != nullptr ? RXKMGetTopLevelFrame(pWnd) : AfxGetMainWnd();
    if (target != nullptr) {
        // SendMessage returns after the handler has run, which may have closed the window, so
        // nothing below touches it.
        target->SendMessage(WM_COMMAND, command);
    }
    return TRUE;
}

void CRXKMWorkspace::OnContextHelp(CWnd* pWnd, const DWORD* pHelpIds) {
    CWinApp* app = AfxGetApp();
    if (pWnd != nullptr && app != nullptr) {
        ::WinHelpW(pWnd->GetSafeHwnd(), app->m_pszHelpFilePath, HELP_CONTEXTMENU,
                   reinterpret_cast<ULONG_PTR>(pHelpIds));
    }
}

BOOL CRXKMWorkspace::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd) {
    if (m_pContextMenuManager == nullptr) {
        return FALSE;
    }
    return m_pContextMenuManager->ShowPopupMenu(uiMenuResId, point.x, point.y, pWnd);
}

BOOL CRXKMWorkspace::EnableKeyboardManager() {
    if (m_pKeyboardManager != nullptr) {
        return FALSE;
    }
    m_pKeyboardManager = std::make_unique<CRXKMKeyboardManager>();
    return TRUE;
}

BOOL CRXKMWorkspace::EnableContextMenuManager() {
    if (m_pContextMenuManager != nullptr) {
        return FALSE;
    }
    m_pContextMenuManager = std::make_unique<CRXKMContextMenuManager>();
    return TRUE;
}

BOOL CRXKMWorkspace::EnableMouseManager() {
    if (m_pMouseManager != nullptr) {
        return FALSE;
    }
    m_pMouseManager = std::make_unique<CRXKMMouseManager>();
    return TRUE;
}

BOOL CRXKMWorkspace::EnableTearOffMenus(UINT uiCmdFirst, UINT uiCmdLast) {
    if (m_pTearOffManager != nullptr) {
        return FALSE;
    }
    auto manager = std::make_unique<CRXKMTearOffManager>();
    // The manager is built in a local first: if the range is refused it is destroyed, the member
    // stays null and the caller may try again.
    if (!manager->Initialize(uiCmdFirst, uiCmdLast)) {
        return FALSE;
    }
    m_pTearOffManager = std::move(manager);
    g_pTearOffMenuManager = m_pTearOffManager.get();
    return TRUE;
}

void CRXKMWorkspace::OnClosingMainFrame(CRXKMFrameImpl* pFrameImpl) {
    // Must run while the toolbars still have their windows, as LiveToolbars leaves out the others.
    // The null name keeps the section in force.
    SaveState(nullptr, pFrameImpl);
}

BOOL CRXKMWorkspace::LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    if (!reg.Open(GetRegSectionPath(kPlacementKey))) {
        return FALSE;
    }
    // Reading stops at the first failure, when earlier outputs may already be changed: with Flags
    // absent the rectangle is filled but nShowCmd is not. After FALSE none of the three should be
    // used.
    return reg.Read(L"MainWindowRect", rectNormalPosition) && reg.Read(L"Flags", nFlags) &&
           reg.Read(L"ShowCmd", nShowCmd);
}

BOOL CRXKMWorkspace::StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags,
                                          int nShowCmd) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    if (!reg.CreateKey(GetRegSectionPath(kPlacementKey))) {
        return FALSE;
    }
    // Writing stops at the first failure too, and values written before it stay in the key.
    return reg.Write(L"MainWindowRect", rectNormalPosition) && reg.Write(L"Flags", nFlags) &&
           reg.Write(L"ShowCmd", nShowCmd);
}
