#pragma once
// A row of a report table: cells and a height.

#include "reports/KTRObject.h"

class IKTRTableCell;

class IKTRTableRow {
public:
    virtual ~IKTRTableRow() = default;
    // Null out of range or for a child that is not a cell.
    virtual IKTRTableCell* GetCell(int index) = 0;
    // -1 appends.
    virtual IKTRTableCell* AddCell(int index) = 0;
    virtual int GetCellCount() = 0;
    virtual void DeleteCell(int index) = 0;
    // Written only when above 0.
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    virtual int GetLevel() const = 0;
};

class CKTRTableRow : public CKTRCompositeObject, public IKTRTableRow {
public:
    using CKTRCompositeObject::CKTRCompositeObject;

    void Accept(IKTROutput* output) override;

    IKTRTableCell* GetCell(int index) override;
    IKTRTableCell* AddCell(int index) override;
    int GetCellCount() override { return GetChildCount(); }
    void DeleteCell(int index) override { DeleteChild(index); }
    void SetHeight(int height) override { m_height = height; }
    int GetHeight() const override { return m_height; }
    int GetLevel() const override { return Level(); }

private:
    int m_height = -1;
};
