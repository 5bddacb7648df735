/*
 * Plain heap allocation behind every creation and deletion. Each New function returns a fresh
 * default object and its Delete counterpart ends it with delete, so a subclass that allocates in
 * another way has to override both halves of the pair. The includes supply the complete types that
 * delete needs.
 */
#include "grid/KTGridCrossFactoryObject.h"

#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"

CKTGridCrossCell* CKTGridCrossFactoryObject::NewCell() {
    return new CKTGridCrossCell;
}

CKTGridCrossRow* CKTGridCrossFactoryObject::NewRow() {
    return new CKTGridCrossRow;
}

CKTGridCrossColumnHeader* CKTGridCrossFactoryObject::NewColumnHeader() {
    return new CKTGridCrossColumnHeader;
}

CKTGridCrossSelectManager* CKTGridCrossFactoryObject::NewSelectManager() {
    return new CKTGridCrossSelectManager;
}

void CKTGridCrossFactoryObject::DeleteCell(CKTGridCrossCell* cell) {
    delete cell;
}

void CKTGridCrossFactoryObject::DeleteRow(CKTGridCrossRow* row) {
    delete row;
}

void CKTGridCrossFactoryObject::DeleteColumnHeader(CKTGridCrossColumnHeader* column) {
    delete column;
}

void CKTGridCrossFactoryObject::DeleteSelectManager(CKTGridCrossSelectManager* manager) {
    delete manager;
}
