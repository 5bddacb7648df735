/*
 * Answers the calls made on an embedded item with empty bodies or FALSE, since there is no object
 * behind it. The constructor hands the item to its document, and OnChange is the one hook here
 * with an effect.
 */
#include "platform/afx/OleClientItem.h"

#include "platform/afx/OleDocument.h"

IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)

COleClientItem::COleClientItem(COleDocument* pContainerDoc) {
    if (pContainerDoc)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem() = default;

// Other codes, such as OLE_CLOSED or OLE_RENAMED, leave the document unmodified, and an item
// without a document ignores them all.
void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD) {
    if (m_pDocument && (nCode == OLE_CHANGED || nCode == OLE_SAVED))
        m_pDocument->SetModifiedFlag();
}

void COleClientItem::OnGetItemPosition(CRect&) {}

void COleClientItem::OnActivate() {}

void COleClientItem::OnDeactivateUI(BOOL) {}

BOOL COleClientItem::OnChangeItemPosition(const CRect&) {
    return FALSE;
}

BOOL COleClientItem::CanActivate() {
    return FALSE;
}

BOOL COleClientItem::CanCreateFromData(const COleDataObject*) {
    return FALSE;
}

BOOL COleClientItem::GetExtent(LPSIZE, DVASPECT) {
    return FALSE;
}

BOOL COleClientItem::Draw(CDC*, LPCRECT, DVASPECT) {
    return FALSE;
}

BOOL COleClientItem::DoVerb(LONG, CView*, MSG*) {
    return FALSE;
}

void COleClientItem::Close() {}
