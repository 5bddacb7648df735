#pragma once
// "Resources": every resource of the workspace with a check box for assigned and its units.
// Checking a box gives full units (100 % of a worker, 1.0 of a material); no units clears it.

#include "dialogs/KTRAGridItem.h"
#include "dialogs/KTTaskInfoDlgPage.h"

#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTInplaceEditNumericControl.h"

#include <memory>

class CKTGridPane;
class CKTGridCross;

class CKTTaskResourcePage : public CKTTaskInfoDlgPage, public CKTGridCrossEventsListener {
    DECLARE_DYNAMIC(CKTTaskResourcePage)

public:
    CKTTaskResourcePage();
    ~CKTTaskResourcePage() override;

    BOOL OnInitDialog() override;
    void DataToControls() override;
    void ControlsToData() override;
    void DetachControls() override {}
    void ReleaseResources() override;

    void OnAfterCommitEdit(CKTGridCross* grid, int row, int column) override;
    void OnDeletingRow(CKTGridCross* grid, CKTGridCrossRow* row) override;
    void OnCellCheckChanging(CKTGridCross* grid, int row, int column, bool oldState,
                             bool& newState) override;

    // The grid while the page's window exists.
    CKTGridCross* GetGrid() const;

    // Units beyond this would overflow the task's cost.
    static constexpr double kMaximumUnits = 1e9;

private:
    void SetupGrid();
    void FillUnits(int row, const CKTRAGridItem& item);

    std::unique_ptr<CKTGridPane> m_pane;
    std::unique_ptr<CKTInplaceEditNumericControl<CKTRAGridItem>> m_unitsEdit;
};
