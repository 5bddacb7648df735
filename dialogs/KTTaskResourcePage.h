#pragma once
// "Resources": every resource of the workspace with a check box for assigned and its units.
// Checking a box gives full units (100 % of a worker, 1.0 of a material); no units clears it.

#include "dialogs/KTRAGridItem.h"
#include "dialogs/KTTaskGridPage.h"

#include "grid/KTInplaceEditNumericControl.h"
#include "kernel/KTValueLimits.h"

#include <memory>

class CKTTaskResourcePage : public CKTTaskGridPage {
    DECLARE_DYNAMIC(CKTTaskResourcePage)

public:
    CKTTaskResourcePage();
    ~CKTTaskResourcePage() override;

    void DataToControls() override;
    void ControlsToData() override;
    void DetachControls() override {}

    void OnAfterCommitEdit(CKTGridCross* grid, int row, int column) override;
    void OnDeletingRow(CKTGridCross* grid, CKTGridCrossRow* row) override;
    void OnCellCheckChanging(CKTGridCross* grid, int row, int column, bool oldState,
                             bool& newState) override;

    static constexpr double kMaximumUnits = KTValueLimits::kMaxUnits;

protected:
    void SetupGrid(CKTGridCross& grid) override;
    void ReleaseEditors() override { m_unitsEdit.reset(); }

private:
    void FillUnits(int row, const CKTRAGridItem& item);

    std::unique_ptr<CKTInplaceEditNumericControl<CKTRAGridItem>> m_unitsEdit;
};
