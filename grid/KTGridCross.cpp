/*
 * Carries the grid's changes to its rows, columns and cells, its links to a host and its nested
 * updates. Rows, cells, column headers and the selection manager are made by the factory object
 * and go back to it for deletion. Adding or removing a row changes the row list and
 * m_visibleRowCount, drops cached layout, then repaints and updates the scroll bars. The cache has
 * to go before rectangles are asked for again, while a deleted row's rectangle is read before the
 * row goes. AttachHost resets the view state and links the host's channels; DetachHost cuts those
 * links and leaves the rows and columns.
 */
#include "grid/KTGridCross.h"

#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossFactoryObject.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTGridCrossProp.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTGridCrossState.h"

#include <algorithm>

namespace {
// Moves the element at `source` in front of `target` in one vector.
template <class T> void MoveElement(std::vector<T>& items, int source, int target) {
    // `target` counts in the old order. In A B C D, moving 0 to 2 gives B A C D, and moving 3 to 1
    // gives A D B C. The insertion shifts a source at or behind the target by one, hence the erase
    // at source + 1.
    T item = items[source];
    items.insert(items.begin() + target, item);
    items.erase(items.begin() + (source < target ? source : source + 1));
}

// A count compared as unsigned against the limit, so that a negative count means all.
int LimitCount(int count, int limit) {
    if (limit <= 0)
        return 0;
    // With a limit of 5, a count of -1 becomes the largest unsigned value and gives 5, 8 gives 5
    // and 3 stays 3.
    return static_cast<unsigned>(count) > static_cast<unsigned>(limit) ? limit : count;
}
} // namespace

CKTGridCross::CKTGridCross() = default;

CKTGridCross::~CKTGridCross() {
    m_stateFactory.reset();
    if (m_selectManager != nullptr)
        GetFactory()->DeleteSelectManager(m_selectManager);
    // The factory goes last, because the selection manager is deleted through it.
    delete m_factory;
}

CKTGridCrossFactoryObject* CKTGridCross::GetFactory() {
    if (m_factory == nullptr)
        m_factory = new CKTGridCrossFactoryObject;
    return m_factory;
}

CKTGridCrossProp* CKTGridCross::GetProp() {
    if (!m_prop)
        m_prop = std::make_unique<CKTGridCrossProp>();
    return m_prop.get();
}

void CKTGridCross::BeginUpdate() {
    // Only the outermost BeginUpdate calls OnBeginUpdate, and only the EndUpdate that brings the
    // depth back to 0 calls OnEndUpdate. Nested changes therefore share one update.
    if (m_updateDepth++ == 0)
        OnBeginUpdate();
}

void CKTGridCross::EndUpdate() {
    // An EndUpdate without a BeginUpdate is ignored, so the depth never goes below 0 here.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        OnEndUpdate();
}

// --- Host binding

void CKTGridCross::Reset() {
    m_eventsListener = nullptr;
    m_stateFactory.reset();
    m_state = nullptr;
    m_stateNumber = -1;
    if (m_selectManager != nullptr)
        GetFactory()->DeleteSelectManager(m_selectManager);
    m_selectManager = nullptr;
    m_editor = nullptr;
    m_immediateRedraw = true;
    m_pendingRedraw = false;
    m_pendingWhole = false;
    m_pendingRects.clear();
    m_editRow = m_editColumn = -1;
    m_currentRow = m_currentColumn = -1;
    m_anchorRow = m_anchorColumn = -1;
    CKTGridCrossProp* prop = GetProp();
    prop->fixedRowCount = 0;
    prop->fixedColumnCount = 0;
    // Set to false so that the SetShowHeaderRow(true) in AttachHost is seen as a change and does
    // not return early.
    prop->showHeaderRow = false;
    prop->horzGridLines = true;
    prop->vertGridLines = true;
    prop->resizeColumns = true;
    prop->resizeRows = false;
    prop->highlightCurrentRow = true;
    prop->highlightCurrentColumn = false;
    prop->defaultRowHeight = SnapY(20.0);
    prop->cellSpacing = -1.0;
    m_horzPos = m_horzMin = m_horzMax = 0;
    m_vertPos = m_vertMin = m_vertMax = 0;
    DropLayoutCache();
}

// Each channel may be null and is then left unlinked. Reset clears the events listener, and so
// does DetachHost, so a listener has to be set after this call to stay.
void CKTGridCross::AttachHost(IKTGDraw* draw, IKTGScrollBroadcaster* scroll,
                              IKTGMouseBroadcaster* mouse, IKTGKeyBroadcaster* key) {
    CUpdate update(this);
    Reset();
    m_drawHost = draw;
    if (draw != nullptr)
        draw->m_drawListener = this;
    m_scrollHost = scroll;
    // The grid is a listener of several channels, each with its own base class; the cast names the
    // base this broadcaster stores.
    if (scroll != nullptr)
        scroll->AddListener(static_cast<IKTGScrollListener*>(this));
    m_mouseHost = mouse;
    if (mouse != nullptr)
        mouse->AddListener(static_cast<IKTGMouseListener*>(this));
    m_keyHost = key;
    if (key != nullptr)
        key->AddListener(static_cast<IKTGKeyListener*>(this));
    GetStateFactory();
    GetSelectManager();
    SetShowHeaderRow(true);
    if (draw != nullptr)
        draw->m_attached = true;
}

void CKTGridCross::DetachHost() {
    m_eventsListener = nullptr;
    if (m_scrollHost != nullptr)
        m_scrollHost->RemoveListener(static_cast<IKTGScrollListener*>(this));
    if (m_mouseHost != nullptr)
        m_mouseHost->RemoveListener(static_cast<IKTGMouseListener*>(this));
    if (m_keyHost != nullptr)
        m_keyHost->RemoveListener(static_cast<IKTGKeyListener*>(this));
    // The host is cleared only if it still draws this grid, so that a grid attached to it later
    // keeps its link.
    if (m_drawHost != nullptr && m_drawHost->m_drawListener == this)
        m_drawHost->m_drawListener = nullptr;
    m_drawHost = nullptr;
    m_scrollHost = nullptr;
    m_mouseHost = nullptr;
    m_keyHost = nullptr;
}

// --- Model

int CKTGridCross::GetRowCount() {
    return static_cast<int>(GetProp()->rows.size());
}

int CKTGridCross::GetColumnCount() {
    return static_cast<int>(GetProp()->columns.size());
}

CKTGridCrossRow* CKTGridCross::GetRow(int row) {
    return GetProp()->rows.at(static_cast<std::size_t>(row));
}

// A negative index turns into a huge size_t, so at() throws std::out_of_range for it just as for
// an index past the end.
CKTGridCrossColumnHeader* CKTGridCross::GetColumn(int column) {
    return GetProp()->columns.at(static_cast<std::size_t>(column));
}

CKTGridCrossCell* CKTGridCross::GetCell(int row, int column) {
    return GetRow(row)->GetCell(column);
}

bool CKTGridCross::IsValidCellIndex(int row, int column) {
    return row >= 0 && row < GetRowCount() && column >= 0 && column < GetColumnCount();
}

// Both ends belong to the range, so a single cell has equal first and last indices; a reversed
// range is refused.
bool CKTGridCross::IsValidRange(const CKTGridCrossRange& range) {
    return range.firstRow >= 0 && range.firstColumn >= 0 && range.lastRow >= 0 &&
           range.lastColumn >= 0 && range.lastRow < GetRowCount() &&
           range.lastColumn < GetColumnCount() && range.firstRow <= range.lastRow &&
           range.firstColumn <= range.lastColumn;
}

int CKTGridCross::FindRow(const CKTGridCrossRow* row) {
    const auto& rows = GetProp()->rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == row)
            return static_cast<int>(i);
    return -1;
}

// A header that is not in the grid gives GetColumnCount(), where FindRow gives -1 for a missing
// row.
int CKTGridCross::FindColumn(const CKTGridCrossColumnHeader* column) {
    const auto& columns = GetProp()->columns;
    return static_cast<int>(std::find(columns.begin(), columns.end(), column) - columns.begin());
}

int CKTGridCross::FindColumnById(int id) {
    // Searched from the right, so of several columns with the same id the last one is found.
    for (int column = GetColumnCount() - 1; column >= 0; --column)
        if (GetColumn(column)->GetId() == id)
            return column;
    return -1;
}

CKTGridCrossColumnHeader* CKTGridCross::GetColumnById(int id) {
    const int column = FindColumnById(id);
    return column < 0 ? nullptr : GetColumn(column);
}

int CKTGridCross::FindFirstNonHeaderRow() {
    for (int row = 0; row < GetRowCount(); ++row)
        if (!GetRow(row)->IsHeader())
            return row;
    return -1;
}

void CKTGridCross::SetCellText(int row, int column, const std::wstring& text) {
    if (!IsValidCellIndex(row, column))
        return;
    GetCell(row, column)->SetText(text);
    InvalidateCell(row, column);
}

int CKTGridCross::AppendRow(bool contentPending) {
    return InsertRow(GetRowCount(), contentPending);
}

// Does for the whole batch what InsertRowObject does for each row: the selection, the layout
// cache, the repaint and the scroll bars are handled once, however many rows are added.
void CKTGridCross::AppendRows(int count, bool contentPending) {
    if (count <= 0)
        return;
    CUpdate update(this);
    ClearSelectionOnly();
    auto& rows = GetProp()->rows;
    const int first = static_cast<int>(rows.size());
    rows.reserve(rows.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CKTGridCrossRow* row = MakeRow(contentPending);
        rows.push_back(row);
        if (row->IsVisible())
            ++m_visibleRowCount;
    }
    DropLayoutCache();
    DoubleRect client;
    DoubleRect rowRect;
    // The first new row decides for all: the others lie below it, so the strip from its top to the
    // bottom of the client area covers them.
    if (ShownRowArea(first, client, rowRect)) {
        const DoubleRect below{client.left, rowRect.top, client.right, client.bottom};
        InvalidateRect(&below);
    }
    UpdateScrollBars();
}

// Fills both rectangles for a partial repaint starting at `row`. The tests run left to right and
// stop at the first failure, so after a false answer the rectangles may be unset and must not be
// used.
bool CKTGridCross::ShownRowArea(int row, DoubleRect& client, DoubleRect& rowRect) {
    return !RepaintsWhole() && IsRowOnScreen(row) && GetRowRect(row, rowRect) &&
           GetClientRect(client);
}

// The row is initialised but not yet in the row list; the caller has to insert it, since nothing
// else holds it.
CKTGridCrossRow* CKTGridCross::MakeRow(bool contentPending) {
    CKTGridCrossRow* row = GetFactory()->NewRow();
    row->Init(this, contentPending);
    return row;
}

int CKTGridCross::InsertRow(int index, bool contentPending) {
    return InsertRowObject(index, MakeRow(contentPending));
}

// Out-of-range indices are pulled in: in a grid of 10 rows, -3 inserts at 0 and 50 at 10. The
// answer is the index really used.
int CKTGridCross::InsertRowObject(int index, CKTGridCrossRow* row) {
    CUpdate update(this);
    index = std::max(index, 0);
    ClearSelectionOnly();
    auto& rows = GetProp()->rows;
    index = std::min(index, static_cast<int>(rows.size()));
    rows.insert(static_cast<std::size_t>(index), row);
    // m_visibleRowCount is kept by hand, so code that adds, removes, shows or hides a row has to
    // adjust it as well.
    if (row->IsVisible())
        ++m_visibleRowCount;
    DropLayoutCacheForInsertedRow(index, row->IsVisible());
    DoubleRect client;
    DoubleRect rowRect;
    if (ShownRowArea(index, client, rowRect)) {
        // The rows below are moved by the new row's height and only the new row is then painted; a
        // last row has nothing below it to move.
        if (index < GetRowCount() - 1)
            ScrollArea(0, row->GetVisibleHeight(),
                       DoubleRect{client.left, rowRect.top, client.right, client.bottom});
        InvalidateRect(&rowRect);
    }
    UpdateScrollBars();
    return index;
}

void CKTGridCross::DeleteRow(int index) {
    CUpdate update(this);
    CancelEdit();
    // m_currentRow is an index, and after the removal it may name a different row, so it is set
    // again.
    if (RemoveRow(index))
        SetCurrentRow(m_currentRow);
}

void CKTGridCross::DeleteRows(const std::vector<int>& rows) {
    CUpdate update(this);
    CancelEdit();
    bool removed = false;
    // Taken from the back, so the list must be ascending and without duplicates. For 2 and 5, row
    // 5 goes first and 2 still names the same row; from the front, 5 would have become 4. A
    // repeated index would also delete the row that moved into its place.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        removed |= RemoveRow(*row);
    // The current row is placed once, after all of them: placing it after each brought it to
    // the screen, with the scroll bars made anew, for every row of a deleted phase.
    if (removed)
        SetCurrentRow(m_currentRow);
}

// Refuses header rows and indices out of range. It neither cancels the edit nor sets the current
// row again; DeleteRow and DeleteRows do both around it.
bool CKTGridCross::RemoveRow(int index) {
    if (index < 0 || index >= GetRowCount() || GetRow(index)->IsHeader())
        return false;
    CKTGridCrossRow* row = GetRow(index);
    DoubleRect rowRect;
    // The rectangle, height and visibility are read now, because the row object is deleted before
    // they are used.
    const bool shown = IsRowOnScreen(index) && GetRowRect(index, rowRect);
    const double height = row->GetVisibleHeight();
    const bool visible = row->IsVisible();
    // The listener is told while the row is still in the list, so it can still look the row up.
    if (m_eventsListener != nullptr)
        m_eventsListener->OnDeletingRow(this, row);
    ClearSelectionOnly();
    if (visible)
        --m_visibleRowCount;
    GetProp()->rows.erase(static_cast<std::size_t>(index));
    GetFactory()->DeleteRow(row);
    // Deleting may leave fewer rows than were fixed: with 3 rows, all fixed, the count drops to 2.
    GetProp()->fixedRowCount = std::min(GetProp()->fixedRowCount, GetRowCount());
    DropLayoutCacheForDeletedRow(index, visible);
    DoubleRect client;
    if (shown && GetClientRect(client)) {
        ScrollArea(0, -height, DoubleRect{client.left, rowRect.top, client.right, client.bottom});
        DoubleRect below{client.left, rowRect.top, client.right, client.bottom - height};
        InvalidateRect(&below);
    }
    // Also for a row scrolled out above, whose loss shortens the scroll range.
    UpdateScrollBars();
    return true;
}

void CKTGridCross::DeleteAllRows() {
    CUpdate update(this);
    // Runs from the bottom so that a deletion does not shift the indices still to come. The header
    // row stays, since RemoveRow refuses it.
    for (int row = GetRowCount() - 1; row >= 0; --row)
        DeleteRow(row);
}

bool CKTGridCross::SwapRows(int first, int second) {
    if (first < 0 || second < 0 || first >= GetRowCount() || second >= GetRowCount() ||
        GetColumnCount() < 1 || GetRow(first)->IsHeader() || GetRow(second)->IsHeader())
        return false;
    CUpdate update(this);
    std::swap(GetProp()->rows[first], GetProp()->rows[second]);
    DropLayoutCache();
    InvalidateRow(first);
    InvalidateRow(second);
    EnsureVisible(m_currentRow, m_currentColumn);
    return true;
}

void CKTGridCross::SetFixedRowCount(int count) {
    GetProp()->fixedRowCount = LimitCount(count, GetRowCount());
    DropLayoutCache();
}

int CKTGridCross::GetFixedRowCount() {
    return GetProp()->fixedRowCount;
}

void CKTGridCross::SetDefaultRowHeight(double height) {
    // Heights below 5 are raised to 5 before snapping.
    GetProp()->defaultRowHeight = SnapY(std::max(height, 5.0));
}

double CKTGridCross::GetDefaultRowHeight() {
    return GetProp()->defaultRowHeight;
}

int CKTGridCross::AppendColumn(double width, const std::wstring& caption) {
    return InsertColumn(GetColumnCount(), width, caption);
}

// The index is clamped to the existing columns, and the one really used is returned.
int CKTGridCross::InsertColumn(int index, double width, const std::wstring& caption) {
    CUpdate update(this);
    CKTGridCrossColumnHeader* column = GetFactory()->NewColumnHeader();
    column->Init(this);
    column->SetText(caption);
    column->SetWidth(width);
    auto& columns = GetProp()->columns;
    index = std::clamp(index, 0, static_cast<int>(columns.size()));
    columns.insert(columns.begin() + index, column);
    // Keeps each row's cells parallel to the columns. Rows that have no cells yet are passed over,
    // and in a row with fewer cells than the index the new one goes to the end: index 4 in a row
    // of 2 cells becomes 2.
    GetProp()->rows.ForEach([&](CKTGridCrossRow* row) {
        auto& cells = row->GetProp()->cells;
        if (row->HasNoCellsYet())
            return;
        CKTGridCrossCell* cell = GetFactory()->NewCell();
        cell->Init(row);
        cells.insert(cells.begin() + std::min(index, static_cast<int>(cells.size())), cell);
    });
    DropLayoutCache();
    RefreshHeaderRow();
    UpdateScrollBars();
    return index;
}

// The column is put in front of the one now at `target`, so a move to the right ends one short: 1
// moved to 3 ends at 2. A fixed column cannot be the source.
void CKTGridCross::MoveColumn(int source, int target) {
    const int count = GetColumnCount();
    if (source < GetFixedColumnCount() || source >= count || target < 0 || target >= count)
        return;
    CUpdate update(this);
    MoveElement(GetProp()->columns, source, target);
    // The cells take the same move as their column, or they would stand under the wrong header.
    GetProp()->rows.ForEach([&](CKTGridCrossRow* row) {
        if (!row->HasNoCellsYet())
            MoveElement(row->GetProp()->cells, source, target);
    });
    DropLayoutCache();
    InvalidateRect(nullptr);
}

void CKTGridCross::SetFixedColumnCount(int count) {
    GetProp()->fixedColumnCount = LimitCount(count, GetColumnCount());
    DropLayoutCache();
}

int CKTGridCross::GetFixedColumnCount() {
    return GetProp()->fixedColumnCount;
}

void CKTGridCross::SetShowHeaderRow(bool show) {
    CUpdate update(this);
    if (GetProp()->showHeaderRow == show)
        return;
    GetProp()->showHeaderRow = show;
    if (show)
        AddHeaderRow();
    else
        RemoveHeaderRow();
}

void CKTGridCross::AddHeaderRow() {
    if (GetRowCount() > 0 && GetRow(0)->IsHeader())
        return;
    CKTGridCrossRow* row = GetFactory()->NewRow();
    row->Init(this);
    InsertRowObject(0, row);
    row->SetHeader(true);
    // The header counts as one of the fixed rows; RemoveHeaderRow takes that one off again.
    ++GetProp()->fixedRowCount;
    // InsertRowObject worked with the old fixed count and a row not yet marked as header, so the
    // layout and scroll bars are brought up to date once more.
    DropLayoutCache();
    UpdateScrollBars();
}

// Removes the row itself rather than through RemoveRow, which refuses header rows.
void CKTGridCross::RemoveHeaderRow() {
    if (GetRowCount() == 0 || !GetRow(0)->IsHeader())
        return;
    CKTGridCrossRow* row = GetRow(0);
    if (m_eventsListener != nullptr)
        m_eventsListener->OnDeletingRow(this, row);
    if (row->IsVisible())
        --m_visibleRowCount;
    GetProp()->rows.erase(0);
    GetFactory()->DeleteRow(row);
    GetProp()->fixedRowCount = std::max(GetProp()->fixedRowCount - 1, 0);
    DropLayoutCache();
    InvalidateRect(nullptr);
    UpdateScrollBars();
}

void CKTGridCross::RefreshHeaderRow() {
    if (GetRowCount() == 0 || !GetRow(0)->IsHeader())
        return;
    GetRow(0)->SetHeader(true);
    InvalidateRow(0);
    UpdateScrollBars();
}

void CKTGridCross::DestroyContents() {
    CUpdate update(this);
    auto& rows = GetProp()->rows;
    // All rows are announced before the first is deleted, so the listener still finds the whole
    // grid intact.
    if (m_eventsListener != nullptr)
        rows.ForEach([this](CKTGridCrossRow* row) { m_eventsListener->OnDeletingRow(this, row); });
    // From here until the clear, the list holds pointers to deleted rows, so nothing in between
    // may look a row up.
    rows.ForEach([this](CKTGridCrossRow* row) { GetFactory()->DeleteRow(row); });
    rows.clear();
    m_filledRows.clear();
    for (CKTGridCrossColumnHeader* column : GetProp()->columns)
        GetFactory()->DeleteColumnHeader(column);
    GetProp()->columns.clear();
    m_visibleRowCount = 0;
    DropLayoutCache();
}

// Made on first use and again after Reset has deleted it, so callers here need no null check.
CKTGridCrossSelectManager* CKTGridCross::GetSelectManager() {
    if (m_selectManager == nullptr) {
        m_selectManager = GetFactory()->NewSelectManager();
        m_selectManager->Init(this);
    }
    return m_selectManager;
}

// Only stores the option, as do the five setters below; none of them asks for a repaint.
void CKTGridCross::SetHorzGridLines(bool on) {
    GetProp()->horzGridLines = on;
}

void CKTGridCross::SetVertGridLines(bool on) {
    GetProp()->vertGridLines = on;
}

void CKTGridCross::SetColumnResizing(bool on) {
    GetProp()->resizeColumns = on;
}

void CKTGridCross::SetRowResizing(bool on) {
    GetProp()->resizeRows = on;
}

void CKTGridCross::SetHighlightCurrentRow(bool on) {
    GetProp()->highlightCurrentRow = on;
}

void CKTGridCross::SetHighlightCurrentColumn(bool on) {
    GetProp()->highlightCurrentColumn = on;
}

void CKTGridCross::ClearSelectionOnly() {
    GetSelectManager()->ClearSelection();
}

// Called after the row's visibility has changed and, when `positionMoved` is true, after m_vertPos
// has been moved to match, since the new position is read here.
void CKTGridCross::RowVisibilityChanged(bool shown, int index, bool positionMoved) {
    m_visibleRowCount += shown ? 1 : -1;
    DropOffsetMarksFrom(index);
    if (TopRowCachedAbove(index))
        return;
    // A row above it moved the position with it, and the same row is reached in one step more
    // or fewer; the row the walk starts from is not a step.
    if (positionMoved && index > GetFixedRowCount() && TopRowWalkedWhole()) {
        m_topRow.position = m_vertPos;
        m_topRow.steps = m_vertPos;
        return;
    }
    // In the other cases the cached top row may be wrong, so it is marked invalid.
    m_topRow.valid = false;
}
