/*
 * Keeps a cell's flags and text in a property record made on first use, and answers where the cell
 * stands in the grid. Access goes through the virtual GetProp, so a subclass can supply its own
 * record. The cell stores no index: the current and selected tests look its position up through
 * the owning row each time.
 */
#include "grid/KTGridCrossCell.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"

CKTGridCrossCell::~CKTGridCrossCell() = default;

CKTGridCrossCellProp* CKTGridCrossCell::GetProp() {
    if (!m_prop)
        m_prop = std::make_unique<CKTGridCrossCellProp>();
    return m_prop.get();
}

void CKTGridCrossCell::Init(CKTGridCrossRow* row) {
    CKTGridCrossCellProp* prop = GetProp();
    prop->row = row;
    // Replaces the whole flag word with 0x4D, so an earlier checked mark is lost too.
    prop->flags = kGCellReadOnly | 1 | kGCellVertCenter;
    prop->text.clear();
}

const std::wstring& CKTGridCrossCell::GetText() {
    return GetProp()->text;
}

void CKTGridCrossCell::SetText(const std::wstring& text) {
    GetProp()->text = text;
}

void CKTGridCrossCell::SetReadOnly(bool readOnly) {
    std::uint32_t& flags = GetProp()->flags;
    flags = readOnly ? (flags | kGCellReadOnly) : (flags & ~std::uint32_t{kGCellReadOnly});
}

void CKTGridCrossCell::SetChecked(bool checked) {
    std::uint32_t& flags = GetProp()->flags;
    flags = checked ? (flags | kGCellChecked) : (flags & ~std::uint32_t{kGCellChecked});
}

void CKTGridCrossCell::SetHorzAlign(std::uint32_t code) {
    std::uint32_t& flags = GetProp()->flags;
    // Bits of the code outside the mask are dropped: flags 0x4D with code 2 become 0x4E.
    flags = (flags & ~std::uint32_t{kGCellHorzMask}) | (code & kGCellHorzMask);
}

bool CKTGridCrossCell::FindSelf(int& row, int& column) {
    CKTGridCrossRow* owner = GetProp()->row;
    if (owner == nullptr || owner->GetGrid() == nullptr)
        return false;
    // From here both outputs are written even if the result is false; callers may use them only on
    // true.
    row = owner->GetGrid()->FindRow(owner);
    column = owner->FindCell(this);
    return row >= 0 && column >= 0;
}

bool CKTGridCrossCell::IsCurrent() {
    int row = -1;
    int column = -1;
    if (!FindSelf(row, column))
        return false;
    CKTGridCross* grid = GetProp()->row->GetGrid();
    return grid->m_currentRow == row && grid->m_currentColumn == column;
}

bool CKTGridCrossCell::IsSelected() {
    int row = -1;
    int column = -1;
    return FindSelf(row, column) &&
           GetProp()->row->GetGrid()->GetSelectManager()->IsSelected(row, column);
}
