/*
 * Writes the row before its cells, and gets new cells from the store manager before attaching them
 * at the index the caller gives.
 */
#include "reports/KTRTableRow.h"

#include "reports/KTROutput.h"
#include "reports/KTRTableCell.h"
#include "reports/KTReportStoreManager.h"

void CKTRTableRow::Accept(IKTROutput* output) {
    output->WriteRow(this);
    AcceptChildren(output);
}

IKTRTableCell* CKTRTableRow::GetCell(int index) {
    return dynamic_cast<CKTRTableCell*>(ChildAt(index));
}

IKTRTableCell* CKTRTableRow::AddCell(int index) {
    CKTRTableCell* cell = GetStoreManager()->CreateCell();
    Attach(cell, index);
    return cell;
}
