/*
 * Lists a grid's columns in the data object and later moves the real columns into the list's
 * order. SetGrid comes first; without a grid, loading and applying do nothing.
 */
#include "dialogs/KTDlgGridColumnCustomizeController.h"

#include "dialogs/KTColumnsCustomizeDlgDataObject.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossColumnHeader.h"

#include <algorithm>

void CKTDlgGridColumnCustomizeController::SetGrid(CKTGridCross* grid) {
    m_grid = grid;
    LoadFromKernel();
    // The listeners are told only after the list is loaded, so a joined dialog shows the new
    // grid's columns.
    NotifyListeners();
}

CKTBaseDlgDataObject* CKTDlgGridColumnCustomizeController::CreateDataObject() {
    return new CKTColumnsCustomizeDlgDataObject;
}

int CKTDlgGridColumnCustomizeController::FirstListed() const {
    // With 2 fixed columns the name column is 2 and listing starts at 3. A negative count is taken
    // as 0, so listing starts at 1.
    return std::max(m_grid->GetFixedColumnCount(), 0) + 1;
}

void CKTDlgGridColumnCustomizeController::LoadFromKernel() {
    if (m_grid == nullptr)
        return;
    auto* data = static_cast<CKTColumnsCustomizeDlgDataObject*>(GetDataObject());
    data->Clear();
    for (int column = FirstListed(); column < m_grid->GetColumnCount(); ++column) {
        CKTGridCrossColumnHeader* header = m_grid->GetColumn(column);
        data->AddItem(header->GetId(), header->IsVisible(), header->GetText());
    }
}

void CKTDlgGridColumnCustomizeController::ApplyToKernel() {
    if (m_grid == nullptr)
        return;
    auto* data = static_cast<CKTColumnsCustomizeDlgDataObject*>(GetDataObject());
    m_grid->BeginDeferredPaint();
    const int first = FirstListed();
    int index = 0;
    for (const auto& item : data->GetItems()) {
        // Columns are looked up by id and their position is searched afresh, because each move
        // shifts the positions of others. A column that is gone gives -1 and is skipped.
        CKTGridCrossColumnHeader* header = m_grid->GetColumnById(item->GetId());
        const int column = header != nullptr ? m_grid->FindColumn(header) : -1;
        if (column >= 0) {
            m_grid->MoveColumn(column, index + first);
            header->SetVisible(item->IsVisible());
        }
        ++index;
    }
    m_grid->EndDeferredPaint();
    m_grid->UpdateScrollBars();
}
