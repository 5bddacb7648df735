/*
 * Supplies what the kinds of document template share: the resource string, matching a path, and
 * creating document and frame objects from their run-time classes. The list of open documents is
 * left to derived classes, through GetFirstDocPosition and GetNextDoc; the loops over documents
 * here run on those two calls. LoadTemplate has to come before GetDocString, which otherwise finds
 * no text.
 */
#include "platform/afx/DocTemplate.h"

#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/Paths.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

void CDocTemplate::LoadTemplate() {
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    int start = 0;
    for (int part = 0; part <= index; ++part) {
        // For "A\nB\nC" and index 2, start moves from 0 to 2 to 4 and the rest, "C", is taken
        // because no newline follows. Index 3 runs out of parts and gives FALSE, with rString left
        // empty.
        const int end = m_strDocStrings.Find(L'\n', start);
        if (part == index) {
            rString =
                end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
            break;
        }
        if (end < 0)
            return FALSE;
        start = end + 1;
    }
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    // Sets just the back pointer; CDocument's destructor uses it to call RemoveDocument.
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = nullptr;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCWSTR lpszPathName, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    // The open documents are compared before the extension, since a path that is already open has
    // to win over an extension match.
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* doc = GetNextDoc(pos);
        if (doc->GetPathName() == lpszPathName) {
            rpDocMatch = doc;
            return yesAlreadyOpen;
        }
    }
    CString extensions;
    if (GetDocString(extensions, filterExt)) {
        const CString extension(platform::SplitFilePath(lpszPathName).extension);
        int start = 0;
        for (CString candidate = extensions.Tokenize(L";", start); start >= 0;
             candidate = extensions.Tokenize(L";", start)) {
            if (!extension.IsEmpty() && candidate == extension)
                return yesAttemptNative;
        }
    }
    // No match still gets a yes, so a file with an unknown extension can be opened.
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument() {
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass ? m_pDocClass->CreateObject() : nullptr);
    if (doc)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The frame gets the document and the view class through this context while it loads, so the
    // context has to be filled before LoadFrame.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr);
    if (!frame)
        return nullptr;
    // A frame that fails deletes itself in PostNcDestroy.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        // The position moves on before the document (and its entry) goes.
        CDocument* doc = GetNextDoc(pos);
        doc->OnCloseDocument();
    }
}
