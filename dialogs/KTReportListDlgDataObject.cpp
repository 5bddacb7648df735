/*
 * Looks up entries in the copied groups; the pointers returned belong to those groups and end with
 * Reset.
 */
#include "dialogs/KTReportListDlgDataObject.h"

const CKTReportObject* CKTReportListDlgDataObject::FindReport(int number) const {
    for (const auto& group : m_groups)
        for (const auto& report : group->GetReports())
            if (report->GetNumber() == number)
                return report.get();
    return nullptr;
}

// With three groups, 0 to 2 are valid; -1 and 3 give null.
const CKTReportObjectGroup* CKTReportListDlgDataObject::GetGroup(int index) const {
    if (index < 0 || index >= static_cast<int>(m_groups.size()))
        return nullptr;
    return m_groups[index].get();
}
