#pragma once
// What the report list shows of a group or a report: its name, its description and the id of
// its preview picture; a report also has its number, a group its reports.

#include <memory>
#include <string>
#include <vector>

class CKTReportObjectItem {
public:
    CKTReportObjectItem(std::wstring name, std::wstring description, int bitmapId)
        : m_name(std::move(name)), m_description(std::move(description)), m_bitmapId(bitmapId) {}
    virtual ~CKTReportObjectItem() = default;

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetDescription() const { return m_description; }
    int GetBitmapId() const { return m_bitmapId; }

private:
    std::wstring m_name;
    std::wstring m_description;
    int m_bitmapId;
};

class CKTReportObject : public CKTReportObjectItem {
public:
    CKTReportObject(std::wstring name, std::wstring description, int bitmapId, int number)
        : CKTReportObjectItem(std::move(name), std::move(description), bitmapId), m_number(number) {
    }

    int GetNumber() const { return m_number; }

private:
    int m_number;
};

class CKTReportObjectGroup : public CKTReportObjectItem {
public:
    using CKTReportObjectItem::CKTReportObjectItem;

    const std::vector<std::unique_ptr<CKTReportObject>>& GetReports() const { return m_reports; }
    void AddReport(std::unique_ptr<CKTReportObject> report) {
        m_reports.push_back(std::move(report));
    }

private:
    std::vector<std::unique_ptr<CKTReportObject>> m_reports;
};
