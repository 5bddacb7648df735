/*
 * An OPENFILENAMEW block, prepared by the constructor and pointing into the object's own buffers,
 * carries the request to the common dialog and the answer back. DoModal publishes the object in
 * g_running, and the hook attaches it to the child dialog's window at WM_INITDIALOG. From then on
 * notifications reach OnNotify, and path queries go to the live dialog. Once DoModal has detached
 * the window, the same queries read the buffer instead.
 */
#include "platform/afx/FileDialog.h"

#include "platform/afx/AfxApi.h"
#include "platform/base/Paths.h"
#include "platform/commdlg/CommDlgApi.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// The dialog whose DoModal is running: its hook makes it the child dialog's object.
CFileDialog* g_running = nullptr;

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName,
                         DWORD dwFlags, LPCWSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof(m_ofn);
    // The block points at members of this object, so a copy of the object would still refer to the
    // buffers of the first one.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(m_szFileName));
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = static_cast<DWORD>(std::size(m_szFileTitle));
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    m_ofn.hInstance = AfxGetResourceHandle();
    // The buffer starts zeroed and its last element is never written, so a name longer than 4095
    // characters is cut but still terminated.
    if (lpszFileName)
        wcsncpy(m_szFileName, lpszFileName, std::size(m_szFileName) - 1);
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        // "Plans|*.plan||" becomes two strings followed by an empty one, the list form the dialog
        // expects. m_strFilter must stay unchanged while m_ofn points into it.
        m_strFilter.Replace(L'|', L'\0');
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal() {
    m_ofn.hwndOwner = GetSafeOwner(m_pParentWnd);
    // Saving the outer dialog lets a handler open a second file dialog and still find the first
    // one restored afterwards.
    CFileDialog* outer = g_running;
    g_running = this;
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    g_running = outer;
    // Clearing m_hWnd also switches GetPathName from asking the dialog to reading the buffer.
    if (m_hWnd)
        Detach();
    return chosen ? IDOK : IDCANCEL;
}

UINT_PTR CFileDialog::HookProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    // Only the first WM_INITDIALOG binds the object; once m_hWnd is set, later messages pass by.
    if (message != WM_INITDIALOG || !g_running || g_running->m_hWnd)
        return FALSE;
    CFileDialog* dialog = g_running;
    dialog->SubclassWindow(hwnd);
    return dialog->OnInitDialog();
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    switch (notify->hdr.code) {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    // A dialog procedure's own return only says that the message was handled, so the refusal also
    // has to go into DWLP_MSGRESULT.
    case CDN_FILEOK:
        *pResult = OnFileNameOK();
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *pResult);
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

BOOL CFileDialog::OnFileNameOK() {
    return FALSE;
}

void CFileDialog::OnInitDone() {}

void CFileDialog::OnFileNameChange() {}

void CFileDialog::OnFolderChange() {}

void CFileDialog::OnTypeChange() {}

CString CFileDialog::AskDialog(UINT message) const {
    const HWND fileDialog = ::GetParent(m_hWnd);
    // The call with size 0 asks for the needed length; zero or a negative reply means there is no
    // text to fetch.
    const auto size = static_cast<int>(::SendMessageW(fileDialog, message, 0, 0));
    if (size <= 0)
        return CString();
    CString text;
    ::SendMessageW(fileDialog, message, static_cast<WPARAM>(size),
                   reinterpret_cast<LPARAM>(text.GetBuffer(size)));
    text.ReleaseBuffer();
    return text;
}

CString CFileDialog::GetPathName() const {
    if (m_hWnd)
        return AskDialog(CDM_GETFILEPATH);
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
    return CString(platform::SplitFilePath(GetPathName().Str()).name);
}

CString CFileDialog::GetFileExt() const {
    const std::wstring_view extension = platform::SplitFilePath(GetPathName().Str()).extension;
    // The split-off extension keeps its dot, so ".plan" gives "plan"; an empty one is left alone
    // because substr(1) would throw.
    return CString(extension.substr(extension.empty() ? 0 : 1));
}

CString CFileDialog::GetFileTitle() const {
    return CString(platform::SplitFilePath(GetPathName().Str()).stem);
}

// A position is one more than the offset in the buffer of the path or name it stands for.
POSITION CFileDialog::GetStartPosition() const {
    return m_ofn.lpstrFile && m_ofn.lpstrFile[0] ? reinterpret_cast<POSITION>(1) : nullptr;
}

// For "/a", "x", "yy" the buffer holds those strings back to back and a final empty one. Position
// 1 gives offset 0, so the first name is read at 3 and the next position is 6. That one reads "yy"
// at 5, finds the empty string at 8 and sets pos to null. The results are "/a/x" and "/a/yy". pos
// must not be null on entry.
CString CFileDialog::GetNextPathName(POSITION& pos) const {
    const auto at = reinterpret_cast<std::size_t>(pos) - 1;
    const LPCWSTR buffer = m_ofn.lpstrFile;
    const std::size_t folderEnd = wcslen(buffer);
    // One path alone: no names follow the first string.
    if (buffer[folderEnd + 1] == 0) {
        pos = nullptr;
        return CString(buffer);
    }
    const std::size_t nameAt = at == 0 ? folderEnd + 1 : at;
    const std::size_t nameEnd = nameAt + wcslen(buffer + nameAt);
    pos = buffer[nameEnd + 1] ? reinterpret_cast<POSITION>(nameEnd + 2) : nullptr;
    CString path(buffer);
    // A root folder already ends in a slash and must not get a second one.
    if (path.Right(1) != L"/")
        path += L'/';
    return path + (buffer + nameAt);
}

void CFileDialog::SetControlText(int nID, LPCWSTR lpsz) {
    ::SendMessageW(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, static_cast<WPARAM>(nID),
                   reinterpret_cast<LPARAM>(lpsz));
}

void CFileDialog::HideControl(int nID) {
    ::SendMessageW(::GetParent(m_hWnd), CDM_HIDECONTROL, static_cast<WPARAM>(nID), 0);
}
