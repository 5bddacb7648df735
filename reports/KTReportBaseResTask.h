#pragma once
// Resources by tasks over time buckets: per project (or for the selected projects together)
// one table with a bold row per resource, a row per task of that resource and a "Total" row.
// The kinds decide what goes into the cells.

#include "reports/KTRAssignmentIndex.h"
#include "reports/KTRTextCache.h"
#include "reports/KTReportBaseTime.h"

#include <vector>

class IKTProject;
class IKTResource;
class IKTRTableCell;
class IKTTask;

class CKTReportBaseResTask : public CKTReportBaseTime {
public:
    using CKTReportBaseTime::CKTReportBaseTime;

    void Build(CKTReportStoreManager* store) override;
    // Date period, time interval, projects.
    void GetParamKinds(std::vector<int>& kinds) const override;
    void GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const override;
    // Offers to divide the report by project.
    void InitParams() override;

protected:
    virtual bool IncludeResource(IKTResource*) { return true; }
    // Fills a resource row's cell for the bucket with the sum of its tasks' values and adds it
    // into the bucket's values under the section's id (the project's, or -1 for the projects
    // together). `tasks` are the resource's tasks that the section covers, each once.
    virtual void WriteResourceCell(ReportPeriod& period, IKTRTableCell* cell, int id,
                                   IKTResource* resource, const std::vector<IKTTask*>& tasks);
    virtual void WriteTaskCell(ReportPeriod& period, IKTRTableCell* cell, IKTResource* resource,
                               IKTTask* task);
    // The accumulated value of the bucket under the id.
    virtual void WriteTotalCell(ReportPeriod& period, int id, IKTRTableCell* cell);
    // What the resource's work on the task amounts to in [from, to).
    virtual double TaskValue(IKTResource* resource, IKTTask* task, double from, double to) = 0;
    // A value as the cells show it.
    virtual std::wstring ValueText(double value) = 0;

    // The first moment after the bucket; for the whole range without buckets its start, so
    // that it covers nothing.
    double LimitOf(const ReportPeriod& period) const;

    // Spans every bucket.
    ReportPeriod m_wholeRange;

private:
    void BuildSection(CKTReportStoreManager* store, IKTProject* project,
                      const std::vector<IKTProject*>& selected);
    void WriteResourceBlock(IKTRTable* table, int id, IKTResource* resource,
                            const std::vector<IKTTask*>& tasks);
    void WriteTotalRow(IKTRTable* table, int id);
    // ValueText, each value once a run.
    const std::wstring& CellValueText(double value);

    reports::AssignmentsByResource m_assignments;
    CKTRTextCache m_valueTexts;
};
