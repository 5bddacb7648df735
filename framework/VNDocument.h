#pragma once
// The framework's document: loads and saves through the program's archive (a save replaces
// the file only once the whole new content is written), owns the print manager, tells its
// views when the modified flag changes, and iterates over its views.

#include "framework/PrintIFace.h"
#include "framework/WinDocument.h"

#include <memory>

class CView;

class CVNDocument : public CVNWinDocument {
    DECLARE_DYNCREATE(CVNDocument)

public:
    CVNDocument();
    ~CVNDocument() override;

    CVNPrintIFace* GetPrintInterface() override { return m_printInterface.get(); }
    void PrepareFirstView(bool) override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCWSTR path) override;
    BOOL OnSaveDocument(LPCWSTR path) override;
    void SetModifiedFlag(BOOL modified = TRUE) override;

    virtual void DeletePrintManager() { m_printInterface.reset(); }
    virtual void OnModifiedChanged(bool, CView*) {}
    virtual int ReservedDocumentValue() { return 0; }
    // The title without its file's extension; the whole title while the document has no file.
    virtual CString GetTitleWithoutExtension() const;
    virtual bool InitializeDocument();
    virtual void InitializeFirstView();
    virtual void CreatePrintManager() {}
    virtual bool ReservedDocumentTrue() { return true; }
    virtual bool ReservedDocumentFalse() { return false; }

    // One iteration at a time.
    using CDocument::GetNextView;
    CView* GetFirstView();
    CView* GetNextView();

protected:
    std::unique_ptr<CVNPrintIFace> m_printInterface;
    POSITION m_viewPos = nullptr;
};
