#pragma once
// The diagnostic report: the current values of a parameter of each selection kind, as plain
// lines, to check the parameter pages and the report pipeline. No group offers it.

#include "reports/KTReport.h"

class CKTReport_Test : public CKTReport {
public:
    CKTReport_Test();

    void Build(CKTReportStoreManager* store) override;
    void GetParamKinds(std::vector<int>& kinds) const override;
    void GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const override;
};
