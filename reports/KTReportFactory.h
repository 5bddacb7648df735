#pragma once
// Makes each report by its number on first request and keeps it for the document's life, so
// that its parameters persist between runs.

#include <map>
#include <memory>

class CKTReport;
class CKTReportManager;
class IKTReport;

class IKTReportFactory {
public:
    virtual ~IKTReportFactory() = default;
    // Null for a number outside 1..16.
    virtual IKTReport* GetReport(int number) = 0;
};

class CKTReportFactory : public IKTReportFactory {
public:
    explicit CKTReportFactory(CKTReportManager* manager) : m_manager(manager) {}
    ~CKTReportFactory() override;

    IKTReport* GetReport(int number) override;

    // A new report of the number; null for an unknown one.
    static std::unique_ptr<CKTReport> CreateReport(int number);

private:
    std::map<int, std::unique_ptr<CKTReport>> m_reports;
    CKTReportManager* m_manager;
};
