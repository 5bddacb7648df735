/*
 * Gives the words for the chosen outline depth.
 */
#include "reports/KTRParamLevelTasks.h"

#include "reports/KTReportStrings.h"

std::wstring CKTRParamLevelTasks::GetValueText() const {
    constexpr int kWords[] = {ktrstr::kProjectsOnly, ktrstr::kLevel1, ktrstr::kLevel2,
                              ktrstr::kLevel3, ktrstr::kAllTasksLevel};
    // The level indexes kWords directly, so the bound 4 must follow the array: 2 gives kLevel2, 5
    // an empty text.
    return m_level >= 0 && m_level <= 4 ? Text(kWords[m_level]) : std::wstring();
}

int CKTRParamLevelTasks::GetNameId() const {
    return ktrstr::kLevelTasksParameter;
}
