#pragma once
// A server item of a document that could be shown as a whole inside a container's frame;
// without containers it is a server item like any other.

#include "platform/afx/OleServerItem.h"

class CDocObjectServerItem : public COleServerItem {
    DECLARE_DYNAMIC(CDocObjectServerItem)

public:
    CDocObjectServerItem(COleServerDoc* pServerDoc, BOOL bAutoDelete);
    ~CDocObjectServerItem() override = default;
};
