/*
 * Writes the table's own element before its rows, and gets new rows from the store manager before
 * attaching them at the wanted index.
 */
#include "reports/KTRTable.h"

#include "reports/KTROutput.h"
#include "reports/KTRTableRow.h"
#include "reports/KTReportStoreManager.h"

void CKTRTable::Accept(IKTROutput* output) {
    output->WriteTable(this);
    AcceptChildren(output);
}

IKTRTableRow* CKTRTable::GetRow(int index) {
    return dynamic_cast<CKTRTableRow*>(ChildAt(index));
}

IKTRTableRow* CKTRTable::AddRow(int index) {
    CKTRTableRow* row = GetStoreManager()->CreateRow();
    Attach(row, index);
    return row;
}
