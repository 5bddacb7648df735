#pragma once
// An embedded object held by a document (the container side of OLE). Objects come from other
// programs, and none can be embedded here, so an item never has an object: it has no extent,
// draws nothing, runs no verb and is never activated. Its hooks are there for the container
// code written against them.

#include "platform/afx/DocItem.h"
#include "platform/base/Rect.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/OleObject.h"

class CDC;
class COleDataObject;
class COleDocument;
class CView;
struct MSG;

enum OLE_NOTIFICATION {
    OLE_CHANGED,
    OLE_SAVED,
    OLE_CLOSED,
    OLE_RENAMED,
    OLE_CHANGED_STATE,
    OLE_CHANGED_ASPECT,
};

class COleClientItem : public CDocItem {
    DECLARE_DYNAMIC(COleClientItem)

public:
    // The document lists the item (when one is given).
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    ~COleClientItem() override;

    // A changed or saved object marks the document modified.
    virtual void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam);
    virtual void OnGetItemPosition(CRect& rPosition);
    virtual void OnActivate();
    virtual void OnDeactivateUI(BOOL bUndoable);
    // FALSE: there is no object to move.
    virtual BOOL OnChangeItemPosition(const CRect& rectPos);
    // FALSE: there is no object to activate.
    virtual BOOL CanActivate();

    // Whether an object could be made from dragged or pasted data: never here.
    static BOOL CanCreateFromData(const COleDataObject* pDataObject);

    BOOL GetExtent(LPSIZE lpSize, DVASPECT nDrawAspect = static_cast<DVASPECT>(-1));
    DVASPECT GetDrawAspect() const { return m_nDrawAspect; }
    BOOL Draw(CDC* pDC, LPCRECT lpBounds, DVASPECT nDrawAspect = static_cast<DVASPECT>(-1));
    BOOL DoVerb(LONG nVerb, CView* pView, MSG* lpMsg = nullptr);
    BOOL IsInPlaceActive() const { return FALSE; }
    CView* GetActiveView() const { return nullptr; }
    void Close();

    // Always null here.
    LPOLEOBJECT m_lpObject = nullptr;
    DVASPECT m_nDrawAspect = DVASPECT_CONTENT;
};
