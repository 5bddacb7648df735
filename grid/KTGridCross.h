#pragma once
// The windowless spreadsheet: rows of cells under column headers, laid out on a host's client
// area, scrolled by whole rows and columns, painted through the host and driven by its mouse,
// key and scroll input. All geometry is in the host's logical units.

#include "grid/KTGDraw.h"
#include "grid/KTGKeyBroadcaster.h"
#include "grid/KTGMouseBroadcaster.h"
#include "grid/KTGScrollBroadcaster.h"
#include "grid/KTGridCrossRange.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CKTGridCrossCell;
class CKTGridCrossColumnHeader;
class CKTGridCrossEventsListener;
class CKTGridCrossFactoryObject;
class CKTGridCrossInplaceEdit;
class CKTGridCrossRow;
class CKTGridCrossSelectManager;
class CKTGridCrossState;
class CKTGridCrossStateFactory;
struct CKTGridCrossProp;

class CKTGridCross : public IKTGScrollListener,
                     public IKTGDrawListener,
                     public IKTGMouseListener,
                     public IKTGKeyListener {
public:
    CKTGridCross();
    CKTGridCross(const CKTGridCross&) = delete;
    CKTGridCross& operator=(const CKTGridCross&) = delete;

    // Scrolling by the host's scroll bars.
    int LineLeft(int) override;
    int LineRight(int) override;
    int PageLeft(int) override;
    int PageRight(int) override;
    int ThumbHorz(int position) override;
    int LineUp(int) override;
    int LineDown(int) override;
    int PageUp(int) override;
    int PageDown(int) override;
    int ThumbVert(int position) override;
    int ScrollHorzBy(int delta) override;
    int ScrollVertBy(int delta) override;

    // Rows and column headers still in the model are not deleted here: hosts call
    // DestroyContents first.
    ~CKTGridCross() override;
    virtual CKTGridCrossFactoryObject* GetFactory();
    virtual double SnapX(double x) { return x; }
    virtual double SnapY(double y) { return y; }
    virtual CKTGridCrossProp* GetProp();
    virtual void OnBeginUpdate() {}
    virtual void OnEndUpdate() {}

    // --- Host binding
    void AttachHost(IKTGDraw* draw, IKTGScrollBroadcaster* scroll, IKTGMouseBroadcaster* mouse,
                    IKTGKeyBroadcaster* key);
    // Leaves the host's broadcasters and its draw link; the host then calls DestroyContents.
    void DetachHost();
    void Reset();
    // The host of the draw-listener link, which the host clears when it goes first.
    IKTGDraw* GetDrawHost() const { return m_drawHost; }
    void SetEventsListener(CKTGridCrossEventsListener* listener) { m_eventsListener = listener; }
    CKTGridCrossEventsListener* GetEventsListener() const { return m_eventsListener; }

    void BeginUpdate();
    void EndUpdate();

    // --- Model
    int GetRowCount();
    int GetColumnCount();
    // Throw std::out_of_range for a bad index.
    CKTGridCrossRow* GetRow(int row);
    CKTGridCrossColumnHeader* GetColumn(int column);
    CKTGridCrossCell* GetCell(int row, int column);
    bool IsValidCellIndex(int row, int column);
    bool IsValidCell(int row, int column) { return IsValidCellIndex(row, column); }
    bool IsValidRange(const CKTGridCrossRange& range);
    int FindRow(const CKTGridCrossRow* row);
    // The column count when absent.
    int FindColumn(const CKTGridCrossColumnHeader* column);
    // The last column with the id; -1 when none.
    int FindColumnById(int id);
    CKTGridCrossColumnHeader* GetColumnById(int id);
    int FindFirstNonHeaderRow();
    void SetCellText(int row, int column, const std::wstring& text);

    // A row made with its content pending has no cells until one is asked for (see
    // CKTGridCrossRow::SetContentPending).
    int AppendRow(bool contentPending = false);
    // Appends `count` rows in one step: the selection, the layout and the scroll bars are
    // brought up to date once, not once a row, when a view fills a large grid.
    void AppendRows(int count, bool contentPending = false);
    int InsertRow(int index, bool contentPending = false);
    int InsertRowObject(int index, CKTGridCrossRow* row);
    void DeleteRow(int index);
    // The rows at the indexes, ascending, deleted as DeleteRow deletes each, from the last on;
    // the current row is placed once.
    void DeleteRows(const std::vector<int>& rows);
    void DeleteAllRows();
    bool SwapRows(int first, int second);
    void SetFixedRowCount(int count);
    int GetFixedRowCount();
    void SetDefaultRowHeight(double height);
    double GetDefaultRowHeight();

    int AppendColumn(double width, const std::wstring& caption);
    int InsertColumn(int index, double width, const std::wstring& caption);
    void MoveColumn(int source, int target);
    void SetFixedColumnCount(int count);
    int GetFixedColumnCount();

    void SetShowHeaderRow(bool show);
    void RefreshHeaderRow();
    void DestroyContents();
    CKTGridCrossSelectManager* GetSelectManager();

    void SetHorzGridLines(bool on);
    void SetVertGridLines(bool on);
    void SetColumnResizing(bool on);
    void SetRowResizing(bool on);
    void SetHighlightCurrentRow(bool on);
    void SetHighlightCurrentColumn(bool on);

    // --- Layout (on the current scroll positions; nothing changes)
    bool GetClientRect(DoubleRect& rect);
    double GetFixedRowsHeight();
    double GetFixedColumnsWidth();
    void GetTopLeftCell(int& row, int& column);
    bool GetVisibleRange(CKTGridCrossRange& range, DoubleRect* rect = nullptr);
    bool GetFullyVisibleRange(CKTGridCrossRange& range);
    bool GetCellOrigin(int row, int column, double& x, double& y);
    bool GetCellRect(int row, int column, DoubleRect& rect);
    bool GetRangeRect(const CKTGridCrossRange& range, DoubleRect& rect);
    bool GetRowRect(int row, DoubleRect& rect);
    bool GetColumnRect(int column, DoubleRect& rect);
    bool GetRangeClipRect(const CKTGridCrossRange& range, DoubleRect& rect);
    void HitTest(double x, double y, bool includeFixed, int& row, int& column);
    int FindPrevVisibleRow(int index);
    int FindNextVisibleRow(int index);
    int FindNextVisibleColumn(int index);
    int FindPrevVisibleColumn(int index);
    int VisibleColumnDistance(int a, int b);
    int VisibleRowDistance(int a, int b);
    // The cached first shown row and column are recomputed after any change of rows,
    // columns, visibility or fixed counts.
    void DropLayoutCache();
    // The same for a row just inserted at the index, or deleted there (`visible` as it was),
    // which moves the first shown row only when it lies at or above it.
    void DropLayoutCacheForInsertedRow(int index, bool visible);
    void DropLayoutCacheForDeletedRow(int index, bool visible);
    // A fixed row, or one between the first and the last (partly) shown row.
    bool IsRowOnScreen(int row);
    // The rows whose pending content has been filled (CKTGridCrossRow::SetContentPending), in
    // no order: few in a large grid, where most rows are never read.
    const std::unordered_set<CKTGridCrossRow*>& GetFilledRows() const { return m_filledRows; }

    // --- Scrolling and redrawing
    int GetHorzScrollPos() const { return m_horzPos; }
    int GetVertScrollPos() const { return m_vertPos; }
    int GetHorzScrollMax() {
        FlushScrollBars();
        return m_horzMax;
    }
    int GetVertScrollMax() {
        FlushScrollBars();
        return m_vertMax;
    }
    void SetHorzScrollPos(int position);
    void SetVertScrollPos(int position);
    void EnsureVisible(int row, int column);
    // Inside a deferred-paint bracket the work waits for the bracket's end, or for the first
    // operation that needs the scroll ranges, so that a bulk fill recomputes them once.
    void UpdateScrollBars();
    // Widens the column to `width` when it is narrower, as the grid's owner asks, not as the
    // user drags it: the owner is not told, and nothing it keeps of the columns changes.
    void WidenColumn(int column, double width);
    // Null means the whole client area.
    void InvalidateRect(const DoubleRect* rect);
    void InvalidateCell(int row, int column);
    void InvalidateRow(int row);
    void InvalidateColumn(int column);
    void ScrollArea(double dx, double dy, const DoubleRect& rect);
    void BeginDeferredPaint();
    void EndDeferredPaint();
    void NotifyVerticalScrollOffset();
    void SetFocus();

    // --- Mouse, current cell, selection
    int OnLButtonUp(int modifiers, double x, double y) override;
    int OnLButtonDown(int modifiers, double x, double y) override;
    int OnMouseMove(int modifiers, double x, double y) override;
    int OnLButtonDblClk(int modifiers, double x, double y) override;
    int OnRButtonUp(int modifiers, double x, double y) override;
    int OnRButtonDown(int modifiers, double x, double y) override;
    int OnMouseLeave(int modifiers, double x, double y) override;
    void SetMouseState(int number);
    // The number of the current mouse state.
    int GetMouseState() const { return m_stateNumber; }
    CKTGridCrossStateFactory* GetStateFactory();

    void SetCurrentCell(int row, int column, bool clearSelection);
    CKTGridCrossCell* GetCurrentCell(int& row, int& column);
    int GetCurrentRow();
    void SetCurrentRow(int row);
    bool IsInCurrentRowOrColumn(int row, int column);
    void SelectAll();
    void ClearSelectionAndNotify();
    void GetAnchor(int& row, int& column) const {
        row = m_anchorRow;
        column = m_anchorColumn;
    }

    // --- Keys and in-place editing
    int OnKeyDown(unsigned key, int modifiers) override;
    int OnChar(unsigned character, int modifiers) override;
    void StartEdit(int row, int column, unsigned character);
    void CommitEdit();
    void CancelEdit();
    CKTGridCrossInplaceEdit* GetActiveEditor() const { return m_editor; }
    void GetEditCell(int& row, int& column) const {
        row = m_editRow;
        column = m_editColumn;
    }

    // --- Painting
    void Paint() override;
    void PaintBlock(double x, double y, int firstRow, int lastRow, int firstColumn, int lastColumn,
                    double zoomX, double zoomY) override;
    void PaintCell(IKTGDraw* host, int row, int column, const DoubleRect& rect, bool printing);

    // The cells and states read these directly.
    int m_currentRow = -1;
    int m_currentColumn = -1;

private:
    // DeleteRow without placing the current row; false when there is no such row to delete.
    bool RemoveRow(int index);
    friend class CKTGridCrossRow;
    friend class CKTGridCrossColumnHeader;

    // A new row of this grid from the factory, not yet in the grid.
    CKTGridCrossRow* MakeRow(bool contentPending);
    // The client and the row's rectangle, when the row shows on screen and the grid is not
    // to be painted whole anyway: what a row put in place scrolls and paints again.
    bool ShownRowArea(int row, DoubleRect& client, DoubleRect& rowRect);

    // A bracket that closes on every exit path.
    class CUpdate {
    public:
        explicit CUpdate(CKTGridCross* grid) : m_grid(grid) { m_grid->BeginUpdate(); }
        ~CUpdate() { m_grid->EndUpdate(); }

    private:
        CKTGridCross* m_grid;
    };

    struct CTopLeftCache {
        bool valid = false;
        int position = 0;
        int index = 0;
        int steps = 0; // visible units actually walked
    };

    int WalkFirstShown(bool rows, int& steps);
    int FirstShownRow();
    int FirstShownColumn();
    double RowExtent(int row);
    double ColumnExtent(int column);
    int VisibleNonFixedRows();
    int VisibleNonFixedColumns();
    // `positionMoved` when the change, above the first shown row, moved the scroll position with
    // it.
    void RowVisibilityChanged(bool shown, int index, bool positionMoved);
    // The cached first shown row was reached by a whole walk and lies above the index: a change
    // at the index leaves the rows that walk passed as they were.
    bool TopRowCachedAbove(int index) const;
    // The cached first shown row is valid and was reached by a walk the last row did not cut.
    bool TopRowWalkedWhole() const;
    void RemoveHeaderRow();
    void AddHeaderRow();
    void ClearSelectionOnly();
    void InvalidateCurrentMark(int row, int column, int newRow, int newColumn);
    // The height of the rows scrolled out above the first shown one, added up from row 1 on.
    double ScrollOffsetAbove();
    // The sums kept for ScrollOffsetAbove that a row changed, inserted or deleted at the index
    // makes wrong are dropped.
    void DropOffsetMarksFrom(int index);
    // Both scroll axes share one body; `rows` picks the axis.
    void SetScrollPos(bool rows, int position);
    void PaintCells(const DoubleRect& client);
    // Inside a deferred paint that will repaint everything: finding a row's place to repaint
    // it is wasted work.
    bool RepaintsWhole() const { return !m_immediateRedraw && m_pendingWhole; }
    void FlushScrollBars();
    void RecomputeScrollBars();
    // How many of the rows scrolled out above the first shown row fit into the room left
    // below the last row: none while the rows fill the client.
    int RowsFittingBelowLast(int firstShown);

    CKTGridCrossEventsListener* m_eventsListener = nullptr;
    IKTGScrollBroadcaster* m_scrollHost = nullptr;
    IKTGMouseBroadcaster* m_mouseHost = nullptr;
    IKTGKeyBroadcaster* m_keyHost = nullptr;
    std::unique_ptr<CKTGridCrossStateFactory> m_stateFactory;
    CKTGridCrossState* m_state = nullptr;
    int m_stateNumber = -1;
    CKTGridCrossSelectManager* m_selectManager = nullptr;
    bool m_immediateRedraw = true;
    bool m_pendingRedraw = false;
    CKTGridCrossInplaceEdit* m_editor = nullptr;
    int m_editRow = -1;
    int m_editColumn = -1;
    int m_anchorRow = -1;
    int m_anchorColumn = -1;
    CKTGridCrossFactoryObject* m_factory = nullptr;
    std::unique_ptr<CKTGridCrossProp> m_prop;
    int m_updateDepth = 0;
    int m_deferredDepth = 0;
    int m_horzPos = 0;
    int m_horzMin = 0;
    int m_horzMax = 0;
    int m_vertPos = 0;
    int m_vertMin = 0;
    int m_vertMax = 0;
    std::vector<DoubleRect> m_pendingRects;
    // A whole-client redraw in the pending list makes every other one redundant.
    bool m_pendingWhole = false;
    bool m_scrollBarsPending = false;
    CTopLeftCache m_topRow;
    // The height of the rows from row 1 up to every kOffsetMarkRows-th row, each added up in
    // the same order as a sum from the top: far down a large plan the height above the screen
    // goes on from the nearest mark, not from the top, and gives the same number.
    std::vector<double> m_offsetMarks;
    std::unordered_set<CKTGridCrossRow*> m_filledRows;
    CTopLeftCache m_leftColumn;
    int m_visibleRowCount = 0;
};
