/*
 * Holds a report's columns as owned objects, each with a name, a visible flag and a sortable flag,
 * plus one sort column and direction for the whole list. SetColumns builds the list from a
 * report's defaults; afterwards callers change single columns through the pointers GetColumn
 * returns. Columns are addressed by their place in the full list, hidden ones included, so hiding
 * one moves no index.
 */
#pragma once
// The columns a report shows, in their order, and the column it is sorted by.

#include "reports/KTRParam.h"

#include <memory>
#include <string>
#include <vector>

class IKTRColumnInfo {
public:
    virtual ~IKTRColumnInfo() = default;
    virtual std::wstring GetName() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsSortable() const = 0;
    virtual void SetSortable(bool sortable) = 0;
};

// The name is fixed at construction; only the two flags can change later.
class CKTRColumnInfo : public IKTRColumnInfo {
public:
    CKTRColumnInfo(std::wstring name, bool visible, bool sortable)
        : m_name(std::move(name)), m_visible(visible), m_sortable(sortable) {}
    std::wstring GetName() const override { return m_name; }
    bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    bool IsSortable() const override { return m_sortable; }
    void SetSortable(bool sortable) override { m_sortable = sortable; }

private:
    std::wstring m_name;
    bool m_visible;
    bool m_sortable;
};

// One of a report's default columns.
struct ReportDefaultColumn {
    bool sortable = false;
    std::wstring name;
};

class IKTRParamColums : public virtual IKTRParam {
public:
    // Null out of range.
    virtual IKTRColumnInfo* GetColumn(int index) const = 0;
    virtual int GetColumnCount() const = 0;
    // With three columns and the middle one hidden this gives 2, while GetColumnCount gives 3 and
    // index 2 is still valid.
    virtual int GetVisibleCount() const = 0;
    // -1 for none.
    virtual int GetSortColumn() const = 0;
    // Stored as given: the range and the column's sortable flag are the caller's concern.
    virtual void SetSortColumn(int index) = 0;
    virtual bool IsSortDescending() const = 0;
    virtual void SetSortDescending(bool descending) = 0;
    // Every column visible; the sort settings stay.
    virtual void SetColumns(const std::vector<ReportDefaultColumn>& columns) = 0;
};

class CKTRParamColums : public CKTRParam, public IKTRParamColums {
public:
    int GetKind() const override { return kParamColums; }
    // The visible columns' names, "; " between them.
    std::wstring GetValueText() const override;
    IKTRColumnInfo* GetColumn(int index) const override;
    int GetColumnCount() const override { return static_cast<int>(m_columns.size()); }
    int GetVisibleCount() const override;
    int GetSortColumn() const override { return m_sortColumn; }
    void SetSortColumn(int index) override { m_sortColumn = index; }
    bool IsSortDescending() const override { return m_descending; }
    void SetSortDescending(bool descending) override { m_descending = descending; }
    void SetColumns(const std::vector<ReportDefaultColumn>& columns) override;

protected:
    int GetNameId() const override;

private:
    std::vector<std::unique_ptr<CKTRColumnInfo>> m_columns;
    int m_sortColumn = -1;
    bool m_descending = false;
};
