/*
 * Describes a report table as a node whose children are its rows, with layout numbers an output
 * can read when it is handed the table. Callers work through the interface, while the class leaves
 * row storage and numbering to the composite base. Accept passes the table to the output before
 * its children, so the layout has to be set before the document is written.
 */
#pragma once
// A table of the report: rows, and the border, padding, spacing and width attributes.

#include "reports/KTRObject.h"

class IKTRTableRow;

class IKTRTable {
public:
    virtual ~IKTRTable() = default;
    // Null out of range or for a child that is not a row.
    virtual IKTRTableRow* GetRow(int index) = 0;
    // -1 appends.
    virtual IKTRTableRow* AddRow(int index) = 0;
    // Counts children of whatever type, so an index below this count can still give null from
    // GetRow.
    virtual int GetRowCount() = 0;
    virtual void DeleteRow(int index) = 0;
    // The HTML output goes by levels to know which open elements to close before a new one starts.
    virtual int GetLevel() const = 0;
    virtual void SetBorder(int border) = 0;
    virtual void SetCellPadding(int padding) = 0;
    virtual void SetCellSpacing(int spacing) = 0;
    virtual void SetWidth(int width) = 0;
    virtual int GetBorder() const = 0;
    virtual int GetCellPadding() const = 0;
    virtual int GetCellSpacing() const = 0;
    virtual int GetWidth() const = 0;
};

class CKTRTable : public CKTRCompositeObject, public IKTRTable {
public:
    using CKTRCompositeObject::CKTRCompositeObject;

    void Accept(IKTROutput* output) override;

    IKTRTableRow* GetRow(int index) override;
    IKTRTableRow* AddRow(int index) override;
    int GetRowCount() override { return GetChildCount(); }
    void DeleteRow(int index) override { DeleteChild(index); }
    int GetLevel() const override { return Level(); }
    void SetBorder(int border) override { m_border = border; }
    void SetCellPadding(int padding) override { m_cellPadding = padding; }
    void SetCellSpacing(int spacing) override { m_cellSpacing = spacing; }
    void SetWidth(int width) override { m_width = width; }
    int GetBorder() const override { return m_border; }
    int GetCellPadding() const override { return m_cellPadding; }
    int GetCellSpacing() const override { return m_cellSpacing; }
    int GetWidth() const override { return m_width; }

private:
    int m_border = 1;
    int m_cellPadding = 0;
    int m_cellSpacing = 0;
    int m_width = 1;
};
