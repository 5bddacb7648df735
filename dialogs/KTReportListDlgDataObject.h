#pragma once
// The report list's copy of the report manager's groups and reports, and the number of the
// report chosen (0 for none, or for a group).

#include "dialogs/KTBaseDlgDataObject.h"
#include "dialogs/KTReportObjectItems.h"

class CKTReportListDlgDataObject : public CKTBaseDlgDataObject {
public:
    // No groups; the chosen number stays until the user chooses another entry.
    void Reset() override { m_groups.clear(); }

    const std::vector<std::unique_ptr<CKTReportObjectGroup>>& GetGroups() const { return m_groups; }
    CKTReportObjectGroup* AddGroup(std::unique_ptr<CKTReportObjectGroup> group) {
        m_groups.push_back(std::move(group));
        return m_groups.back().get();
    }
    // The first report with that number in any group; null when none has it.
    const CKTReportObject* FindReport(int number) const;
    // Null out of range.
    const CKTReportObjectGroup* GetGroup(int index) const;

    int GetSelectedNumber() const { return m_selectedNumber; }
    void SetSelectedNumber(int number) { m_selectedNumber = number; }

private:
    std::vector<std::unique_ptr<CKTReportObjectGroup>> m_groups;
    int m_selectedNumber = 0;
};
