#pragma once
// The display state of one outline node's row in the Gantt views: shown, expanded (its
// children's rows shown) and its height. Only its existence follows undo and redo: its record
// is empty, so the three values keep their latest settings.

#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

class CKTGanttListItemProp : public ISUProp {
public:
    bool IsEqual(const ISUProp& /*other*/) const override { return true; }
    void CopyFrom(const ISUProp& /*other*/) override {}
    std::size_t GetRecordSize() const override { return sizeof(CKTGanttListItemProp); }
};

class CKTGanttListItem : public CSUUndoObjectBase {
public:
    explicit CKTGanttListItem(CSUUndoManager* undoManager) : CSUUndoObjectBase(undoManager) {}

    static constexpr double kDefaultHeight = 20.0;

    bool visible = true;
    bool subItemsVisible = true;
    double height = kDefaultHeight;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override {
        return std::make_unique<CKTGanttListItemProp>();
    }
};
