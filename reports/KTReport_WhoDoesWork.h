#pragma once
// "Who Does What...": per project and selected resource, the assignments of tasks within the
// date period with units, work, actual and remaining work and dates.

#include "reports/KTRTextCache.h"
#include "reports/KTReport.h"

class CKTReport_WhoDoesWork : public CKTReport {
public:
    CKTReport_WhoDoesWork();

    void Build(CKTReportStoreManager* store) override;
    // Projects, resources, columns, date period.
    void GetParamKinds(std::vector<int>& kinds) const override;
    void GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const override;

private:
    CKTRTextCache m_dateTexts;
};
