/*
 * Shows the data object's columns as grid rows below a header row, lets the user reorder and tick
 * them, and rebuilds the data object from the rows. Moves and ticks live in the grid alone until
 * ControlsToData runs. Rows carry pointers to the data object's items, so the item list and the
 * rows have to be refilled with care for which is read first. The grid exists only between
 * AttachControls and DetachControls, and the methods check for that.
 */
#include "dialogs/KTDlgGridColumnsCustomize.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTColumnsCustomizeDlgDataObject.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridPane.h"

#include "framework/DoubleRect.h"
#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CKTDlgGridColumnsCustomize, CKTBaseDlg)

BEGIN_MESSAGE_MAP(CKTDlgGridColumnsCustomize, CKTBaseDlg)
ON_BN_CLICKED(IDC_MOVE_UP, &CKTDlgGridColumnsCustomize::OnMoveUp)
ON_BN_CLICKED(IDC_MOVE_DOWN, &CKTDlgGridColumnsCustomize::OnMoveDown)
END_MESSAGE_MAP()

namespace {

constexpr double kCheckWidth = 45.0;
constexpr double kRowHeight = 22.0;

} // namespace

CKTDlgGridColumnsCustomize::CKTDlgGridColumnsCustomize(CWnd* parent)
    : CKTBaseDlg(IDD_COLUMNS, parent) {}

CKTDlgGridColumnsCustomize::~CKTDlgGridColumnsCustomize() = default;

CKTGridCross* CKTDlgGridColumnsCustomize::GetGrid() const {
    return m_pane != nullptr ? m_pane->GetGrid() : nullptr;
}

void CKTDlgGridColumnsCustomize::AttachControls() {
    m_moveUp.Attach(GetDlgItemHwnd(this, IDC_MOVE_UP));
    m_moveDown.Attach(GetDlgItemHwnd(this, IDC_MOVE_DOWN));
    m_pane = std::make_unique<CKTGridPane>();
    CKTGridCross* grid = m_pane->Create(this, IDC_COLUMNS_GRID);
    if (grid == nullptr) {
        // Dropping the pane makes GetGrid return null, so the later methods return early instead
        // of using a grid that was not created.
        m_pane.reset();
        return;
    }
    DoubleRect client;
    grid->GetClientRect(client);
    const int check = grid->AppendColumn(kCheckWidth, L"Visible");
    grid->GetColumn(check)->SetCheckBox(true);
    // Leaves 25 pixels free: a client 400 wide gives 400 - 25 - 45 = 330 for the names.
    grid->AppendColumn(client.Width() - 25.0 - kCheckWidth, L"Column Name");
    grid->SetHighlightCurrentRow(true);
    grid->SetHighlightCurrentColumn(false);
    grid->SetDefaultRowHeight(kRowHeight);
    // The pane's grid already has its header row.
    grid->SetFixedRowCount(1);
    grid->GetRow(0)->SetHeight(kRowHeight, false);
    grid->SetEventsListener(this);
}

void CKTDlgGridColumnsCustomize::DetachControls() {
    m_moveUp.Detach();
    m_moveDown.Detach();
    // The listener is taken off while the grid still exists, so destroying the pane cannot call
    // back into this dialog.
    if (CKTGridCross* grid = GetGrid())
        grid->SetEventsListener(nullptr);
    m_pane.reset();
}

void CKTDlgGridColumnsCustomize::DataToControls() {
    auto* data = static_cast<CKTColumnsCustomizeDlgDataObject*>(GetDataObject());
    CKTGridCross* grid = GetGrid();
    if (data == nullptr || grid == nullptr)
        return;
    grid->BeginDeferredPaint();
    // Deletes from the bottom up and stops at row 0, the header, so list rows always start at 1.
    while (grid->GetRowCount() > 1)
        grid->DeleteRow(grid->GetRowCount() - 1);
    for (const auto& item : data->GetItems()) {
        const int row = grid->AppendRow();
        grid->GetCell(row, 0)->SetChecked(item->IsVisible());
        grid->SetCellText(row, 1, item->GetCaption());
        // A plain pointer: the data object keeps ownership, and its Clear ends the item's life.
        // ControlsToData reads the column id back through it.
        grid->GetRow(row)->SetItem(item.get());
    }
    if (grid->GetRowCount() > 1)
        grid->SetCurrentRow(1);
    grid->EndDeferredPaint();
    // Called directly because an empty list sets no current row, and the buttons still have to be
    // updated then.
    OnCurrentCellChanged(grid);
}

void CKTDlgGridColumnsCustomize::ControlsToData() {
    auto* data = static_cast<CKTColumnsCustomizeDlgDataObject*>(GetDataObject());
    CKTGridCross* grid = GetGrid();
    if (data == nullptr || grid == nullptr)
        return;
    // The rows point at the items Clear deletes: read them first.
    struct Entry {
        int id;
        bool visible;
        std::wstring caption;
    };
    // The entries follow the rows, so the order on screen becomes the order of the data object.
    // Visibility comes from the check box, not from the item, which still holds the value it was
    // loaded with.
    std::vector<Entry> entries;
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        const auto* item = static_cast<const CKTColumnItem*>(grid->GetRow(row)->GetItem());
        entries.push_back(
            {item->GetId(), grid->GetCell(row, 0)->IsChecked(), grid->GetCell(row, 1)->GetText()});
    }
    data->Clear();
    for (const Entry& entry : entries)
        data->AddItem(entry.id, entry.visible, entry.caption);
}

// The selection follows the moved row, so repeated clicks carry the same column on. It relies on
// SwapRows taking the row's item along with its cells, as ControlsToData pairs the two. A refused
// swap leaves the selection alone.
void CKTDlgGridColumnsCustomize::Move(int from, int to) {
    CKTGridCross* grid = GetGrid();
    if (grid != nullptr && grid->SwapRows(from, to))
        grid->SetCurrentRow(to);
}

void CKTDlgGridColumnsCustomize::OnMoveUp() {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return;
    const int row = grid->GetCurrentRow();
    if (row > 1)
        Move(row, row - 1);
}

void CKTDlgGridColumnsCustomize::OnMoveDown() {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return;
    const int row = grid->GetCurrentRow();
    // Row indexes end at the row count minus 1: with a header and three columns the count is 4, so
    // row 3 is the last and stays.
    if (row >= 1 && row < grid->GetRowCount() - 1)
        Move(row, row + 1);
}

// With a header and three columns, row 1 can only go down, row 2 both ways and row 3 only up. On
// the header or with a negative row both buttons are off.
void CKTDlgGridColumnsCustomize::OnCurrentCellChanged(CKTGridCross* grid) {
    const int row = grid->GetCurrentRow();
    m_moveUp.Enable(row > 1);
    m_moveDown.Enable(row > 0 && row < grid->GetRowCount() - 1);
}
