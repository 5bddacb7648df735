// Mouse dispatch, the current cell, keys and the in-place editing protocol.

#include "grid/KTGridCross.h"

#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTGridCrossProp.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTGridCrossState.h"

#include <algorithm>

namespace {
// kKeySpace also serves OnChar, since a space has the same number as a key and as a character.
enum : unsigned {
    kKeyEnter = 13,
    kKeyShift = 16,
    kKeyControl = 17,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyPageUp = 33,
    kKeyPageDown = 34,
    kKeyEnd = 35,
    kKeyHome = 36,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
};
} // namespace

// --- Mouse

CKTGridCrossStateFactory* CKTGridCross::GetStateFactory() {
    if (!m_stateFactory)
        m_stateFactory = std::make_unique<CKTGridCrossStateFactory>(this);
    return m_stateFactory.get();
}

// A number the factory has no state for changes nothing: the old state, its number and the cursor
// all stay.
void CKTGridCross::SetMouseState(int number) {
    CKTGridCrossState* state = GetStateFactory()->GetState(number);
    if (state == nullptr)
        return;
    m_state = state;
    m_stateNumber = number;
    if (m_drawHost != nullptr)
        m_drawHost->SetCursor(state->GetCursorKind());
}

// The handlers differ only in name: each passes the event to the current state and returns its
// answer. The first event finds no state yet and enters kGStateNothing.
#define KT_GRID_DISPATCH(Name)                                                                     \
    int CKTGridCross::Name(int modifiers, double x, double y) {                                    \
        if (m_state == nullptr)                                                                    \
            SetMouseState(kGStateNothing);                                                         \
        return m_state->Name(modifiers, x, y);                                                     \
    }
KT_GRID_DISPATCH(OnLButtonUp)
KT_GRID_DISPATCH(OnLButtonDown)
KT_GRID_DISPATCH(OnMouseMove)
KT_GRID_DISPATCH(OnLButtonDblClk)
KT_GRID_DISPATCH(OnRButtonUp)
KT_GRID_DISPATCH(OnRButtonDown)
KT_GRID_DISPATCH(OnMouseLeave)
#undef KT_GRID_DISPATCH

// --- Current cell

void CKTGridCross::InvalidateCurrentMark(int row, int column, int newRow, int newColumn) {
    // SetCurrentCell calls this twice, for the cell left and for the cell entered, each time with
    // the other as the new one. With both highlights on, a move from (3,2) to (5,2) repaints row
    // 3, then row 5, and leaves column 2 alone because its highlight stays where it was.
    const CKTGridCrossProp* prop = GetProp();
    const bool byRow = prop->highlightCurrentRow && row != newRow;
    const bool byColumn = prop->highlightCurrentColumn && column != newColumn;
    if (byRow)
        InvalidateRow(row);
    if (byColumn)
        InvalidateColumn(column);
    if (!byRow && !byColumn)
        InvalidateCell(row, column);
}

void CKTGridCross::SetCurrentCell(int row, int column, bool clearSelection) {
    // Saves an open edit before anything moves. EnsureVisible below may scroll, and scrolling
    // cancels an edit unsaved.
    CommitEdit();
    CKTGridCrossSelectManager* selection = GetSelectManager();
    if (clearSelection) {
        selection->ClearSelection();
        selection->Notify(true);
    }
    // Kept because the members are overwritten before the second InvalidateCurrentMark call needs
    // the old position.
    const int oldRow = m_currentRow;
    const int oldColumn = m_currentColumn;
    if (IsValidCellIndex(oldRow, oldColumn))
        InvalidateCurrentMark(oldRow, oldColumn, row, column);
    if (IsValidCellIndex(row, column) && GetRow(row)->IsVisible() &&
        GetColumn(column)->IsVisible() && !GetRow(row)->IsHeader()) {
        // A cell already inside the selection, such as the end of a range just extended with
        // Shift, is not selected a second time.
        if (!selection->IsSelected(row, column))
            selection->SelectCell(row, column);
        m_currentRow = row;
        m_currentColumn = column;
        InvalidateCurrentMark(row, column, oldRow, oldColumn);
        selection->Notify(true);
        EnsureVisible(row, column);
    } else {
        // An index out of range, a hidden row or column, or a header row leaves the grid with no
        // current cell.
        m_currentRow = -1;
        m_currentColumn = -1;
    }
    // Told on every call, even if the same cell was set again or none is current now.
    if (m_eventsListener != nullptr)
        m_eventsListener->OnCurrentCellChanged(this);
    SetFocus();
}

CKTGridCrossCell* CKTGridCross::GetCurrentCell(int& row, int& column) {
    // A stored index that no longer fits the grid is dropped here, so the caller gets -1, -1 and
    // null.
    if (!IsValidCellIndex(m_currentRow, m_currentColumn))
        m_currentRow = m_currentColumn = -1;
    row = m_currentRow;
    column = m_currentColumn;
    return row < 0 ? nullptr : GetCell(row, column);
}

int CKTGridCross::GetCurrentRow() {
    // Answers the stored index without the range check GetCurrentCell makes; -1 means no current
    // cell.
    return m_currentRow;
}

void CKTGridCross::SetCurrentRow(int row) {
    // Row 0 is refused even when the grid has no fixed rows.
    if (row < 1 || row < GetFixedRowCount())
        return;
    // Keeps the current column, or takes the first one after the fixed columns. A row past the end
    // becomes the last: with 10 rows, 15 gives 9.
    const int column = m_currentColumn >= 0 ? m_currentColumn : GetFixedColumnCount();
    SetCurrentCell(std::min(row, GetRowCount() - 1), column, true);
}

bool CKTGridCross::IsInCurrentRowOrColumn(int row, int column) {
    const CKTGridCrossProp* prop = GetProp();
    // With both highlights off this is false even for the current cell itself.
    return (prop->highlightCurrentRow && row == m_currentRow) ||
           (prop->highlightCurrentColumn && column == m_currentColumn);
}

void CKTGridCross::SelectAll() {
    GetSelectManager()->SelectAllRows();
    GetSelectManager()->Notify(true);
}

void CKTGridCross::ClearSelectionAndNotify() {
    GetSelectManager()->ClearSelection();
    GetSelectManager()->Notify(true);
}

// --- Keys

int CKTGridCross::OnKeyDown(unsigned key, int modifiers) {
    if (key == kKeyShift || key == kKeyControl)
        return 0;
    // Without a usable current cell the key is spent on choosing the top left scrollable cell. It
    // does nothing more, and the listener does not hear of it.
    if (!IsValidCellIndex(m_currentRow, m_currentColumn) || !GetRow(m_currentRow)->IsVisible() ||
        !GetColumn(m_currentColumn)->IsVisible()) {
        int row = 0;
        int column = 0;
        GetTopLeftCell(row, column);
        SetCurrentCell(row, column, true);
        return 0;
    }
    const bool ctrl = (modifiers & kGModCtrl) != 0;
    const bool shift = (modifiers & kGModShift) != 0;
    int targetRow = m_currentRow;
    int targetColumn = m_currentColumn;
    bool handled = false;
    // The keys below only choose a target; the move itself comes after the switch. While an editor
    // is open no target is chosen, so arrows and paging do not move the current cell.
    if (!ctrl && m_editor == nullptr) {
        switch (key) {
        case kKeyEnter:
            // Must be set here: StartEdit may open an editor, and the editor block further down
            // would commit it at once for the same Enter.
            handled = true;
            StartEdit(m_currentRow, m_currentColumn, 0);
            break;
        case kKeyPageUp: {
            handled = true;
            // The view scrolls first and the current row then moves by the same number of indices.
            // If the first shown row goes from 40 to 20, current row 45 becomes 25, or the nearest
            // visible row above it.
            const int firstBefore = FirstShownRow();
            PageUp(0);
            const int firstAfter = FirstShownRow();
            // The view could not scroll further, so the target is the first row after the fixed
            // ones.
            if (firstAfter == firstBefore) {
                targetRow = GetFixedRowCount();
            } else {
                const int moved =
                    std::max(m_currentRow - (firstBefore - firstAfter), GetFixedRowCount());
                const int visible = FindPrevVisibleRow(moved);
                targetRow = visible >= 0 ? visible : m_currentRow;
            }
            break;
        }
        case kKeyPageDown: {
            handled = true;
            const int firstBefore = FirstShownRow();
            PageDown(0);
            const int firstAfter = FirstShownRow();
            if (firstAfter == firstBefore) {
                targetRow = GetRowCount() - 1;
            } else {
                // If the first shown row goes from 10 to 25, current row 12 becomes 27. The result
                // is held to the last row, and a hidden one gives way to the next visible row
                // below.
                const int moved =
                    std::min(m_currentRow + (firstAfter - firstBefore), GetRowCount() - 1);
                const int visible = FindNextVisibleRow(moved);
                targetRow = visible >= 0 ? visible : m_currentRow;
            }
            break;
        }
        case kKeyEnd: {
            handled = true;
            const int column = FindPrevVisibleColumn(GetColumnCount() - 1);
            if (column >= 0)
                targetColumn = column;
            break;
        }
        case kKeyHome: {
            handled = true;
            const int column = FindNextVisibleColumn(GetFixedColumnCount());
            if (column >= 0)
                targetColumn = column;
            break;
        }
        case kKeyLeft: {
            handled = true;
            // The search stops at the fixed columns and answers -1 there. The target then stays
            // put, and the key ends as not handled.
            const int column = FindPrevVisibleColumn(m_currentColumn - 1);
            if (column >= 0)
                targetColumn = column;
            break;
        }
        case kKeyUp: {
            handled = true;
            const int row = FindPrevVisibleRow(m_currentRow - 1);
            if (row >= 0)
                targetRow = row;
            break;
        }
        case kKeyRight: {
            handled = true;
            const int column = FindNextVisibleColumn(m_currentColumn + 1);
            if (column >= 0)
                targetColumn = column;
            break;
        }
        case kKeyDown: {
            handled = true;
            const int row = FindNextVisibleRow(m_currentRow + 1);
            if (row >= 0)
                targetRow = row;
            break;
        }
        default:
            break;
        }
    }
    bool skipMove = false;
    if (ctrl && m_editor == nullptr && !handled) {
        // With Ctrl, both keys of each pair go to the last or first visible scrollable row and
        // keep the column.
        if (key == kKeyPageDown || key == kKeyEnd) {
            const int row = FindPrevVisibleRow(GetRowCount() - 1);
            if (row >= 0)
                targetRow = row;
            handled = true;
        } else if (key == kKeyPageUp || key == kKeyHome) {
            const int row = FindNextVisibleRow(GetFixedRowCount());
            if (row >= 0)
                targetRow = row;
            handled = true;
        } else {
            skipMove = true;
        }
    }
    if (!ctrl && m_editor != nullptr && !handled) {
        if (key == kKeyEnter) {
            CommitEdit();
            SetFocus();
            handled = true;
        } else if (key == kKeyEscape) {
            CancelEdit();
            SetFocus();
            handled = true;
        }
    }
    // Moving onto the same cell is no move at all, so the key counts as not handled.
    if (targetRow == m_currentRow && targetColumn == m_currentColumn && key != kKeyEnter &&
        key != kKeyEscape)
        handled = false;
    if (!skipMove && (targetRow != m_currentRow || targetColumn != m_currentColumn)) {
        handled = true;
        // The anchor is the fixed corner of a Shift selection. The first Shift move stores the
        // cell being left, later ones keep it, and a move without Shift drops it. From (4,2),
        // Shift+Down twice gives the ranges (4,2)-(5,2) and (4,2)-(6,2).
        if (IsValidCellIndex(m_anchorRow, m_anchorColumn) && !shift) {
            m_anchorRow = m_anchorColumn = -1;
        } else if (!IsValidCellIndex(m_anchorRow, m_anchorColumn) && shift) {
            m_anchorRow = m_currentRow;
            m_anchorColumn = m_currentColumn;
        }
        CKTGridCrossSelectManager* selection = GetSelectManager();
        if (shift)
            selection->ExtendLastRange(
                CKTGridCrossRange{m_anchorRow, m_anchorColumn, targetRow, targetColumn});
        else
            selection->ClearSelection();
        // Passing false keeps the range just extended; after a plain move, where the selection was
        // cleared, SetCurrentCell selects the target alone.
        SetCurrentCell(targetRow, targetColumn, false);
        selection->Notify(true);
    }
    // Space moves nothing, so the target is the current cell. This comes after the same-cell test
    // above, which would otherwise reset `handled`.
    if (key == kKeySpace && IsValidCellIndex(targetRow, targetColumn) &&
        GetColumn(targetColumn)->IsCheckBox() && !GetRow(targetRow)->IsHeader()) {
        handled = true;
        CKTGridCrossCell* cell = GetCell(targetRow, targetColumn);
        const bool old = cell->IsChecked();
        bool next = !old;
        // The listener may overwrite `next`: writing the old state back leaves the box as it was.
        if (m_eventsListener != nullptr)
            m_eventsListener->OnCellCheckChanging(this, targetRow, targetColumn, old, next);
        cell->SetChecked(next);
        InvalidateCell(targetRow, targetColumn);
    }
    // The listener hears last, with the grid's own verdict, and what it leaves in `handled`
    // decides the return value.
    if (m_eventsListener != nullptr)
        m_eventsListener->OnKeyDown(this, key, modifiers, handled);
    return handled ? 1 : 0;
}

int CKTGridCross::OnChar(unsigned character, int modifiers) {
    if ((modifiers & kGModCtrl) != 0 || !IsValidCellIndex(m_currentRow, m_currentColumn))
        return 0;
    CUpdate update(this);
    // Space opens the editor on the existing value and is not itself typed into it.
    if (character == kKeySpace) {
        StartEdit(m_currentRow, m_currentColumn, 0);
        return 1;
    }
    // Whatever prints starts the value: punctuation (".5d", "(opt)", "#2") and letters of
    // every script alike. Control characters are keys' work (Enter, Tab, Backspace, Escape).
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    if (!control) {
        // The character counts as used even if StartEdit declines, for example on a read-only
        // cell.
        StartEdit(m_currentRow, m_currentColumn, character);
        return 1;
    }
    return 0;
}

// --- In-place editing

void CKTGridCross::StartEdit(int row, int column, unsigned character) {
    CUpdate update(this);
    // The grid tracks a single edit, so an earlier one is saved first, even if the new cell then
    // turns out not to be editable.
    CommitEdit();
    if (!IsValidCellIndex(row, column) || !GetRow(row)->IsVisible() ||
        !GetColumn(column)->IsVisible() || GetRow(row)->IsHeader() ||
        GetCell(row, column)->IsReadOnly() || !GetColumn(column)->HasEditor())
        return;
    DoubleRect cell;
    DoubleRect client;
    DoubleRect shown;
    // A cell scrolled out of view gets no editor, and a partly shown one gets an editor cut to the
    // client area: a cell reaching to 520 in a client ending at 500 is edited up to 500.
    if (!GetCellRect(row, column, cell) || !GetClientRect(client) || !shown.Intersect(cell, client))
        return;
    m_editor = GetColumn(column)->GetEditor();
    m_editRow = row;
    m_editColumn = column;
    // LoadValue is given no cell, so the edit position is stored before it. It runs ahead of
    // BeginEdit so that a typed character is applied after the old value is loaded.
    m_editor->LoadValue();
    m_editor->SetFont(m_drawHost != nullptr ? m_drawHost->GetFont() : nullptr);
    m_editor->BeginEdit(shown, row, column, character);
}

void CKTGridCross::CommitEdit() {
    if (m_editor == nullptr)
        return;
    CUpdate update(this);
    // Copies, so that both notifications and the repaint name the same cell whatever the callbacks
    // do to the members.
    const int row = m_editRow;
    const int column = m_editColumn;
    if (m_eventsListener != nullptr)
        m_eventsListener->OnBeforeCommitEdit(this, row, column);
    CKTGridCrossInplaceEdit* editor = m_editor;
    editor->SaveValue();
    editor->Hide();
    // Cleared only after saving and hiding: the listener's first call still finds the edit open,
    // the second finds it closed.
    m_editor = nullptr;
    if (m_eventsListener != nullptr)
        m_eventsListener->OnAfterCommitEdit(this, row, column);
    InvalidateCell(row, column);
    m_editRow = m_editColumn = -1;
}

void CKTGridCross::CancelEdit() {
    // Nothing is saved and the listener is not told. SetScrollPos comes through here on every
    // call, even one that does not change the position.
    if (m_editor == nullptr)
        return;
    CUpdate update(this);
    CKTGridCrossInplaceEdit* editor = m_editor;
    editor->Hide();
    // Has to precede the reset below, which wipes the position it repaints.
    InvalidateCell(m_editRow, m_editColumn);
    m_editRow = m_editColumn = -1;
    m_editor = nullptr;
}
