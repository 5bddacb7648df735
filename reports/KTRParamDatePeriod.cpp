/*
 * Formats the two stored dates with the same format number and joins them, so both ends of the
 * period read alike.
 */
#include "reports/KTRParamDatePeriod.h"

#include "kernel/DateTimeParts.h"
#include "reports/KTReportStrings.h"

std::wstring CKTRParamDatePeriod::GetValueText() const {
    std::wstring start;
    std::wstring finish;
    FormatOleDate(start, 1, m_start);
    FormatOleDate(finish, 1, m_finish);
    return start + L" - " + finish;
}

int CKTRParamDatePeriod::GetNameId() const {
    return ktrstr::kDatePeriodParameter;
}
