/*
 * Resets the project fields by direct assignment, without going through the Store setters.
 */
#include "dialogs/KTProjectDlgDataObject.h"

#include "dialogs/KTDialogDates.h"

void CKTProjectDlgDataObject::Reset() {
    m_name.clear();
    m_author.clear();
    m_company.clear();
    m_startDate = m_finishDate = TodayAtMidnight();
}
