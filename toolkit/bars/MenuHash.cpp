/*
 * Keeps serialized toolbars in temporary files, one open file handle per menu handle in m_files.
 * SaveMenuState writes through the bar's own Serialize, and LoadMenuState rewinds the same handle
 * and reads back through it. The handle in the map is what keeps a file alive: closing it deletes
 * the file, so each stored handle must stay open until its entry is removed.
 */
#include "toolkit/bars/MenuHash.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/KernelObject.h"
#include "platform/base/Paths.h"
#include "toolkit/bars/RXKMToolBar.h"

// Never destroyed: it would otherwise close its files after the handle table has gone at exit;
// the files have no names, so the process's end removes them.
CMenuHash& g_menuHash = *new CMenuHash;

namespace {

// A new temporary file "RXK…" that disappears when its handle is closed.
HANDLE CreateTemporaryFile() {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, folder);
    // GetTempPathW answers 0 on failure and the needed length when the buffer is too small, so
    // both cases are refused. GetTempFileNameW with 0 as its number creates the file itself to
    // reserve the name.
    if (length == 0 || length > MAX_PATH || ::GetTempFileNameW(folder, L"RXK", 0, name) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    // CREATE_ALWAYS is needed because the file already exists by now. The share mode of 0 keeps
    // others from opening it.
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

} // namespace

CMenuHash::~CMenuHash() {
    for (const auto& [menu, file] : m_files) {
        ::CloseHandle(file);
    }
}

BOOL CMenuHash::SaveMenuState(HMENU hMenu, CRXKMToolBar* pBar) {
    if (pBar == nullptr || pBar->GetButtonCount() == 0) {
        return FALSE;
    }
    // From here on the old set is gone, so a later failure leaves the menu with no set at all.
    RemoveMenuState(hMenu);
    HANDLE handle = CreateTemporaryFile();
    if (handle == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    try {
        // The handle has to outlive this CFile, because the map keeps it for later loads.
        CFile file(handle);
        CArchive ar(&file, CArchive::store, 4096);
        pBar->Serialize(ar);
        // Closing the archive flushes its buffer, so doing it inside the try block lets a failed
        // last write reach the handler.
        ar.Close();
    } catch (const CException&) {
        ::CloseHandle(handle);
        return FALSE;
    }
    m_files[hMenu] = handle;
    return TRUE;
}

BOOL CMenuHash::LoadMenuState(HMENU hMenu, CRXKMToolBar* pBar) {
    const auto found = m_files.find(hMenu);
    // The file pointer stands wherever the last save or load left it, so each load must rewind
    // first.
    if (found == m_files.end() || pBar == nullptr ||
        ::SetFilePointer(found->second, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        return FALSE;
    }
    try {
        CFile file(found->second);
        CArchive ar(&file, CArchive::load, 4096);
        pBar->Serialize(ar);
    } catch (const CException&) {
        // The entry stays in the map after a failed read, and the bar may have been read in part.
        return FALSE;
    }
    return TRUE;
}

BOOL CMenuHash::RemoveMenuState(HMENU hMenu) {
    const auto found = m_files.find(hMenu);
    if (found == m_files.end()) {
        return FALSE;
    }
    ::CloseHandle(found->second);
    m_files.erase(found);
    return TRUE;
}
