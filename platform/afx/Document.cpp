/*
 * Connects a document's data to its file, its views and the frames around them. Loading and saving
 * run through an archive handed to Serialize, and clear the modified flag only after succeeding.
 * The view list drives the lifetime: with m_bAutoDelete set, removing the last view closes and
 * deletes the document, so a caller must not count on it after RemoveView or OnCloseDocument.
 * SaveModified asks the user and OnCloseDocument does not, so a command that closes calls them in
 * that order.
 */
#include "platform/afx/Document.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument() {
    // Views that outlive the document must not point at it.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCWSTR lpszTitle) {
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = platform::afx::FullPath(lpszPathName);
    SetTitle(CString(platform::SplitFilePath(m_strPathName.Str()).name));
    if (bAddToMRU) {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
    }
}

// ---- Views

void CDocument::AddView(CView* pView) {
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    if (POSITION pos = m_viewList.Find(pView))
        m_viewList.RemoveAt(pos);
    // The view lets go of the document first, because OnChangedViewList may delete it when this
    // was the last view.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList() {
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
    // The visible frames in the order of their views, each once.
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (!view->m_hWnd || !view->IsWindowVisible())
            continue;
        CFrameWnd* frame = view->GetParentFrame();
        // Several views can share a frame, as in a split window; the search keeps such a frame
        // from being counted twice.
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    // A single frame carries no number.
    int number = frames.size() == 1 ? 0 : 1;
    for (CFrameWnd* frame : frames) {
        // Three frames get 1, 2 and 3; when two of them close, the one left gets 0.
        frame->m_nWindow = number;
        if (number > 0)
            ++number;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

// ---- Life cycle

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    // With no path, the next save asks for a name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // The caller owns the file and gives it back through ReleaseFile; on failure pError tells why
    // and null is returned.
    auto* file = new CFile;
    if (!file->Open(lpszFileName, nOpenFlags, pError)) {
        delete file;
        return nullptr;
    }
    return file;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
    // Abort closes the file without throwing, which is what a caller already handling an exception
    // needs.
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCWSTR lpszPathName) {
    CFileException error;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error);
    // Nothing has been cleared yet, so a file that cannot be opened leaves the present contents
    // alone.
    if (!file) {
        ReportSaveLoadException(lpszPathName, &error, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    // Dirty while it is being read: a half-read document is not the file.
    SetModifiedFlag();
    try {
        // The archive lives inside the try block, so it is gone before the handler releases the
        // file; bNoFlushOnDelete keeps its destructor from flushing after a failure.
        CArchive archive(file, CArchive::load | CArchive::bNoFlushOnDelete);
        // An empty file counts as an empty document; Serialize would otherwise try to read past
        // its end.
        if (file->GetLength() != 0)
            Serialize(archive);
        archive.Close();
    } catch (CException& e) {
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    ReleaseFile(file, FALSE);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR lpszPathName) {
    CFileException error;
    bool opened = true;
    // Writes the document into the temporary file whose path it is given. False means that file
    // could not be opened, with the reason in error; a failure while writing is thrown on after
    // the file is released, to reach the handler below.
    const auto write = [&](const std::filesystem::path& temporary) {
        CFile* file =
            GetFile(platform::WidePath(temporary.native()).c_str(),
                    CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error);
        if (!file) {
            opened = false;
            return false;
        }
        try {
            CArchive archive(file, CArchive::store | CArchive::bNoFlushOnDelete);
            Serialize(archive);
            archive.Close();
        } catch (CException&) {
            ReleaseFile(file, TRUE);
            throw;
        }
        ReleaseFile(file, FALSE);
        return true;
    };
    try {
        if (!platform::WriteFileAtomically(platform::NativePath(lpszPathName), write)) {
            // If opening succeeded, error holds no reason, so the message goes out without one.
            ReportSaveLoadException(lpszPathName, opened ? nullptr : &error, TRUE,
                                    AFX_IDP_FAILED_TO_SAVE_DOC);
            return FALSE;
        }
    } catch (CException& e) {
        ReportSaveLoadException(lpszPathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCWSTR lpszPathName, CException* e, BOOL,
                                        UINT nIDPDefault) {
    CString prompt;
    AfxFormatString1(prompt, nIDPDefault, lpszPathName);
    if (e) {
        const CString reason = e->GetMessage();
        if (!reason.IsEmpty())
            prompt += L"\n" + reason;
    }
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPDefault);
}

void CDocument::OnCloseDocument() {
    // Destroying the last frame would delete the document under this loop.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        auto* view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* frame = view->GetParentFrame();
        if (frame) {
            PreCloseFrame(frame);
            // Only the view's pointer is compared after this call, since the view itself may be
            // gone by then; it is used again only while it is still at the head of the list.
            frame->DestroyWindow();
        }
        // A view without a frame, or one its frame did not take along, goes by itself.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view) {
            if (view->m_hWnd)
                view->DestroyWindow();
            else
                RemoveView(view);
        }
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// ---- Closing and saving

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    // One view in another frame is enough to let this frame close without a question, as the
    // document stays open. The user is asked when the last frame goes.
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CFrameWnd* frame = GetNextView(pos)->GetParentFrame();
        if (frame && frame != pFrame)
            return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty()
                       ? m_strTitle
                       : CString(platform::SplitFilePath(m_strPathName.Str()).name);
    if (name.IsEmpty())
        name.LoadString(AFX_IDS_UNTITLED);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    // Answering No lets the caller go on without saving.
    default:
        return TRUE;
    }
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoFileSave() {
    const DWORD attributes = ::GetFileAttributesW(m_strPathName);
    // A read-only file or one that is gone gets a new name.
    if (m_strPathName.IsEmpty() || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_READONLY))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCWSTR lpszPathName, BOOL bReplace) {
    // A null or empty path means the user is asked. With bReplace FALSE a copy is written and the
    // document keeps its path and title.
    CString newName = lpszPathName;
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            newName = m_strTitle;
            // A title may hold characters that a file name cannot: "Report: draft" is cut at 6 to
            // "Report", and the first extension, say ".note", makes it "Report.note".
            const int bad = newName.FindOneOf(L":/\\");
            if (bad >= 0)
                newName = newName.Left(bad);
            CString extensions;
            if (m_pDocTemplate &&
                m_pDocTemplate->GetDocString(extensions, CDocTemplate::filterExt) &&
                !extensions.IsEmpty()) {
                int start = 0;
                newName += extensions.Tokenize(L";", start);
            }
        }
        if (!AfxGetApp()->DoPromptFileName(
                newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    // A failed save leaves the file it would have replaced untouched (see OnSaveDocument).
    if (!OnSaveDocument(newName))
        return FALSE;
    // The path changes only after the save has worked, so a failure keeps the old one.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The document's own message map comes first; what it does not handle goes on to its template.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose() {
    if (!SaveModified())
        return;
    // May delete this object, so nothing can follow it.
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}
