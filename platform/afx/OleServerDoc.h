#pragma once
// A document that serves OLE: it can hand out an item for its whole content (its embedded
// item, made once by OnGetEmbeddedItem), which renders and draws the document for a copy or a
// drag. No other program can embed it here, so it is never in-place active and never shown
// inside a container.

#include "platform/afx/OleLinkingDoc.h"

class COleServerItem;

class COleServerDoc : public COleLinkingDoc {
    DECLARE_DYNAMIC(COleServerDoc)

public:
    COleServerDoc() = default;
    ~COleServerDoc() override;

    // The item for the whole document, made on first use; null when the document makes none.
    COleServerItem* GetEmbeddedItem();
    BOOL IsEmbedded() const { return m_bEmbedded; }
    BOOL IsInPlaceActive() const { return FALSE; }
    // Showing brings the first frame of the document to the front; there is no container to
    // hide it from.
    virtual void OnShowDocument(BOOL bShow);
    // An embedded item deleted before the document is forgotten with it.
    void RemoveItem(CDocItem* pItem) override;

protected:
    // The item that stands for the whole document; by default none.
    virtual COleServerItem* OnGetEmbeddedItem();

private:
    COleServerItem* m_pEmbeddedItem = nullptr;
};
