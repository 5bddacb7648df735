/*
 * Supplies the document-object item, whose print preparation ignores its arguments and reports
 * success.
 */
#include "platform/afx/OleDocObjectItem.h"

IMPLEMENT_DYNAMIC(COleDocObjectItem, COleClientItem)

COleDocObjectItem::COleDocObjectItem(COleDocument* pContainerDoc) : COleClientItem(pContainerDoc) {}

BOOL COleDocObjectItem::OnPreparePrinting(CView*, CPrintInfo*, BOOL) {
    return TRUE;
}
