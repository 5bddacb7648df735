#pragma once
// "Cash flow on tasks": per bucket the cost and base cost of each selected project, and of its
// tasks down to the chosen outline level, with totals per row and per bucket.

#include "reports/KTRTextCache.h"
#include "reports/KTReportBaseTime.h"

class IKTProject;
class IKTRTableRow;
class IKTTask;

class CKTReportCostPeriod : public CKTReportBaseTime {
public:
    CKTReportCostPeriod();

    void Build(CKTReportStoreManager* store) override;
    // Date period, time interval, level tasks, projects.
    void GetParamKinds(std::vector<int>& kinds) const override;
    void GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const override;

    // The period header over two columns per bucket, then a row of "Cost" and "Basecost".
    virtual void WriteCostHeader(IKTRTable* table);

private:
    void WriteProjectBlock(IKTRTable* table, IKTProject* project, int level);
    // One row: the name, a pair per bucket, the row's totals; `sums` adds the pairs into the
    // buckets' sums (the project rows).
    void WriteCostRow(IKTRTable* table, const std::wstring& name, bool bold, IKTTask* task,
                      bool sums);
    void WritePair(IKTRTableRow* row, double cost, double baseCost, bool bold, bool always);

    CKTRTextCache m_costTexts;
};
