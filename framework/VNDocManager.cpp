/*
 * Serves the new and open commands and walks over the documents of all templates. OnFileOpen gets
 * paths from the prompt and hands each to OpenDocumentFile, which may close a modified open copy
 * first so that the base class loads the file again. The walk keeps its place in three members
 * that GetFirstDocument resets and GetNextDocument moves on, so starting a second walk ends the
 * first.
 */
#include "framework/VNDocManager.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Document.h"
#include "platform/commdlg/CommDlgTypes.h"

IMPLEMENT_DYNAMIC(CVNDocManager, CDocManager)

CDocument* CVNDocManager::OpenDocumentFile(LPCWSTR path) {
    CDocument* open = nullptr;
    // The search stops at the first template that reports the path as already open; match counts
    // only with that answer.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos && !open;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CDocument* match = nullptr;
        if (docTemplate->MatchDocType(path, match) == CDocTemplate::yesAlreadyOpen)
            open = match;
    }
    if (open && open->IsModified() && ConfirmReload(open, path)) {
        open->SetModifiedFlag(FALSE);
        // By default this deletes the document, so the pointer must not be used afterwards.
        open->OnCloseDocument();
    }
    return CDocManager::OpenDocumentFile(path);
}

void CVNDocManager::OnFileNew() {
    POSITION pos = GetFirstDocTemplatePosition();
    if (!pos)
        return;
    // The null path asks for a new, empty document and TRUE for a visible frame.
    GetNextDocTemplate(pos)->OpenDocumentFile(nullptr, TRUE);
}

void CVNDocManager::OnFileOpen() {
    std::vector<CString> paths;
    if (!PromptForOpenFiles(paths))
        return;
    for (const CString& path : paths)
        OpenDocumentFile(path);
}

bool CVNDocManager::PromptForOpenFiles(std::vector<CString>& paths) {
    CString name;
    if (!DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE,
                          nullptr))
        return false;
    paths.push_back(name);
    return true;
}

CDocument* CVNDocManager::GetFirstDocument() {
    m_template = nullptr;
    m_documentPos = nullptr;
    m_templatePos = GetFirstDocTemplatePosition();
    if (!m_templatePos)
        return nullptr;
    m_template = GetNextDocTemplate(m_templatePos);
    m_documentPos = m_template->GetFirstDocPosition();
    return GetNextDocument();
}

CDocument* CVNDocManager::GetNextDocument() {
    while (m_template) {
        // GetNextDoc moves m_documentPos on before the document is returned, so the next call
        // resumes behind it. A template without documents is passed over.
        while (m_documentPos)
            if (CDocument* document = m_template->GetNextDoc(m_documentPos))
                return document;
        if (!m_templatePos) {
            m_template = nullptr;
            break;
        }
        m_template = GetNextDocTemplate(m_templatePos);
        m_documentPos = m_template->GetFirstDocPosition();
    }
    return nullptr;
}
