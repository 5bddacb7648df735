#pragma once
// The workspace as an OLE item for whoever asks for the document's embedding: it stands for
// the whole workspace, stores it in the native format and reports a fixed extent. Nothing
// outside this process can embed it (the desktop has no such embedding), so it is used by the
// program's own OLE code only.

#include "platform/afx/OleServerItem.h"

class CKTDocument;

class CKTSrvrItem : public COleServerItem {
    DECLARE_DYNAMIC(CKTSrvrItem)

public:
    static constexpr int kExtent = 3000; // HIMETRIC: 30 x 30 mm

    explicit CKTSrvrItem(CKTDocument* document);

    // The embedding item reads and writes the whole workspace; a linked item writes nothing.
    void Serialize(CArchive& ar) override;
    BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) override;
    // Draws the document's first embedded object, when it has one, at (10, 10) to
    // (1010, 1010).
    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
};
