/*
 * Finds the handler of a command by walking message maps from the object's own class towards its
 * bases, and counts the references of objects given to OLE. The walk starts at the virtual
 * GetMessageMap and follows each map's link to its base map.
 */
#include "platform/afx/CmdTarget.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/WinApp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The null handler ends the search in FindMessageEntry, and the map's null base link ends the
    // walk in OnCmdMsg.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT nMsg,
                                                     UINT nCode, UINT nID) {
    for (const AFX_MSGMAP_ENTRY* entry = entries; entry->pfn; ++entry) {
        if (entry->nMessage == nMsg && entry->nCode == nCode && nID >= entry->nID &&
            nID <= entry->nLastID)
            return entry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT nMsg = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // The update code is -1 and must stay whole, as its high word would read as message 0xFFFF.
    // Other codes are split: MAKELONG(code, WM_NOTIFY) gives WM_NOTIFY and the code, while
    // CN_COMMAND has a high word of 0 and becomes WM_COMMAND.
    if (nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
        if (nMsg == 0)
            nMsg = WM_COMMAND;
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(map->lpEntries, nMsg, code, nID);
        if (!entry)
            continue;
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        platform::afx::MessageCall call;
        call.nID = nID;
        call.pExtra = pExtra;
        // The first match ends the walk: even if its handler returns false, base class maps are
        // not tried.
        const bool handled = entry->pfn(this, call);
        if (nCode == CN_UPDATE_COMMAND_UI)
            return !static_cast<CCmdUI*>(pExtra)->m_bContinueRouting;
        return handled;
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor() {
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor() {
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor() {
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(0);
}

DWORD CCmdTarget::InternalRelease() {
    // The count is kept in a local because OnFinalRelease may delete the object, after which
    // m_dwRef must not be read.
    const long left = --m_dwRef;
    if (left == 0)
        OnFinalRelease();
    return static_cast<DWORD>(left);
}

LPUNKNOWN CCmdTarget::GetInterface(REFIID) {
    return nullptr;
}

HRESULT CCmdTarget::InternalQueryInterface(REFIID iid, void** ppvObject) {
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = GetInterface(iid);
    // The caller's pointer has already been set to null here, as COM expects of a failed query.
    if (!*ppvObject)
        return E_NOINTERFACE;
    InternalAddRef();
    return S_OK;
}

void CCmdTarget::OnFinalRelease() {
    delete this;
}
