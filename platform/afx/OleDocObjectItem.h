#pragma once
// A container item that holds a whole document of another program, printed with the
// container's views. No such document can be held here.

#include "platform/afx/OleClientItem.h"

class CPrintInfo;

class COleDocObjectItem : public COleClientItem {
    DECLARE_DYNAMIC(COleDocObjectItem)

public:
    explicit COleDocObjectItem(COleDocument* pContainerDoc = nullptr);
    ~COleDocObjectItem() override = default;

    // Prepares printing the document objects of the view's document with the view: with none
    // to print, nothing needs preparing and printing goes on.
    static BOOL OnPreparePrinting(CView* pCaller, CPrintInfo* pInfo, BOOL bPrintAll = TRUE);
};
