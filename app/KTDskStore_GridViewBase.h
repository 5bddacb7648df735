#pragma once
// The stored layout of one grid: its columns by id, whether the view still keeps its own
// default columns, and the window record. The projects view, the resource sheet and each
// project's Gantt view have one; a Gantt record also knows whether its project is gone (it is
// then kept but not written).

#include "app/KTDskStore_GridColumn.h"
#include "app/KTDskStore_Window.h"

#include <list>
#include <map>
#include <memory>

class CompareColumnsByIndex {
public:
    virtual ~CompareColumnsByIndex() = default;
    bool operator()(const CKTDskStore_GridColumn* a, const CKTDskStore_GridColumn* b) const {
        return a->position < b->position;
    }
};

class CKTDskStore_GridViewBase {
public:
    CKTDskStore_GridViewBase();
    virtual ~CKTDskStore_GridViewBase() = default;

    // The record of that column, made (position 0, width 0, hidden) when there is none.
    CKTDskStore_GridColumn* GetColumn(LONG columnId);
    // All column records by position; false when there are none.
    bool GetSortedColumns(std::list<CKTDskStore_GridColumn*>& columns) const;
    void ClearColumns();
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }

    // The column count, each column (its id, then its record) in ascending id, the default
    // flag, the window record. Reading replaces every column; a count the data cannot hold
    // fails the stream.
    virtual void Serialize(IKTSerializationStream& stream);

    CKTDskStore_Window* GetWindow() { return m_window.get(); }
    bool IsDefault() const { return m_default; }
    void SetDefault(bool isDefault) { m_default = isDefault; }

    // The least a stored record takes: the count, the flag, the window record.
    static constexpr int kMinStoredBytes = 4 + 1 + 5 * 4;

private:
    std::unique_ptr<CKTDskStore_Window> m_window;
    std::map<LONG, std::unique_ptr<CKTDskStore_GridColumn>> m_columns;
    bool m_default = true;
};

class CKTDskStore_ProjectsItem : public CKTDskStore_GridViewBase {};

class CKTDskStore_ResourceItem : public CKTDskStore_GridViewBase {};

class CKTDskStore_GanttItem : public CKTDskStore_GridViewBase {
public:
    bool IsDeleted() const { return m_deleted; }
    void SetDeleted(bool deleted) { m_deleted = deleted; }

private:
    bool m_deleted = false;
};
