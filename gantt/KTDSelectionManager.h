#pragma once
// The selected drawings, in the order they were selected. Selecting sets a drawing's flag and
// repaints it.

#include "gantt/KTDDrawingStorage.h"

class CKTDDrawManager;

class CKTDSelectionManager : public CKTDDrawingStorage {
public:
    explicit CKTDSelectionManager(CKTDDrawManager* manager) : m_manager(manager) {}
    ~CKTDSelectionManager() override;

    void Append(CKTDDrawing* drawing) override;
    bool Remove(CKTDDrawing* drawing) override;
    void Clear() override;

private:
    CKTDDrawManager* m_manager;
};
