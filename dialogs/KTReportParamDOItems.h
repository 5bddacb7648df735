#pragma once
// The wizard's copy of one report parameter, one class per parameter kind. Setters raise the
// item's and the data object's changed flags only for a value that differs; Store writes a
// changed item back into its parameter.

#include <string>
#include <vector>

class CKTBaseDlgDataObject;
class CKTKernel;
class IKTRParam;

class CKTReportParamDOItem {
public:
    explicit CKTReportParamDOItem(CKTBaseDlgDataObject* owner) : m_owner(owner) {}
    CKTReportParamDOItem(const CKTReportParamDOItem&) = delete;
    CKTReportParamDOItem& operator=(const CKTReportParamDOItem&) = delete;

    virtual void Load(IKTRParam* param, CKTKernel* kernel) = 0;
    virtual void Store(IKTRParam* param) = 0;
    virtual ~CKTReportParamDOItem() = default;
    virtual int GetKind() const = 0;

    // Loads a parameter of the item's kind; false for none or another kind.
    bool LoadIfKind(IKTRParam* param, CKTKernel* kernel);
    // Stores into a parameter of the item's kind when the item changed; false for another kind.
    bool StoreIfKind(IKTRParam* param);
    bool IsChanged() const { return m_changed; }

protected:
    void MarkChanged();
    template <class Value> void Set(Value& field, const Value& value) {
        if (field != value) {
            field = value;
            MarkChanged();
        }
    }

private:
    CKTBaseDlgDataObject* m_owner;
    bool m_changed = false;
};

struct ReportColumnRecord {
    std::wstring name;
    bool visible = false;
    bool sortable = false;
    bool operator==(const ReportColumnRecord&) const = default;
};

class CKTReportParamDOColumns : public CKTReportParamDOItem {
public:
    using CKTReportParamDOItem::CKTReportParamDOItem;
    void Load(IKTRParam* param, CKTKernel* kernel) override;
    // Visibility only when the counts agree; the sort settings always.
    void Store(IKTRParam* param) override;
    int GetKind() const override;

    const std::vector<ReportColumnRecord>& GetColumns() const { return m_columns; }
    void SetVisible(int index, bool visible);
    int GetSortColumn() const { return m_sortColumn; }
    void SetSortColumn(int column) { Set(m_sortColumn, column); }
    bool IsDescending() const { return m_descending; }
    void SetDescending(bool descending) { Set(m_descending, descending); }

private:
    std::vector<ReportColumnRecord> m_columns;
    int m_sortColumn = -1;
    bool m_descending = false;
};

struct ReportObjectEntry {
    int id = 0;
    std::wstring name;
};

// Every project or resource of the workspace, and the ids chosen among them.
class CKTReportParamDOObjSelectItem : public CKTReportParamDOItem {
public:
    using CKTReportParamDOItem::CKTReportParamDOItem;

    const std::vector<ReportObjectEntry>& GetEntries() const { return m_entries; }
    const std::vector<int>& GetSelected() const { return m_selected; }
    bool IsSelected(int id) const;
    void SetSelected(const std::vector<int>& ids) { Set(m_selected, ids); }

protected:
    // Marked changed, so the choice is stored on every Finish.
    void LoadEntries(IKTRParam* param, std::vector<ReportObjectEntry> entries);
    // The parameter's list becomes the chosen ids.
    void StoreSelected(IKTRParam* param) const;

private:
    std::vector<ReportObjectEntry> m_entries;
    std::vector<int> m_selected;
};

class CKTReportParamDOProjects : public CKTReportParamDOObjSelectItem {
public:
    using CKTReportParamDOObjSelectItem::CKTReportParamDOObjSelectItem;
    void Load(IKTRParam* param, CKTKernel* kernel) override;
    void Store(IKTRParam* param) override;
    int GetKind() const override;

    bool IsDivideOffered() const { return m_divideOffered; }
    bool IsUndivided() const { return m_undivided; }
    void SetUndivided(bool undivided) { Set(m_undivided, undivided); }

private:
    bool m_divideOffered = false;
    bool m_undivided = false;
};

class CKTReportParamDOResources : public CKTReportParamDOObjSelectItem {
public:
    using CKTReportParamDOObjSelectItem::CKTReportParamDOObjSelectItem;
    void Load(IKTRParam* param, CKTKernel* kernel) override;
    void Store(IKTRParam* param) override { StoreSelected(param); }
    int GetKind() const override;
};

class CKTReportParamDODatePeriod : public CKTReportParamDOItem {
public:
    using CKTReportParamDOItem::CKTReportParamDOItem;
    // A period never chosen becomes the span of all projects, written into the parameter at
    // once.
    void Load(IKTRParam* param, CKTKernel* kernel) override;
    void Store(IKTRParam* param) override;
    int GetKind() const override;

    double GetStart() const { return m_start; }
    double GetFinish() const { return m_finish; }
    void SetStart(double date) { Set(m_start, date); }
    void SetFinish(double date) { Set(m_finish, date); }

private:
    double m_start = 0.0;
    double m_finish = 0.0;
};

class CKTReportParamDOTimeInterval : public CKTReportParamDOItem {
public:
    using CKTReportParamDOItem::CKTReportParamDOItem;
    void Load(IKTRParam* param, CKTKernel* kernel) override;
    void Store(IKTRParam* param) override;
    int GetKind() const override;

    int GetInterval() const { return m_interval; }
    void SetInterval(int interval) { Set(m_interval, interval); }

private:
    int m_interval = 0;
};

class CKTReportParamDOLevelTask : public CKTReportParamDOItem {
public:
    using CKTReportParamDOItem::CKTReportParamDOItem;
    void Load(IKTRParam* param, CKTKernel* kernel) override;
    void Store(IKTRParam* param) override;
    int GetKind() const override;

    int GetLevel() const { return m_level; }
    void SetLevel(int level) { Set(m_level, level); }

private:
    int m_level = 0;
};
