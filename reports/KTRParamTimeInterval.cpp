/*
 * Gives the word for the chosen time step.
 */
#include "reports/KTRParamTimeInterval.h"

#include "reports/KTReportStrings.h"

std::wstring CKTRParamTimeInterval::GetValueText() const {
    constexpr int kWords[] = {ktrstr::kDays,     ktrstr::kWeeks,     ktrstr::kMonths,
                              ktrstr::kQuarters, ktrstr::kHalfYears, ktrstr::kYears};
    // The interval indexes kWords directly, so the bound 5 must follow the array: 3 gives
    // kQuarters, 6 an empty text.
    return m_interval >= 0 && m_interval <= 5 ? Text(kWords[m_interval]) : std::wstring();
}

int CKTRParamTimeInterval::GetNameId() const {
    return ktrstr::kTimeIntervalParameter;
}
