/*
 * Keeps a fixed number of path slots, newest first, with unused slots left as empty strings.
 * ReadList fills the slots from the application's profile and WriteList puts them back, while Add
 * and Remove shift entries without changing the slot count. UpdateMenu swaps the placeholder menu
 * item for one item per entry, using GetDisplayName for the texts, which in turn relies on
 * Abbreviate for long paths. Command ids follow the slots: the entry in slot i has the first id
 * plus i.
 */
#include "platform/afx/RecentFileList.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Menu.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Paths.h"

#include <filesystem>

namespace {

// The path, else "first folder/.../last parts" within nMax characters, else the file name
// (or nothing unless bAtLeastName).
CString Abbreviate(const CString& path, int nMax, BOOL bAtLeastName) {
    // A limit of zero or less means no shortening at all.
    if (nMax <= 0 || path.GetLength() <= nMax)
        return path;
    // With no slash this is -1, and Mid(0) then makes the name the whole path.
    const int lastSlash = path.ReverseFind(L'/');
    const CString name = path.Mid(lastSlash + 1);
    if (name.GetLength() > nMax)
        return bAtLeastName ? name : CString();
    // The root part: everything up to the separator after the first folder.
    const int rootEnd = path.Find(L'/', path[0] == L'/' ? 1 : 0);
    // For "/home/user/projects/demo/notes.txt" (34 characters) rootEnd is 5 and root is
    // "/home/...", 9 characters.
    const CString root = rootEnd < 0 ? CString() : path.Left(rootEnd + 1) + L"...";
    // Keep as many trailing parts as fit after the root.
    int start = lastSlash;
    // Each round moves start back by one folder if the result still fits. In the example with nMax
    // 30, start goes from 24 to 19 (9 + 34 - 19 = 24 fits), but not to 10 (33 is too long), giving
    // "/home/.../demo/notes.txt".
    while (start > rootEnd) {
        const int previous = path.Left(start).ReverseFind(L'/');
        if (previous <= rootEnd || root.GetLength() + path.GetLength() - previous > nMax)
            break;
        start = previous;
    }
    const CString shortened = root + path.Mid(start);
    // Even the root with the last part alone may be too long, as the loop never checks its
    // starting point; the bare name, known to fit by now, is used then.
    if (shortened.GetLength() <= nMax)
        return shortened;
    return name;
}

} // namespace

// A negative size counts as zero. The slot count set here stays the same for the life of the list.
CRecentFileList::CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat,
                                 int nSize, int nMaxDispLen)
    : m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen), m_arrNames(static_cast<std::size_t>(std::max(nSize, 0))) {}

void CRecentFileList::Add(LPCWSTR lpszPathName) {
    if (m_arrNames.empty() || !lpszPathName || !lpszPathName[0])
        return;
    // One file has one entry however it was named.
    const CString path = platform::afx::FullPath(lpszPathName);
    // A path not yet listed takes over the last slot, so the oldest entry drops out of a full
    // list. With A, B, C, adding B shifts only A and gives B, A, C; adding D gives D, A, B.
    std::size_t at = m_arrNames.size() - 1;
    for (std::size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i] == path) {
            at = i;
            break;
        }
    }
    // Runs from the back so that each entry is copied before it is overwritten.
    for (std::size_t i = at; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // A blank slot at the end makes up for the erased one and keeps the size.
    m_arrNames.emplace_back();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCWSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const {
    if (nIndex < 0 || nIndex >= GetSize() || m_arrNames[static_cast<std::size_t>(nIndex)].IsEmpty())
        return FALSE;
    const CString& path = m_arrNames[static_cast<std::size_t>(nIndex)];
    if (lpszCurDir && nCurDir > 0) {
        CString folder(lpszCurDir, nCurDir);
        // The closing slash keeps "/data/work" from matching a file in "/data/workshop".
        if (folder.Right(1) != L"/")
            folder += L'/';
        // The second test rejects files in subfolders: for "/data/work", "/data/work/a.txt" shows
        // as "a.txt", but "/data/work/old/a.txt" goes on to be abbreviated.
        if (path.Left(folder.GetLength()) == folder && path.Find(L'/', folder.GetLength()) < 0) {
            strName = path.Mid(folder.GetLength());
            return TRUE;
        }
    }
    strName = Abbreviate(path, m_nMaxDisplayLength, bAtLeastName);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    // The placeholder's text is saved before the first deletion below, because it is needed again
    // if the list is empty later.
    if (m_strOriginal.IsEmpty() && menu)
        menu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames.empty() || m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!menu)
        return;
    // Clears the placeholder or the items of an earlier update by id, so that repeated updates
    // don't pile up entries.
    for (int i = 0; i < GetSize(); ++i)
        menu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    // With the error code, a failing current_path gives an empty path instead of throwing;
    // GetDisplayName then skips its folder test.
    std::error_code error;
    const CString currentFolder(platform::WidePath(std::filesystem::current_path(error).string()));
    for (int i = 0; i < GetSize(); ++i) {
        CString name;
        if (!GetDisplayName(name, i, currentFolder, currentFolder.GetLength()))
            break;
        // A single & would be taken as a mnemonic mark, so "R&D.txt" is written as "R&&D.txt".
        name.Replace(L"&", L"&&");
        CString text;
        text.Format(L"&%d %s", i + 1, static_cast<LPCWSTR>(name));
        menu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION,
                         pCmdUI->m_nID + static_cast<UINT>(i), text);
    }
    // The caller goes on after the items just put in.
    pCmdUI->m_nIndex--;
    // Deleting and inserting have changed the item count the caller's walk goes by.
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    // Set directly because this path makes no Enable call.
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < GetSize(); ++i) {
        CString entry;
        // Entry names count from 1 while slots count from 0. A missing entry reads as an empty
        // slot.
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[static_cast<std::size_t>(i)] =
            app->GetProfileString(m_strSectionName, entry, L"");
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    // A null entry name removes the whole section, so entries from a longer earlier list don't
    // linger.
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < GetSize(); ++i) {
        if (m_arrNames[static_cast<std::size_t>(i)].IsEmpty())
            continue;
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        app->WriteProfileString(m_strSectionName, entry, m_arrNames[static_cast<std::size_t>(i)]);
    }
}
