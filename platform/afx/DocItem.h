#pragma once
// A part of an OLE document that the document keeps in its item list: an embedding the
// document serves (COleServerItem) or holds. The document deletes the items it still has
// when it goes.

#include "platform/afx/CmdTarget.h"

class COleDocument;

class CDocItem : public CCmdTarget {
    DECLARE_DYNAMIC(CDocItem)

public:
    CDocItem() = default;
    // Leaves its document's list.
    ~CDocItem() override;

    COleDocument* GetDocument() const { return m_pDocument; }
    // A blank item is not written when the document is saved.
    virtual BOOL IsBlank() const { return FALSE; }

    COleDocument* m_pDocument = nullptr;
};
