#pragma once
// The window-system half of the framework's document: an OLE server document whose save
// flow proposes a file name and asks the document's own prompt for the final one.

#include "framework/AbstractDocument.h"

#include "platform/afx/OleServerDoc.h"

class CVNWinDocument : public COleServerDoc, public CVNAbstractDocument {
    DECLARE_DYNAMIC(CVNWinDocument)

public:
    // The name proposed for a save as: the path, or for a document without one (when
    // replacing) the title up to the first ':', '/' or '\' with the template's first extension.
    CString ProposeSaveName(bool replace) const;
    BOOL DoSave(LPCWSTR path, BOOL replace = TRUE) override;
    bool PromptSaveAsFileName(CString& fileName) override;
    virtual HGLOBAL GetDevModeHandle();
    virtual HGLOBAL GetDevNamesHandle();
};
