/*
 * Adds run-time class information and otherwise behaves exactly as its base class.
 */
#include "platform/afx/DocObjectServerItem.h"

IMPLEMENT_DYNAMIC(CDocObjectServerItem, COleServerItem)

CDocObjectServerItem::CDocObjectServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete)
    : COleServerItem(pServerDoc, bAutoDelete) {}
