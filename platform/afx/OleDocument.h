#pragma once
// A document that holds OLE items besides its own data: the items are listed in the order
// they were added and deleted with the document.

#include "platform/afx/Document.h"

class CDocItem;
class COleClientItem;
class CWnd;

class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)

public:
    COleDocument() = default;
    ~COleDocument() override;

    // The document takes the item over; an item in another document leaves that one first.
    virtual void AddItem(CDocItem* pItem);
    virtual void RemoveItem(CDocItem* pItem);
    virtual POSITION GetStartPosition() const;
    virtual CDocItem* GetNextItem(POSITION& pos) const;
    // The item active in place in the window: none, as no item can be activated here.
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);

    CPtrList m_docItemList;
};
