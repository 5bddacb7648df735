#pragma once
// The framework's document manager: iterates over the documents of all templates, makes new
// documents from the first template without asking, reopens a modified open document only
// after ConfirmReload, and opens the files PromptForOpenFiles chooses.

#include "platform/afx/DocManager.h"

#include <vector>

class CDocument;

class CVNDocManager : public CDocManager {
    DECLARE_DYNAMIC(CVNDocManager)

public:
    CDocument* OpenDocumentFile(LPCWSTR path) override;
    void OnFileNew() override;
    void OnFileOpen() override;
    // True when the user chose; the paths in order.
    virtual bool PromptForOpenFiles(std::vector<CString>& paths);
    // True: discard the changes of the open document and load the file again.
    virtual bool ConfirmReload(CDocument*, LPCWSTR) { return false; }

    // One iteration at a time.
    CDocument* GetFirstDocument();
    CDocument* GetNextDocument();

private:
    POSITION m_templatePos = nullptr;
    CDocTemplate* m_template = nullptr;
    POSITION m_documentPos = nullptr;
};
