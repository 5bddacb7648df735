#pragma once
// Makes and deletes the grid's objects, so that a grid subclass can substitute its own.
// The creations answer empty handles; the deletions take null.

class CKTGridCrossCell;
class CKTGridCrossRow;
class CKTGridCrossColumnHeader;
class CKTGridCrossSelectManager;

class CKTGridCrossFactoryObject {
public:
    virtual ~CKTGridCrossFactoryObject() = default;
    virtual CKTGridCrossCell* NewCell();
    virtual CKTGridCrossRow* NewRow();
    virtual CKTGridCrossColumnHeader* NewColumnHeader();
    virtual CKTGridCrossSelectManager* NewSelectManager();
    virtual void DeleteCell(CKTGridCrossCell* cell);
    virtual void DeleteRow(CKTGridCrossRow* row);
    virtual void DeleteColumnHeader(CKTGridCrossColumnHeader* column);
    virtual void DeleteSelectManager(CKTGridCrossSelectManager* manager);
};
