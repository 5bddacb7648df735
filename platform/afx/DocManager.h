#pragma once
// The application's document templates and the commands that create and open documents:
// File New (the first template), File Open (a path from the user), opening a path (the
// template that matches it best; an open document of that path is activated instead of read
// again), saving or closing everything, and the shell commands "[open("path")]" and
// "[print("path")]".

#include "platform/base/List.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

class CDocTemplate;
class CDocument;

class CDocManager : public CObject {
    DECLARE_DYNAMIC(CDocManager)

public:
    CDocManager() = default;
    // Deletes the templates whose m_bAutoDelete is set.
    ~CDocManager() override;
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    virtual POSITION GetFirstDocTemplatePosition() const;
    virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual int GetOpenDocumentCount();
    // The name the user picks to open (bOpenFileDialog) or to save as; FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                  BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    virtual BOOL OnDDECommand(LPWSTR lpszCommand);
    virtual void OnFileNew();
    virtual void OnFileOpen();
    // The document types as the shell sees them: extension, file type id and name, the
    // program that opens them.
    virtual void RegisterShellFileTypes(BOOL bCompat);
    void UnregisterShellFileTypes();

    CPtrList m_templateList;
};
