#pragma once
// One task as the task sheet edits it: its fields, one row per resource of the workspace,
// its predecessor links and the tasks that may become predecessors, sorted by name.

#include "dialogs/KTBaseDlgDataObject.h"
#include "dialogs/KTTaskDlgItems.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class IKTFormatManager;

// The page the sheet opens on.
enum TaskInfoPage : int { tipGeneral = 0, tipResources = 1, tipPredecessors = 2, tipNotes = 3 };

class CKTTaskDlgDataObject : public CKTBaseDlgDataObject {
public:
    explicit CKTTaskDlgDataObject(IKTFormatManager* formatManager)
        : m_formatManager(formatManager) {}

    // Empty texts, one day, today's dates, no progress, no costs or flags, empty lists.
    void Reset() override;

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetNote() const { return m_note; }
    double GetDuration() const { return m_duration; }
    EKTDurationUnit GetDurationUnit() const { return m_durationUnit; }
    double GetStart() const { return m_start; }
    double GetFinish() const { return m_finish; }
    double GetDeadline() const { return m_deadline; }
    double GetComplete() const { return m_complete; }
    bool IsMilestone() const { return m_milestone; }
    bool HasDeadline() const { return m_hasDeadline; }
    double GetBaseCost() const { return m_baseCost; }
    double GetCost() const { return m_cost; }
    bool IsPhase() const { return m_phase != 0; }
    TaskInfoPage GetStartPage() const { return m_startPage; }

    void SetName(const std::wstring& name) { Set(m_name, name); }
    void SetNote(const std::wstring& note) { Set(m_note, note); }
    void SetDuration(double duration) { Set(m_duration, duration); }
    void SetDurationUnit(EKTDurationUnit unit) { Set(m_durationUnit, unit); }
    void SetStart(double date) { Set(m_start, date); }
    void SetFinish(double date) { Set(m_finish, date); }
    void SetDeadline(double date) { Set(m_deadline, date); }
    void SetComplete(double complete) { Set(m_complete, complete); }
    void SetMilestone(bool milestone) { Set(m_milestone, milestone); }
    void SetHasDeadline(bool hasDeadline) { Set(m_hasDeadline, hasDeadline); }
    void SetBaseCost(double cost) { Set(m_baseCost, cost); }
    void SetCost(double cost) { Set(m_cost, cost); }
    void SetPhase(bool phase) { Set(m_phase, phase ? 1 : 0); }
    void SetStartPage(TaskInfoPage page) { Set(m_startPage, page); }

    void AddLink(int predecessorId, EKTLinkType type, double lag, EKTDurationUnit lagUnit,
                 int linkId);
    void AddResourceAssignment(int resourceId, bool assigned, const std::wstring& name,
                               double units, int type, const std::wstring& typeText);
    void AddTask(int taskId, const std::wstring& name);
    void RemoveLinkAt(std::size_t index);
    void RemoveAllLinks();
    void RemoveAssignmentAt(std::size_t index);
    void RemoveAllAssignments();
    // The task index is left as it is.
    void DeleteAllTasks() { m_tasks.clear(); }
    // By name in the order of their UTF-16 code units, equal names in the order they came;
    // the index by id is built again.
    void SortTasks();
    // -1 for an id the index does not hold.
    int FindTaskIndex(int taskId) const;

    const std::vector<std::unique_ptr<CKTDataObjectItem_L>>& GetLinks() const { return m_links; }
    const std::vector<std::unique_ptr<CKTDataObjectItem_RA>>& GetAssignments() const {
        return m_assignments;
    }
    const std::vector<std::unique_ptr<CKTDataObjectItem_T>>& GetTasks() const { return m_tasks; }

    std::wstring FormatDuration(double value, EKTDurationUnit unit) const;
    std::wstring FormatCost(double value) const;
    std::wstring FormatPercent(double value) const;
    std::wstring GetLinkTypeText(EKTLinkType type) const;

private:
    template <class Value> void Set(Value& field, const Value& value) {
        field = value;
        SetChanged();
    }

    std::wstring m_name;
    std::wstring m_note;
    double m_duration = 0.0;
    EKTDurationUnit m_durationUnit = kduDay;
    double m_start = 0.0;
    double m_finish = 0.0;
    double m_deadline = 0.0;
    double m_complete = 0.0;
    bool m_milestone = false;
    bool m_hasDeadline = false;
    double m_baseCost = 0.0;
    double m_cost = 0.0;
    int m_phase = 0;
    TaskInfoPage m_startPage = tipGeneral;
    std::vector<std::unique_ptr<CKTDataObjectItem_RA>> m_assignments;
    std::vector<std::unique_ptr<CKTDataObjectItem_L>> m_links;
    std::vector<std::unique_ptr<CKTDataObjectItem_T>> m_tasks;
    std::map<int, int> m_taskIndex;
    IKTFormatManager* m_formatManager;
};
