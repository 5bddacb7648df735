#pragma once
// A grid row: one cell per column, a height, visibility and the owner's item.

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
    bool contentPending = false;
    // Its pending content was filled, and the grid lists it among such rows.
    bool filled = false;
};

class CKTGridCrossRow {
public:
    // Deletes the cells through the grid's factory.
    virtual ~CKTGridCrossRow();
    virtual CKTGridCrossRowProp* GetProp() { return &m_prop; }

    // The grid's default height, visible, resizable, one new cell per column; with its
    // content pending the cells are made when one is first asked for.
    void Init(CKTGridCross* grid, bool contentPending = false);
    CKTGridCross* GetGrid() { return GetProp()->grid; }
    // Throws std::out_of_range for a bad index. A row whose content is pending has it filled
    // first.
    CKTGridCrossCell* GetCell(int column);
    // A large grid's owner may leave a row's texts and flags to be filled when a cell of it is
    // first asked for (painted, printed, edited, read): the grid's events listener fills it
    // then, through OnFillRow, from what the row shows at that moment.
    // A row filled before is filled again when next read.
    void SetContentPending(bool pending);
    bool IsContentPending() { return GetProp()->contentPending; }
    // A pending row made without cells: the grid's column changes pass it by.
    bool HasNoCellsYet() { return GetProp()->contentPending && GetProp()->cells.empty(); }
    int GetCellCount() { return static_cast<int>(Content()->cells.size()); }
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
    // The same for the row at a known index: a large grid need not search the row out.
    void SetVisibleAt(bool visible, int index);
    void* GetItem() { return GetProp()->item; }
    void SetItem(void* item) { GetProp()->item = item; }
    void SetResizable(bool resizable) { GetProp()->resizable = resizable; }
    bool IsResizable() { return GetProp()->resizable; }

private:
    // The properties with the cells made and filled.
    CKTGridCrossRowProp* Content();
    // One new cell per column of the grid.
    void MakeCells(CKTGridCrossRowProp* prop);
    // Into or out of the grid's list of rows whose pending content was filled.
    void ListFilled(bool filled);

    // Held in the row: every row has its properties, and a grid of a large plan would pay an
    // allocation a row for them apart.
    CKTGridCrossRowProp m_prop;
};
