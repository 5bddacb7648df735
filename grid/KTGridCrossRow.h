#pragma once
// A grid row: one cell per column, a height, visibility and the owner's item.

#include <memory>
#include <vector>

class CKTGridCross;
class CKTGridCrossCell;

struct CKTGridCrossRowProp {
    std::vector<CKTGridCrossCell*> cells; // owned
    CKTGridCross* grid = nullptr;
    bool header = false;
    double height = 0.0;
    void* item = nullptr;
    bool visible = true;
    bool resizable = true;
    double minimumHeight = 6.0;
    double maximumHeight = -1.0;
};

class CKTGridCrossRow {
public:
    // Deletes the cells through the grid's factory.
    virtual ~CKTGridCrossRow();
    virtual CKTGridCrossRowProp* GetProp();

    // The grid's default height, visible, resizable, one new cell per column.
    void Init(CKTGridCross* grid);
    CKTGridCross* GetGrid() { return GetProp()->grid; }
    // Throws std::out_of_range for a bad index.
    CKTGridCrossCell* GetCell(int column);
    int GetCellCount() { return static_cast<int>(GetProp()->cells.size()); }
    int FindCell(const CKTGridCrossCell* cell);
    double GetHeight() { return GetProp()->height; }
    double GetVisibleHeight() { return IsVisible() ? GetProp()->height : 0.0; }
    // Limited to the minimum and maximum; tells the owner when `notify` is set. No redraw.
    void SetHeight(double height, bool notify);
    bool IsHeader() { return GetProp()->header; }
    // A header row shows the column captions, centred and read-only.
    void SetHeader(bool header);
    bool IsVisible() { return GetProp()->visible; }
    // Keeps the same rows on screen and moves the current row off a hidden one.
    void SetVisible(bool visible);
    void* GetItem() { return GetProp()->item; }
    void SetItem(void* item) { GetProp()->item = item; }
    void SetResizable(bool resizable) { GetProp()->resizable = resizable; }
    bool IsResizable() { return GetProp()->resizable; }

private:
    std::unique_ptr<CKTGridCrossRowProp> m_prop;
};
