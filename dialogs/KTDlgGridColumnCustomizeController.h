#pragma once
// Reorders and shows or hides the columns of a grid view. The column right after the fixed
// ones (the view's name column) is never listed and keeps its place.

#include "dialogs/KTBaseDlgController.h"

class CKTColumnsCustomizeDlgDataObject;
class CKTGridCross;

class CKTDlgGridColumnCustomizeController : public CKTBaseDlgController {
public:
    void SetGrid(CKTGridCross* grid);
    CKTGridCross* GetGrid() const { return m_grid; }

    CKTBaseDlgDataObject* CreateDataObject() override;
    void ApplyToKernel() override;
    void LoadFromKernel() override;
    void ResetTarget() override { m_grid = nullptr; }
    bool IsTargetInvalid() override { return m_grid == nullptr; }

private:
    // The index of the first listed column.
    int FirstListed() const;

    CKTGridCross* m_grid = nullptr;
};
