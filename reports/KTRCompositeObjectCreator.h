#pragma once
// A composite that can hold texts and tables: the root and the table cells.

#include "reports/KTRObject.h"

class IKTRTable;
class IKTRText;

class IKTRListObject {
public:
    virtual ~IKTRListObject() = default;
    // -1 appends.
    virtual IKTRTable* AddTable(int index) = 0;
    virtual IKTRText* AddText(int index) = 0;
    virtual int GetChildCount() = 0;
    virtual IKTRObject* ChildAt(int index) = 0;
    // Deletes every child.
    virtual void Clear() = 0;
};

class CKTRCompositeObjectCreator : public CKTRCompositeObject, public IKTRListObject {
public:
    using CKTRCompositeObject::CKTRCompositeObject;

    IKTRTable* AddTable(int index) override;
    IKTRText* AddText(int index) override;
    int GetChildCount() override { return CKTRCompositeObject::GetChildCount(); }
    IKTRObject* ChildAt(int index) override { return CKTRCompositeObject::ChildAt(index); }
    void Clear() override { ClearChildren(); }
};
