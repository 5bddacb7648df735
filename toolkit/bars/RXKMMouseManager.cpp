/*
 * Keeps three maps: names to ids, ids to commands and ids to icons. AddView fills the names and
 * icons, which are not saved, so views are registered anew in each process; commands are set one
 * by one or replaced as a whole when Serialize loads. Nothing ties a command to a registered view,
 * so commands can be loaded before or after the views are added.
 */
#include "toolkit/bars/RXKMMouseManager.h"

#include "platform/base/Archive.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"

IMPLEMENT_DYNCREATE(CRXKMMouseManager, CObject)

namespace {

CRXKMMouseManager* g_pMouseManager = nullptr;

constexpr const wchar_t* kSection = L"RXKMouseManager";
constexpr const wchar_t* kValue = L"Mouse";

} // namespace

CRXKMMouseManager* RXKMGetMouseManager() {
    return g_pMouseManager;
}

CRXKMMouseManager::CRXKMMouseManager() {
    g_pMouseManager = this;
}

CRXKMMouseManager::~CRXKMMouseManager() {
    // A later manager takes the pointer over, so destroying an earlier one must leave it alone.
    if (g_pMouseManager == this) {
        g_pMouseManager = nullptr;
    }
}

BOOL CRXKMMouseManager::AddView(int iViewId, LPCWSTR lpszViewName, UINT uiIconId) {
    if (lpszViewName == nullptr || m_ViewsNames.contains(lpszViewName)) {
        return FALSE;
    }
    // The map is keyed by name, so a taken id is found only by walking it: after (5, "A"), adding
    // (5, "B") fails here.
    for (const auto& [name, id] : m_ViewsNames) {
        if (id == iViewId) {
            return FALSE;
        }
    }
    m_ViewsNames.emplace(lpszViewName, iViewId);
    if (uiIconId != 0) {
        m_ViewsToIcons[iViewId] = uiIconId;
    }
    return TRUE;
}

UINT CRXKMMouseManager::GetViewDblClickCommand(int iViewId) const {
    const auto found = m_ViewsToCommands.find(iViewId);
    return found != m_ViewsToCommands.end() ? found->second : 0;
}

void CRXKMMouseManager::SetViewDblClickCommand(int iViewId, UINT uiCmd) {
    if (uiCmd == 0) {
        m_ViewsToCommands.erase(iViewId);
    } else {
        m_ViewsToCommands[iViewId] = uiCmd;
    }
}

int CRXKMMouseManager::GetViewIdByName(LPCWSTR lpszViewName) const {
    // A std::wstring key cannot be built from null, hence the substitute.
    const auto found = m_ViewsNames.find(lpszViewName != nullptr ? lpszViewName : L"");
    return found != m_ViewsNames.end() ? found->second : -1;
}

UINT CRXKMMouseManager::GetViewIconId(int iViewId) const {
    const auto found = m_ViewsToIcons.find(iViewId);
    return found != m_ViewsToIcons.end() ? found->second : 0;
}

void CRXKMMouseManager::GetViewNames(CStringList& listOfNames) const {
    listOfNames.RemoveAll();
    // Names come out in the map's sorted order, not in the order the views were added.
    for (const auto& [name, id] : m_ViewsNames) {
        listOfNames.AddTail(CString(name.c_str()));
    }
}

void CRXKMMouseManager::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_ViewsToCommands.size());
        for (const auto& [view, command] : m_ViewsToCommands) {
            ar << view << command;
        }
        return;
    }
    // Read whole before anything changes: a value cut short leaves the commands as they were.
    std::map<int, UINT> loaded;
    int count = 0;
    ar >> count;
    for (int i = 0; i < count; ++i) {
        int view = 0;
        UINT command = 0;
        ar >> view >> command;
        // A view id that occurs twice keeps its last command; a count of 0 gives an empty map and
        // so clears the commands.
        loaded[view] = command;
    }
    m_ViewsToCommands.swap(loaded);
}

BOOL CRXKMMouseManager::LoadState(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    return reg.Open(RXKMGetRegistryPath(kSection, lpszProfileName)) &&
           reg.Read(kValue, static_cast<CObject&>(*this));
}

BOOL CRXKMMouseManager::SaveState(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    return reg.CreateKey(RXKMGetRegistryPath(kSection, lpszProfileName)) &&
           reg.Write(kValue, static_cast<CObject&>(*this));
}
