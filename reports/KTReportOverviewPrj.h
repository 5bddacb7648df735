#pragma once
// "Project overview": per selected project a fixed two-column fact sheet of author, dates and
// durations, inserted projects, costs, task status counts and the workers and materials.

#include "reports/KTReport.h"

#include <string>
#include <vector>

class IKTProject;
class IKTRTable;
class IKTRTableRow;

// What the fact sheet shows of one project.
struct ProjectOverviewFigures {
    double start = 0;
    double finish = 0;
    double duration = 0;
    double complete = 0;
    double totalDays = 0;
    double daysComplete = 0;
    int tasks = 0;
    int notStarted = 0;
    int inProgress = 0;
    int completed = 0;
    int firstLevel = 0;
    double cost = 0;
    double baseCost = 0;
    std::vector<std::wstring> workers;
    std::vector<std::wstring> materials;
    std::vector<IKTProject*> inserted;
};

class CKTReportOverviewPrj : public CKTReport {
public:
    CKTReportOverviewPrj();

    void Build(CKTReportStoreManager* store) override;
    void GetParamKinds(std::vector<int>& kinds) const override;
    void GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const override;

    ProjectOverviewFigures CollectFigures(IKTProject* project);

private:
    // Cells take grid positions 0..4 (label, value, gap, label, value); a cell that crosses the
    // gap takes it too, and one that ends at the gap is followed by a gap cell.
    void AddCell(const std::wstring& text, int span, int align, bool bold);
    void FinishRow();
    void WriteDateBlock(const ProjectOverviewFigures& figures);
    void LabelValue(int labelId, const std::wstring& value);

    IKTRTable* m_table = nullptr;
    IKTRTableRow* m_row = nullptr;
    int m_position = 0;
};
