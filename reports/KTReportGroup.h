#pragma once
// A named group of reports, as the report list shows it with its picture.

#include <string>
#include <vector>

class IKTReport;

class IKTReportGroup {
public:
    virtual ~IKTReportGroup() = default;
    virtual std::wstring GetName() const = 0;
    // Null out of range.
    virtual IKTReport* GetReport(int index) const = 0;
    virtual int GetReportCount() const = 0;
    virtual int GetBitmapId() const = 0;
};

class CKTReportGroup : public IKTReportGroup {
public:
    std::wstring GetName() const override { return m_name; }
    IKTReport* GetReport(int index) const override;
    int GetReportCount() const override { return static_cast<int>(m_reports.size()); }
    int GetBitmapId() const override { return m_bitmapId; }

    void SetName(const std::wstring& name) { m_name = name; }
    void SetBitmapId(int id) { m_bitmapId = id; }
    // Nothing for a report already in the group; the reports are not owned.
    void AddReport(IKTReport* report);

private:
    std::vector<IKTReport*> m_reports;
    std::wstring m_name;
    int m_bitmapId = 0;
};
