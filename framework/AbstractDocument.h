#pragma once
// The document as the framework's other parts see it: its print manager, the save-as prompt,
// serialisation and the first view's preparation.

#include "platform/base/String.h"

class Archive;
class CVNPrintIFace;

class CVNAbstractDocument {
public:
    virtual ~CVNAbstractDocument() = default;
    virtual CVNPrintIFace* GetPrintInterface() { return nullptr; }
    // True when the user chose a name.
    virtual bool PromptSaveAsFileName(CString& fileName) = 0;
    virtual void SerializeDocument(Archive&, bool) {}
    virtual void PrepareFirstView(bool) {}
    // The page, counted from 0, where print preview of the document's views starts.
    virtual int GetPreviewStartPage() { return 0; }
};
