#pragma once
// The task lists: for each selected project one table of the tasks a kind selects, in outline
// order or sorted by the chosen column among their siblings, with the columns the user chose.

#include "reports/KTRAssignmentIndex.h"
#include "reports/KTRTextCache.h"
#include "reports/KTReport.h"

#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

class CKTKernel;
class IKTProject;
class IKTTask;
class IKTRParamDatePeriod;
class IKTTreeItem;

// One project and the items selected from it, in the order they are listed.
struct TaskRowGroup {
    IKTProject* project = nullptr;
    std::vector<IKTTreeItem*> items;
};

// Whether one item is listed before another: a phase before what it holds, siblings by the
// column's key (descending runs the key the other way), items of different branches as the
// branches' first differing ancestors.
class TaskRowOrder {
public:
    TaskRowOrder(int column, CKTKernel* kernel, bool descending)
        : m_column(column), m_kernel(kernel), m_descending(descending) {}
    bool operator()(IKTTreeItem* a, IKTTreeItem* b) const;

private:
    bool KeyBefore(IKTTreeItem* a, IKTTreeItem* b) const;
    int m_column;
    CKTKernel* m_kernel;
    bool m_descending;
};

class CKTReportTaskBase : public CKTReport {
public:
    // Periodic kinds take a date period in front of the projects and columns.
    CKTReportTaskBase(const ReportIdentity& identity, bool periodic)
        : CKTReport(identity), m_periodic(periodic) {}

    void Build(CKTReportStoreManager* store) override;
    void GetParamKinds(std::vector<int>& kinds) const override;
    void GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const override;

    // Percent complete as a fraction, with a tolerance of 1e-6.
    static bool IsTaskNotStarted(IKTTreeItem* item);
    static bool IsTaskInProgress(IKTTreeItem* item);
    static bool IsTaskCompleted(IKTTreeItem* item);
    // Scheduled within the whole days from start to finish.
    static bool IsTaskInPeriod(IKTTreeItem* item, double start, double finish);
    // The names of the task's resources in the order of its assignments, "; " between them.
    static std::wstring ResourceNames(CKTKernel* kernel, IKTTask* task);

protected:
    virtual void CollectRows();
    virtual bool IsTaskSelected(IKTTreeItem* item) = 0;
    virtual bool IncludeSubprojects() const { return true; }
    IKTRParamDatePeriod* GetDatePeriodParam();
    // In the period of the date period parameter as it was when the rows began to be collected.
    bool IsInPeriod(IKTTreeItem* item);

private:
    // Appends what the column shows for the row's task.
    void AppendCellText(std::wstring& text, int column, int number, IKTTreeItem* item);
    // A date, cost, duration or Complete as the cells show it; tasks share few values.
    const std::wstring& DateText(double date);
    const std::wstring& CostText(double cost);
    const std::wstring& DurationText(double duration, int unit);
    const std::wstring& CompleteText(double percent);

    std::vector<TaskRowGroup> m_groups;
    // The date period, read once a run rather than once a task.
    bool m_hasPeriod = false;
    double m_periodStart = 0;
    double m_periodFinish = 0;
    CKTRTextCache m_dateTexts;
    CKTRTextCache m_costTexts;
    CKTRTextCache m_completeTexts;
    // By duration unit.
    std::unordered_map<int, CKTRTextCache> m_durationTexts;
    // Taken once a run when the resource names are shown; emptied after it, its memory kept.
    std::vector<reports::TaskAssignment> m_assignmentsByTask;
    std::wstring m_cellText;
    // Writes Complete in the stream's default format; made once, as making one costs more than
    // the number.
    std::wostringstream m_completeStream;
    bool m_periodic;
};
