#pragma once
// An OLE document that could be linked to. Links need another program to hold them, so here
// it is an OLE document and nothing more.

#include "platform/afx/OleDocument.h"

class COleLinkingDoc : public COleDocument {
    DECLARE_DYNAMIC(COleLinkingDoc)

public:
    COleLinkingDoc() = default;
    ~COleLinkingDoc() override = default;
};
