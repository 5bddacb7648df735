/*
 * Keeps borrowed report pointers in the order they were added, without nulls or repeats, so an
 * index stays valid as reports are added.
 */
#include "reports/KTReportGroup.h"

#include <algorithm>

IKTReport* CKTReportGroup::GetReport(int index) const {
    if (index < 0 || index >= GetReportCount()) {
        return nullptr;
    }
    return m_reports[static_cast<std::size_t>(index)];
}

void CKTReportGroup::AddReport(IKTReport* report) {
    if (report != nullptr &&
        std::find(m_reports.begin(), m_reports.end(), report) == m_reports.end()) {
        m_reports.push_back(report);
    }
}
