/*
 * Unlinks an item from its document, if any, on destruction.
 */
#include "platform/afx/DocItem.h"

#include "platform/afx/OleDocument.h"

IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)

CDocItem::~CDocItem() {
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}
