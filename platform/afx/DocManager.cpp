/*
 * Holds the list of document templates and turns user, shell and program requests into calls on
 * them. Paths from File Open and from shell commands go through the application's
 * OpenDocumentFile, while the one here asks the templates how well they match and lets the best
 * one open the file. List order matters: the first template serves File New and wins when two
 * match equally well. Saving and closing are separate passes, and closing itself asks nothing, so
 * SaveAllModified has to come first where changes matter.
 */
#include "platform/afx/DocManager.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Document.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Registry.h"

IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::~CDocManager() {
    // Each template leaves the list before it may be deleted, so the list never holds a dead
    // pointer; one with m_bAutoDelete clear stays with whoever made it.
    while (!m_templateList.IsEmpty()) {
        auto* docTemplate = static_cast<CDocTemplate*>(m_templateList.RemoveHead());
        if (docTemplate->m_bAutoDelete)
            delete docTemplate;
    }
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const {
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const {
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

CDocument* CDocManager::OpenDocumentFile(LPCWSTR lpszFileName) {
    if (!lpszFileName || !lpszFileName[0])
        return nullptr;
    // The shell may hand the path in quotes.
    CString name(lpszFileName);
    name.Trim(L'"');
    // Documents store their path after FullPath as well (CDocument::SetPathName), so the same form
    // is needed here for MatchDocType to find one that is already open.
    const CString path = platform::afx::FullPath(name);
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CDocument* match = nullptr;
        const CDocTemplate::Confidence confidence = docTemplate->MatchDocType(path, match);
        // Strictly greater, so the earlier template keeps a tie. With templates for .note and
        // .txt, a .txt path rates yesAttemptForeign on the first and yesAttemptNative on the
        // second, which wins; for an extension neither has, both rate yesAttemptForeign and the
        // first is used.
        if (confidence > bestMatch) {
            bestMatch = confidence;
            best = docTemplate;
        }
        if (confidence == CDocTemplate::yesAlreadyOpen) {
            open = match;
            break;
        }
    }
    if (open) {
        POSITION viewPos = open->GetFirstViewPosition();
        if (viewPos) {
            if (CFrameWnd* frame = open->GetNextView(viewPos)->GetParentFrame()) {
                frame->ActivateFrame();
                auto* mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
                // A frame with a parent sits inside another window, so the main frame is brought
                // forward too.
                if (frame->GetParent() && mainFrame && mainFrame != frame)
                    mainFrame->ActivateFrame();
            }
        }
        return open;
    }
    if (!best) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return best->OpenDocumentFile(path);
}

BOOL CDocManager::SaveAllModified() {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount() {
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        for (POSITION docPos = docTemplate->GetFirstDocPosition(); docPos;) {
            docTemplate->GetNextDoc(docPos);
            ++count;
        }
    }
    return count;
}

namespace {

// Adds a template's entry to a file dialog's filter ("Notes (*.note)", then "*.note"), each
// part ending in a null; the first extension becomes `defaultExtension` while that is empty.
void AppendFilter(CString& filter, CDocTemplate* docTemplate, CString& defaultExtension) {
    CString name;
    CString extensions;
    // Name and pattern must come as a pair: adding one without the other would shift every later
    // entry of the filter.
    if (!docTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
        !docTemplate->GetDocString(extensions, CDocTemplate::filterExt) || extensions.IsEmpty())
        return;
    CString patterns;
    int start = 0;
    for (CString extension = extensions.Tokenize(L";", start); start >= 0;
         extension = extensions.Tokenize(L";", start)) {
        // The dot is dropped because lpstrDefExt takes an extension without one; ".note;.txt"
        // gives the pattern "*.note;*.txt" and the default extension "note".
        extension.TrimLeft(L'.');
        if (extension.IsEmpty())
            continue;
        if (!patterns.IsEmpty())
            patterns += L';';
        patterns += L"*.";
        patterns += extension;
        if (defaultExtension.IsEmpty())
            defaultExtension = extension;
    }
    if (patterns.IsEmpty())
        return;
    filter += name;
    filter += L'\0';
    filter += patterns;
    filter += L'\0';
}

} // namespace

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                   BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    CFileDialog dialog(bOpenFileDialog);
    dialog.m_ofn.Flags |= lFlags;
    // The template's own type first (or every template's), then every file.
    CString filter;
    CString defaultExtension;
    if (pTemplate) {
        AppendFilter(filter, pTemplate, defaultExtension);
    } else {
        for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
            AppendFilter(filter, GetNextDocTemplate(pos), defaultExtension);
    }
    CString allFilter;
    allFilter.LoadString(AFX_IDS_ALLFILTER);
    filter += allFilter;
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    // The dialog reads the filter as pairs up to an empty string: the null added after the last
    // pattern and the string's own terminator form that end. The structure holds bare pointers, so
    // filter, title and defaultExtension have to live until DoModal returns.
    dialog.m_ofn.lpstrFilter = filter;
    dialog.m_ofn.nFilterIndex = 1;
    if (!defaultExtension.IsEmpty())
        dialog.m_ofn.lpstrDefExt = defaultExtension;
    CString title;
    title.LoadString(nIDSTitle);
    dialog.m_ofn.lpstrTitle = title;
    // As long as a path on this system may be.
    constexpr int kMaxPath = 4096;
    // The buffer holds the suggested name on entry and the chosen path afterwards. ReleaseBuffer
    // then sets the string's length from the terminating null, so it must run before fileName is
    // used again.
    dialog.m_ofn.lpstrFile = fileName.GetBuffer(kMaxPath);
    dialog.m_ofn.nMaxFile = kMaxPath;
    const INT_PTR result = dialog.DoModal();
    fileName.ReleaseBuffer();
    return result == IDOK;
}

void CDocManager::OnFileNew() {
    if (m_templateList.IsEmpty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
    CString name;
    if (!DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE,
                          nullptr))
        return;
    AfxGetApp()->OpenDocumentFile(name);
}

BOOL CDocManager::OnDDECommand(LPWSTR lpszCommand) {
    const CString command(lpszCommand);
    const bool open = command.Left(7) == L"[open(\"";
    const bool print = command.Left(8) == L"[print(\"";
    if (!open && !print)
        return FALSE;
    // The prefix lengths are also where the path starts. In [open("a.txt")] the prefix takes
    // characters 0 to 6, the closing quote is at 12, and Mid(7, 5) gives a.txt. A command without
    // a closing quote is refused.
    const int start = open ? 7 : 8;
    const int end = command.Find(L'"', start);
    if (end < 0)
        return FALSE;
    CDocument* doc = AfxGetApp()->OpenDocumentFile(command.Mid(start, end - start));
    if (!doc)
        return FALSE;
    if (print) {
        // Print the way the shell asks: without the print dialog, then close again.
        POSITION pos = doc->GetFirstViewPosition();
        // SendMessage returns after the command has been handled, so the document is still there
        // while the view prints; OnCloseDocument then closes it without asking to save.
        if (CView* view = pos ? doc->GetNextView(pos) : nullptr)
            view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        doc->OnCloseDocument();
    }
    return TRUE;
}

void CDocManager::RegisterShellFileTypes(BOOL bCompat) {
    CString command;
    if (CWinApp* app = AfxGetApp()) {
        if (app->m_pszExeName)
            command = app->m_pszExeName;
    }
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CString typeId;
        CString typeName;
        CString extensions;
        if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) ||
            !docTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName))
            continue;
        auto setValue = [](const CString& key, LPCWSTR value) {
            ::RegSetValueW(HKEY_CLASSES_ROOT, key, REG_SZ, value,
                           static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
        };
        // RegSetValueW sets a key's default value and creates missing keys on the way. For type id
        // Notes.Document and extension .note, the type key gets the readable name, its shell
        // subkeys get the command lines, and .note gets Notes.Document, which leads the shell from
        // extension to command.
        setValue(typeId, typeName);
        setValue(typeId + L"\\shell\\open\\command", command + L" \"%1\"");
        if (bCompat) {
            setValue(typeId + L"\\shell\\print\\command", command + L" /p \"%1\"");
            setValue(typeId + L"\\shell\\printto\\command",
                     command + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
        }
        if (docTemplate->GetDocString(extensions, CDocTemplate::filterExt)) {
            int start = 0;
            for (CString extension = extensions.Tokenize(L";", start); start >= 0;
                 extension = extensions.Tokenize(L";", start)) {
                setValue(extension, typeId);
                if (bCompat)
                    setValue(extension + L"\\ShellNew", L"");
            }
        }
    }
}

void CDocManager::UnregisterShellFileTypes() {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CString typeId;
        CString extensions;
        if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId))
            continue;
        // RegDeleteKeyW does not delete a key that still has subkeys, so each child is listed
        // before its parent.
        for (LPCWSTR sub : {L"\\shell\\open\\command", L"\\shell\\open", L"\\shell\\print\\command",
                            L"\\shell\\print", L"\\shell\\printto\\command", L"\\shell\\printto",
                            L"\\shell", L""})
            ::RegDeleteKeyW(HKEY_CLASSES_ROOT, typeId + sub);
        if (docTemplate->GetDocString(extensions, CDocTemplate::filterExt)) {
            int start = 0;
            for (CString extension = extensions.Tokenize(L";", start); start >= 0;
                 extension = extensions.Tokenize(L";", start)) {
                ::RegDeleteKeyW(HKEY_CLASSES_ROOT, extension + L"\\ShellNew");
                ::RegDeleteKeyW(HKEY_CLASSES_ROOT, extension);
            }
        }
    }
}
