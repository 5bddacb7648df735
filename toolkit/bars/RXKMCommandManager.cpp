/*
 * Keeps two maps from command id to image index, standard and user, and a list of commands shown
 * without their image. SetCommandImage consults both maps so that a command has one kind of image
 * at a time. Only the list goes to the registry; ClearAll empties all three.
 */
#include "toolkit/bars/RXKMCommandManager.h"

#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"

CRXKMCommandManager* RXKMGetCommandManager() {
    static CRXKMCommandManager manager;
    return &manager;
}

int CRXKMCommandManager::GetCommandImage(UINT uiCmd, BOOL bUserImage) const {
    // Lookup leaves its output alone when the key is missing, so the −1 set here is the answer for
    // an unknown command.
    int image = -1;
    (bUserImage ? m_CommandIndexUser : m_CommandIndex).Lookup(uiCmd, image);
    return image;
}

void CRXKMCommandManager::SetCommandImage(UINT uiCmd, int iImage, BOOL bUserImage) {
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1)) {
        return;
    }
    // The other map is checked. Setting the same kind again replaces the index; to go from a user
    // to a standard image, call ClearUserImage first.
    if (GetCommandImage(uiCmd, !bUserImage) >= 0) {
        return;
    }
    (bUserImage ? m_CommandIndexUser : m_CommandIndex)[uiCmd] = iImage;
}

void CRXKMCommandManager::ClearUserImage(UINT uiCmd) {
    m_CommandIndexUser.RemoveKey(uiCmd);
}

void CRXKMCommandManager::ShowCommandImage(UINT uiCmd, BOOL bShowImage) {
    POSITION pos = m_lstCommandsWithoutImages.Find(uiCmd);
    if (bShowImage) {
        if (pos != nullptr) {
            m_lstCommandsWithoutImages.RemoveAt(pos);
        }
    } else if (pos == nullptr) {
        // Added only when absent, so a single RemoveAt is enough to show the image again.
        m_lstCommandsWithoutImages.AddTail(uiCmd);
    }
}

BOOL CRXKMCommandManager::IsCommandWithoutImage(UINT uiCmd) const {
    return m_lstCommandsWithoutImages.Find(uiCmd) != nullptr;
}

void CRXKMCommandManager::ClearAll() {
    m_CommandIndex.RemoveAll();
    m_CommandIndexUser.RemoveAll();
    m_lstCommandsWithoutImages.RemoveAll();
}

BOOL CRXKMCommandManager::LoadState(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    if (!reg.Open(RXKMGetRegistryKey(L"RXKToolBars", lpszProfileName, L"RXKCommandManager"))) {
        return FALSE;
    }
    // Read into a temporary list first: a failed read leaves the current list as it was.
    CList<UINT, UINT> loaded;
    if (!reg.Read(L"CommandsWithoutImages", static_cast<CObject&>(loaded))) {
        return FALSE;
    }
    m_lstCommandsWithoutImages.RemoveAll();
    m_lstCommandsWithoutImages.AddTail(&loaded);
    return TRUE;
}

BOOL CRXKMCommandManager::SaveState(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    if (!reg.CreateKey(RXKMGetRegistryKey(L"RXKToolBars", lpszProfileName, L"RXKCommandManager"))) {
        return FALSE;
    }
    return reg.Write(L"CommandsWithoutImages", static_cast<CObject&>(m_lstCommandsWithoutImages));
}
