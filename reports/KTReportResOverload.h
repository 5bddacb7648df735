#pragma once
// "Overallocated resources": each worker over-allocated within the date period, with the
// tasks of its over-allocated intervals.

#include "reports/KTRTextCache.h"
#include "reports/KTReport.h"

class CKTReportResOverload : public CKTReport {
public:
    CKTReportResOverload();

    void Build(CKTReportStoreManager* store) override;
    // Date period, columns.
    void GetParamKinds(std::vector<int>& kinds) const override;
    void GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const override;

private:
    // Dates and units as the cells show them, each value formatted once a run.
    CKTRTextCache m_dateTexts;
    CKTRTextCache m_percentTexts;
};
