/*
 * Keeps the item list and each item's m_pDocument in step: AddItem and RemoveItem change both
 * together. A walk takes its POSITION from GetStartPosition and hands it to GetNextItem, which
 * moves it on and answers null once it is null.
 */
#include "platform/afx/OleDocument.h"

#include "platform/afx/DocItem.h"

IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleDocument::~COleDocument() {
    // Each item leaves the list as it is deleted.
    while (!m_docItemList.IsEmpty())
        delete static_cast<CDocItem*>(m_docItemList.GetHead());
}

void COleDocument::AddItem(CDocItem* pItem) {
    if (!pItem || pItem->m_pDocument == this)
        return;
    // The old document's virtual RemoveItem runs, so an override there can drop its own pointers
    // to the item.
    if (pItem->m_pDocument)
        pItem->m_pDocument->RemoveItem(pItem);
    m_docItemList.AddTail(pItem);
    pItem->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* pItem) {
    if (!pItem || pItem->m_pDocument != this)
        return;
    if (POSITION pos = m_docItemList.Find(pItem))
        m_docItemList.RemoveAt(pos);
    pItem->m_pDocument = nullptr;
}

POSITION COleDocument::GetStartPosition() const {
    return m_docItemList.GetHeadPosition();
}

CDocItem* COleDocument::GetNextItem(POSITION& pos) const {
    return pos ? static_cast<CDocItem*>(m_docItemList.GetNext(pos)) : nullptr;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd*) {
    return nullptr;
}
