/*
 * Makes a table or text through the store manager, attaches it here at the index and returns the
 * node to the caller.
 */
#include "reports/KTRCompositeObjectCreator.h"

#include "reports/KTRTable.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"

IKTRTable* CKTRCompositeObjectCreator::AddTable(int index) {
    CKTRTable* table = GetStoreManager()->CreateTable();
    Attach(table, index);
    return table;
}

IKTRText* CKTRCompositeObjectCreator::AddText(int index) {
    CKTRText* text = GetStoreManager()->CreateText();
    Attach(text, index);
    return text;
}
