/*
 * Owns the list of user tools, gives each new one a command id from a fixed range, and runs,
 * reorders, saves and loads them. A command id leads from a menu or toolbar button to its tool, so
 * removing a tool also removes the buttons with that id from the toolbars. The manager constructed
 * last is the one RXKMGetUserToolsManager returns. The list holds only tools, which the casts in
 * the lookups rely on; creation and loading both check it.
 */
#include "toolkit/bars/RXKMUserToolsManager.h"

#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"

#include <set>

namespace {

CRXKMUserToolsManager* g_pUserToolsManager = nullptr;

constexpr wchar_t kSection[] = L"RXKUserToolsManager";
constexpr wchar_t kValue[] = L"Tools";

} // namespace

CRXKMUserToolsManager* RXKMGetUserToolsManager() {
    return g_pUserToolsManager;
}

CRXKMUserToolsManager::CRXKMUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                             const CRuntimeClass* pToolRTC, UINT uArgMenuID,
                                             UINT uInitDirMenuID)
    : m_uiCmdToolsDummy(uiCmdToolsDummy), m_uiCmdFirst(uiCmdFirst), m_uiCmdLast(uiCmdLast),
      m_pToolRTC(pToolRTC), m_uiArgumentsMenuID(uArgMenuID), m_uiInitialDirMenuID(uInitDirMenuID) {
    g_pUserToolsManager = this;
}

CRXKMUserToolsManager::~CRXKMUserToolsManager() {
    DeleteAllTools();
    // A later manager may have taken the global pointer over; it must not be cleared then.
    if (g_pUserToolsManager == this) {
        g_pUserToolsManager = nullptr;
    }
}

void CRXKMUserToolsManager::DeleteAllTools() {
    while (!m_lstUserTools.IsEmpty()) {
        delete m_lstUserTools.RemoveHead();
    }
}

int CRXKMUserToolsManager::GetMaxTools() const {
    // Both ends count: 100 to 109 gives 10 tools. A reversed range gives 0, where the unsigned
    // subtraction would wrap.
    return m_uiCmdLast >= m_uiCmdFirst ? static_cast<int>(m_uiCmdLast - m_uiCmdFirst + 1) : 0;
}

POSITION CRXKMUserToolsManager::Find(CRXKMUserTool* pTool) const {
    return pTool != nullptr ? m_lstUserTools.Find(pTool) : nullptr;
}

CRXKMUserTool* CRXKMUserToolsManager::CreateNewTool() {
    if (m_lstUserTools.GetCount() >= GetMaxTools() || m_pToolRTC == nullptr) {
        return nullptr;
    }
    std::set<UINT> taken;
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos != nullptr;) {
        taken.insert(static_cast<CRXKMUserTool*>(m_lstUserTools.GetNext(pos))->GetCommandId());
    }
    // Takes the lowest free id: with first id 100 and tools 100 and 102 the new one gets 101. The
    // loop stays within the range because the list is shorter than the range is long.
    UINT id = m_uiCmdFirst;
    while (taken.count(id) != 0) {
        ++id;
    }
    CObject* created = m_pToolRTC->CreateObject();
    auto* tool = dynamic_cast<CRXKMUserTool*>(created);
    // The runtime class may make something that is not a tool, or nothing; deleting null is
    // harmless.
    if (tool == nullptr) {
        delete created;
        return nullptr;
    }
    tool->SetCommandId(id);
    m_lstUserTools.AddTail(tool);
    return tool;
}

BOOL CRXKMUserToolsManager::RemoveTool(CRXKMUserTool* pTool) {
    const POSITION pos = Find(pTool);
    if (pos == nullptr) {
        return FALSE;
    }
    m_lstUserTools.RemoveAt(pos);
    // The id is read before the tool is deleted, since the buttons are searched by it afterwards.
    const UINT id = pTool->GetCommandId();
    delete pTool;
    // Works on a copy of the toolbar list, so changes to the list during the loop do not disturb
    // the iteration.
    for (CRXKMToolBar* toolbar : std::vector<CRXKMToolBar*>(CRXKMToolBar::GetAllToolbars())) {
        // Runs from the last button down, so that a removal does not shift the buttons still to be
        // visited.
        for (int i = toolbar->GetButtonCount() - 1; i >= 0; --i) {
            if (toolbar->GetButton(i)->m_nID == id) {
                toolbar->RemoveButton(i);
            }
        }
        toolbar->AdjustLayout();
    }
    return TRUE;
}

BOOL CRXKMUserToolsManager::MoveToolUp(CRXKMUserTool* pTool) {
    const POSITION pos = Find(pTool);
    if (pos == nullptr) {
        return FALSE;
    }
    POSITION before = pos;
    // GetPrev moves the position to the previous entry, which is null when the tool is already
    // first.
    m_lstUserTools.GetPrev(before);
    if (before == nullptr) {
        return FALSE;
    }
    m_lstUserTools.RemoveAt(pos);
    // The position of the neighbour stays valid after the removal, since only the tool's own node
    // is gone.
    m_lstUserTools.InsertBefore(before, pTool);
    return TRUE;
}

BOOL CRXKMUserToolsManager::MoveToolDown(CRXKMUserTool* pTool) {
    const POSITION pos = Find(pTool);
    if (pos == nullptr) {
        return FALSE;
    }
    POSITION after = pos;
    // Null here means the tool is already last, and the list stays as it is.
    m_lstUserTools.GetNext(after);
    if (after == nullptr) {
        return FALSE;
    }
    m_lstUserTools.RemoveAt(pos);
    m_lstUserTools.InsertAfter(after, pTool);
    return TRUE;
}

BOOL CRXKMUserToolsManager::IsToolCommand(UINT uiCmdId) const {
    return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast;
}

CRXKMUserTool* CRXKMUserToolsManager::FindTool(UINT uiCmdId) const {
    if (!IsToolCommand(uiCmdId)) {
        return nullptr;
    }
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos != nullptr;) {
        auto* tool = static_cast<CRXKMUserTool*>(m_lstUserTools.GetNext(pos));
        if (tool->GetCommandId() == uiCmdId) {
            return tool;
        }
    }
    return nullptr;
}

BOOL CRXKMUserToolsManager::InvokeTool(UINT uiCmdId) {
    CRXKMUserTool* tool = FindTool(uiCmdId);
    return tool != nullptr ? tool->Invoke() : FALSE;
}

BOOL CRXKMUserToolsManager::LoadState(LPCWSTR lpszProfileName) {
    // The current tools go first, so a failed load leaves an empty list, not the former one.
    DeleteAllTools();
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    BOOL loaded = reg.Open(RXKMGetRegistryPath(kSection, lpszProfileName)) &&
                  reg.Read(kValue, m_lstUserTools);
    // The list may name any archived class: only tools are taken.
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); loaded && pos != nullptr;) {
        if (dynamic_cast<CRXKMUserTool*>(m_lstUserTools.GetNext(pos)) == nullptr) {
            loaded = FALSE;
        }
    }
    if (!loaded) {
        // Also frees whatever was read before the failure, including objects that are not tools.
        DeleteAllTools();
    }
    return loaded;
}

BOOL CRXKMUserToolsManager::SaveState(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    return reg.CreateKey(RXKMGetRegistryPath(kSection, lpszProfileName)) &&
           reg.Write(kValue, m_lstUserTools);
}
