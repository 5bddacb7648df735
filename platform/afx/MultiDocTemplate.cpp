/*
 * Creates documents together with their frames, and keeps a list of the open ones.
 * OpenDocumentFile makes the document, then its frame, then fills the document from a file or as a
 * new one, and shows the frame last. AddDocument and RemoveDocument keep m_docList in step with
 * the base class, and GetFirstDocPosition and GetNextDoc walk it. The menu and accelerators loaded
 * by LoadTemplate belong to the template and go with it.
 */
#include "platform/afx/MultiDocTemplate.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/user/MenuApi.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass,
                                     const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents still open stop pointing at the template.
    for (POSITION pos = m_docList.GetHeadPosition(); pos;)
        static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

// May be called again: a handle already loaded is kept, so frames using it stay valid, and one
// that failed to load is tried again.
void CMultiDocTemplate::LoadTemplate() {
    CDocTemplate::LoadTemplate();
    const LPCWSTR name = MAKEINTRESOURCEW(m_nIDResource);
    if (!m_hMenuShared)
        m_hMenuShared = ::LoadMenuW(AfxFindResourceHandle(name, RT_MENU), name);
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAcceleratorsW(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const {
    return m_docList.GetHeadPosition();
}

// rPos must not be null on entry; it moves on to the next document and becomes null after the
// last.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // The document must survive a frame that fails half way.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    // The flag is put back before the frame is checked, so it is right on both paths.
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        // With auto-delete off, the failed frame left the document alone, so it is deleted here.
        delete doc;
        return nullptr;
    }
    if (!lpszPathName) {
        // The title is set before OnNewDocument runs, so an override can still replace it.
        SetDefaultTitle(doc);
        if (!bMakeVisible)
            doc->m_bEmbedded = TRUE;
        if (!doc->OnNewDocument()) {
            // The frame takes the view and with it the document.
            frame->DestroyWindow();
            return nullptr;
        }
        // Counted only on success: a new document that fails leaves its number for the next one.
        ++m_nUntitledCount;
    } else {
        CWinApp* app = AfxGetApp();
        if (app)
            app->DoWaitCursor(1);
        const BOOL opened = doc->OnOpenDocument(lpszPathName);
        // The wait cursor is undone before the result is tested, so a failed open does not leave
        // it on.
        if (app)
            app->DoWaitCursor(-1);
        if (!opened) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// The number is one past the count of new documents made so far: with a count of 2 the title ends
// in 3. Closing a document does not lower the count. Without a document name the title is the
// plain untitled string, with no number.
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (GetDocString(title, docName)) {
        CString number;
        number.Format(L"%u", m_nUntitledCount + 1);
        title += number;
    } else {
        title.LoadString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(title);
}
